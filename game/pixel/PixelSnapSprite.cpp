#include "game/pixel/PixelSnapSprite.h"

#include <cmath>
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(PixelSnapSprite);

namespace {
constexpr float GRID = 0.01f;  // one target pixel, in world units
float RoundEven(float v) { return std::nearbyint(v); }
}  // namespace

void PixelSnapSprite::Start() { spriteRenderer = GetComponent<SpriteRenderer>(); }

void PixelSnapSprite::OnWillRenderObject() { TryAdjustPositionsForHierarchy(); }

void PixelSnapSprite::SnapToPixelGrid() {
    SpriteRenderer* renderer = spriteRenderer.Get();
    sprite = renderer ? renderer->sprite : nullptr;
    Camera* c = Camera::Main();
    if (!c || !sprite) return;

    shouldRestorePosition = true;
    cachedLocalPos = transform().LocalPosition();
    const Vec3 p = transform().Position();
    const Vec3 cam = c->transform().Position();
    const float k = float(c->PixelHeight()) / (2 * c->orthographicSize) / 100.f;
    const float ex = (c->PixelWidth() % 2 != 0) ? 0.5f / k : 0.f;
    const float ey = (c->PixelHeight() % 2 != 0) ? 0.5f / k : 0.f;
    const float gx = RoundEven((p.x - cam.x) / GRID - ex);
    const float gy = RoundEven((p.y - cam.y) / GRID - ey);
    // The pivot measured in grid pixels: art drawn at another scale than the
    // grid (25 art pixels per unit) has its pixel edges every 100/ppu cells.
    const float cells = 1.f / (GRID * sprite->pixelsPerUnit);
    const Vec2 pivot = sprite->PivotPixels() * cells;
    const float fx = pivot.x - RoundEven(pivot.x);
    const float fy = pivot.y - RoundEven(pivot.y);
    transform().SetPosition({cam.x + (fx + ex + gx) * GRID, cam.y + (fy + ey + gy) * GRID, p.z});
}
