#pragma once
// Draws one frame: every camera into its target (targets first, then by
// depth), then every canvas over the screen. Before the cameras the GUI pass
// runs (OnGUI), so what it changes is drawn in the same frame.
//
// A camera whose target is shown by a canvas image at a whole multiple k of
// the target's size is not drawn into the target at all: when the image's
// turn comes, the camera draws straight onto the screen inside the image's
// rectangle, its art snapped to blocks of k x k screen pixels and its text
// laid out at the screen's resolution. The picture is the one the target
// would have shown, without a low-resolution copy or an enlarging pass.
//
// Masked renderers (maskInteraction) are drawn as runs: the camera's picture
// is copied, the run drawn, and the mask shapes pick, per pixel, the picture
// with the run (inside) or without it (outside). Only standard blend modes
// are used, so the software renderer draws the same picture.
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include "engine/render/DrawContext.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Object.h"

class Camera;
class Canvas;
class GameObject;
class Renderer;
class RenderDevice;
class SpriteMask;
class Texture;
struct Sprite;
struct SDL_Texture;

class RenderPipeline {
public:
    RenderPipeline();
    ~RenderPipeline();
    // `frame` is a screen-sized target that stands for the screen.
    void DrawFrame(RenderDevice& device, SDL_Texture* frame, int width, int height);
    // The same into a picture that still holds the frame this call drew last
    // (the offscreen picture): the frame is listed first, and only where it
    // differs from the last one is it drawn. Returns the rectangles drawn:
    // none when the picture was already right.
    const std::vector<BlitRect>& DrawChanges(RenderDevice& device, SDL_Texture* frame, int width, int height);
    // What a camera would draw, in order (tests).
    const std::vector<Renderer*>& CollectForCamera(const Camera& camera);
    // Quads drawn in the last frame.
    int QuadCount() const { return quadCount; }

private:
    FrameDamage damage;
    uint32_t damageGeneration = 0;
    void GatherRenderers();
    // Where one camera pass draws: its target, the clip in target pixels,
    // world -> target pixels, and the art grid (k target pixels per art pixel).
    struct CameraPass {
        SDL_Texture* target = nullptr;
        int targetW = 0, targetH = 0;
        struct Rect {
            int x = 0, y = 0, w = 0, h = 0;
        } clip;
        Affine2 toPixels;
        float pixelsPerUnit = 0;
        int grid = 1;
        Vec2 gridOrigin{0, 0};
    };
    void DrawCamera(RenderDevice& device, Camera& camera, SDL_Texture* frame, int width, int height);
    void DrawPass(RenderDevice& device, Camera& camera, const CameraPass& pass);
    // Draws a deferred camera straight into the image's rectangle; false when
    // the image does not show its target at a whole multiple.
    bool PresentDirectly(RenderDevice& device, Camera& camera, const QuadCorners& corners, SDL_Texture* frame,
                         int width, int height);
    void DrawCanvases(RenderDevice& device, SDL_Texture* frame, int width, int height);
    // The deferred camera whose target this renderer (an image) shows, or null.
    Camera* DeferredCameraOf(Renderer* renderer) const;
    void CollectCanvas(GameObject& object, const Canvas& canvas);
    void NotifyWillRender();
    void DrawMaskedRun(RenderDevice& device, const Camera& camera, size_t first, size_t end, SDL_Texture* target,
                       int targetW, int targetH, const struct SDL_Rect& clip, class DrawContext& context);
    // The same run straight in the software picture, band by band, with our
    // own blitter and no scratch targets.
    void DrawMaskedRunInMemory(RenderDevice& device, const Camera& camera, size_t first, size_t end,
                               const struct SDL_Rect& clip, class DrawContext& context);
    // Every mask's shape, opaque white where it covers.
    void DrawMaskShapes(const Camera& camera, class DrawContext& context);
    const Texture* MaskShape(const Sprite& sprite, int threshold);
    // What the masks cover of the camera's view at their current cutoffs.
    enum class MaskCoverage { Nothing, Everything, Part };
    MaskCoverage Coverage(const Camera& camera);
    // Lowest and highest alpha of a sprite's pixels, worked out once.
    std::pair<int, int> AlphaRange(const Sprite& sprite);

    std::vector<Renderer*> worldRenderers, canvasRenderers;
    std::vector<Canvas*> canvases;
    std::vector<Camera*> cameras;
    std::vector<Ref<Camera>> cameraRefs;
    // Cameras whose target a canvas image shows: drawn when the image is.
    std::vector<Ref<Camera>> deferred;
    std::vector<Renderer*> visible;
    // Opaque rectangles of the pass being drawn, by their place in the draw
    // order, each inset to what it surely paints: what is drawn earlier
    // under one of them is skipped.
    struct Occluder {
        size_t index;
        CameraPass::Rect rect;
    };
    void GatherOccluders(const std::vector<Renderer*>& items, const CameraPass& pass);
    // `clip` less the rows or columns that a later occluder paints over across its whole width or height.
    CameraPass::Rect Unoccluded(size_t index, CameraPass::Rect clip) const;
    std::vector<Occluder> occluders;
    std::vector<SpriteMask*> masks;
    std::vector<GameObject*> notified;
    RenderQueue queue;
    std::map<std::pair<const Sprite*, int>, std::unique_ptr<Texture>> maskShapes;
    std::map<const Sprite*, std::pair<int, int>> alphaRanges;
    // One band of the picture before and after a masked run, reused.
    std::vector<uint32_t> maskBefore, maskWithRun;
    int quadCount = 0;
};
