#pragma once
// The one SDL renderer that draws the game (a window's accelerated one, or
// a software one over a picture in memory for headless frames and for
// windows without an accelerated renderer), with the device copies of
// textures and targets.
// Point filtering everywhere; every texture is 8-bit RGBA.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/platform/ChildAnswer.h"
#include "engine/render/PixelBlit.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
class Texture;
class RenderTexture;
class FrameDamage;

// Whether a GL renderer string (GL_RENDERER) names a rasterizer that runs on
// the CPU (Mesa's llvmpipe, softpipe, swrast), not a GPU.
bool NamesSoftwareRasterizer(std::string_view glRenderer);

class RenderDevice {
public:
    // Asks a child process what a window's GL would draw on (GL_RENDERER),
    // so that trying GL does not load the GL driver into this process. Asks
    // nothing when the player named a driver with SDL_RENDER_DRIVER.
    static ChildAnswer AskGlRenderer();
    // The accelerated renderer of a window; null when the machine has none
    // (SDL's software renderer over the window is not taken: an Offscreen
    // device shown with PresentTo draws the same window several times faster),
    // nor has GL other than through a software rasterizer, unless the player
    // named a driver with SDL_RENDER_DRIVER. `glRenderer` is AskGlRenderer's
    // question: when its answer is a software rasterizer no renderer is even
    // tried; without an answer the renderer SDL makes is asked. Logs which it
    // took and why.
    static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window, ChildAnswer& glRenderer,
                                                   std::string* error = nullptr);
    // ForWindow's two steps. Whether the answer (waited for up to a limit)
    // names a software rasterizer, so that no renderer is tried; logs it.
    static bool GlDrawsInSoftware(ChildAnswer& glRenderer, std::string* error = nullptr);
    // The window's accelerated renderer, without asking the child.
    static std::unique_ptr<RenderDevice> Accelerated(SDL_Window* window, std::string* error = nullptr);
    // How long a GL question may take before its child is ended.
    static constexpr std::chrono::milliseconds GL_ANSWER_TIMEOUT{2000};
    // A software renderer drawing into memory (headless frames, tests, and
    // windows on machines without an accelerated renderer).
    static std::unique_ptr<RenderDevice> Offscreen(int width, int height, std::string* error = nullptr);
    // The same, drawing straight into the window's own surface (no second
    // copy of the screen); null when that surface's pixels are laid out
    // otherwise than the device's, or there is none. Made anew when the
    // window's size changes: SDL then replaces the surface.
    static std::unique_ptr<RenderDevice> OnWindowSurface(SDL_Window* window, std::string* error = nullptr);
    ~RenderDevice();

    // The live device (there is at most one), or null.
    static RenderDevice* Current();
    static uint32_t CurrentGeneration();

    SDL_Renderer* Native() const { return renderer; }

    // Device copies, made or refreshed on demand; null when SDL refuses.
    SDL_Texture* Bind(const Texture& texture);
    SDL_Texture* Bind(const RenderTexture& target);
    // Render targets for the pipeline's own use, by slot, remade on a size change.
    SDL_Texture* Scratch(int slot, int width, int height);
    // Also drops any clip rectangle. Null is the device's own output (the
    // window, or the offscreen picture).
    void SetTarget(SDL_Texture* target);
    SDL_Texture* Target() const { return target; }
    // Limits drawing on the current target (null: the whole target).
    void SetClip(const SDL_Rect* clip);
    // The current target's memory, when our own code may draw into it: the
    // offscreen picture of a software device. Pending SDL drawing is done first.
    bool DirectTarget(PixelTarget& out, BlitRect& clip);
    // Whether the device draws into a picture in memory of this size.
    bool HasPicture(int width, int height) const;
    // The target a whole frame goes into: the offscreen picture itself when
    // it has the frame's size (null, see SetTarget), else a scratch target.
    // False when there is none.
    bool FrameTarget(int width, int height, SDL_Texture*& out);

    // Shows the offscreen picture in `window`, through the window's own
    // surface (copied there first unless it is that surface). False when it
    // cannot (not an offscreen device, or SDL fails).
    bool PresentTo(SDL_Window* window);

    // While recording, drawing is listed in `into` instead of done; `frame`
    // is the target the frame's picture is drawn into.
    void Record(FrameDamage* into, SDL_Texture* frame);
    FrameDamage* Recording() const { return recording; }
    bool OnFramePicture() const { return target == recordFrame; }
    // Limits all drawing into the offscreen picture to these rectangles
    // (apart from each other; null: no limit). The picture keeps the rest.
    void LimitTo(const std::vector<BlitRect>* rects) { limits = rects; }
    // The current clip, or the whole target.
    BlitRect Clip() const;
    // Runs `draw` once for each part of `clip` inside the limits (once with
    // `clip` itself when there are none), for drawing our own code does.
    template <class Draw>
    void ForEachLimitedClip(const BlitRect& clip, Draw draw) const {
        if (!Limited()) return draw(clip);
        for (const BlitRect& r : *limits)
            if (BlitRect part = Intersection(clip, r); part.w > 0 && part.h > 0) draw(part);
    }
    // The same for SDL's own drawing: the device's clip is narrowed for each part.
    template <class Draw>
    void ForEachLimitedSdlClip(Draw draw) {
        if (!Limited()) return draw();
        const BlitRect base = Clip();
        const bool wasClipped = clipped;
        for (const BlitRect& r : *limits)
            if (BlitRect part = Intersection(base, r); part.w > 0 && part.h > 0) {
                SetSdlClip(part);
                draw();
            }
        RestoreClip(base, wasClipped);
    }
    // Fills `rect` (null: the whole target) with a colour, replacing what is there.
    void Fill(const SDL_Rect* rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // Reads `rows` rows of the current target from row `top` on, `width`
    // pixels each, as 0xRRGGBBAA, top row first.
    bool ReadPixels(int top, int width, int rows, std::vector<uint32_t>& out);

    // Shows only these rectangles of the offscreen picture in `window`.
    bool PresentTo(SDL_Window* window, const std::vector<BlitRect>& rects);

    uint32_t Generation() const { return generation; }

private:
    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* surfaceOf = nullptr);
    bool Limited() const { return limits && !target && surface; }
    void SetSdlClip(const BlitRect& rect);
    void RestoreClip(const BlitRect& rect, bool wasClipped);
    FrameDamage* recording = nullptr;
    SDL_Texture* recordFrame = nullptr;
    const std::vector<BlitRect>* limits = nullptr;
    SDL_Renderer* renderer;
    SDL_Surface* surface;  // offscreen only: the picture, drawn by SDL's software renderer and our own code
    SDL_Window* surfaceOf;  // the window whose own surface the picture is (SDL owns it then)
    SDL_Texture* target = nullptr;
    bool clipped = false;
    BlitRect clip;
    uint32_t generation;
    struct ScratchTarget {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::vector<ScratchTarget> scratch;
    std::vector<uint32_t> upload;  // pixels converted for the device, reused
    std::vector<SDL_Rect> presentRects;  // reused
};
