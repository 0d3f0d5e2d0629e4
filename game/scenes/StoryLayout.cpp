#include "game/scenes/StoryLayout.h"
#include <algorithm>
#include <cmath>
#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(StoryLayout);

namespace {
constexpr float ART_PIXELS_PER_UNIT = 25;

float FloorToPixel(float v) { return std::floor(v * ART_PIXELS_PER_UNIT + 1e-3f) / ART_PIXELS_PER_UNIT; }
float CeilToPixel(float v) { return std::ceil(v * ART_PIXELS_PER_UNIT - 1e-3f) / ART_PIXELS_PER_UNIT; }

bool Bounds(const SpriteRenderer* renderer, WorldBounds& out) { return renderer && renderer->GetWorldBounds(out); }

// Moves `object` up by `dy`, kept on the art-pixel grid.
void MoveUp(Transform& object, float dy) {
    Vec3 p = object.Position();
    p.y = std::round((p.y + dy) * ART_PIXELS_PER_UNIT) / ART_PIXELS_PER_UNIT;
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
    float headingBottom = viewMax.y;
    if (Bounds(heading.Get(), b)) {
        MoveUp(heading->transform(), viewMax.y - edgeMargin - b.max.y);
        headingBottom = viewMax.y - edgeMargin - (b.max.y - b.min.y);
    }
    if (textBox && Bounds(textBoxFrame.Get(), b)) MoveUp(textBox->transform(), viewMin.y + edgeMargin - b.min.y);

    if (!background || !Bounds(background.Get(), b)) return;
    // Measured with the background at home: how far down the focus must go,
    // and how far it may go before the view's top shows past the picture.
    const float topAtHome = b.max.y - (background->transform().Position().y - backgroundHomeY);
    const float wanted = CeilToPixel(backgroundHomeY + focusMax.y - (headingBottom - focusGap));
    const float allowed = FloorToPixel(topAtHome - viewMax.y);
    const float drop = std::clamp(wanted, 0.f, std::max(allowed, 0.f));
    Vec3 p = background->transform().Position();
    p.y = backgroundHomeY - drop;
    background->transform().SetPosition(p);
}
