// What a save costs the frame that takes it, and what reading one back costs
// the title and --continue: the run's state formatted and written whole
// (temporary file, flush to the disk, rename) into a folder under /tmp, and
// the same file read with its size limit and parsed against this content's
// limits. A full bench and a handful of sound variations, as a late round has.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include "engine/storage/FileStore.h"
#include "game/save/RunState.h"

namespace {
RunState LateRound() {
    RunState s;
    s.defendant = 3;
    s.round = 4;
    s.lastTrialWon = true;
    s.roundsWon = {true, false, true};
    s.cash = 9;
    s.bench = {"nun", "sheriff", "detective", "priest", "grandpa", "boxer", "witch"};
    s.random = {0x0123456789abcdefull, 2, 3, 4};
    s.soundVariations = {{"whoosh", 2}, {"paper_short", 1}, {"vote_crunch", 3}, {"negate", 2}};
    return s;
}

RunLimits Limits() {
    RunLimits limits;
    limits.defendants = 4;
    limits.rounds = 5;
    limits.benchCapacity = 7;
    limits.knownJuror = [](const std::string&) { return true; };
    return limits;
}

std::string Folder() {
    const std::string folder = "/tmp/jurybox_bench_save_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_SaveTheRun(benchmark::State& state) {
    const std::string path = Folder() + "/run.toml";
    const RunState run = LateRound();
    std::string error;
    for (auto _ : state)
        if (!FileStore::WriteWhole(path, RunStateCodec::Format(run), error)) state.SkipWithError(error.c_str());
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_SaveTheRun)->Unit(benchmark::kMicrosecond);

void BM_ReadTheSave(benchmark::State& state) {
    const std::string path = Folder() + "/run.toml";
    std::string error, text;
    FileStore::WriteWhole(path, RunStateCodec::Format(LateRound()), error);
    for (auto _ : state) {
        RunState read;
        if (FileStore::ReadBounded(path, 64 * 1024, text, error) != FileStore::ReadResult::Read ||
            !RunStateCodec::Parse(text, path, Limits(), read, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read);
    }
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_ReadTheSave)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
