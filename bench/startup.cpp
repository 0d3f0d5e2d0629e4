// The game binary as a player starts it, run headless with the software
// renderer: the time from launching the process to its first *drawn*
// courtroom frame (saved as a screenshot, the only way a headless run draws),
// and the peak resident memory of a run that draws: the start screen, title,
// intro, first story and the whole first defendant with the pass player,
// with a frame drawn and saved every 20 s of it, at 1920 x 1080 and at
// 3840 x 2160. The binary is the jurybox beside this benchmark's folder, or
// the one named by $JURYBOX.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
// One frame at the headless step.
constexpr const char* ONE_FRAME = "0.0167";
// Frames drawn along the memory run, in seconds of game time.
constexpr int DRAWN_EVERY = 20;
// The start screen, title, intro and story take under a minute, a defendant under three more.
constexpr const char* THROUGH_FIRST_DEFENDANT = "240";

std::string Binary() {
    if (const char* path = std::getenv("JURYBOX")) return path;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "jurybox").string();
}

// Runs the binary with `args`, output discarded; false when it cannot start or fails.
bool RunGame(const std::vector<std::string>& args, rusage& usage) {
    std::string binary = Binary();
    std::vector<char*> argv{binary.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ShotFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("jurybox_bench_" + name + ".png")).string();
}

void BM_StartToFirstDrawnCourtroomFrame(benchmark::State& state) {
    rusage usage{};
    double seconds = 0;
    const std::string shot = ShotFile("first");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!RunGame({"--headless", "--seed", "1", "--scene", "Main", "--screenshot",
                      std::string(ONE_FRAME) + ":" + shot, "--max-seconds", ONE_FRAME},
                     usage)) {
            state.SkipWithError(("cannot run " + Binary()).c_str());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove(shot);
    state.counters["start_to_first_drawn_frame_s"] = seconds / double(state.iterations());
}

void BM_PeakResidentMemoryDrawing(benchmark::State& state) {
    const std::string window = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    std::vector<std::string> args{"--headless", "--seed",        "1",
                                  "--window",   window,          "--autoplay",
                                  "pass",       "--max-seconds", THROUGH_FIRST_DEFENDANT};
    std::vector<std::string> shots;
    for (int t = DRAWN_EVERY; t < std::stoi(THROUGH_FIRST_DEFENDANT); t += DRAWN_EVERY) {
        shots.push_back(ShotFile(std::to_string(t)));
        args.push_back("--screenshot");
        args.push_back(std::to_string(t) + ":" + shots.back());
    }
    rusage usage{};
    for (auto _ : state) {
        if (!RunGame(args, usage)) {
            state.SkipWithError(("cannot run " + Binary()).c_str());
            return;
        }
    }
    for (const std::string& shot : shots) std::filesystem::remove(shot);
    // Linux gives the peak in kilobytes.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
}  // namespace

BENCHMARK(BM_StartToFirstDrawnCourtroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PeakResidentMemoryDrawing)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_MAIN();
