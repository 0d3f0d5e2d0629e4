// CPU cost of drawing one courtroom-sized frame: 300 sprites and 40 text
// runs at 1920 x 1080, straight to the screen or through a low-resolution
// target scaled up, on the software renderer and on the default one.
#include "bench/BenchContent.h"
#include <SDL.h>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <memory>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"

namespace {
constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr int SPRITES = 300, TEXTS = 40;

// The scene: sprites of every kind spread over the view, texts on top.
void BuildScene(bool upscale) {
    World::Clear();
    World::Flush();
    Screen::SetSize(WIDTH, HEIGHT);
    GameObject* camObject = World::CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    Camera* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;
    if (upscale) {
        // The reference picture of 480 x 270 art pixels shown 4x.
        RenderTexture* target = RenderTexture::Create(WIDTH / 4, HEIGHT / 4);
        camera->targetTexture = target;
        camera->orthographicSize = 1.35f;
        GameObject* canvas = World::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* image = World::CreateObject("Picture", &canvas->transform())->AddComponent<RawImage>();
        image->texture = target;
        image->size = {float(WIDTH), float(HEIGHT)};
    }
    const float spread = upscale ? 0.25f : 1.f;
    // One full-view back wall, then juror- and token-sized pieces.
    std::vector<const Sprite*> pieces;
    for (const std::string& name : Sprites::Names())
        if (const Sprite* s = Sprites::Find(name); s->width <= 64 && s->height <= 64) pieces.push_back(s);
    for (int i = 0; i < SPRITES && !pieces.empty(); ++i) {
        GameObject* o = World::CreateObject("Sprite");
        o->transform().SetPosition({(float(i % 20) - 9.5f) * spread, (float(i / 20) - 7) * 0.7f * spread, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = i == 0 && Sprites::Find("court_bg") ? Sprites::Find("court_bg") : pieces[size_t(i) % pieces.size()];
        r->sortingOrder = i % 7;
        if (upscale) o->transform().SetLocalScale({0.25f, 0.25f, 1});
    }
    for (int i = 0; i < TEXTS; ++i) {
        GameObject* o = World::CreateObject("Text");
        o->transform().SetPosition({(float(i % 5) - 2) * 3 * spread, (float(i / 5) - 4) * 1.2f * spread, 0});
        auto* t = o->AddComponent<TextRenderer>();
        t->sortingOrder = 20;
        t->SetText(i % 2 ? "模拟审判 #1" : "<color=#d9423a>有罪</color> 3 票");
    }
}

std::unique_ptr<RenderDevice> MakeDevice(bool software, SDL_Window*& window) {
    window = nullptr;
    if (software) return RenderDevice::Offscreen(WIDTH, HEIGHT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    return RenderDevice::ForWindow(window, false);
}

void DrawFrame(benchmark::State& state, bool upscale, bool software) {
    if (!LoadContentOnce()) { state.SkipWithError("content failed to load"); return; }
    BuildScene(upscale);
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderDevice> device = MakeDevice(software, window);
    if (!device) { state.SkipWithError(software ? "no software renderer" : "no window for the default renderer"); return; }
    state.SetLabel(device->Software() ? "software" : "accelerated");
    RenderPipeline pipeline;
    SDL_Texture* frame = nullptr;
    if (!device->FrameTarget(WIDTH, HEIGHT, frame)) { state.SkipWithError("no frame target"); return; }
    for (auto _ : state) {
        pipeline.DrawFrame(*device, frame, WIDTH, HEIGHT);
        SDL_RenderFlush(device->Native());  // renderers batch: the drawing happens here
    }
    state.counters["quads"] = pipeline.QuadCount();
    World::Clear();
    World::Flush();
    device.reset();
    if (window) SDL_DestroyWindow(window);
}

void BM_Software(benchmark::State& state) { DrawFrame(state, false, true); }
void BM_SoftwareUpscaled(benchmark::State& state) { DrawFrame(state, true, true); }
void BM_Default(benchmark::State& state) { DrawFrame(state, false, false); }
void BM_DefaultUpscaled(benchmark::State& state) { DrawFrame(state, true, false); }
}  // namespace

BENCHMARK(BM_Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareUpscaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultUpscaled)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
