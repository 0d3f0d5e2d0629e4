/*
 * Turns animation events into method calls: SendMessageUp passes its argument up the hierarchy,
 * and other names go to this component's own OnMessage.
 */
#include "game/presentation/AnimKeyframeMethods.h"
#include <vector>
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(AnimKeyframeMethods);

void AnimKeyframeMethods::SendMessageUp(std::string_view message) {
    // Refs first: a receiver may destroy objects on the way up.
    std::vector<Ref<Component>> receivers;
    // The walk starts at this object, so this component receives the message too.
    for (Transform* t = &transform(); t; t = t->Parent())
        for (auto& c : t->gameObject().Components())
            if (c->Alive()) receivers.emplace_back(c.get());
    for (Ref<Component>& ref : receivers)
        if (Component* c = ref.Get()) c->OnMessage(message);
}

void AnimKeyframeMethods::Destroy() {
    // The parent is destroyed, not just this object; at the root nothing happens.
    if (Transform* parent = transform().Parent()) World::Destroy(&parent->gameObject());
}

void AnimKeyframeMethods::OnAnimationEvent(const AnimationEvent& event) {
    if (event.method == "SendMessageUp")
        SendMessageUp(event.argument);
    else
        OnMessage(event.method);
}

bool AnimKeyframeMethods::OnMessage(std::string_view method) {
    // False reports that the name was not handled here.
    if (method != "Destroy") return false;
    Destroy();
    return true;
}
