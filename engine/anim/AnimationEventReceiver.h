#pragma once
// A component that wants a keyframe event's argument as well as its method
// name. The Animator hands such a component the whole event instead of
// calling Component::OnMessage(method) on it.
#include "engine/anim/AnimatorController.h"

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};
