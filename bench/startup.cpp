// The game binary as a player starts it, run headless: the time from
// launching the process to the end of its first frame, and the peak resident
// memory of a run through the start screen, title, intro, first story and
// the whole first defendant with the pass player. The binary is the
// jurybox beside this benchmark's folder, or the one named by $JURYBOX.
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

void BM_StartToFirstFrame(benchmark::State& state) {
    rusage usage{};
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!RunGame({"--headless", "--seed", "1", "--max-seconds", ONE_FRAME}, usage)) {
            state.SkipWithError(("cannot run " + Binary()).c_str());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["start_to_first_frame_s"] = seconds / double(state.iterations());
}

void BM_PeakResidentMemory(benchmark::State& state) {
    rusage usage{};
    for (auto _ : state) {
        if (!RunGame({"--headless", "--seed", "1", "--autoplay", "pass", "--max-seconds", THROUGH_FIRST_DEFENDANT},
                     usage)) {
            state.SkipWithError(("cannot run " + Binary()).c_str());
            return;
        }
    }
    // Linux gives the peak in kilobytes.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PeakResidentMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
