/*
 * Converts points between world, viewport, target pixels and screen pixels, and keeps the list of
 * enabled cameras. World to screen runs through WorldToViewportPoint, the pixel rectangle and
 * TargetToScreen; ScreenToWorldPoint takes the same steps backwards. A change to one direction
 * therefore needs its counterpart in the other. Main and AllInDrawOrder both choose from the
 * enabled list, which OnEnable and OnDisable maintain.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include "engine/render/RawImage.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(Camera);

namespace {
// A camera with a target texture is measured by that texture, and one without by the screen.
Vec2 TargetSize(const Camera& camera) {
    if (RenderTexture* target = camera.targetTexture.Get()) return {float(target->Width()), float(target->Height())};
    return {float(Screen::Width()), float(Screen::Height())};
}

// Screen pixels -> pixels of the camera's target, through the image that
// shows the target when there is one.
Vec2 ScreenToTarget(const Camera& camera, Vec2 screen) {
    RenderTexture* target = camera.targetTexture.Get();
    RawImage* image = target ? RawImage::Showing(target) : nullptr;
    if (!image) return screen;
    Vec2 min, max;
    image->ScreenRect(min, max);
    const Vec2 extent = max - min;
    // An image with no width or height cannot be mapped back, so the point is returned unchanged.
    if (extent.x == 0 || extent.y == 0) return screen;
    return {(screen.x - min.x) / extent.x * target->Width(), (screen.y - min.y) / extent.y * target->Height()};
}

// The reverse of ScreenToTarget. With a target 400 pixels wide shown from x = 100 to x = 300,
// target pixel 200 lands on screen x = 200.
Vec2 TargetToScreen(const Camera& camera, Vec2 pixels) {
    RenderTexture* target = camera.targetTexture.Get();
    RawImage* image = target ? RawImage::Showing(target) : nullptr;
    if (!image) return pixels;
    Vec2 min, max;
    image->ScreenRect(min, max);
    return {min.x + pixels.x / target->Width() * (max.x - min.x),
            min.y + pixels.y / target->Height() * (max.y - min.y)};
}
}  // namespace

void Camera::OnEnable() { enabled.push_back(this); }

// The list holds plain pointers, so a camera has to leave it before it is destroyed.
void Camera::OnDisable() { enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end()); }

// Picks the lowest depth among enabled cameras flagged mainCamera; on a tie the one enabled first
// wins. Null when there is none, so callers must check.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : enabled)
        if (c->mainCamera && (!best || c->depth < best->depth)) best = c;
    return best;
}

void Camera::AllInDrawOrder(std::vector<Camera*>& out) {
    out.assign(enabled.begin(), enabled.end());
    // Targets first, then by depth; equal ones keep their order. A handful
    // of cameras: an insertion sort, without std::stable_sort's buffer.
    auto before = [](const Camera* a, const Camera* b) {
        // Cameras that render to a texture come first, so their pictures are ready when a later
        // camera shows them.
        const bool aTarget = bool(a->targetTexture), bTarget = bool(b->targetTexture);
        if (aTarget != bTarget) return aTarget;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

// The stored rectangle is in fractions of the target: a width of 0.5 on an 800 pixel target gives
// 400.
PixelRect Camera::GetPixelRect() const {
    const Vec2 size = TargetSize(*this);
    return {rectPosition.x * size.x, rectPosition.y * size.y, rectSize.x * size.x, rectSize.y * size.y};
}

// Stores fractions, so the view keeps its share of the target when the target's size changes.
void Camera::SetPixelRect(PixelRect rect) {
    const Vec2 size = TargetSize(*this);
    rectPosition = {rect.x / size.x, rect.y / size.y};
    rectSize = {rect.width / size.x, rect.height / size.y};
}

// Adding a half before the cast rounds to the nearest pixel, where the cast alone would cut the
// fraction off.
int Camera::PixelWidth() const { return int(GetPixelRect().width + 0.5f); }
int Camera::PixelHeight() const { return int(GetPixelRect().height + 0.5f); }

float Camera::Aspect() const {
    const PixelRect r = GetPixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

// The viewport runs from 0 to 1, with the camera's position at 0.5. With an orthographicSize of 5
// and an aspect of 2, a point 5 units right of the camera gets x = 5 / 20 + 0.5 = 0.75. The z
// result is the offset from the camera.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = transform().Position();
    const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    // A view without area would divide by zero, so every point maps to its centre.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, world.z - c.z};
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = transform().Position();
    const float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 p = ScreenToTarget(*this, screen.XY());
    const PixelRect r = GetPixelRect();
    // An empty pixel rectangle maps to the middle of the view and avoids a division by zero.
    const float vx = r.width > 0 ? (p.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (p.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const PixelRect r = GetPixelRect();
    const Vec2 p = TargetToScreen(*this, {r.x + v.x * r.width, r.y + v.y * r.height});
    return {p.x, p.y, v.z};
}

// The half width follows the aspect, so the bounds change with the pixel rectangle as well as with
// orthographicSize.
void Camera::ViewBounds(Vec2& min, Vec2& max) const {
    const Vec3 c = transform().Position();
    const Vec2 half{orthographicSize * Aspect(), orthographicSize};
    min = c.XY() - half;
    max = c.XY() + half;
}

void Camera::Reflect(Reflector& r) {
    // The lower limit keeps the view height from content above zero, which the divisions in
    // WorldToViewportPoint depend on.
    r.Field("orthographicSize", orthographicSize, NumberRange{0.01, MAX_CONTENT_NUMBER});
    r.Field("backgroundColor", backgroundColor);
    r.Field("clearFlags", clearFlags);
    r.Field("depth", depth);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("cullingMask", cullingMask);
    r.Field("mainCamera", mainCamera);
    r.Field("rectPosition", rectPosition);
    r.Field("rectSize", rectSize);
}
