/*
 * Starts small waiting sequences on a shared runner component. Each static call makes sure the
 * runner exists, then hands its arguments to the matching Start method, which starts the sequence
 * built by the matching Do method. The callbacks are moved along this chain and end up in the
 * coroutine's own parameters, so they outlive the call that passed them in.
 */
#include "game/core/CustomCoroutine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(CustomCoroutine);

namespace {
// Lets callers leave out a callback: an empty one is skipped.
void Run(const Action& a) {
    if (a) a();
}
}  // namespace

CustomCoroutine* CustomCoroutine::Instance() {
    TryCreateInstance();
    return instance.Get();
}

void CustomCoroutine::TryCreateInstance() {
    // The reference tests false once the runner has been destroyed, for instance with its scene,
    // so the next call makes a new one rather than using a dead pointer.
    if (instance) return;
    GameObject* runner = World::CreateObject("CustomCoroutineRunner");
    instance = Ref<CustomCoroutine>(runner->AddComponent<CustomCoroutine>());
}

void CustomCoroutine::WaitThenExecute(float wait, Action action, bool unscaledTime) {
    TryCreateInstance();
    instance->StartWaitThenExecute(wait, std::move(action), unscaledTime);
}

void CustomCoroutine::WaitOnConditionThenExecute(Predicate condition, Action action) {
    TryCreateInstance();
    instance->StartWaitOnConditionThenExecute(std::move(condition), std::move(action));
}

SequenceHandle CustomCoroutine::WaitOnCondition(Predicate condition) {
    TryCreateInstance();
    return instance->StartWaitOnCondition(std::move(condition));
}

SequenceHandle CustomCoroutine::FlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                                float interval, int iterations, Action completeCallback) {
    TryCreateInstance();
    return instance->StartFlickerSequence(std::move(flickerOn), std::move(flickerOff), startOn, endOn, interval,
                                          iterations, std::move(completeCallback));
}

void CustomCoroutine::StartWaitThenExecute(float wait, Action action, bool unscaledTime) {
    StartSequence(DoWaitThenExecute(wait, std::move(action), unscaledTime));
}

// Waits for the condition to become true, the opposite sense to StartWaitOnCondition, which waits
// for it to become false.
void CustomCoroutine::StartWaitOnConditionThenExecute(Predicate condition, Action action) {
    StartSequence(DoWaitOnConditionThenExecute(std::move(condition), std::move(action)));
}

SequenceHandle CustomCoroutine::StartWaitOnCondition(Predicate condition) {
    return StartSequence(DoWaitOnCondition(std::move(condition)));
}

SequenceHandle CustomCoroutine::StartFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                                     float interval, int iterations, Action completeCallback) {
    return StartSequence(DoFlickerSequence(std::move(flickerOn), std::move(flickerOff), startOn, endOn, interval,
                                           iterations, std::move(completeCallback)));
}

// Parameters are taken by value because the coroutine goes on after its caller has returned;
// references to the caller's objects could dangle by then. With a wait of 0 or less, unscaledTime
// makes no difference.
Sequence CustomCoroutine::DoWaitThenExecute(float wait, Action action, bool unscaledTime) {
    if (wait <= 0)
        co_await EndOfFrame();
    else if (unscaledTime)
        co_await WaitReal(wait);
    else
        co_await Wait(wait);
    Run(action);
}

Sequence CustomCoroutine::DoWaitOnConditionThenExecute(Predicate condition, Action action) {
    co_await WaitUntil(condition);
    Run(action);
}

// The condition is tested before the first wait, so one that is already false completes the
// sequence without waiting a frame. The predicate is called directly, so it must be set.
Sequence CustomCoroutine::DoWaitOnCondition(Predicate condition) {
    while (condition()) co_await EndOfFrame();
}

Sequence CustomCoroutine::DoFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn,
                                            float interval, int iterations, Action completeCallback) {
    // These refer to the coroutine's own parameters, which live as long as the sequence, so they
    // stay valid across each wait.
    const Action& first = startOn ? flickerOn : flickerOff;
    const Action& second = startOn ? flickerOff : flickerOn;
    // With startOn, 2 iterations and an interval of 0.5, on runs at 0 and 1 seconds, off at 0.5
    // and 1.5, and the end action at 2. With 0 iterations the end action and the callback run
    // straight away.
    for (int i = 0; i < iterations; ++i) {
        Run(first);
        co_await Wait(interval);
        Run(second);
        co_await Wait(interval);
    }
    // The end state is applied after the last wait whatever the loop left behind, and before the
    // callback, which therefore sees the final state.
    Run(endOn ? flickerOn : flickerOff);
    Run(completeCallback);
}
