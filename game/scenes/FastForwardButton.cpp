#include "game/scenes/FastForwardButton.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(FastForwardButton);

void FastForwardButton::Reflect(Reflector& r) { r.Field("hint", hint); }

void FastForwardButton::ManagedInitialize() { HideHintIfLearned(); }

void FastForwardButton::ManagedUpdate() {
    if (Input::GetKey(Key::Space)) {
        holdTimer += Time::DeltaTime();
        Time::SetTimeScale(FAST_TIME_SCALE);
    } else {
        Time::SetTimeScale(1);
    }
    if (holdTimer > HINT_HOLD_SECONDS) hintHidden = true;
    HideHintIfLearned();
}

void FastForwardButton::HideHintIfLearned() {
    if (hintHidden && hint && hint->ActiveSelf()) hint->SetActive(false);
}
