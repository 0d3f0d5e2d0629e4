#pragma once
// Switches an object on and off at each timer firing, with an optional sound
// each time it comes on.
#include <string>
#include "engine/scene/Object.h"
#include "game/core/TimedBehaviour.h"

class GameObject;

class BlinkGameObjectActive : public TimedBehaviour {
public:
    COMPONENT_TYPE(BlinkGameObjectActive)

    static constexpr float BLINK_SOUND_VOLUME = 0.25f;

    Ref<GameObject> objectToBlink;
    std::string blinkSound;  // a sound id; empty: silent

    void OnTimerReached() override;
    void Reflect(Reflector& r) override;
};
