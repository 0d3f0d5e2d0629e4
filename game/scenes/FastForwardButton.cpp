/*
 * Runs game time faster while a key is held or the fast pace is set, and keeps the toggle and its
 * hint in place. The pace itself lives in Settings, where the toggle's handler and the Pace key
 * flip it; ManagedUpdate reads it back through Fast to set the time scale, and colours the icon by
 * it. Place runs at the start and in each late update, and fits the plate once the hint has its
 * position.
 */
#include "game/scenes/FastForwardButton.h"
#include "engine/storage/Settings.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/interaction/Interactable.h"
#include "game/pixel/ArtGrid.h"

REGISTER_COMPONENT(FastForwardButton);

namespace {
// Between the hint's plate and the toggle, and from its words to its edges.
constexpr float HINT_GAP = 2 * ArtGrid::PIXEL;
constexpr Vec2 HINT_PADDING{3 * ArtGrid::PIXEL, 2 * ArtGrid::PIXEL};
}  // namespace

void FastForwardButton::Reflect(Reflector& r) {
    r.Field("hint", hint);
    r.Field("hintPlate", hintPlate);
    r.Field("hintLabel", hintLabel);
    r.Field("toggle", toggle);
    r.Field("toggleIcon", toggleIcon);
    r.Field("normalColor", normalColor);
    r.Field("fastColor", fastColor);
    r.Field("toggleInset", toggleInset);
    r.Field("hintAtBottom", hintAtBottom);
}

bool FastForwardButton::Fast() {
    return Settings::Current().fastPace || Input::GetKey(Key::Space) || Input::GetKey(Key::FastForward);
}

void FastForwardButton::ManagedInitialize() {
    if (Interactable* button = toggle.Get())
        button->CursorSelectStarted.Add([](Interactable*) { Settings::SetFastPace(!Settings::Current().fastPace); });
    HideHintIfLearned();
    Place();
}

void FastForwardButton::ManagedUpdate() {
    if (Input::GetKeyDown(Key::Pace)) Settings::SetFastPace(!Settings::Current().fastPace);
    // Adds up over separate presses but belongs to this component, so a new one starts from 0; the
    // static hintHidden is what lasts between scenes.
    if (Input::GetKey(Key::Space) || Input::GetKey(Key::FastForward)) holdTimer += Time::DeltaTime();
    Time::SetTimeScale(Fast() ? FAST_TIME_SCALE : 1);
    if (holdTimer > HINT_HOLD_SECONDS) hintHidden = true;
    HideHintIfLearned();
    if (SpriteRenderer* icon = toggleIcon.Get()) icon->color = Settings::Current().fastPace ? fastColor : normalColor;
}

void FastForwardButton::HideHintIfLearned() {
    if (hintHidden && hint && hint->ActiveSelf()) hint->SetActive(false);
}

void FastForwardButton::ManagedLateUpdate() { Place(); }

void FastForwardButton::Place() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Vec2 min, max;
    camera->ViewBounds(min, max);
    const float y = ArtGrid::Round(hintAtBottom ? min.y + toggleInset.y : max.y - toggleInset.y);
    float hintRight = ArtGrid::Round(max.x - toggleInset.x);
    if (Interactable* button = toggle.Get()) {
        Transform& at = button->transform();
        at.SetPosition({hintRight, y, at.Position().z});
        // From the toggle's centre to its left edge: centred at x 6 with a collider 0.5 wide, the
        // hint is measured from 5.75. Without a toggle or collider it is measured from the inset
        // itself.
        if (const auto* area = button->GetComponent<BoxCollider2D>()) hintRight -= area->size.x / 2;
    }
    if (!hint || !hint->ActiveSelf()) return;
    // The words end right of the hint's origin, so the plate's right edge keeps its gap from the toggle.
    const Vec3 at = hint->transform().Position();
    hint->transform().SetPosition({ArtGrid::Round(hintRight - HINT_GAP - HINT_PADDING.x), y, at.z});
    FitHintPlate();
}

// Uses hint unchecked, so it must be called after Place has found it present and moved it.
void FastForwardButton::FitHintPlate() {
    TextRenderer* label = hintLabel.Get();
    SpriteRenderer* plate = hintPlate.Get();
    WorldBounds words{};
    if (!label || !plate || !plate->sprite || !label->GetWorldBounds(words)) return;
    const Vec2 size{ArtGrid::Ceil(words.max.x - words.min.x + 2 * HINT_PADDING.x),
                    ArtGrid::Ceil(words.max.y - words.min.y + 2 * HINT_PADDING.y)};
    const Vec2 pixel = plate->sprite->WorldSize();
    Transform& xform = plate->transform();
    // The scale is the wanted size over the sprite's own: 2 units wide from a sprite of 0.5 gives
    // 4.
    xform.SetLocalScale({size.x / pixel.x, size.y / pixel.y, 1});
    // The right edge is fixed and the width grows leftwards, so longer words leave the gap to the
    // toggle as it is.
    const float right = hint->transform().Position().x + HINT_PADDING.x;
    xform.SetPosition({right - size.x / 2, hint->transform().Position().y, xform.Position().z});
}
