/*
 * Once a frame this finds what the pointer or keyboard focus is on, times how long that stays the
 * same, and past the wait lays a plate of text beside it. Pointed chooses the subject,
 * ManagedLateUpdate runs the clock, and Show sizes and places the pieces. The words go first: the
 * plate's size comes from their measured bounds, and only then do the words and both sprites move
 * to the chosen spot.
 */
#include "game/tooltip/Tooltip.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/focus/KeyboardFocus.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/GameCursor.h"
#include "game/pixel/ArtGrid.h"
#include "game/shell/PauseMenu.h"
#include "game/tooltip/TipPlacement.h"

REGISTER_COMPONENT(Tooltip);

void Tooltip::Reflect(Reflector& r) {
    r.Field("plate", plate);
    r.Field("border", border);
    r.Field("text", text);
    r.Field("restSeconds", restSeconds, NON_NEGATIVE);
    r.Field("padding", padding, NON_NEGATIVE);
    r.Field("gap", gap, NON_NEGATIVE);
    r.Field("margin", margin, NON_NEGATIVE);
}

void Tooltip::ManagedInitialize() {
    instance = this;
    // shown starts out true, so this call really switches the three objects off; from false,
    // SetShown would return early and leave them as they were.
    SetShown(false);
}

std::optional<Tip> Tooltip::Pointed() const {
    const PauseMenu* menu = PauseMenu::instance.Get();
    if ((menu && menu->IsOpen()) || DraggableInteractable::CurrentDraggable()) return std::nullopt;
    // While the focus is shown the pointer is not consulted, even if the focus explains nothing.
    if (KeyboardFocus::Shown()) return KeyboardFocus::Carrying() ? std::nullopt : TipTopics::ForFocus(KeyboardFocus::Focused());
    for (int button = 0; button < Input::BUTTON_COUNT; ++button)
        if (Input::GetMouseButton(button)) return std::nullopt;
    const GameCursor* cursor = GameCursor::instance.Get();
    return cursor ? TipTopics::At(cursor->PointerWorldPosition().XY()) : std::nullopt;
}

void Tooltip::ManagedLateUpdate() {
    std::optional<Tip> now = Pointed();
    if (!now) {
        resting.reset();
        SetShown(false);
        return;
    }
    // Owner and part are compared, not the rectangle, so a subject that moves keeps its clock
    // running.
    if (!resting || !resting->SameSubject(*now)) {
        restedFor = 0;
        SetShown(false);
    } else {
        restedFor += Time::UnscaledDeltaTime();
    }
    // Renewed every frame, but only its owner and part are read later, so it does not matter that
    // the text view expires at the next query.
    resting = now;
    // The same tolerance as every wait: a rest of whole frames is not a frame late.
    if (restedFor + 1e-4f >= restSeconds) Show(*now);
}

void Tooltip::Show(const Tip& tip) {
    TextRenderer* words = text.Get();
    const Camera* camera = Camera::Main();
    if (!words || !camera) return;
    if (words->text != tip.text) words->SetText(std::string(tip.text));
    SetShown(true);
    WorldBounds laidOut{};
    if (!words->GetWorldBounds(laidOut)) return;
    Vec2 min, max;
    camera->ViewBounds(min, max);
    const float pad = float(padding) * ArtGrid::PIXEL;
    // The border's pixel counts as part of the plate for the gaps.
    const float rim = ArtGrid::PIXEL;
    // With padding 3 and a rim of 1, each side grows by 4 art pixels, so the plate is 8 wider and
    // 8 taller than the words.
    const Vec2 size = laidOut.max - laidOut.min + Vec2{pad + rim, pad + rim} * 2;
    const Rect outer = TipPlacement::Place(size, tip.subject, {min, max}, float(gap) * ArtGrid::PIXEL,
                                           float(margin) * ArtGrid::PIXEL);
    plateArea = outer;
    subjectArea = tip.subject;
    // The words' top-left corner at the plate's, inside the padding.
    Transform& at = words->transform();
    const Vec3 origin = at.Position();
    // The text's position need not be its top-left corner, so the distance between them is
    // measured here and taken off the target.
    const Vec2 topLeftOffset{laidOut.min.x - origin.x, laidOut.max.y - origin.y};
    at.SetPosition({outer.min.x + rim + pad - topLeftOffset.x, outer.max.y - rim - pad - topLeftOffset.y, origin.z});
    auto fill = [](SpriteRenderer* sprite, const Rect& area) {
        if (!sprite || !sprite->sprite) return;
        Transform& xform = sprite->transform();
        const Vec2 pixel = sprite->sprite->WorldSize();
        xform.SetPosition({area.Center().x, area.Center().y, xform.Position().z});
        // The scale is wanted size over natural size: a sprite 0.5 wide over an area 4 wide gets
        // 8.
        xform.SetLocalScale({area.Size().x / pixel.x, area.Size().y / pixel.y, 1});
    };
    fill(border.Get(), outer);
    fill(plate.Get(), {outer.min + Vec2{rim, rim}, outer.max - Vec2{rim, rim}});
}

void Tooltip::SetShown(bool on) {
    if (on == shown) return;
    shown = on;
    for (Component* part : {static_cast<Component*>(plate.Get()), static_cast<Component*>(border.Get()),
                            static_cast<Component*>(text.Get())})
        if (part) part->gameObject().SetActive(on);
}
