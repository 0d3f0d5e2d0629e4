/*
 * Forwards a component's questions to its owning object, its enabled changes to World and its
 * sequences to SequenceScheduler, with the component as their host.
 */
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

std::string_view Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    // Stored before the call, since World recomputes runnable from this field.
    enabled = on;
    World::NotifyEnabledChanged(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!Alive()) return {};  // a destroyed host runs nothing
    return SequenceScheduler::Start(this, std::move(sequence));
}

void Component::StopAllSequences() { SequenceScheduler::KillHost(this); }
