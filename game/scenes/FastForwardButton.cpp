#include "game/scenes/FastForwardButton.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/pixel/ArtGrid.h"

REGISTER_COMPONENT(FastForwardButton);

void FastForwardButton::Reflect(Reflector& r) {
    r.Field("hint", hint);
    r.Field("hintInset", hintInset);
    r.Field("hintAtBottom", hintAtBottom);
}

void FastForwardButton::ManagedInitialize() {
    HideHintIfLearned();
    PlaceHint();
}

void FastForwardButton::ManagedUpdate() {
    if (Input::GetKey(Key::Space) || Input::GetKey(Key::FastForward)) {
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

void FastForwardButton::ManagedLateUpdate() { PlaceHint(); }

void FastForwardButton::PlaceHint() {
    const Camera* camera = Camera::Main();
    if (!hint || !camera) return;
    Vec2 min, max;
    camera->ViewBounds(min, max);
    const float y = hintAtBottom ? min.y + hintInset.y : max.y - hintInset.y;
    const Vec3 at = hint->transform().Position();
    hint->transform().SetPosition({ArtGrid::Round(max.x - hintInset.x), ArtGrid::Round(y), at.z});
}
