/*
 * Switches the game between standing still and running; `paused` makes a repeated call do nothing,
 * and Resume needs the holder and the held controls that Pause stored.
 */
#include "game/shell/GamePause.h"
#include "engine/base/Trace.h"
#include "engine/time/Time.h"
#include "game/core/ManagedBehaviour.h"
#include "game/shell/ShellAudio.h"

void GamePause::Pause(Object* by) {
    if (paused) return;
    paused = true;
    holder = by;
    ManagedBehaviour::PauseAll().Add(by);
    Time::SetPaused(true);
    seen = Input::HeldBeforeThisFrame();
    ShellAudio::SetPaused(true);
    TraceEvent("pause").Bool("paused", true);
}

void GamePause::Resume() {
    if (!paused) return;
    paused = false;
    // Comes before the holder is reset, which would lose whose entry to take off the gate.
    ManagedBehaviour::PauseAll().Remove(holder.Get());
    holder.Reset();
    Time::SetPaused(false);
    Input::ResumeFrom(seen);
    ShellAudio::SetPaused(false);
    TraceEvent("pause").Bool("paused", false);
}

void GamePause::Reset() {
    if (paused) ManagedBehaviour::PauseAll().Remove(holder.Get());
    paused = false;
    holder.Reset();
}
