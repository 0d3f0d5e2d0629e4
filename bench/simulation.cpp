// Headless simulation of the courtroom as the pass player plays it, from
// the scene's first frame to the end of the defendant (sentencing and the
// prompt after it): game seconds simulated per wall second without drawing,
// and with the software renderer drawing every frame at the headless
// 1920 x 1080; each with the cost of one frame split into logic and drawing.
#include "bench/BenchContent.h"
#include "bench/BenchCourtroom.h"
#include "bench/MallocCounter.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/flow/GameFlowManager.h"

namespace {
constexpr int HEADLESS_WIDTH = 1920, HEADLESS_HEIGHT = 1080;
// A defendant takes under three minutes of game time; this bounds a run that went wrong.
constexpr double LONGEST_DEFENDANT = 600;
// Drawing every frame of a whole defendant takes long; its first stretch
// (intro, round board, shop) says as much.
constexpr double DRAWN_STRETCH = 15;

using Clock = std::chrono::steady_clock;

struct Totals {
    double gameSeconds = 0;
    long frames = 0;
    double logicSeconds = 0;
    double drawSeconds = 0;
    long framesAllocating = 0;  // frames after the first second that allocated
};

struct Drawing {
    RenderDevice* device = nullptr;
    RenderPipeline* pipeline = nullptr;
    SDL_Texture* frame = nullptr;
    int width = HEADLESS_WIDTH, height = HEADLESS_HEIGHT;
};

// Plays the first defendant (or `stretch` seconds of it) and adds up where the time went.
void PlayDefendant(Totals& totals, const Drawing* drawing, double stretch, const char* playerName = "pass") {
    FreshCourtroom(drawing ? drawing->width : HEADLESS_WIDTH, drawing ? drawing->height : HEADLESS_HEIGHT);
    std::unique_ptr<AutoPlayer> player = AutoplayModule::MakePlayer(playerName);
    Input::AddSource(&player->Script());
    while (SceneManager::CurrentName() == "Main" && Time::GameTime() < stretch) {
        const long allocatedBefore = allocations.load();
        auto start = Clock::now();
        Engine::RunFrame();
        player->Think();
        auto logicDone = Clock::now();
        if (drawing) {
            drawing->pipeline->DrawFrame(*drawing->device, drawing->frame, drawing->width, drawing->height);
            SDL_RenderFlush(drawing->device->Native());  // renderers batch: the drawing happens here
        }
        totals.logicSeconds += std::chrono::duration<double>(logicDone - start).count();
        totals.drawSeconds += std::chrono::duration<double>(Clock::now() - logicDone).count();
        ++totals.frames;
        if (Time::GameTime() > 1 && allocations.load() != allocatedBefore) ++totals.framesAllocating;
    }
    totals.gameSeconds += Time::GameTime();
    Input::RemoveSource(&player->Script());
    World::Clear();
    World::Flush();
}

void Report(benchmark::State& state, const Totals& totals) {
    double wall = totals.logicSeconds + totals.drawSeconds;
    state.counters["game_s_per_wall_s"] = wall > 0 ? totals.gameSeconds / wall : 0;
    state.counters["logic_us_per_frame"] = totals.frames ? 1e6 * totals.logicSeconds / double(totals.frames) : 0;
    state.counters["draw_us_per_frame"] = totals.frames ? 1e6 * totals.drawSeconds / double(totals.frames) : 0;
    state.counters["game_s"] = totals.gameSeconds / double(state.iterations());
    state.counters["share_of_frames_allocating"] =
        totals.frames ? double(totals.framesAllocating) / double(totals.frames) : 0;
}

void BM_DefendantWithoutDrawing(benchmark::State& state) {
    if (!LoadContentOnce()) {
        state.SkipWithError("content failed to load");
        return;
    }
    Totals totals;
    for (auto _ : state) PlayDefendant(totals, nullptr, LONGEST_DEFENDANT);
    Report(state, totals);
}

// The same with the smart player, whose shop planning runs in the frame.
void BM_DefendantSmartWithoutDrawing(benchmark::State& state) {
    if (!LoadContentOnce()) {
        state.SkipWithError("content failed to load");
        return;
    }
    Totals totals;
    for (auto _ : state) PlayDefendant(totals, nullptr, LONGEST_DEFENDANT, "smart");
    Report(state, totals);
}

void BM_DefendantDrawingEveryFrame(benchmark::State& state) {
    if (!LoadContentOnce()) {
        state.SkipWithError("content failed to load");
        return;
    }
    const int width = int(state.range(0)), height = int(state.range(1));
    std::unique_ptr<RenderDevice> device = RenderDevice::Offscreen(width, height);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    RenderPipeline pipeline;
    SDL_Texture* frame = nullptr;
    if (!device->FrameTarget(width, height, frame)) {
        state.SkipWithError("no frame target");
        return;
    }
    Drawing drawing{device.get(), &pipeline, frame, width, height};
    Totals totals;
    for (auto _ : state) PlayDefendant(totals, &drawing, DRAWN_STRETCH);
    Report(state, totals);
}
}  // namespace

BENCHMARK(BM_DefendantWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DefendantSmartWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DefendantDrawingEveryFrame)
    ->Args({HEADLESS_WIDTH, HEADLESS_HEIGHT})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_MAIN();
