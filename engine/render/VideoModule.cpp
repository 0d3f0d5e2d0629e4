#include "engine/render/VideoModule.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <unistd.h>
#include "engine/base/AppRegistry.h"
#include "engine/base/EngineConfig.h"
#include "engine/storage/Settings.h"
#include "engine/assets/PngWriter.h"
#include "engine/base/Log.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/WindowLimits.h"
#include "engine/platform/WindowManager.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowPlan.h"
#include "engine/storage/FileStore.h"
#include "engine/time/Time.h"

REGISTER_ENGINE_MODULE(VideoModule);

namespace {
constexpr int HEADLESS_WIDTH = 1920, HEADLESS_HEIGHT = 1080;
// Float game time: a shot at 2.0 s must not slip a frame to 2.0166.
constexpr double SHOT_TOLERANCE = 1e-6;
constexpr int MINIMISED_WAIT_MS = 100;

struct VideoState {
    bool started = false;
    bool headless = true;
    bool quit = false;
    bool failed = false;  // a screenshot could not be taken
    SDL_Window* window = nullptr;
    // No accelerated renderer: the window's frames are drawn in memory by
    // our own blitter, as headless ones are, and copied to the window.
    bool drawnInMemory = false;
    int unshownFrames = 0;       // in a row; the first makes the picture anew
    bool exposed = false;        // the window must be shown whole again (uncovered, restored)
    int givenWidth = 0, givenHeight = 0;  // --window's size: not saved
    // Without a window manager the game covers the display with the window
    // itself, and puts it back where it was (`windowed`) afterwards.
    bool managed = true;
    SDL_Rect windowed{};
    bool warnedUnshown = false;  // said once, not every frame
    ChildAnswer glRenderer;  // what a window's GL draws on, asked while content loads
    // The window is drawn in memory until the question is answered.
    bool glAnswerPending = false;
    std::chrono::steady_clock::time_point glAskedAt;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlInputSource> input;
    RenderPipeline pipeline;
    std::vector<ScreenshotRequest> shots;  // by time; taken ones removed
};

VideoState& State() {
    static VideoState state;
    return state;
}

// False when the device has nowhere to draw a frame of this size.
bool DrawFrame(RenderDevice& device, RenderPipeline& pipeline, int width, int height, SDL_Texture*& frame) {
    if (!device.FrameTarget(width, height, frame)) return false;
    pipeline.DrawFrame(device, frame, width, height);
    return true;
}

bool ReadFrame(RenderDevice& device, SDL_Texture* frame, int width, int height, PixelImage& out) {
    device.SetTarget(frame);
    out.width = width;
    out.height = height;
    return device.ReadPixels(0, width, height, out.rgba);
}

bool ShotDue() {
    auto& shots = State().shots;
    return !shots.empty() && Time::InputTime() + SHOT_TOLERANCE >= shots.front().time;
}

// Rows read from the frame at a time when it is saved: a few hundred KB
// where a copy of the whole frame would be 33 MB at 3840 x 2160.
constexpr int SHOT_BAND_ROWS = 32;

// Gives `count` rows from row `top` on, or null when they cannot be had.
using BandReader = std::function<const uint32_t*(int top, int count)>;

// Writes the PNG file at `path` a band of rows at a time.
bool WritePngFile(const std::string& path, int width, int height, const BandReader& readBand, std::string& error) {
    // The picture is made whole in memory (compressed, a few MB at most) and
    // written in one go, so a full disk never leaves a cut PNG under its name.
    std::string png;
    PngWriter writer(width, height, [&png](std::string_view bytes) {
        png.append(bytes);
        return true;
    });
    bool read = true;
    for (int top = 0; top < height && read; top += SHOT_BAND_ROWS) {
        const int count = std::min(SHOT_BAND_ROWS, height - top);
        const uint32_t* band = readBand(top, count);
        read = band != nullptr;
        for (int y = 0; y < count && read; ++y) writer.AddRow(band + size_t(y) * size_t(width));
    }
    if (!read || !writer.Finish()) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    if (FileStore::WriteWhole(path, png, error)) return true;
    // The caller names the file: keep the reason only.
    const std::string named = path + ": cannot be written: ";
    if (error.rfind(named, 0) == 0) error.erase(0, named.size());
    return false;
}

// Saves every shot due now from the frame just drawn.
void TakeDueShots(RenderDevice& device, SDL_Texture* frame, int width, int height) {
    auto& shots = State().shots;
    std::vector<uint32_t> band;
    device.SetTarget(frame);
    const BandReader readFrame = [&](int top, int count) -> const uint32_t* {
        return device.ReadPixels(top, width, count, band) ? band.data() : nullptr;
    };
    while (ShotDue()) {
        std::string error;
        if (!WritePngFile(shots.front().file, width, height, readFrame, error)) {
            Log::Warningf("--screenshot {}:{}: not written: {}", shots.front().time, shots.front().file, error);
            State().failed = true;
        }
        shots.erase(shots.begin());
    }
}

// From the window's events: a window that never had the keyboard (a
// desktop without a window manager) does not count as in the background.
void NoteWindowState(Uint8 event) {
    bool minimised = Screen::Minimised(), focused = Screen::Focused();
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        default: return;
    }
    Screen::SetWindowState(minimised, focused);
}

void OnWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) State().quit = true;
    if (e.type == SDL_WINDOWEVENT) NoteWindowState(e.window.event);
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
         e.window.event == SDL_WINDOWEVENT_SHOWN))
        State().exposed = true;
    // The size the player gave the window (not the full-screen one) is kept.
    // A size --window asked for is this run's only, and never below the smallest.
    // (Without a window manager only the game itself sizes the window.)
    VideoState& s = State();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && s.managed &&
        !Screen::FullScreen() &&
        !(SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) &&
        !(e.window.data1 == s.givenWidth && e.window.data2 == s.givenHeight) && e.window.data1 >= Screen::MIN_WIDTH &&
        e.window.data2 >= Screen::MIN_HEIGHT)
        Settings::SetWindowSize(e.window.data1, e.window.data2);
}

void RefreshScreenSize() {
    VideoState& s = State();
    int w = 0, h = 0;
    if (s.drawnInMemory)
        SDL_GetWindowSizeInPixels(s.window, &w, &h);
    else if (!s.device || SDL_GetRendererOutputSize(s.device->Native(), &w, &h) != 0)
        return;
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

// Milliseconds since the process started (to the kernel's 10 ms tick), or
// -1 when that cannot be read.
double MillisecondsSinceProcessStart() {
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return -1;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[n] = 0;
    // Field 22, counted after the command name's closing parenthesis (field 2).
    const char* p = std::strrchr(buffer, ')');
    unsigned long long startTicks = 0;
    for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
    if (!p || std::sscanf(p + 1, "%llu", &startTicks) != 1) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(startTicks) / ticksPerSecond) * 1000.0;
}

// Said once, for start-up measurements (--verbose shows it).
void NoteFirstFrameShown() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    Log::Debugf("first frame shown {:.0f} ms after the process started", MillisecondsSinceProcessStart());
}

void WarnUnshown(const std::string& why) {
    if (State().warnedUnshown) return;
    State().warnedUnshown = true;
    Log::Warningf("the window cannot be shown: {}", why);
}

// The picture of a window drawn in memory: the window's own surface where
// its pixels are laid out as ours, else a picture of our own copied to it.
// Made anew when the window's size changes, or after a frame could not be
// shown (a surface SDL has replaced). False when there is none.
bool KeepPictureSized(std::string& error) {
    VideoState& s = State();
    const int w = Screen::Width(), h = Screen::Height();
    if (s.device && s.unshownFrames == 0 && s.device->HasPicture(w, h)) return true;
    s.device.reset();  // first, as there is only ever one device
    s.device = RenderDevice::OnWindowSurface(s.window);
    // (A surface not yet of the window's new size will not do either.)
    if (!s.device || !s.device->HasPicture(w, h)) {
        s.device.reset();
        s.device = RenderDevice::Offscreen(w, h, &error);
    }
    return s.device != nullptr;
}

// The program's icon sprite, each art pixel a block, on the window's title
// bar and task switcher; a window without one keeps the desktop's default.
void SetWindowIcon(SDL_Window* window) {
    constexpr int ICON_BLOCK = 4;
    const Sprite* icon = Sprites::Find(AppRegistry::Current().IconSprite());
    if (!icon || !icon->texture) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon->width * ICON_BLOCK, icon->height * ICON_BLOCK, 32,
                                                          SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < surface->w; ++x)
            row[x] = icon->texture->Pixel(icon->textureX + x / ICON_BLOCK, icon->textureY + y / ICON_BLOCK);
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// On a bare X server: the window, borderless, covers its display; and back
// to its size and place before. (The smallest window size would keep it
// from covering a smaller display: lifted meanwhile.)
void CoverDisplay(VideoState& s, bool on) {
    if (on) {
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &display) != 0) return;
        SDL_SetWindowMinimumSize(s.window, 1, 1);
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, display.x, display.y);
        SDL_SetWindowSize(s.window, display.w, display.h);
        return;
    }
    SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
    SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
    SDL_SetWindowBordered(s.window, SDL_TRUE);
    SDL_SetWindowMinimumSize(s.window, Screen::MIN_WIDTH, Screen::MIN_HEIGHT);
}

void ShowFullScreen(VideoState& s, bool on) {
    if (s.managed)
        SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    else
        CoverDisplay(s, on);
}

bool StartWindow(const EngineConfig& config, std::string& error) {
    VideoState& s = State();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Without a desktop SDL falls back to drivers that show nothing; a player
    // would face an invisible game, so say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        error = "no display to open a window on (run from a desktop session, or use --headless)";
        return false;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    const WindowPlan plan = PlanWindow(config, Settings::Current(), usable.w, usable.h);
    const bool fullscreen = plan.fullscreen;
    const int width = plan.width, height = plan.height;
    s.givenWidth = plan.fromCommandLine ? width : 0;
    s.givenHeight = plan.fromCommandLine ? height : 0;
    // Made full screen before it is first shown, once it is known who can
    // make it so.
    s.window = SDL_CreateWindow(AppRegistry::Current().Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!s.window) {
        error = SDL_GetError();
        return false;
    }
    LimitWindowSize(s.window, Screen::MIN_WIDTH, Screen::MIN_HEIGHT);
    s.managed = WindowIsManaged(s.window);
    if (fullscreen) ShowFullScreen(s, true);
    SDL_ShowWindow(s.window);
    SetWindowIcon(s.window);
    Screen::SetWindowState(false, true);
    // A window's surface (used only when the window is drawn in memory) is
    // the display's own framebuffer, never a texture of yet another renderer;
    // set first, as trying SDL's software renderer already makes the surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The GL question's child loads a GL driver, which can take longer than
    // all the rest of the start-up: the first frames are drawn in memory
    // rather than keep the window waiting for its answer.
    s.glAnswerPending = s.glRenderer.Asked() && !s.glRenderer.Ready();
    if (!s.glAnswerPending) s.device = RenderDevice::ForWindow(s.window, s.glRenderer);
    s.drawnInMemory = s.device == nullptr;
    RefreshScreenSize();
    if (s.drawnInMemory && !KeepPictureSized(error)) return false;
    SDL_ShowCursor(SDL_DISABLE);
    Screen::SetFullScreenState(fullscreen);
    s.input = std::make_unique<SdlInputSource>(s.window, OnWindowEvent);
    Input::AddSource(s.input.get());
    return true;
}

// The GL question answered after the first frames: a machine whose GL runs
// on a GPU changes to the accelerated renderer (SDL makes the window anew
// for GL, once); a software rasterizer keeps the window drawn in memory. A
// child that takes too long is ended, as ForWindow would, and the renderer
// SDL makes is asked instead.
void TakeGlAnswerWhenReady() {
    VideoState& s = State();
    const bool late = std::chrono::steady_clock::now() - s.glAskedAt > RenderDevice::GL_ANSWER_TIMEOUT;
    if (!s.glAnswerPending || !(s.glRenderer.Ready() || late)) return;
    s.glAnswerPending = false;
    if (!s.glRenderer.Ready()) s.glRenderer = {};
    if (RenderDevice::GlDrawsInSoftware(s.glRenderer)) return;
    s.device.reset();  // first, as there is only ever one device
    s.device = RenderDevice::Accelerated(s.window);
    s.drawnInMemory = s.device == nullptr;
    s.exposed = true;
}

bool StartHeadless(const EngineConfig& config, std::string& error) {
    VideoState& s = State();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    const int w = config.windowGiven ? config.windowWidth : HEADLESS_WIDTH;
    const int h = config.windowGiven ? config.windowHeight : HEADLESS_HEIGHT;
    Screen::SetSize(w, h);
    Screen::SetFullScreenState(config.fullscreen);
    s.device = RenderDevice::Offscreen(w, h, &error);
    return s.device != nullptr;
}
}  // namespace

void VideoModule::BeforeContent(const EngineConfig& config) {
    if (config.headless) return;
    State().glRenderer = RenderDevice::AskGlRenderer();
    State().glAskedAt = std::chrono::steady_clock::now();
}

void VideoModule::LoadContent(std::vector<std::string>& errors) {
    SortingLayers::LoadAll(errors);
    Sprites::LoadAll(errors);
}

void VideoModule::Startup(const EngineConfig& config, std::string& error) {
    VideoState& s = State();
    s.headless = config.headless;
    s.quit = false;
    s.drawnInMemory = s.warnedUnshown = false;
    s.unshownFrames = 0;
    s.shots = config.screenshots;
    DebugLines::SetVisible(config.verbose);
    std::stable_sort(s.shots.begin(), s.shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
    s.started = config.headless ? StartHeadless(config, error) : StartWindow(config, error);
}

void VideoModule::BeginFrame() {
    VideoState& s = State();
    if (!s.started) return;
    bool on = false;
    if (Screen::TakeFullScreenRequest(on) && on != Screen::FullScreen()) {
        if (s.window) ShowFullScreen(s, on);
        Screen::SetFullScreenState(on);
        Settings::SetFullScreen(on);
    }
    if (!s.window) return;
    TakeGlAnswerWhenReady();
    RefreshScreenSize();
    std::string error;
    if (s.drawnInMemory && !KeepPictureSized(error)) WarnUnshown(error);
}

void VideoModule::Render() {
    VideoState& s = State();
    if (!s.started || !s.device) return;
    if (s.headless && !ShotDue()) {  // nothing is shown: draw only what is saved
        DebugLines::Clear();
        return;
    }
    // Nobody sees a minimised or hidden window: nothing is drawn, and the
    // loop waits for the window's next event (a tenth of a second at most)
    // instead of spinning at 60 frames a second.
    if (s.window && (SDL_GetWindowFlags(s.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) && !ShotDue()) {
        DebugLines::Clear();
        SDL_WaitEventTimeout(nullptr, MINIMISED_WAIT_MS);
        return;
    }
    const int w = Screen::Width(), h = Screen::Height();
    SDL_Texture* frame = nullptr;
    if (s.drawnInMemory) {
        // The window's picture keeps the last frame: only what changed is drawn and shown.
        if (!s.device->FrameTarget(w, h, frame)) return;
        const std::vector<BlitRect>& changed = s.pipeline.DrawChanges(*s.device, frame, w, h);
        if (ShotDue()) TakeDueShots(*s.device, frame, w, h);
        const bool whole = std::exchange(s.exposed, false) || s.unshownFrames > 0;
        if (!whole && changed.empty()) return;
        if (whole ? s.device->PresentTo(s.window) : s.device->PresentTo(s.window, changed)) {
            s.unshownFrames = 0;
            NoteFirstFrameShown();
        } else if (++s.unshownFrames > 1)
            WarnUnshown(SDL_GetError());
        return;
    }
    if (!DrawFrame(*s.device, s.pipeline, w, h, frame)) return;
    if (ShotDue()) TakeDueShots(*s.device, frame, w, h);
    if (s.headless) return;
    SDL_Renderer* r = s.device->Native();
    s.device->SetTarget(nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, frame, nullptr, nullptr);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_BLEND);
    SDL_RenderPresent(r);
    NoteFirstFrameShown();
}

bool VideoModule::QuitRequested() const { return State().quit; }

bool VideoModule::Failed() const { return State().failed; }

void VideoModule::RunEnded() {
    VideoState& s = State();
    for (const ScreenshotRequest& shot : s.shots)
        Log::Warningf("--screenshot {}:{}: not written: the run ended at {:.2f} s of game time", shot.time, shot.file,
                      Time::GameTime());
    if (!s.shots.empty()) s.failed = true;
    s.shots.clear();
}

void VideoModule::Shutdown() {
    VideoState& s = State();
    if (s.input) Input::RemoveSource(s.input.get());
    s.input.reset();
    s.glRenderer = {};  // not asked for when start-up failed first
    s.device.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.started = false;
}

bool VideoModule::RenderToBuffer(PixelImage& out, std::string* error) {
    VideoState& s = State();
    const int w = Screen::Width(), h = Screen::Height();
    std::unique_ptr<RenderDevice> temporary;
    RenderDevice* device = s.device.get();
    if (!device) {
        temporary = RenderDevice::Offscreen(w, h, error);
        if (!temporary) return false;
        device = temporary.get();
    }
    SDL_Texture* frame = nullptr;
    if (!DrawFrame(*device, s.pipeline, w, h, frame)) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (!ReadFrame(*device, frame, w, h, out)) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

bool VideoModule::SavePng(const PixelImage& image, const std::string& path, std::string* error) {
    std::string why;
    const bool ok = WritePngFile(path, image.width, image.height, [&image](int top, int) {
        return image.rgba.data() + size_t(top) * size_t(image.width);
    }, why);
    if (!ok && error) *error = why;
    return ok;
}
