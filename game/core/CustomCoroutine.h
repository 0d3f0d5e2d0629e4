#pragma once
// Deferred actions for code that owns no sequence of its own. Everything runs
// on one runner object, "CustomCoroutineRunner", made on demand in the active
// scene: when that scene unloads, pending actions are dropped with it.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class CustomCoroutine : public Component {
public:
    COMPONENT_TYPE(CustomCoroutine)

    static CustomCoroutine* Instance();
    static void TryCreateInstance();

    // A wait of 0 or less runs the action at the end of the current frame.
    static void WaitThenExecute(float wait, Action action, bool unscaledTime = false);
    // Runs the action once the condition holds (tested once per frame).
    static void WaitOnConditionThenExecute(Predicate condition, Action action);
    // A handle that completes at the first test where the condition is false.
    static SequenceHandle WaitOnCondition(Predicate condition);
    // iterations x (first action, wait, second action, wait), then the end
    // action and the completion callback. Absent callbacks are skipped.
    static SequenceHandle FlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn, float interval,
                                          int iterations, Action completeCallback = nullptr);

    void StartWaitThenExecute(float wait, Action action, bool unscaledTime = false);
    void StartWaitOnConditionThenExecute(Predicate condition, Action action);
    SequenceHandle StartWaitOnCondition(Predicate condition);
    SequenceHandle StartFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn, float interval,
                                        int iterations, Action completeCallback = nullptr);

    Sequence DoWaitThenExecute(float wait, Action action, bool unscaledTime);
    Sequence DoWaitOnConditionThenExecute(Predicate condition, Action action);
    Sequence DoWaitOnCondition(Predicate condition);
    Sequence DoFlickerSequence(Action flickerOn, Action flickerOff, bool startOn, bool endOn, float interval,
                               int iterations, Action completeCallback);

private:
    static inline Ref<CustomCoroutine> instance;
};
