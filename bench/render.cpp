// Drawing the courtroom as players see it with the software renderer (the
// fallback without a GPU, and what headless screenshots use): one frame
// mid-shop and one mid-trial of the smart player's second round, at
// 1920 x 1080, 2560 x 1440 and 3840 x 2160, each beside a bare reference
// frame of the same size drawn in the same run (one opaque full-screen copy
// plus as many sprite copies as the courtroom frame draws quads). Each
// courtroom frame also counts its heap allocations, at malloc level.
#include "bench/BenchContent.h"
#include "bench/BenchCourtroom.h"
#include "bench/MallocCounter.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "engine/app/Engine.h"
#include "engine/base/Trace.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoModule.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/JurorInteractable.h"


namespace {
// Long enough for the smart player to reach the second round's trial.
constexpr double LONGEST_APPROACH = 200;
// Jurors take a second to walk into the shop.
constexpr double SHOP_SETTLE = 1.5;

enum class Moment { Shop, Trial };

bool ShopFull() {
    const GameFlowManager* flow = GameFlowManager::instance.Get();
    const BuyPhaseSequencer* shop = World::FindObjectOfType<BuyPhaseSequencer>();
    if (!flow || !shop || flow->i < 1 || shop->buyableJurors.size() < 3) return false;
    for (const auto& juror : shop->buyableJurors)
        if (!juror) return false;
    return true;
}

// Plays the smart player's first defendant up to the moment, then stops it there.
bool ReachMoment(Moment moment) {
    std::unique_ptr<AutoPlayer> player = AutoplayModule::MakePlayer("smart");
    Input::AddSource(&player->Script());
    int secondRoundVotes = 0;
    Trace::SetListener([&](std::string_view kind, std::string_view) {
        const GameFlowManager* flow = GameFlowManager::instance.Get();
        if (kind == "vote" && flow && flow->i >= 1) ++secondRoundVotes;
    });
    double shopSince = -1;
    bool reached = false;
    while (!reached && SceneManager::CurrentName() == "Main" && Time::GameTime() < LONGEST_APPROACH) {
        Engine::RunFrame();
        if (moment == Moment::Shop) {
            if (!ShopFull())
                shopSince = -1;
            else if (shopSince < 0)
                shopSince = Time::GameTime();
            reached = shopSince >= 0 && Time::GameTime() - shopSince >= SHOP_SETTLE;
        } else {
            reached = secondRoundVotes >= 2;
        }
        if (!reached) player->Think();
    }
    Trace::SetListener(nullptr);
    Input::RemoveSource(&player->Script());
    return reached;
}

void SaveShotIfAsked(RenderDevice& device, SDL_Texture* frame, int width, int height, const std::string& name) {
    const char* folder = std::getenv("BENCH_SHOTS");
    if (!folder) return;
    PixelImage image;
    device.SetTarget(frame);
    image.width = width;
    image.height = height;
    if (device.ReadPixels(0, width, height, image.rgba))
        VideoModule::SavePng(image, std::string(folder) + "/" + name + ".png");
}

// A software device of the benchmark's size and the courtroom played up to
// the moment; null (the benchmark skipped) when one of them cannot be had.
std::unique_ptr<RenderDevice> CourtroomAt(benchmark::State& state, Moment moment, SDL_Texture*& frame) {
    if (!LoadContentOnce()) {
        state.SkipWithError("content failed to load");
        return nullptr;
    }
    const int width = int(state.range(0)), height = int(state.range(1));
    std::unique_ptr<RenderDevice> device = RenderDevice::Offscreen(width, height);
    if (!device || !device->FrameTarget(width, height, frame)) {
        state.SkipWithError("no software renderer");
        return nullptr;
    }
    FreshCourtroom(width, height);
    if (!ReachMoment(moment)) {
        state.SkipWithError("the player never got there");
        return nullptr;
    }
    return device;
}

void Courtroom(benchmark::State& state, Moment moment) {
    SDL_Texture* frame = nullptr;
    std::unique_ptr<RenderDevice> device = CourtroomAt(state, moment, frame);
    if (!device) return;
    const int width = int(state.range(0)), height = int(state.range(1));
    RenderPipeline pipeline;
    pipeline.DrawFrame(*device, frame, width, height);  // first use: uploads, glyphs, buffers
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        pipeline.DrawFrame(*device, frame, width, height);
        SDL_RenderFlush(device->Native());  // renderers batch: the drawing happens here
        allocated += allocations.load() - before;
    }
    state.counters["quads"] = pipeline.QuadCount();
    state.counters["mallocs_per_frame"] = double(allocated) / double(state.iterations());
    SaveShotIfAsked(*device, frame, width, height,
                    std::string(moment == Moment::Shop ? "shop_" : "trial_") + std::to_string(width));
    World::Clear();
    World::Flush();
}

// The floor under any full-screen frame: one opaque full-screen copy, then
// juror-sized sprites copied unscaled, as many as the courtroom draws quads.
void Reference(benchmark::State& state) {
    if (!LoadContentOnce()) {
        state.SkipWithError("content failed to load");
        return;
    }
    const int width = int(state.range(0)), height = int(state.range(1)), quads = int(state.range(2));
    std::unique_ptr<RenderDevice> device = RenderDevice::Offscreen(width, height);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_Renderer* r = device->Native();
    Texture wall(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0x4a2c22FFu));
    const Sprite* juror = Sprites::Find("juror_trainee:idle0");
    if (!juror) {
        state.SkipWithError("no juror sprite");
        return;
    }
    SDL_Texture* wallTexture = device->Bind(wall);
    SDL_Texture* jurorTexture = device->Bind(*juror->texture);
    SDL_SetTextureBlendMode(wallTexture, SDL_BLENDMODE_NONE);
    const SDL_Rect from{juror->textureX, juror->textureY, juror->width, juror->height};
    device->SetTarget(nullptr);
    for (auto _ : state) {
        SDL_RenderCopy(r, wallTexture, nullptr, nullptr);
        for (int i = 0; i < quads; ++i) {
            const SDL_Rect to{(i * 97) % (width - juror->width), (i * 61) % (height - juror->height), juror->width,
                              juror->height};
            SDL_RenderCopy(r, jurorTexture, &from, &to);
        }
        SDL_RenderFlush(r);
    }
}

// Frames drawn only where they changed, as a window drawn in memory is:
// the shop going on (jurors bob, the cursor rests) and the pause menu over
// the still courtroom. Reports the pixels drawn and the frames skipped.
void Changes(benchmark::State& state, bool paused) {
    SDL_Texture* frame = nullptr;
    std::unique_ptr<RenderDevice> device = CourtroomAt(state, Moment::Shop, frame);
    if (!device) return;
    const int width = int(state.range(0)), height = int(state.range(1));
    InputScript keys;
    Input::AddSource(&keys);
    if (paused) {  // Esc, as a player opens the menu; the dim fades in
        keys.Key(Time::InputTime(), Key::Escape, true);
        keys.Key(Time::InputTime(), Key::Escape, false);
        for (int i = 0; i < 60; ++i) Engine::RunFrame();
    }
    RenderPipeline pipeline;
    pipeline.DrawChanges(*device, frame, width, height);  // the first frame is drawn whole
    double pixels = 0, skipped = 0;
    for (auto _ : state) {
        Engine::RunFrame();
        const std::vector<BlitRect>& drawn = pipeline.DrawChanges(*device, frame, width, height);
        SDL_RenderFlush(device->Native());
        skipped += drawn.empty();
        for (const BlitRect& r : drawn) pixels += double(r.w) * double(r.h);
    }
    const double frames = double(state.iterations());
    state.counters["pixels_drawn_per_frame"] = pixels / frames;
    state.counters["share_of_screen"] = pixels / frames / (double(width) * double(height));
    state.counters["frames_skipped"] = skipped / frames;
    Input::RemoveSource(&keys);
    World::Clear();
    World::Flush();
}

void BM_CourtroomShop(benchmark::State& state) { Courtroom(state, Moment::Shop); }
void BM_ShopChangesOnly(benchmark::State& state) { Changes(state, false); }
void BM_PausedChangesOnly(benchmark::State& state) { Changes(state, true); }
void BM_CourtroomTrial(benchmark::State& state) { Courtroom(state, Moment::Trial); }
void BM_ReferenceFrame(benchmark::State& state) { Reference(state); }
}  // namespace

// Width, height (and for the reference the quads to copy: about what the courtroom draws).
BENCHMARK(BM_CourtroomShop)->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourtroomTrial)->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopChangesOnly)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PausedChangesOnly)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFrame)
    ->Args({1920, 1080, 150})
    ->Args({2560, 1440, 150})
    ->Args({3840, 2160, 150})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
