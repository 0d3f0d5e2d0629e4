/*
 * Gates the engine's per-frame callbacks behind one pause switch shared by all behaviours, and
 * runs set-up once, paused or not.
 */
#include "game/core/ManagedBehaviour.h"

ReferenceSetToggle& ManagedBehaviour::PauseAll() {
    // A function-local static is built on first use, so it is ready whichever caller comes first.
    static ReferenceSetToggle pauseAll;
    return pauseAll;
}

void ManagedBehaviour::Initialize() {
    if (initialized) return;
    initialized = true;  // before the hook, so a call from inside it does nothing
    ManagedInitialize();
}

bool ManagedBehaviour::CanUpdate() const {
    // Answered before the switch is consulted, so such behaviours keep running during a pause.
    if (UpdateWhenPaused()) return true;
    return !PauseAll().True();
}

void ManagedBehaviour::Update() {
    if (CanUpdate()) ManagedUpdate();
}

void ManagedBehaviour::FixedUpdate() {
    if (CanUpdate()) ManagedFixedUpdate();
}

void ManagedBehaviour::LateUpdate() {
    if (CanUpdate()) ManagedLateUpdate();
}
