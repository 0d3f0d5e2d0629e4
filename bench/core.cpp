// The cost of one frame of the engine core with 1,000 managed components,
// 1,000 running value animations and 1,000 waiting sequences, and the heap
// allocations such a frame makes once it runs steadily.
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/core/ManagedBehaviour.h"

namespace {
std::atomic<long> allocations{0};
}

// Not inlined: inlined into a caller, GCC would pair malloc with operator
// delete, or operator new with free, and warn of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
struct Spinner : ManagedBehaviour {
    float angle = 0;
    void ManagedUpdate() override { angle += Time::DeltaTime(); }
};

struct Waiter : Component {
    Sequence Loop() {
        for (;;) co_await Wait(3600.f);
    }
};

void BuildScene() {
    EngineConfig config;
    config.headless = true;
    Engine::UseConfig(config);
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = World::CreateObject("spinner");
        o->AddComponent<Spinner>();
        Tween::MoveLocal(o, {float(i % 7), 1, 0}, 2.f, {.curve = &Curves::EaseInOut(), .pingPong = true});
        auto* w = o->AddComponent<Waiter>();
        w->StartSequence(w->Loop());
    }
    for (int i = 0; i < 10; ++i) Engine::RunFrame();
}

void BM_CoreFrame(benchmark::State& state) {
    BuildScene();
    long framesMeasured = 0;
    long before = allocations.load();
    for (auto _ : state) {
        Engine::RunFrame();
        ++framesMeasured;
    }
    long perFrame = framesMeasured ? (allocations.load() - before) / framesMeasured : 0;
    state.counters["heap_allocs_per_frame"] = double(perFrame);
    World::Clear();
    Tween::Clear();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
