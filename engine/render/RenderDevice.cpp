/*
 * Wraps one SDL renderer that draws either to a window through the GPU or in software into a
 * surface, which is our own or the window's. Each device takes a new generation number, and the
 * device copies of textures carry it, so a handle left from an earlier device is dropped rather
 * than used. Bind creates and fills those copies on demand, while SetTarget and SetClip keep our
 * record of the target and clip in step with SDL's. Fills go to SDL at once or, while recording,
 * into a FrameDamage. SDL queues its drawing, so the queue is flushed before the surface is
 * touched or shown.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include "engine/base/Log.h"
#include "engine/platform/Presenter.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace {
// The factories refuse to make a second device while this is set. Generation 0 stands for no
// device, which is why numbering starts at 1.
RenderDevice* current = nullptr;
uint32_t currentGeneration = 0;
uint32_t nextGeneration = 1;
// Our pixels are 0xRRGGBBAA; the device keeps ARGB, the format SDL's
// software blitters (and most GPUs) handle fastest.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_RGBA8888;
constexpr Uint32 DEVICE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// Scratch slot of the frame when it is not the offscreen picture (the pipeline's masks use 1 and 2).
constexpr int FRAME_SCRATCH = 0;

// Override priority beats a value from the environment or an earlier hint.
void SetPointFilter() { SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "0", SDL_HINT_OVERRIDE); }

// A device copy made by an earlier device died with that device's renderer.
void ForgetForeign(DeviceTexture& d) {
    // Only forgotten, not destroyed: SDL freed the texture together with its renderer, so
    // destroying it here would touch freed memory.
    if (d.handle && d.deviceGeneration != currentGeneration) d.Forget();
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int access, int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer, DEVICE_FORMAT, access, width, height);
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The prefix also takes in SDL's "opengles" and "opengles2" renderers.
bool UsesGl(const SDL_RendererInfo& info) { return std::string_view(info.name).substr(0, 6) == "opengl"; }

// What the GL context SDL's renderer just made current says it runs on;
// empty when that cannot be read. Looked up at run time: no link to GL.
std::string GlRendererName() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString has nothing to report without a current context, even when its address was
    // found.
    if (!getString || !SDL_GL_GetCurrentContext()) return {};
    const GLubyte* name = getString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Run in the child AskGlRenderer makes: the renderer string of a GL context
// on a hidden window (empty when there is none). Nothing is cleaned up: the
// child ends right after.
std::string GlRendererOfHiddenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) return {};
    return GlRendererName();
}

// The player asked SDL for one renderer by name (SDL_RENDER_DRIVER=opengl,
// say): that one is kept even when it draws in software.
bool DriverAskedFor() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // An empty hint counts as not asked.
    return driver && *driver;
}
}  // namespace

// Finds a known name anywhere in the string, whatever its case, so "llvmpipe (LLVM)" matches. An
// empty string, meaning the name could not be read, does not match and counts as hardware.
bool NamesSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 4> SOFTWARE = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(SOFTWARE.begin(), SOFTWARE.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

DeviceTexture::~DeviceTexture() { Release(); }

// Destroys the handle only while the device that made it is current. A texture that outlives its
// device finds another generation, or 0, and just lets go of the pointer.
void DeviceTexture::Release() {
    if (deviceGeneration == currentGeneration) {
        if (handle) SDL_DestroyTexture(handle);
    }
    Forget();
}

void DeviceTexture::Forget() {
    handle = nullptr;
    deviceGeneration = uploadedVersion = 0;
    width = height = 0;
}

// Takes ownership of the renderer, and of the surface unless `surfaceOf` names the window it
// belongs to. Blending is the resting state that Fill and Bind return to after switching it off.
RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* surfaceOf)
    : renderer(renderer), surface(surface), surfaceOf(surfaceOf), generation(nextGeneration++) {
    current = this;
    currentGeneration = generation;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The order matters: scratch textures need the renderer to be destroyed, and the renderer draws
// into the surface, so the surface goes last. A window's surface belongs to its window and is left
// alone. Setting the generation to 0 keeps later DeviceTexture releases from destroying handles
// that died here.
RenderDevice::~RenderDevice() {
    for (ScratchTarget& s : scratch)
        if (s.texture) SDL_DestroyTexture(s.texture);
    SDL_DestroyRenderer(renderer);  // frees every texture made on it
    if (surface && !surfaceOf) SDL_FreeSurface(surface);
    if (current == this) {
        current = nullptr;
        currentGeneration = 0;
    }
}

ChildAnswer RenderDevice::AskGlRenderer() { return DriverAskedFor() ? ChildAnswer() : ChildAnswer::Ask(GlRendererOfHiddenWindow); }

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window, ChildAnswer& glRenderer, std::string* error) {
    if (current) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    // A software answer from the child ends it here, before a renderer is created on the window.
    return GlDrawsInSoftware(glRenderer, error) ? nullptr : Accelerated(window, error);
}

bool RenderDevice::GlDrawsInSoftware(ChildAnswer& glRenderer, std::string* error) {
    // Without a GPU, GL is Mesa drawing in software: several times the CPU
    // and memory of our own blitter, so the window is drawn in memory instead.
    const std::optional<std::string> answer = glRenderer.Wait(GL_ANSWER_TIMEOUT);
    // No answer within the timeout counts as hardware; Accelerated then reads the name itself.
    if (!answer || !NamesSoftwareRasterizer(*answer)) return false;
    if (error) *error = fmt::format("GL draws through {}, a software rasterizer", *answer);
    Log::Debugf("window drawn in memory: GL draws through {}, a software rasterizer (SDL_RENDER_DRIVER=opengl keeps it)",
                *answer);
    return true;
}

std::unique_ptr<RenderDevice> RenderDevice::Accelerated(SDL_Window* window, std::string* error) {
    if (current) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    SetPointFilter();
    // A hardware renderer presents in step with the display, so frames do not tear.
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (r && (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
        SDL_DestroyRenderer(r);  // a software one all the same (SDL_RENDER_DRIVER=software, say)
        r = nullptr;
        // Gives the failure branch below a message to report, since SDL itself did not fail here.
        SDL_SetError("no accelerated renderer");
    }
    if (!r) {
        if (error) *error = SDL_GetError();
        Log::Debugf("window drawn in memory: {}", SDL_GetError());
        return nullptr;
    }
    // Asked here too when the child could not say (the driver is loaded by now all the same).
    const std::string gl = UsesGl(info) ? GlRendererName() : "";
    // `gl` is empty for renderers other than GL, such as Direct3D, so those pass straight to the
    // last branch.
    if (NamesSoftwareRasterizer(gl)) {
        if (!DriverAskedFor()) {
            SDL_DestroyRenderer(r);
            if (error) *error = fmt::format("{} draws through {}, a software rasterizer", info.name, gl);
            Log::Debugf("window drawn in memory: {} draws through {}, a software rasterizer (SDL_RENDER_DRIVER={} "
                        "keeps it)",
                        info.name, gl, info.name);
            return nullptr;
        }
        Log::Debugf("window drawn by {} through {}, a software rasterizer, as SDL_RENDER_DRIVER asks", info.name, gl);
    } else {
        Log::Debugf("window drawn by {}{}{}", info.name, gl.empty() ? "" : " on ", gl);
    }
    // Without a surface, DirectTarget, HasPicture and PresentTo return false on this device.
    return std::unique_ptr<RenderDevice>(new RenderDevice(r, nullptr));
}

std::unique_ptr<RenderDevice> RenderDevice::Offscreen(int width, int height, std::string* error) {
    if (current) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    SetPointFilter();
    // The surface has the same pixel layout as the textures, and DirectTarget can hand it out as
    // ARGB words. The device frees it later; until one exists, a failure has to free it here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, DEVICE_FORMAT);
    if (!s) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(r, s));
}

std::unique_ptr<RenderDevice> RenderDevice::OnWindowSurface(SDL_Window* window, std::string* error) {
    if (current) {
        if (error) *error = "a render device already exists";
        return nullptr;
    }
    SetPointFilter();
    // The window owns this surface, so no failure path frees it. SDL invalidates it when the
    // window is resized, so the device is good only while the window keeps its size.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    // Ours without its alpha (XRGB) draws the same colours: alpha only ever
    // decides what blending takes from the source.
    if (!s || (s->format->format != DEVICE_FORMAT && s->format->format != SDL_PIXELFORMAT_RGB888)) {
        if (error) *error = s ? "the window's pixels are laid out otherwise" : SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(r, s, window));
}

RenderDevice* RenderDevice::Current() { return current; }
uint32_t RenderDevice::CurrentGeneration() { return currentGeneration; }

// Returns the device copy of the texture, or null when SDL cannot make one. A change of size needs
// a new handle; a change of pixels alone only uploads into the existing one.
SDL_Texture* RenderDevice::Bind(const Texture& texture) {
    DeviceTexture& d = texture.Device();
    ForgetForeign(d);
    if (!d.handle || d.width != texture.Width() || d.height != texture.Height()) {
        d.Release();
        d.handle = MakeTexture(renderer, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        if (!d.handle) return nullptr;
        d.deviceGeneration = generation;
        d.width = texture.Width();
        d.height = texture.Height();
    }
    if (d.uploadedVersion != texture.Version()) {
        upload.resize(texture.Pixels().size());
        // In bytes, four per pixel: a row of 64 texels takes 256.
        const int pitch = texture.Width() * 4;
        SDL_ConvertPixels(texture.Width(), texture.Height(), PIXEL_FORMAT, texture.Pixels().data(), pitch,
                          DEVICE_FORMAT, upload.data(), pitch);
        SDL_UpdateTexture(d.handle, nullptr, upload.data(), pitch);
        d.uploadedVersion = texture.Version();
    }
    return d.handle;
}

// The picture exists only on the device, with nothing to upload, so after a change of device the
// target is made anew and comes back transparent.
SDL_Texture* RenderDevice::Bind(const RenderTexture& rt) {
    DeviceTexture& d = rt.Device();
    ForgetForeign(d);
    if (d.handle) return d.handle;
    d.handle = MakeTexture(renderer, SDL_TEXTUREACCESS_TARGET, rt.Width(), rt.Height());
    if (!d.handle) return nullptr;
    d.deviceGeneration = generation;
    d.width = rt.Width();
    d.height = rt.Height();
    // A new target starts transparent, not with whatever memory held.
    SDL_Texture* previous = target;
    // Goes through SetTarget so that `target` agrees with SDL during the clear. Both this call and
    // the one that puts the previous target back lift the clip.
    SetTarget(d.handle);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SetTarget(previous);
    return d.handle;
}

// Hands out the slot's texture as its last user left it, so the caller has to clear or cover it.
// Another size replaces the texture, which ends the life of the old handle. If creation fails the
// slot stays null and the next call tries again.
SDL_Texture* RenderDevice::Scratch(int slot, int width, int height) {
    if (slot < 0) return nullptr;
    if (size_t(slot) >= scratch.size()) scratch.resize(size_t(slot) + 1);
    ScratchTarget& s = scratch[size_t(slot)];
    if (s.texture && s.width == width && s.height == height) return s.texture;
    if (s.texture) {
        // Moves off the texture first, or `target` would point at a destroyed one.
        if (target == s.texture) SetTarget(nullptr);
        SDL_DestroyTexture(s.texture);
    }
    s.texture = MakeTexture(renderer, SDL_TEXTUREACCESS_TARGET, width, height);
    s.width = width;
    s.height = height;
    return s.texture;
}

// Null selects the device's own output. The clip is in pixels of the old target, so it is lifted,
// and a new one has to be set after this call.
void RenderDevice::SetTarget(SDL_Texture* t) {
    target = t;
    SDL_SetRenderTarget(renderer, t);
    SetClip(nullptr);
}

void RenderDevice::SetClip(const SDL_Rect* rect) {
    // With a null rect `clip` keeps its old value, so it may be read only while `clipped` is true.
    clipped = rect != nullptr;
    if (rect) clip = {rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(renderer, rect);
}

void RenderDevice::Record(FrameDamage* into, SDL_Texture* frame) {
    // Both pointers are borrowed; a null `into` ends the recording and Fill draws directly again.
    recording = into;
    recordFrame = frame;
}

// Without a clip this is the whole of what is drawn to: the bound texture, else the surface, else
// the window's output.
BlitRect RenderDevice::Clip() const {
    if (clipped) return clip;
    int w = 0, h = 0;
    if (target)
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else if (surface) {
        w = surface->w;
        h = surface->h;
    } else
        SDL_GetRendererOutputSize(renderer, &w, &h);
    return {0, 0, w, h};
}

// Changes SDL's clip but not `clip` or `clipped`, so Clip() still reports the caller's.
// RestoreClip brings SDL back in step afterwards.
void RenderDevice::SetSdlClip(const BlitRect& rect) {
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer, &r);
}

void RenderDevice::RestoreClip(const BlitRect& rect, bool wasClipped) {
    if (wasClipped)
        SetSdlClip(rect);
    else
        SDL_RenderSetClipRect(renderer, nullptr);
}

void RenderDevice::Fill(const SDL_Rect* rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (recording) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.color = PackRgba(r, g, b, a);
        op.clip = Clip();
        // Only the visible part counts: a 20 x 20 rect at (90, 90) in a 100 x 100 clip is recorded
        // as 10 x 10.
        op.bounds = rect ? Intersection(op.clip, {rect->x, rect->y, rect->w, rect->h}) : op.clip;
        if (!OnFramePicture()) recording->MarkOffPicture();
        recording->Add(op);
        return;
    }
    // The colour replaces what is there, alpha included, so a fill with alpha 0 makes pixels
    // transparent instead of changing nothing.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    // SDL_RenderClear ignores the clip, so within limits even a null rect goes through
    // SDL_RenderFillRect, which respects it.
    if (Limited())
        ForEachLimitedSdlClip([&] { SDL_RenderFillRect(renderer, rect); });
    else if (rect)
        SDL_RenderFillRect(renderer, rect);
    else
        SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Lends out the surface's memory for drawing without SDL; false when there is no surface or a
// texture is bound. Drawing SDL still has queued must land first, or it would later cover pixels
// written directly.
bool RenderDevice::DirectTarget(PixelTarget& out, BlitRect& outClip) {
    if (!surface || target) return false;
    SDL_RenderFlush(renderer);
    out.pixels = static_cast<uint32_t*>(surface->pixels);
    // SDL's pitch is in bytes and ours in pixels: 5120 becomes 1280.
    out.pitch = surface->pitch / 4;
    out.width = surface->w;
    out.height = surface->h;
    outClip = clipped ? clip : BlitRect{0, 0, surface->w, surface->h};
    return true;
}

bool RenderDevice::HasPicture(int width, int height) const {
    return surface && surface->w == width && surface->h == height;
}

// Null in `out` with a true result means drawing straight into the surface, so success has to be
// read from the return value, not from `out`.
bool RenderDevice::FrameTarget(int width, int height, SDL_Texture*& out) {
    if (HasPicture(width, height)) {
        out = nullptr;
        return true;
    }
    out = Scratch(FRAME_SCRATCH, width, height);
    return out != nullptr;
}

bool RenderDevice::PresentTo(SDL_Window* window) {
    if (!surface) return false;
    SDL_RenderFlush(renderer);
    // The picture already lies in this window's own surface and needs only to be shown; for
    // another window it is passed to ShowPicture.
    if (surfaceOf == window) return SDL_UpdateWindowSurface(window) == 0;
    return ShowPicture(window, surface);
}

bool RenderDevice::PresentTo(SDL_Window* window, const std::vector<BlitRect>& rects) {
    if (!surface) return false;
    SDL_RenderFlush(renderer);
    // A member rather than a local, so its memory is reused from frame to frame.
    std::vector<SDL_Rect>& shown = presentRects;
    shown.clear();
    for (const BlitRect& r : rects) shown.push_back({r.x, r.y, r.w, r.h});
    if (surfaceOf == window) return SDL_UpdateWindowSurfaceRects(window, shown.data(), int(shown.size())) == 0;
    return ShowPictureRects(window, surface, shown);
}

// Reads `rows` full rows of the current target, starting at `top`, as 0xRRGGBBAA: 320 by 10 gives
// 3200 values. `out` is resized even when reading fails, so its size says nothing about success.
bool RenderDevice::ReadPixels(int top, int width, int rows, std::vector<uint32_t>& out) {
    out.resize(size_t(width) * size_t(rows));
    SDL_Rect rect{0, top, width, rows};
    return SDL_RenderReadPixels(renderer, &rect, PIXEL_FORMAT, out.data(), width * 4) == 0;
}
