/*
 * TimedBehaviour decides when OnTimerReached runs; the target's own active flag is the only record
 * of the blink's phase.
 */
#include "game/presentation/BlinkGameObjectActive.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioController.h"

REGISTER_COMPONENT(BlinkGameObjectActive);

void BlinkGameObjectActive::Reflect(Reflector& r) {
    TimedBehaviour::Reflect(r);
    r.Field("objectToBlink", objectToBlink);
    r.Field("blinkSound", blinkSound);
}

void BlinkGameObjectActive::OnTimerReached() {
    GameObject* target = objectToBlink.Get();
    if (!target) return;
    target->SetActive(!target->ActiveSelf());
    // Read after the toggle, so this is the new state and switching off stays silent.
    if (target->ActiveSelf() && !blinkSound.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D(blinkSound, BLINK_SOUND_VOLUME);
}
