#pragma once
// Starts an animator state at a chosen phase, so that many copies of one
// animation do not move in step: on enable or on the first frame, after an
// optional random delay, it plays initialStateId on layer 0 from a random
// phase, from one that depends on the object's x (further left starts later
// in the cycle), or from specificOffset.
#include <string>
#include "engine/assets/Reflect.h"
#include "game/core/ManagedBehaviour.h"

class AnimatorOffset : public ManagedBehaviour {
public:
    COMPONENT_TYPE(AnimatorOffset)

    enum class Trigger { Enable = 0, Start = 1 };

    static constexpr float MAX_X_POS = 4.0f;
    static constexpr float X_POSITION_OFFSET_SCALE = 0.015f;

    Trigger trigger = Trigger::Enable;
    std::string initialStateId;
    float randomDelayMin = 0, randomDelayMax = 0;
    bool randomOffset = false;
    bool xPositionBasedOffset = false;
    float specificOffset = 0;

    void OnEnable() override;
    void Start() override;
    void Reflect(Reflector& r) override;

    // After the random delay, if any, plays the state at its offset.
    void StartOffsetAnimation();
    void PlayAtOffset();
    float Offset() const;
};

DECLARE_ENUM_NAMES(AnimatorOffset::Trigger, {"Enable", AnimatorOffset::Trigger::Enable},
                   {"Start", AnimatorOffset::Trigger::Start})
