/*
 * Runs the publisher buttons from the host names given to the constructor: one request on
 * enabling, another on a click. The host's answer returns through OnHostAnswer and can only hide
 * the object.
 */
#include "game/host/PublisherButtonManager.h"
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/host/UIButton.h"

void PublisherButtonManager::Reflect(Reflector& r) {
    PublisherManager::Reflect(r);
    r.Field("FirstEnable", FirstEnable);
}

void PublisherButtonManager::OnEnable() {
    Ask(gameObject().Name(), names.answerMethod, TestValue);
    // The request above is repeated on each enabling, but the listener is added once: a second one
    // would make a single click call Open twice. A scene that sets FirstEnable to true gets no
    // listener.
    if (FirstEnable) return;
    FirstEnable = true;
    // The object may be destroyed before a click: look the manager up again then.
    if (auto* button = GetComponent<UIButton>()) {
        Ref<PublisherButtonManager> self(this);
        button->onClick.Add([self] {
            if (self) self->Open();
        });
    }
}

void PublisherButtonManager::Ask(std::string_view managerName, std::string_view setMethod, std::string_view testValue) {
    ShowAD(names.setMethod, managerName, setMethod, testValue);
}

void PublisherButtonManager::Open() { ShowAD(names.openMethod); }

void PublisherButtonManager::Answer(std::string_view value) { HideIfAsked(value); }

void PublisherButtonManager::Reset() { Log::Detail(names.readyLine); }

bool PublisherButtonManager::OnHostAnswer(std::string_view method, std::string_view value) {
    if (method != names.answerMethod) return false;
    Answer(value);
    return true;
}
