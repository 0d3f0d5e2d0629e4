/*
 * The trigger field picks which of OnEnable and Start calls StartOffsetAnimation, and that leads
 * to PlayAtOffset either at once or from a coroutine after a delay. The phase is worked out when
 * the state is played, not when the wait begins.
 */
#include "game/presentation/AnimatorOffset.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CustomCoroutine.h"

REGISTER_COMPONENT(AnimatorOffset);

void AnimatorOffset::Reflect(Reflector& r) {
    r.Field("trigger", trigger);
    r.Field("initialStateId", initialStateId);
    r.Field("randomDelayMin", randomDelayMin, NON_NEGATIVE);
    r.Field("randomDelayMax", randomDelayMax, NON_NEGATIVE);
    r.Field("randomOffset", randomOffset);
    r.Field("xPositionBasedOffset", xPositionBasedOffset);
    r.Field("specificOffset", specificOffset);
}

void AnimatorOffset::OnEnable() {
    if (trigger == Trigger::Enable) StartOffsetAnimation();
}

void AnimatorOffset::Start() {
    if (trigger == Trigger::Start) StartOffsetAnimation();
}

void AnimatorOffset::StartOffsetAnimation() {
    if (randomDelayMax <= 0) {
        PlayAtOffset();
        return;
    }
    // A minimum of 1, a maximum of 3 and a random value of 0.25 give a delay of 1.5.
    float delay = randomDelayMin + (randomDelayMax - randomDelayMin) * Random::Cosmetic::Value();
    // The object may go away during the wait, so the callback looks it up again and does nothing
    // if it is gone.
    Ref<AnimatorOffset> self(this);
    CustomCoroutine::WaitThenExecute(delay, [self] {
        if (AnimatorOffset* offset = self.Get()) offset->PlayAtOffset();
    });
}

float AnimatorOffset::Offset() const {
    if (randomOffset) return Random::Cosmetic::Value();
    // At x = -4 this is 8 * 0.015 = 0.12; right of x = 4 it turns negative.
    if (xPositionBasedOffset) return (MAX_X_POS - transform().Position().x) * X_POSITION_OFFSET_SCALE;
    return specificOffset;
}

void AnimatorOffset::PlayAtOffset() {
    float phase = Offset();
    if (Animator* animator = GetComponent<Animator>()) animator->Play(initialStateId, 0, phase);
}
