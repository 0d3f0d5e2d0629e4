/*
 * Draws a frame camera by camera, then the canvases on top. DrawFrame holds back cameras whose
 * texture a RawImage shows; DrawCanvases draws them when it reaches that image, straight onto the
 * frame if PresentDirectly accepts. DrawCamera and PresentDirectly each fill a CameraPass (target,
 * clip, world-to-pixel transform) and hand it to DrawPass, which gathers, sorts and draws the
 * renderers. The queue, the mask list and the occluders belong to the pass being drawn, so
 * DrawPass must gather before the mask and occluder methods run. DrawChanges runs DrawFrame once
 * to list the drawing and, if something changed, again to do it inside the changed rectangles.
 */
#include "engine/render/RenderPipeline.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClipRect2D.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
// Scratch targets for a masked run drawn through textures. Both are in use at the same time, so
// they need different slots.
enum ScratchSlot { MASK_COPY = 1, MASK_SHAPE = 2 };
// Mask shapes are remade for every new cutoff while a wipe runs; only the
// current ones are worth keeping (each may hold a large device copy).
constexpr size_t MAX_MASK_SHAPES = 4;
// Pixels in one band of a masked run drawn in memory (1 MB per saved picture).
constexpr int MASK_BAND_PIXELS = 1 << 18;

// Layers outside 0 to 31 have no bit in the mask, and shifting by them would be undefined, so they
// count as included. A mask of 5 (binary 101) takes layers 0 and 2 and drops layer 1.
bool InLayerMask(int mask, int layer) { return layer < 0 || layer > 31 || (uint32_t(mask) >> uint32_t(layer)) & 1u; }

// Touching edges count as overlap, so bounds without width or height on the view's border are
// kept.
bool Overlaps(const WorldBounds& b, Vec2 min, Vec2 max) {
    return b.min.x <= max.x && b.max.x >= min.x && b.min.y <= max.y && b.max.y >= min.y;
}

// Each line becomes a quad one target pixel wide: n is the line's unit normal scaled to half a
// pixel and is laid off to both sides.
void DrawDebugLines(DrawContext& context) {
    const float onePixel = 1.f / context.PixelsPerUnit();
    for (const DebugLines::Line& line : DebugLines::Lines()) {
        Vec2 d = line.to - line.from;
        const float length = d.Length();
        // A line without length has no direction, and the normal below would divide by zero.
        if (length <= 0) continue;
        const Vec2 n = Vec2(-d.y, d.x) / length * (onePixel * 0.5f);
        context.DrawSolidQuad({line.from - n, line.to - n, line.to + n, line.from + n}, line.color);
    }
}

// Halves go up for negative values too: -1.5 gives -1, where std::lround gives -2. An edge
// therefore rounds the same way on both sides of zero.
int Round(float v) { return int(std::floor(v + 0.5f)); }

// The camera's rectangle in target pixels, y down, clipped to the target.
SDL_Rect PixelClip(const Camera& camera, int targetW, int targetH) {
    const PixelRect r = camera.GetPixelRect();
    // The camera's rectangle counts y from the bottom, so its top row is the target's height minus
    // its upper edge: in a target 180 high, y 20 and height 100 give top row 60.
    SDL_Rect clip{Round(r.x), targetH - Round(r.y + r.height), Round(r.width), Round(r.height)};
    SDL_Rect whole{0, 0, targetW, targetH};
    SDL_Rect out{};
    if (!SDL_IntersectRect(&clip, &whole, &out)) out = {0, 0, 0, 0};
    return out;
}

// World -> target pixels for this camera: the view's top-left corner lands
// on the rectangle's top-left pixel corner.
Affine2 WorldToPixels(const Camera& camera, float pixelsPerUnit, int targetH) {
    // With 16 pixels per unit, a view from x -10 and a rectangle at x 0, the origin's x is 160:
    // world -10 lands on pixel 0 and world 0 on pixel 160. The negative y axis turns y-up into
    // y-down, which is why the origin's y is built from max.y.
    const PixelRect r = camera.GetPixelRect();
    Vec2 min, max;
    camera.ViewBounds(min, max);
    const float left = r.x, top = targetH - (r.y + r.height);
    Affine2 m;
    m.axisX = {pixelsPerUnit, 0};
    m.axisY = {0, -pixelsPerUnit};
    m.origin = {left - min.x * pixelsPerUnit, top + max.y * pixelsPerUnit};
    return m;
}

// Channels are clamped before scaling because the cast to 8 bits wraps: 1.2 would become 306 and
// then 50.
void FillTarget(RenderDevice& device, const SDL_Rect* rect, Color c) {
    device.Fill(rect, Uint8(std::lround(Clamp01(c.r) * 255)), Uint8(std::lround(Clamp01(c.g) * 255)),
                Uint8(std::lround(Clamp01(c.b) * 255)), Uint8(std::lround(Clamp01(c.a) * 255)));
}

// Whether the renderer paints every pixel of the camera's view: then the
// camera's clear would be painted over at once.
bool CoversView(const Renderer& renderer, const Camera& camera) {
    // A masked renderer may leave holes, and one without bounds cannot be compared, so both answer
    // false. The comparison has no tolerance: an edge just short of the view keeps the clear,
    // which costs one fill.
    WorldBounds b;
    if (!renderer.IsOpaqueRectangle() || renderer.maskInteraction != SpriteMaskInteraction::None ||
        !renderer.GetWorldBounds(b))
        return false;
    Vec2 min, max;
    camera.ViewBounds(min, max);
    return b.min.x <= min.x && b.min.y <= min.y && b.max.x >= max.x && b.max.y >= max.y;
}

// The pass's clip narrowed to a clip rectangle's picture (empty when they miss).
SDL_Rect ClipToRect(const ClipRect2D& rect, const Affine2& toPixels, const SDL_Rect& clip) {
    Vec2 min, max;
    rect.WorldRect(min, max);
    // The transform flips y, so the world minimum lands at the bottom; the minima and maxima below
    // put the corners back in order. Edges are rounded first and sizes taken as differences, so
    // two rectangles sharing a world edge share its pixel edge too.
    const Vec2 a = toPixels.Apply(min), b = toPixels.Apply(max);
    const int x0 = Round(std::min(a.x, b.x)), x1 = Round(std::max(a.x, b.x));
    const int y0 = Round(std::min(a.y, b.y)), y1 = Round(std::max(a.y, b.y));
    const SDL_Rect own{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect out{};
    // A miss gives zero size, which makes DrawPass skip the renderer.
    if (!SDL_IntersectRect(&own, &clip, &out)) out = {clip.x, clip.y, 0, 0};
    return out;
}

// Fills the frame except `inside` (the strips above, below and beside it).
void FillOutside(RenderDevice& r, const SDL_Rect& inside, int width, int height, Color c) {
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect keep{};
    // Without a visible part to spare, the whole frame is filled.
    if (inside.w <= 0 || inside.h <= 0 || !SDL_IntersectRect(&inside, &whole, &keep)) {
        FillTarget(r, nullptr, c);
        return;
    }
    // The upper and lower strips take the full width and the side strips just the kept rows, so no
    // pixel is filled twice. In a 320x180 frame, keeping {40, 10, 240, 160} gives two strips of
    // 320x10 and two of 40x160.
    const SDL_Rect strips[4] = {{0, 0, width, keep.y},
                                {0, keep.y + keep.h, width, height - keep.y - keep.h},
                                {0, keep.y, keep.x, keep.h},
                                {keep.x + keep.w, keep.y, width - keep.x - keep.w, keep.h}};
    for (const SDL_Rect& strip : strips)
        if (strip.w > 0 && strip.h > 0) FillTarget(r, &strip, c);
}

// Stretches the texture over the current target, within its clip. A texture keeps its blend mode
// and its colour and alpha factors between draws, so they are set here first, and blending is put
// back afterwards for whoever draws it next.
void CopyWhole(SDL_Renderer* r, SDL_Texture* from, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(r, from, nullptr, nullptr);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
}
}  // namespace

// Defined where Texture is a complete type, which destroying the unique_ptrs of the cached mask
// shapes needs.
RenderPipeline::RenderPipeline() = default;
RenderPipeline::~RenderPipeline() = default;

// The lists hold plain pointers and are rebuilt for each camera pass, since callbacks in between
// may create or destroy components. Renderers under a canvas are left to DrawCanvases.
void RenderPipeline::GatherRenderers() {
    worldRenderers.clear();
    masks.clear();
    for (Component* c : World::AllComponents()) {
        if (!c->Alive() || !c->IsActiveAndEnabled()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            if (!Canvas::Of(renderer->gameObject())) worldRenderers.push_back(renderer);
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c)) {
            // Coverage and DrawMaskShapes dereference the sprite without a test, so masks without
            // one stop here.
            if (mask->sprite) masks.push_back(mask);
        }
    }
}

// The returned list is the queue's own storage: clearing or refilling the queue changes it under
// the caller.
const std::vector<Renderer*>& RenderPipeline::CollectForCamera(const Camera& camera) {
    GatherRenderers();
    Vec2 min, max;
    camera.ViewBounds(min, max);
    queue.Clear();
    for (Renderer* r : worldRenderers) {
        if (!InLayerMask(camera.cullingMask, r->gameObject().Layer())) continue;
        WorldBounds b;
        // A renderer that reports no bounds cannot be shown to lie outside the view, so it stays
        // in.
        if (r->GetWorldBounds(b) && !Overlaps(b, min, max)) continue;
        queue.Add(r);
    }
    queue.Sort();
    return queue.Items();
}

void RenderPipeline::NotifyWillRender() {
    // Once per object per camera, however many renderers it has.
    notified.clear();
    for (Renderer* r : queue.Items()) notified.push_back(&r->gameObject());
    // std::unique drops equal neighbours, so the pointers must be sorted first. An object with
    // three visible renderers enters three times and leaves once. Callbacks therefore run in
    // address order, not in draw order.
    std::sort(notified.begin(), notified.end());
    notified.erase(std::unique(notified.begin(), notified.end()), notified.end());
    for (GameObject* object : notified)
        for (auto& c : object->Components())
            if (c->Alive() && c->IsActiveAndEnabled()) c->OnWillRenderObject();
}

void RenderPipeline::DrawFrame(RenderDevice& device, SDL_Texture* frame, int width, int height) {
    // The count restarts with each call, so a drawing call replaces what the recording call before
    // it counted.
    quadCount = 0;
    World::RunGUI();
    device.SetTarget(frame);
    Camera::AllInDrawOrder(cameras);
    // A camera's callbacks may destroy another; keep handles, not pointers.
    cameraRefs.assign(cameras.begin(), cameras.end());
    deferred.clear();
    // Black around the picture: the screen outside the one image that shows
    // an opaque camera picture (all of it when there is none).
    SDL_Rect picture{0, 0, 0, 0};
    // The first image that qualifies is spared the black fill, since its camera clears to an
    // opaque colour and the image itself is not see-through.
    for (Ref<Camera>& camera : cameraRefs)
        if (camera && camera->targetTexture)
            if (RawImage* image = RawImage::Showing(camera->targetTexture.Get()))
                if (camera->clearFlags == CameraClearFlags::SolidColor && camera->backgroundColor.a >= 1 &&
                    image->color.a >= 1 && picture.w == 0) {
                    Vec2 min, max;
                    image->ScreenRect(min, max);
                    // ScreenRect counts y from the bottom. On a screen 1080 high, an image
                    // reaching up to y 1000 starts at row 80.
                    picture = {Round(min.x), height - Round(max.y), Round(max.x) - Round(min.x),
                               Round(max.y) - Round(min.y)};
                }
    FillOutside(device, picture, width, height, Color::Black());
    // A camera shown by an image waits, since the image may let it skip its texture and must take
    // its place among the canvas's other pictures. The rest are drawn now, beneath the canvases.
    for (Ref<Camera>& camera : cameraRefs) {
        if (!camera) continue;
        if (camera->targetTexture && RawImage::Showing(camera->targetTexture.Get()))
            deferred.push_back(camera);
        else
            DrawCamera(device, *camera, frame, width, height);
    }
    // Takes each camera it draws off the deferred list, so the loop below finds just those no
    // image has claimed.
    DrawCanvases(device, frame, width, height);
    // A deferred camera whose image was not drawn still fills its target.
    for (Ref<Camera>& camera : deferred)
        if (camera) DrawCamera(device, *camera, frame, width, height);
    deferred.clear();
    device.SetTarget(frame);
    // A recording call keeps the debug lines, as the drawing call after it in DrawChanges needs
    // the same ones.
    if (!device.Recording()) DebugLines::Clear();
}

// DrawFrame may run twice here, and with it the GUI, will-render and post-render callbacks. The
// list describes the second run only if those callbacks make it draw the same things as the first.
const std::vector<BlitRect>& RenderPipeline::DrawChanges(RenderDevice& device, SDL_Texture* frame, int width,
                                                         int height) {
    damage.Begin(width, height);
    device.Record(&damage, frame);
    DrawFrame(device, frame, width, height);
    device.Record(nullptr, nullptr);
    // A new device holds no earlier picture.
    if (device.Generation() != damageGeneration) damage.Invalidate();
    // The generation is stored after the test above and the damage is invalidated before Compare,
    // so a new device gets its first frame in full.
    damageGeneration = device.Generation();
    const std::vector<BlitRect>& rects = damage.Compare();
    // Nothing changed: the second run is skipped and the picture keeps the last frame.
    if (rects.empty()) return rects;
    // A single rectangle of the frame's size means a full redraw, which needs no limits and saves
    // cutting each draw against them.
    const bool whole = rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == width &&
                       rects[0].h == height;
    if (!whole) device.LimitTo(&rects);
    DrawFrame(device, frame, width, height);
    // The device holds just a pointer to the rectangles, so it must let go of them before they
    // change, and later drawing must not be cut to them.
    device.LimitTo(nullptr);
    return rects;
}

// Draws the camera at its own resolution into its texture, or onto the frame when it has none.
void RenderPipeline::DrawCamera(RenderDevice& device, Camera& camera, SDL_Texture* frame, int width, int height) {
    RenderTexture* rt = camera.targetTexture.Get();
    CameraPass pass;
    pass.target = rt ? device.Bind(*rt) : frame;
    // A null target means the device's own output, so a texture the device refused must stop here
    // or its picture would land on the screen.
    if (rt && !pass.target) return;
    pass.targetW = rt ? rt->Width() : width;
    pass.targetH = rt ? rt->Height() : height;
    const SDL_Rect clip = PixelClip(camera, pass.targetW, pass.targetH);
    // An empty clip shows nothing, and the size is a divisor below. DrawMaskedRunInMemory also
    // divides by the clip's width and relies on this test.
    if (clip.w <= 0 || clip.h <= 0 || camera.orthographicSize <= 0) return;
    pass.clip = {clip.x, clip.y, clip.w, clip.h};
    // orthographicSize is half the view's height in world units: 180 pixels at size 5 give 18
    // pixels per unit.
    pass.pixelsPerUnit = camera.GetPixelRect().height / (2 * camera.orthographicSize);
    pass.toPixels = WorldToPixels(camera, pass.pixelsPerUnit, pass.targetH);
    // The texture counts as opaque only if the clear reaches each of its pixels with full alpha: a
    // solid colour with alpha 1 over the whole target.
    if (rt)
        rt->SetOpaque(camera.clearFlags == CameraClearFlags::SolidColor && camera.backgroundColor.a >= 1 &&
                      clip.w == pass.targetW && clip.h == pass.targetH);
    DrawPass(device, camera, pass);
}

// Draws the camera onto the frame at the image's size, without its texture, when the image
// enlarges that texture by a whole number. False comes before anything is drawn, so the caller can
// still take the texture path; true means the image is dealt with, even if it is off screen.
bool RenderPipeline::PresentDirectly(RenderDevice& device, Camera& camera, const QuadCorners& corners,
                                     SDL_Texture* frame, int width, int height) {
    RenderTexture* rt = camera.targetTexture.Get();
    if (!rt || camera.orthographicSize <= 0) return false;
    // The image's corners in screen pixels, bottom-left first: upright and unflipped only.
    const float left = corners[0].x, right = corners[1].x, bottom = corners[0].y, top = corners[3].y;
    // Corners run bottom-left, bottom-right, top-right, top-left with y down, so an upright image
    // has bottom greater than top. A turned or mirrored image fails one of these tests.
    if (corners[0].y != corners[1].y || corners[2].y != corners[3].y || corners[0].x != corners[3].x ||
        corners[1].x != corners[2].x || right <= left || bottom <= top)
        return false;
    // A 320x180 texture shown 1280 wide gives k = 4, and its height must then be 720 to within
    // 0.004. At 1300 wide k is 4.0625, which is no whole factor, and the image is refused.
    const float k = (right - left) / float(rt->Width());
    const int factor = int(std::lround(k));
    if (factor < 1 || std::fabs(k - float(factor)) > 1e-3f ||
        std::fabs((bottom - top) - float(factor * rt->Height())) > 1e-3f * float(factor))
        return false;
    const int x0 = Round(left), y0 = Round(top);
    // The camera's rectangle inside its target, scaled to the screen.
    const SDL_Rect inTarget = PixelClip(camera, rt->Width(), rt->Height());
    SDL_Rect scaled{x0 + inTarget.x * factor, y0 + inTarget.y * factor, inTarget.w * factor, inTarget.h * factor};
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect clip{};
    if (!SDL_IntersectRect(&scaled, &whole, &clip)) return true;  // entirely off screen: nothing to draw

    CameraPass pass;
    pass.target = frame;
    pass.targetW = width;
    pass.targetH = height;
    pass.clip = {clip.x, clip.y, clip.w, clip.h};
    const float artPerUnit = camera.GetPixelRect().height / (2 * camera.orthographicSize);
    // At 18 art pixels per unit and factor 4, a world unit spans 72 screen pixels.
    pass.pixelsPerUnit = artPerUnit * float(factor);
    Vec2 min, max;
    camera.ViewBounds(min, max);
    pass.toPixels.axisX = {pass.pixelsPerUnit, 0};
    pass.toPixels.axisY = {0, -pass.pixelsPerUnit};
    // The origin comes from the unclipped rectangle: an image partly off screen is cut at the
    // edge, not shifted to it.
    pass.toPixels.origin = {float(scaled.x) - min.x * pass.pixelsPerUnit, float(scaled.y) + max.y * pass.pixelsPerUnit};
    // One art pixel covers factor screen pixels, counted from the picture's top-left corner, so
    // placement follows the same steps as in the texture.
    pass.grid = factor;
    pass.gridOrigin = {float(scaled.x), float(scaled.y)};
    DrawPass(device, camera, pass);
    return true;
}

// Lists the rectangles that opaque renderers are sure to paint, with their places in the queue.
// Unoccluded uses them to spare drawing beneath, so an estimate may be too small but not too
// large.
void RenderPipeline::GatherOccluders(const std::vector<Renderer*>& items, const CameraPass& pass) {
    occluders.clear();
    const SDL_Rect clip{pass.clip.x, pass.clip.y, pass.clip.w, pass.clip.h};
    // A picture is placed on the art grid and on whole pixels: it may sit up
    // to a grid step and a pixel off its bounds.
    const int inset = pass.grid + 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const Renderer& r = *items[i];
        WorldBounds b;
        if (!r.IsOpaqueRectangle() || r.maskInteraction != SpriteMaskInteraction::None || !r.GetWorldBounds(b)) continue;
        const Vec2 a = pass.toPixels.Apply(b.min), c = pass.toPixels.Apply(b.max);
        // The inset shrinks each side: with grid 4 it is 5, and bounds from pixel 0 to 100 count
        // as 5 to 95. A picture 8 pixels wide comes out at -2 and is dropped below.
        const int x0 = Round(std::min(a.x, c.x)) + inset, x1 = Round(std::max(a.x, c.x)) - inset;
        const int y0 = Round(std::min(a.y, c.y)) + inset, y1 = Round(std::max(a.y, c.y)) - inset;
        SDL_Rect painted{x0, y0, x1 - x0, y1 - y0};
        if (const ClipRect2D* own = ClipRect2D::Of(r.gameObject())) {
            // A renderer paints nothing outside its own clip rectangle, so that part must not
            // count as covered.
            const SDL_Rect limit = ClipToRect(*own, pass.toPixels, clip);
            if (!SDL_IntersectRect(&painted, &limit, &painted)) continue;
        }
        if (painted.w > 0 && painted.h > 0) occluders.push_back({i, {painted.x, painted.y, painted.w, painted.h}});
    }
}

// Trims the clip of item `index` by what later items paint over. Only whole rows or columns at an
// edge can go, because the result must stay one rectangle.
RenderPipeline::CameraPass::Rect RenderPipeline::Unoccluded(size_t index, CameraPass::Rect clip) const {
    for (const Occluder& o : occluders) {
        // Items are drawn in queue order, so just those further back in the queue can hide this
        // one.
        if (o.index <= index) continue;
        const CameraPass::Rect& p = o.rect;
        int left = clip.x, top = clip.y, right = clip.x + clip.w, bottom = clip.y + clip.h;
        if (p.x <= left && p.x + p.w >= right) {  // across the whole width: rows off the top or bottom
            // For a clip of rows 0 to 180, an occluder across its width on rows 100 to 180 leaves
            // rows 0 to 100. One on rows 50 to 100 changes nothing, as two pieces would remain. If
            // it hides everything the height becomes 0 and the item is not drawn.
            if (p.y <= top && p.y + p.h > top) top = std::min(bottom, p.y + p.h);
            else if (p.y + p.h >= bottom && p.y < bottom) bottom = std::max(top, p.y);
        } else if (p.y <= top && p.y + p.h >= bottom) {  // across the whole height: columns off a side
            if (p.x <= left && p.x + p.w > left) left = std::min(right, p.x + p.w);
            else if (p.x + p.w >= right && p.x < right) right = std::max(left, p.x);
        }
        // The next occluder is held against the trimmed clip, which it may span even where it did
        // not span the full one.
        clip = {left, top, right - left, bottom - top};
    }
    return clip;
}

void RenderPipeline::DrawPass(RenderDevice& device, Camera& camera, const CameraPass& pass) {
    CollectForCamera(camera);
    NotifyWillRender();
    // Will-render callbacks (pixel snapping) move objects: sort on the moved state.
    visible = queue.Items();
    // The queue is refilled from a copy because clearing it empties the list being read. Renderers
    // are not culled again, so one that a callback moves into view is not added to this pass.
    queue.Clear();
    for (Renderer* r : visible)
        if (r->Alive()) queue.Add(r);
    queue.Sort();

    const SDL_Rect clip{pass.clip.x, pass.clip.y, pass.clip.w, pass.clip.h};
    device.SetTarget(pass.target);
    device.SetClip(&clip);
    const auto& items = queue.Items();
    // The front item is drawn first, so when it fills the view the clear would not show.
    if (camera.clearFlags == CameraClearFlags::SolidColor && !(!items.empty() && CoversView(*items.front(), camera)))
        FillTarget(device, &clip, camera.backgroundColor);
    DrawContext context(&device, pass.toPixels, pass.pixelsPerUnit);
    context.SetArtGrid(pass.grid, pass.gridOrigin);
    // Occluders hold positions in the queue, so they are gathered after the last sort and the
    // queue must not change until the loop ends.
    GatherOccluders(items, pass);
    SDL_Rect current = clip;  // the device's clip now
    // Skips the device call when the clip is unchanged, which works only while `current` matches
    // the device. DrawMaskedRun sets clips of its own but ends on the pass's clip, the value
    // `current` holds then.
    const auto setClip = [&](const SDL_Rect& wanted) {
        if (wanted.x == current.x && wanted.y == current.y && wanted.w == current.w && wanted.h == current.h) return;
        current = wanted;
        device.SetClip(&current);
    };
    for (size_t i = 0; i < items.size();) {
        const SpriteMaskInteraction mode = items[i]->maskInteraction;
        size_t end = i + 1;
        // Neighbours with the same mask mode share one set of mask passes. Modes none, inside,
        // inside, none give three runs: item 0, items 1 and 2, item 3.
        if (mode != SpriteMaskInteraction::None)
            while (end < items.size() && items[end]->maskInteraction == mode) ++end;
        if (mode == SpriteMaskInteraction::None) {
            const ClipRect2D* own = ClipRect2D::Of(items[i]->gameObject());
            const SDL_Rect limited = own ? ClipToRect(*own, pass.toPixels, clip) : clip;
            // May come out empty, when the item misses its clip rectangle or later items hide it;
            // it is then not drawn.
            const CameraPass::Rect open = Unoccluded(i, {limited.x, limited.y, limited.w, limited.h});
            if (open.w > 0 && open.h > 0) {
                setClip({open.x, open.y, open.w, open.h});
                items[i]->Draw(context);
            }
        } else {
            setClip(clip);
            // Masks that cover all of the view, or none of it, need no mask
            // passes: the run is drawn plainly or not at all (a wipe at rest).
            const MaskCoverage coverage = Coverage(camera);
            // Full coverage shows the inside run and no coverage shows the outside run; in the two
            // opposite cases the run is invisible.
            const bool inside = mode == SpriteMaskInteraction::VisibleInsideMask;
            if (coverage == MaskCoverage::Part)
                DrawMaskedRun(device, camera, i, end, pass.target, pass.targetW, pass.targetH, clip, context);
            else if ((coverage == MaskCoverage::Everything) == inside)
                for (size_t k = i; k < end; ++k) items[k]->Draw(context);
        }
        i = end;
    }
    // The last item may have left a narrower clip, which would cut the debug lines.
    setClip(clip);
    DrawDebugLines(context);
    quadCount += context.QuadCount();
    // Setting the target again drops the clip, so the post-render callbacks start on the whole
    // target.
    device.SetTarget(pass.target);
    World::RunPostRender(&camera);
}

// Scans the sprite's pixels on the first request and then answers from the cache, keyed by the
// sprite's address. A sprite without pixels gives 255 and 0, which Coverage reads as covering
// nothing.
std::pair<int, int> RenderPipeline::AlphaRange(const Sprite& sprite) {
    auto it = alphaRanges.find(&sprite);
    if (it != alphaRanges.end()) return it->second;
    int lowest = 255, highest = 0;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const int a = sprite.AlphaAt(x, y);
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
        }
    return alphaRanges[&sprite] = {lowest, highest};
}

RenderPipeline::MaskCoverage RenderPipeline::Coverage(const Camera& camera) {
    // Half a target pixel: a mask made to the view's size covers it exactly.
    constexpr float EDGE_TOLERANCE = 0.005f;
    Vec2 viewMin, viewMax;
    camera.ViewBounds(viewMin, viewMax);
    bool anything = false;
    for (SpriteMask* mask : masks) {
        if (!mask->Alive() || !InLayerMask(camera.cullingMask, mask->gameObject().Layer())) continue;
        const Sprite& s = *mask->sprite;
        const int threshold = mask->AlphaThreshold();
        const auto [lowest, highest] = AlphaRange(s);
        if (threshold >= highest) continue;  // covers none of its own picture
        anything = true;
        // A pixel is covered when its alpha is above the threshold. With alphas from 40 to 200, a
        // threshold of 200 covers none, 40 to 199 some and 39 or less all. A turned mask does not
        // fill its bounding box, so it too counts as partial.
        if (threshold >= lowest || mask->transform().EulerAngles().z != 0) continue;
        const float unit = 1.f / s.pixelsPerUnit;
        const Vec2 min{-s.pivot.x * s.width * unit, -s.pivot.y * s.height * unit};
        const QuadCorners c = DrawContext::Corners(Affine2::Of(mask->transform()), min, min + s.WorldSize());
        // The box is taken over all four corners because a negative scale swaps which of them is
        // lowest.
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // One mask has to cover the view alone. Several that do so together still count as Part,
        // which draws the same picture through the mask passes.
        if (lo.x <= viewMin.x + EDGE_TOLERANCE && lo.y <= viewMin.y + EDGE_TOLERANCE &&
            hi.x >= viewMax.x - EDGE_TOLERANCE && hi.y >= viewMax.y - EDGE_TOLERANCE)
            return MaskCoverage::Everything;
    }
    return anything ? MaskCoverage::Part : MaskCoverage::Nothing;
}

// The pointer lasts until a call with a new key finds the cache full and empties it, so use it at
// once and do not keep it.
const Texture* RenderPipeline::MaskShape(const Sprite& sprite, int threshold) {
    auto key = std::make_pair(&sprite, threshold);
    auto it = maskShapes.find(key);
    if (it != maskShapes.end()) return it->second.get();
    if (maskShapes.size() >= MAX_MASK_SHAPES) maskShapes.clear();
    std::vector<uint32_t> pixels(size_t(sprite.width) * size_t(sprite.height));
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            pixels[size_t(y) * size_t(sprite.width) + size_t(x)] = sprite.AlphaAt(x, y) > threshold ? 0xFFFFFFFFu : 0u;
    auto texture = std::make_unique<Texture>(sprite.width, sprite.height, std::move(pixels));
    // Taken before the move below, which leaves `texture` empty.
    const Texture* result = texture.get();
    maskShapes.emplace(key, std::move(texture));
    return result;
}

// Draws the queue's items from first up to end, which share one mask mode, so that they show only
// inside or only outside the masks' union. It works in one of three ways: listed while recording,
// in memory when the target is the device's own picture, or through two scratch textures.
void RenderPipeline::DrawMaskedRun(RenderDevice& device, const Camera& camera, size_t first, size_t end,
                                   SDL_Texture* target, int targetW, int targetH, const SDL_Rect& clip,
                                   DrawContext& context) {
    // The one target that is no texture is the software picture, which our
    // own code reaches.
    if (FrameDamage* list = device.Recording()) {
        // What the run and its masks draw is listed; the run changes every pixel of its clip.
        DrawOp op;
        op.kind = DrawOp::Kind::MaskedRun;
        op.clip = op.bounds = {clip.x, clip.y, clip.w, clip.h};
        list->Add(op);
        for (size_t i = first; i < end; ++i) queue.Items()[i]->Draw(context);
        // Listing the shapes lets a moved mask or a new cutoff change the list even when the run
        // itself stays the same.
        DrawMaskShapes(camera, context);
        return;
    }
    if (!target) {
        DrawMaskedRunInMemory(device, camera, first, end, clip, context);
        return;
    }
    const auto& items = queue.Items();
    const bool inside = items[first]->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    SDL_Renderer* sdl = device.Native();
    SDL_Texture* copy = device.Scratch(MASK_COPY, targetW, targetH);
    SDL_Texture* shape = device.Scratch(MASK_SHAPE, targetW, targetH);
    if (!copy || !shape) return;

    // copy = the picture so far; the run goes onto the picture whose pixels
    // survive inside the shape (inside: the copy; outside: the target).
    device.SetTarget(copy);
    // SetTarget dropped the clip, so the whole target is copied, and without blending its alpha
    // comes along unchanged.
    CopyWhole(sdl, target, SDL_BLENDMODE_NONE);
    device.SetTarget(inside ? copy : target);
    device.SetClip(&clip);
    for (size_t i = first; i < end; ++i) items[i]->Draw(context);

    // shape = opaque white where any mask covers, transparent elsewhere.
    device.SetTarget(shape);
    FillTarget(device, nullptr, Color::Clear());
    DrawMaskShapes(camera, context);
    // shape.rgb *= the picture that shows inside the shape (inside: with the
    // run, outside: without it); its alpha stays the coverage.
    CopyWhole(sdl, copy, SDL_BLENDMODE_MOD);
    device.SetTarget(target);
    device.SetClip(&clip);
    // Covered pixels have full alpha and replace the target's; the others are clear and leave it.
    // For an inside run this brings in the picture with the run; for an outside run it puts back
    // the picture from before it.
    CopyWhole(sdl, shape, SDL_BLENDMODE_BLEND);
}

void RenderPipeline::DrawMaskShapes(const Camera& camera, DrawContext& context) {
    for (SpriteMask* mask : masks) {
        if (!mask->Alive() || !InLayerMask(camera.cullingMask, mask->gameObject().Layer())) continue;
        const Sprite& s = *mask->sprite;
        const int threshold = mask->AlphaThreshold();
        // No 8-bit alpha is above 255, so the shape would be empty.
        if (threshold >= 255) continue;
        const float unit = 1.f / s.pixelsPerUnit;
        const Vec2 min{-s.pivot.x * s.width * unit, -s.pivot.y * s.height * unit};
        context.DrawQuad(*MaskShape(s, threshold),
                         DrawContext::Corners(Affine2::Of(mask->transform()), min, min + s.WorldSize()),
                         DrawContext::TexelRect(0, 0, float(s.width), float(s.height)), Color::White());
    }
}

void RenderPipeline::DrawMaskedRunInMemory(RenderDevice& device, const Camera& camera, size_t first, size_t end,
                                           const SDL_Rect& clip, DrawContext& context) {
    const auto& items = queue.Items();
    const bool inside = items[first]->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    // Bands of rows keep the two saved pictures small (a 2160p screen would
    // need 33 MB for each as whole-screen copies); the run and the shapes are
    // drawn once per band, clipped to it.
    const int rows = std::max(1, MASK_BAND_PIXELS / clip.w);
    const size_t bandPixels = size_t(clip.w) * size_t(rows);
    // Both buffers grow together, so the size of one stands for both, and they keep their largest
    // size for later runs.
    if (maskBefore.size() < bandPixels) {
        maskBefore.resize(bandPixels);
        maskWithRun.resize(bandPixels);
    }
    PixelTarget picture;
    BlitRect ignored;
    if (!device.DirectTarget(picture, ignored)) return;
    const size_t rowBytes = size_t(clip.w) * sizeof(uint32_t);
    // The pitch is added to a pixel pointer, so it counts pixels, not bytes.
    auto row = [&](int y) { return picture.pixels + size_t(y) * size_t(picture.pitch) + size_t(clip.x); };
    for (int top = clip.y; top < clip.y + clip.h; top += rows) {
        const int height = std::min(rows, clip.y + clip.h - top);
        const SDL_Rect band{clip.x, top, clip.w, height};
        device.SetClip(&band);
        // Asked again before each direct access because it finishes pending SDL drawing, which the
        // memory would otherwise lack.
        device.DirectTarget(picture, ignored);
        for (int y = 0; y < height; ++y) std::memcpy(&maskBefore[size_t(y) * size_t(clip.w)], row(top + y), rowBytes);
        for (size_t i = first; i < end; ++i) items[i]->Draw(context);
        device.DirectTarget(picture, ignored);
        for (int y = 0; y < height; ++y) {
            std::memcpy(&maskWithRun[size_t(y) * size_t(clip.w)], row(top + y), rowBytes);
            // Saved, then cleared, so that a pixel that is not zero after the next step was
            // covered by a mask.
            std::memset(row(top + y), 0, rowBytes);
        }
        // The shapes as opaque white on clear: the same test the texture path
        // makes, and the same picture: a covered pixel takes the chosen
        // picture made opaque, an uncovered one the other picture as it is.
        DrawMaskShapes(camera, context);
        device.DirectTarget(picture, ignored);
        for (int y = 0; y < height; ++y) {
            uint32_t* out = row(top + y);
            const uint32_t* before = &maskBefore[size_t(y) * size_t(clip.w)];
            const uint32_t* withRun = &maskWithRun[size_t(y) * size_t(clip.w)];
            // Inside a covered pixel takes withRun and an uncovered one before; outside it is the
            // reverse. Beyond the device's limits neither run nor shapes are drawn, so both saved
            // pictures agree there and the old pixel returns.
            for (int x = 0; x < clip.w; ++x)
                out[x] = out[x] != 0 ? (inside ? withRun[x] : before[x]) | 0xFF000000u : (inside ? before[x] : withRun[x]);
        }
    }
    // Leaves the device on the clip that DrawPass believes is set.
    device.SetClip(&clip);
}

// Matches by texture: the image must show the very texture a waiting camera draws into. The empty
// test first spares each canvas renderer a cast.
Camera* RenderPipeline::DeferredCameraOf(Renderer* renderer) const {
    if (deferred.empty()) return nullptr;
    auto* image = dynamic_cast<RawImage*>(renderer);
    if (!image || !image->texture) return nullptr;
    for (const Ref<Camera>& camera : deferred)
        if (camera && camera->targetTexture.Get() == image->texture.Get()) return camera.Get();
    return nullptr;
}

// Adds an object's renderers before those of its children, so children are drawn over their
// parents. An inactive object ends the walk for its whole subtree.
void RenderPipeline::CollectCanvas(GameObject& object, const Canvas& canvas) {
    if (!object.ActiveInHierarchy()) return;
    Canvas* own = object.GetComponent<Canvas>();
    if (own && own != &canvas) return;  // a nested canvas draws itself
    for (auto& c : object.Components())
        if (c->Alive() && c->IsActiveAndEnabled())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) canvasRenderers.push_back(r);
    for (Transform* child : object.transform().Children()) CollectCanvas(child->gameObject(), canvas);
}

void RenderPipeline::DrawCanvases(RenderDevice& device, SDL_Texture* frame, int width, int height) {
    canvases.clear();
    for (Component* c : World::AllComponents())
        if (c->Alive() && c->IsActiveAndEnabled())
            if (auto* canvas = dynamic_cast<Canvas*>(c)) canvases.push_back(canvas);
    // A handful of canvases: an insertion sort keeps equal orders as they
    // were, without the buffer std::stable_sort allocates.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    device.SetTarget(frame);
    Affine2 canvasToPixels;
    canvasToPixels.axisX = {1, 0};
    canvasToPixels.axisY = {0, -1};
    // Canvas space has its origin in the middle of the screen with y up: at 320x180, point (0, 0)
    // lands on pixel (160, 90) and (0, 90) on the top row.
    canvasToPixels.origin = {width * 0.5f, height * 0.5f};
    for (Canvas* canvas : canvases) {
        canvasRenderers.clear();
        CollectCanvas(canvas->gameObject(), *canvas);
        // The inverse takes out the canvas's own transform, so where it stands in the world does
        // not matter, and one canvas unit is one pixel.
        DrawContext context(&device, Affine2::Of(canvas->transform()).Inverse().Then(canvasToPixels), 1.f);
        for (Renderer* r : canvasRenderers) {
            if (Camera* camera = DeferredCameraOf(r)) {
                auto* image = static_cast<RawImage*>(r);
                const Color c = image->color;
                // Drawing straight to the frame cannot apply the image's tint or transparency, so
                // only a plain white, opaque image qualifies.
                const bool direct =
                    c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1 &&
                    PresentDirectly(device, *camera, image->PixelCorners(context), frame, width, height);
                if (!direct) DrawCamera(device, *camera, frame, width, height);
                // Removed on both paths, so that DrawFrame does not draw the camera again.
                std::erase(deferred, Ref<Camera>(camera));
                // The camera's pass left its own target and clip behind. On the direct path the
                // picture is already in place; otherwise the image is drawn below from the texture
                // just filled.
                device.SetTarget(frame);
                if (direct) continue;
            }
            r->Draw(context);
        }
        quadCount += context.QuadCount();
    }
}
