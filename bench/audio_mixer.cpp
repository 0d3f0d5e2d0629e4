// The mixer's cost: CPU time to render one second of 48 kHz stereo with 32
// voices (a third pitched, a third low-passed), and proof that rendering
// allocates nothing. One benchmark iteration is one second of sound, so the
// reported time is the time per second of audio (goal: at most 5 ms).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; free() is the
// right match for the malloc() below, whatever GCC's heuristic says.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int RATE = 48000;
constexpr int VOICES = 32;
constexpr int CALLBACK_FRAMES = 512;

std::shared_ptr<const AudioClip> Tone(double frequency, int channels, int rate) {
    std::vector<float> samples(static_cast<size_t>(rate * channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * (i / channels) / rate));
    }
    return std::make_shared<const AudioClip>("tone", rate, channels, std::move(samples));
}

void BM_MixOneSecond32Voices(benchmark::State& state) {
    Mixer mixer(RATE);
    for (int i = 0; i < VOICES; ++i) {
        const VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, Tone(110.0 * (1 + i % 7), 1 + i % 2, i % 4 == 0 ? 44100 : RATE));
        mixer.SetLooping(voice, true);
        if (i % 3 == 1) mixer.SetPitch(voice, 0.7f + 0.05f * static_cast<float>(i));
        if (i % 3 == 2) mixer.SetLowPass(voice, 300.0f + 100.0f * static_cast<float>(i));
        mixer.Play(voice);
    }
    std::vector<float> out(CALLBACK_FRAMES * Mixer::CHANNELS);
    mixer.Render(out.data(), CALLBACK_FRAMES);  // applies the set-up commands

    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        for (int done = 0; done < RATE; done += CALLBACK_FRAMES) mixer.Render(out.data(), CALLBACK_FRAMES);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("the audio callback allocated");
}
BENCHMARK(BM_MixOneSecond32Voices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
