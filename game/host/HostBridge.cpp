#include "game/host/HostBridge.h"
#include "engine/scene/World.h"
#include "game/host/HostActivity.h"
#include "game/host/HostAnswerReceiver.h"

void HostBridge::Call(std::string_view method) {
    HostActivity* activity = CurrentActivity();
    if (!activity) return;
    try {
        activity->Call(method);
    } catch (...) {
        // A host without the method, or a failing one: the caller goes on as if it was made.
    }
}

void HostBridge::Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
                      std::string_view value) {
    HostActivity* activity = CurrentActivity();
    if (!activity) return;
    try {
        activity->Call(method, objectName, answerMethod, value);
    } catch (...) {
        // As above: no host call reports a failure.
    }
}

bool HostBridge::SendAnswer(std::string_view objectName, std::string_view method, std::string_view value) {
    for (GameObject* object : World::Objects()) {
        if (!object->Alive() || !object->ActiveInHierarchy() || object->Name() != objectName) continue;
        bool handled = false;
        // Index loop: an answer may deactivate the object or add components.
        for (size_t i = 0; i < object->Components().size(); ++i) {
            Component* component = object->Components()[i].get();
            if (!component->Alive()) continue;
            if (auto* receiver = dynamic_cast<HostAnswerReceiver*>(component))
                handled |= receiver->OnHostAnswer(method, value);
        }
        return handled;
    }
    return false;
}
