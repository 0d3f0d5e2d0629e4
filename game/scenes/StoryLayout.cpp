/*
 * Fits the story screen to the camera's current view, once at initialization and again in each
 * late update. Heading and text box are placed first, because the edges they leave free decide how
 * far the background must slide. Everything is worked out afresh from current bounds and the
 * remembered home height, so repeated passes do not add up.
 */
#include "game/scenes/StoryLayout.h"
#include <algorithm>
#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/pixel/ArtGrid.h"

REGISTER_COMPONENT(StoryLayout);

namespace {
bool Bounds(const SpriteRenderer* renderer, WorldBounds& out) { return renderer && renderer->GetWorldBounds(out); }

// Moves `object` up by `dy`, kept on the art-pixel grid.
void MoveUp(Transform& object, float dy) {
    Vec3 p = object.Position();
    p.y = ArtGrid::Round(p.y + dy);
    object.SetPosition(p);
}
}  // namespace

void StoryLayout::Reflect(Reflector& r) {
    r.Field("heading", heading);
    r.Field("textBox", textBox);
    r.Field("textBoxFrame", textBoxFrame);
    r.Field("background", background);
    r.Field("focusMin", focusMin);
    r.Field("focusMax", focusMax);
    r.Field("edgeMargin", edgeMargin);
    r.Field("focusGap", focusGap);
}

void StoryLayout::ManagedInitialize() {
    // Must be read before the first Arrange, which moves the background away from this height.
    if (background) backgroundHomeY = background->transform().Position().y;
    Arrange();
}

void StoryLayout::ManagedLateUpdate() { Arrange(); }

void StoryLayout::FocusBounds(Vec2& min, Vec2& max) const {
    const Vec2 at = background ? background->transform().Position().XY() : Vec2{};
    min = at + focusMin;
    max = at + focusMax;
}

void StoryLayout::Arrange() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Vec2 viewMin, viewMax;
    camera->ViewBounds(viewMin, viewMax);

    WorldBounds b;
    // Without a heading the view's top edge stands in for it, as the view's bottom edge does for a
    // missing box.
    float headingBottom = viewMax.y;
    if (Bounds(heading.Get(), b)) {
        MoveUp(heading->transform(), viewMax.y - edgeMargin - b.max.y);
        headingBottom = viewMax.y - edgeMargin - (b.max.y - b.min.y);
    }
    float boxTop = viewMin.y;
    if (textBox && Bounds(textBoxFrame.Get(), b)) {
        MoveUp(textBox->transform(), viewMin.y + edgeMargin - b.min.y);
        boxTop = viewMin.y + edgeMargin + (b.max.y - b.min.y);
    }

    if (!background || !Bounds(background.Get(), b)) return;
    // Measured with the background at home: how far down the focus must go,
    // and how far it may go before the view's top shows past the picture.
    const float topAtHome = b.max.y - (background->transform().Position().y - backgroundHomeY);
    // Focus top at 3, heading bottom at 2.5 and a gap of 0.08 want 0.58 down, before rounding to
    // the grid. If the picture reaches only 0.4 above the view, it moves 0.4. Rounding the need up
    // and the limit down keeps both promises on the grid.
    const float wanted = ArtGrid::Ceil(backgroundHomeY + focusMax.y - (headingBottom - focusGap));
    const float allowed = ArtGrid::Floor(topAtHome - viewMax.y);
    // The inner max keeps the upper limit from falling below zero, which std::clamp requires when
    // the picture is shorter than the view.
    float shift = -std::clamp(wanted, 0.f, std::max(allowed, 0.f));
    if (shift == 0) {
        const float bottomAtHome = b.min.y - (background->transform().Position().y - backgroundHomeY);
        const float lift = ArtGrid::Ceil(boxTop + focusGap - (backgroundHomeY + focusMin.y));
        const float room = ArtGrid::Floor(viewMin.y - bottomAtHome);
        shift = std::clamp(lift, 0.f, std::max(room, 0.f));
    }
    Vec3 p = background->transform().Position();
    p.y = backgroundHomeY + shift;
    background->transform().SetPosition(p);
}
