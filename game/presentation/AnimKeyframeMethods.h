#pragma once
// Receivers for animation keyframe events:
//   { method = "SendMessageUp", argument = "OnCameraShakeKeyframe" } calls
//   OnMessage("OnCameraShakeKeyframe") on every component of this object and
//   of each of its ancestors; { method = "Destroy" } destroys the parent.
#include <string_view>
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

class AnimKeyframeMethods : public Component, public AnimationEventReceiver {
public:
    COMPONENT_TYPE(AnimKeyframeMethods)

    void SendMessageUp(std::string_view message);
    // Destroys the parent object (and so this one); an object without a parent stays.
    void Destroy();

    void OnAnimationEvent(const AnimationEvent& event) override;
    bool OnMessage(std::string_view method) override;
};
