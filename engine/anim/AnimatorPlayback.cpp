/*
 * Runs one controller over time and collects the keyframe events passed on the way. SetController
 * must come first; it sizes the parameter values to match the controller's parameter list, and
 * transitions index both. States are entered through Enter, whether by Play, a transition, the
 * default or the end of a state, so the time, frame and return state change together. Reported
 * events are pointers into the controller, which must outlive both the playback's use of it and
 * the event list.
 */
#include "engine/anim/AnimatorPlayback.h"
#include <algorithm>
#include <cmath>

namespace {
// Frame boundaries reached by summed float steps land a hair early or late.
constexpr double FRAME_EPSILON = 1e-6;
// A huge step past many loops reports each frame's events at most this often.
constexpr long long MAX_FRAMES_PER_STEP = 256;
}  // namespace

void AnimatorPlayback::SetController(const AnimatorController* c) {
    controller = c;
    state = -1;
    time = 0;
    frame = 0;
    returnTo = -1;
    values.clear();
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters) values.push_back(p.defaultValue);
}

void AnimatorPlayback::EnterDefault(Events& events) {
    if (!controller || controller->states.empty()) return;
    Enter(controller->defaultState, 0, -1, events);
}

// Enters the state even if it is already current, so its start frame reports again. Negative times
// start at 0, and for a non-looping state times past the end are held to its length. Passing -1
// drops a pending return state.
bool AnimatorPlayback::Play(std::string_view stateName, float normalizedTime, Events& events) {
    if (!controller) return false;
    int target = controller->FindState(stateName);
    if (target < 0) return false;
    const AnimatorState& s = controller->states[size_t(target)];
    double t = double(std::max(0.f, normalizedTime)) * double(s.Length());
    if (!s.loop) t = std::min(t, double(s.Length()));
    Enter(target, t, -1, events);
    return true;
}

void AnimatorPlayback::Update(float deltaTime, Events& events) {
    if (!controller) return;
    // A first update enters the default state and then goes straight on to transitions and time; a
    // controller without states stops at the next check.
    if (state < 0) EnterDefault(events);
    if (state < 0) return;
    TryTransitions(events);
    Advance(std::max(0.0, double(deltaTime)), events);
}

int AnimatorPlayback::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller) return -1;
    int p = controller->FindParameter(name);
    if (p < 0 || controller->parameters[size_t(p)].type != type) return -1;
    return p;
}

bool AnimatorPlayback::SetBool(std::string_view name, bool value) {
    int p = Parameter(name, AnimatorParameterType::Bool);
    if (p < 0) return false;
    values[size_t(p)] = value;
    return true;
}

bool AnimatorPlayback::GetBool(std::string_view name) const {
    int p = Parameter(name, AnimatorParameterType::Bool);
    return p >= 0 && values[size_t(p)];
}

bool AnimatorPlayback::SetTrigger(std::string_view name, bool set) {
    int p = Parameter(name, AnimatorParameterType::Trigger);
    if (p < 0) return false;
    values[size_t(p)] = set;
    return true;
}

std::string_view AnimatorPlayback::StateName() const { return state >= 0 ? std::string_view(Current().name) : ""; }

const Sprite* AnimatorPlayback::CurrentSprite() const {
    if (state < 0 || Current().frames.empty()) return nullptr;
    return Current().frames[size_t(frame)];
}

float AnimatorPlayback::NormalizedTime() const {
    if (state < 0) return 0;
    return float(time / double(Current().Length()));
}

// Counts frames since the state began, without wrapping. At 10 frames per second a summed time of
// 0.29999999 gives 2.9999999, which the epsilon lifts over 3, so frame 3 is not shown late.
long long AnimatorPlayback::AbsoluteFrame(double t) const {
    return (long long)std::floor(t * double(Current().frameRate) + FRAME_EPSILON);
}

// With 4 frames, absolute frame 5 is frame 1 when looping and the last one, 3, when not. The state
// needs at least one frame, as the count is the divisor.
int AnimatorPlayback::FrameAt(double t) const {
    long long count = (long long)Current().frames.size();
    long long f = AbsoluteFrame(t);
    return int(Current().loop ? f % count : std::min(f, count - 1));
}

void AnimatorPlayback::Report(int frameIndex, Events& events) const {
    for (const AnimationEvent& e : Current().events)
        if (e.frame == frameIndex) events.push_back(&e);
}

// The state is set first because FrameAt and Report read the current state.
void AnimatorPlayback::Enter(int target, double startTime, int returnState, Events& events) {
    state = target;
    time = startTime;
    returnTo = returnState;
    frame = FrameAt(time);
    Report(frame, events);
}

// The first match in list order wins. A trigger is cleared only when its transition is taken, so
// one set in a state that does not use it stays pending.
bool AnimatorPlayback::TryTransitions(Events& events) {
    for (const AnimatorTransition& t : controller->transitions) {
        if (t.from != AnimatorTransition::ANY_STATE && t.from != state) continue;
        size_t p = size_t(t.parameter);
        if (controller->parameters[p].type == AnimatorParameterType::Trigger) {
            if (!values[p]) continue;
            values[p] = false;
        } else if (values[p] != t.value || t.to == state) {
            continue;
        }
        Enter(t.to, 0, t.returnTo, events);
        return true;
    }
    return false;
}

void AnimatorPlayback::Advance(double deltaTime, Events& events) {
    const AnimatorState& s = Current();
    long long count = (long long)s.frames.size();
    long long before = AbsoluteFrame(time);
    time += deltaTime;
    long long after = AbsoluteFrame(time);
    if (s.loop) {
        // Walks unwrapped frame numbers so that none is skipped on a long step: with 4 frames,
        // going from 2 to 5 reports 3, 0 and 1. This has to precede the wrapping of `time` below.
        for (long long f = std::max(before + 1, after - MAX_FRAMES_PER_STEP); f <= after; ++f)
            Report(int(f % count), events);
        double length = double(s.Length());
        if (time >= length) time = std::fmod(time, length);
        frame = FrameAt(time);
        return;
    }
    for (long long f = before + 1; f <= std::min(after, count - 1); ++f) Report(int(f), events);
    // The last frame is shown for its full duration: with 4 frames the state ends when the
    // absolute frame reaches 4, not 3.
    if (after < count) {
        frame = FrameAt(time);
        return;
    }
    // A return state set by the transition takes precedence over `next`. It is used once, as Enter
    // gets -1, and time left over past the end is not carried into the new state.
    int target = returnTo >= 0 ? returnTo : s.next;
    if (target >= 0) {
        Enter(target, 0, -1, events);
        return;
    }
    // Pins the time to the end while the last frame is held, so it does not grow with further
    // updates.
    time = double(s.Length());
    frame = int(count - 1);
}
