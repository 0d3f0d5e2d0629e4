#pragma once
// The running state of one animator controller: parameter values, the
// current state and the time in it. Pure logic; the Animator component
// applies what it shows and delivers the keyframe events it reports.
//
// One update first tries the transitions (file order; those from any state
// and those from the current one), taking at most one: a trigger fires and
// is consumed; a bool fires while it has the transition's value, unless its
// target is already the current state. Then time advances: a looping state
// wraps, a non-looping one enters its "return to" state (or `next`) when its
// last frame has been shown for a whole frame time, or else holds that frame.
// Every frame entered, the first one of a state included, reports its events.
#include <string_view>
#include <vector>
#include "engine/anim/AnimatorController.h"

class AnimatorPlayback {
public:
    using Events = std::vector<const AnimationEvent*>;

    // Resets every parameter to its default and leaves no state entered.
    void SetController(const AnimatorController* controller);
    const AnimatorController* Controller() const { return controller; }

    bool HasState() const { return state >= 0; }
    void EnterDefault(Events& events);
    // False when the controller has no such state.
    bool Play(std::string_view stateName, float normalizedTime, Events& events);
    void Update(float deltaTime, Events& events);

    // False when the controller has no parameter of that name and kind.
    bool SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool SetTrigger(std::string_view name, bool set);

    int StateIndex() const { return state; }
    std::string_view StateName() const;
    int Frame() const { return frame; }
    const Sprite* CurrentSprite() const;
    // How far through the current state, 0 at its start and 1 at its end.
    float NormalizedTime() const;

private:
    const AnimatorState& Current() const { return controller->states[size_t(state)]; }
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    long long AbsoluteFrame(double t) const;
    int FrameAt(double t) const;
    void Enter(int target, double startTime, int returnState, Events& events);
    bool TryTransitions(Events& events);
    void Advance(double deltaTime, Events& events);
    void Report(int frameIndex, Events& events) const;

    const AnimatorController* controller = nullptr;
    std::vector<bool> values;  // per parameter: the bool's value, or whether the trigger is set
    int state = -1;
    double time = 0;  // seconds into the current state
    int frame = 0;
    int returnTo = -1;
};
