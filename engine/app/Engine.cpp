/*
 * Drives a whole run: Startup sets the run's state, loads content, starts the modules and applies
 * the first scene, then Run hands FrameDriver the callbacks that pace, advance and end it.
 * Everything shares the static config, and settings worked out at start, such as the seed, are
 * written back to it. ContinueAfterFrame runs one RunFrame and then looks for reasons to stop.
 * FinishRun takes the exit code before Shutdown tears things down. Check uses the same LoadContent
 * but starts no module.
 */
#include "engine/app/Engine.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include "engine/base/EngineModule.h"
#include "engine/base/Trace.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/base/PrintableLine.h"
#include "engine/assets/Templates.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {
// A long stall (a dragged window) must not turn into one giant step.
constexpr double MAX_FRAME_STEP = 0.1;
// Bounds the catch-up work of one frame, so slow fixed updates can't make each frame longer than
// the last.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
constexpr size_t MAX_CONTENT_ERRORS_SHOWN = 10;
}  // namespace

// The stages build on each other: modules load first, then templates and scenes, then both are
// validated, then modules cross-check the whole. The result is judged by errors alone, so the
// caller must pass an empty vector; an old entry would count as a failure.
bool Engine::LoadContent(const std::vector<std::string>& roots, std::vector<std::string>& errors, bool keepGoing) {
    Content::Mount(roots);
    for (EngineModule* m : EngineModules::All()) m->LoadContent(errors);
    if (!errors.empty() && !keepGoing) return false;
    Templates::LoadAll(errors);
    SceneManager::LoadAll(errors);
    if (!errors.empty() && !keepGoing) return false;
    Templates::ValidateAll(errors);
    SceneManager::ValidateAll(errors);
    // The cross-checks assume whole content: on broken content they only repeat its faults.
    if (!errors.empty()) return false;
    for (EngineModule* m : EngineModules::All()) m->CheckContent(errors);
    return errors.empty();
}

int Engine::Check(const EngineConfig& cfg) {
    config = cfg;  // modules check more thoroughly than at start-up
    std::vector<std::string> roots = Content::DefaultRoots();
    roots.insert(roots.end(), cfg.contentOverlays.begin(), cfg.contentOverlays.end());
    if (roots.empty()) {
        std::fprintf(stderr, "cannot find the game's content (give --content DIR)\n");
        return 2;
    }
    std::vector<std::string> errors;
    // The result can be ignored: it is false exactly when errors holds something, and then the
    // report has lines too.
    LoadContent(roots, errors, true);
    std::vector<std::string> report = FoldRepeatedErrors(errors);
    for (const std::string& line : report) std::fprintf(stderr, "%s\n", PrintableErrorLine(line).c_str());
    if (report.empty()) {
        std::printf("content is fine (%zu folders)\n", roots.size());
        return 0;
    }
    // The two numbers differ when reasons repeat: one reason at five places is 1 problem from 5
    // reports.
    std::printf("%zu problems in content (%zu reports)\n", report.size(), errors.size());
    return 2;
}

int Engine::Startup(const EngineConfig& cfg) {
    config = cfg;
    quitRequested = false;
    fixedAccumulator = 0;
    QuitSignals::Install();
    Time::Reset();
    // Written to config, not cfg, so that modules and the replay message below see the seed really
    // used.
    if (!cfg.seedGiven) config.seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(config.seed);
    Log::SetEcho(cfg.verbose);
    Log::SetDetail(cfg.verbose);
    if (!cfg.tracePath.empty() && !Trace::Open(cfg.tracePath)) {
        std::fprintf(stderr, "%s: cannot open the trace file for writing\n", cfg.tracePath.c_str());
        return 2;
    }
    if (!cfg.until.empty()) Trace::SetUntil(cfg.until);

    std::vector<std::string> roots = Content::DefaultRoots();
    if (roots.empty() && cfg.contentOverlays.empty()) {
        std::fprintf(stderr,
                     "cannot find the game's content: expected share/jurybox beside the program's bin folder, or "
                     "content/ next to it in a build folder (or give --content DIR)\n");
        return 2;
    }
    // Overlays go last because Content searches its roots from the end, which lets their files
    // replace built-in ones.
    roots.insert(roots.end(), cfg.contentOverlays.begin(), cfg.contentOverlays.end());
    for (EngineModule* m : EngineModules::All()) m->BeforeContent(config);
    std::vector<std::string> errors;
    if (!LoadContent(roots, errors)) {
        // The first fault leads; a few more follow, one a line, since later
        // ones often follow from it. One reason at many places is one line.
        const std::vector<std::string> report = FoldRepeatedErrors(errors);
        // Counts folded lines, not raw errors: 13 different reasons print 10 lines and then "(and
        // 3 more content errors)".
        const size_t shown = std::min(report.size(), MAX_CONTENT_ERRORS_SHOWN);
        for (size_t i = 0; i < shown; ++i) std::fprintf(stderr, "%s\n", PrintableErrorLine(report[i]).c_str());
        if (report.size() > shown) std::fprintf(stderr, "(and %zu more content errors)\n", report.size() - shown);
        return 2;
    }

    for (EngineModule* m : EngineModules::All()) {
        std::string error;
        // A module reports failure by filling error. That stops the run with 1, while bad
        // arguments and content give 2.
        m->Startup(config, error);
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n", m->Name(), error.c_str());
            return 1;
        }
    }

    // Without --scene the first scene in the list is the fallback, and the last module that names
    // one overrides it.
    std::string first = cfg.scene.empty() ? SceneManager::NameAt(0) : cfg.scene;
    if (cfg.scene.empty())
        for (EngineModule* m : EngineModules::All())
            if (std::string asked = m->FirstScene(); !asked.empty()) first = asked;
    // A value of digits alone is an index, not a name: "3" picks the scene at index 3. The limit
    // of five digits keeps std::stoi from overflowing; longer numbers end in the error below.
    if (!cfg.scene.empty() && cfg.scene.size() < 6 && std::all_of(cfg.scene.begin(), cfg.scene.end(), ::isdigit))
        first = SceneManager::NameAt(std::stoi(cfg.scene));
    else if (!cfg.scene.empty() && std::all_of(cfg.scene.begin(), cfg.scene.end(), ::isdigit))
        first.clear();  // a build index no build has
    if (first.empty() || SceneManager::IndexOf(first) < 0) {
        std::fprintf(stderr, "--scene %s: no such scene\n", cfg.scene.c_str());
        return 2;
    }
    // Said after the modules started, so the trace and the log have it too:
    // a windowed session can always be replayed.
    if (!cfg.seedGiven && !cfg.headless) Log::Debugf("seed {} (replay with --seed {})", config.seed, config.seed);
    SceneManager::LoadScene(first);
    // Applied here rather than at the end of a frame, so the first RunFrame already has its scene.
    SceneManager::ApplyPendingLoad();
    return 0;
}

void Engine::RunFrame() {
    // Set on the very first call, so a real-time run that begins there measures a first step near
    // zero.
    static auto last = std::chrono::steady_clock::now();
    double step = HEADLESS_FRAME_STEP;
    if (!FixedFrameStep(config)) {
        auto now = std::chrono::steady_clock::now();
        step = std::min(MAX_FRAME_STEP, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    Time::BeginFrame(step);
    for (EngineModule* m : EngineModules::All()) m->BeginFrame();

    // Adds the delta the engine's clock reports, not the raw step, so fixed updates follow that
    // clock.
    fixedAccumulator += Time::DeltaTime();
    int fixedSteps = 0;
    // The remainder carries over: with a fixed step of 0.02 and frames of 1/60, the first frame
    // runs none and the second, at 0.0333, runs one and keeps 0.0133. The 1e-9 stops rounding from
    // pushing a due step into the next frame.
    while (fixedAccumulator + 1e-9 >= Time::FixedDeltaTime() && fixedSteps < MAX_FIXED_STEPS_PER_FRAME) {
        World::RunFixedUpdate();
        fixedAccumulator -= Time::FixedDeltaTime();
        ++fixedSteps;
    }
    // At the cap the backlog is dropped, so the simulation falls behind real time instead of
    // chasing it in later frames.
    if (fixedSteps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator = 0;

    // While paused, sequences, value animations and delayed destruction wait
    // with the clocks; the per-frame callbacks still run (the pause menu).
    const bool paused = Time::Paused();
    World::RunUpdate();
    // The flag was read before RunUpdate, so a pause made in an update callback holds these back
    // from the next frame on, and both checks in this frame agree.
    if (!paused) {
        SequenceScheduler::Tick();
        Tween::Tick();
        World::TickDelayedDestroys();
    }
    World::RunLateUpdate();
    for (EngineModule* m : EngineModules::All()) m->Render();
    if (!paused) SequenceScheduler::TickEndOfFrame();
    for (EngineModule* m : EngineModules::All()) m->EndFrame();
    // Scenes change only after every module has ended its frame, so drawing and end-of-frame work
    // see one world throughout.
    SceneManager::ApplyPendingLoad();
    World::Flush();
}

bool Engine::FixedFrameStep(const EngineConfig& c) {
    return c.headless || !c.inputFile.empty() || !c.recordFile.empty();
}

bool Engine::ContinueAfterFrame() {
    using clock = std::chrono::steady_clock;
    // The trace reaches the disk at least once a second, so a run killed
    // outright leaves all but its last moments; a flush that fails ends the run.
    static auto lastFlush = clock::now();
    const auto frameStart = clock::now();
    RunFrame();
    if (frameStart - lastFlush >= std::chrono::seconds(1)) {
        lastFlush = frameStart;
        if (!Trace::Flush().empty()) return false;  // said when the run ends
    }
    // Tested before the other reasons to stop, so a signal that arrives in the same frame as a
    // quit still decides the exit code.
    if (const int signal = QuitSignals::Received()) {
        Log::Debugf("stopped by signal {}", signal);
        stoppedBy = signal;
        return false;
    }
    if (quitRequested || Trace::UntilReached()) return false;
    // Zero or less means no limit. The tolerance lets a sum of steps that rounds just short of the
    // limit count as reaching it, which saves an extra frame.
    if (config.maxSeconds > 0 && Time::InputTime() + 1e-9 >= config.maxSeconds) return false;
    bool windowClosed = false;
    // Uses |= rather than ||, so every module is asked even after one has said yes.
    for (EngineModule* m : EngineModules::All()) windowClosed |= m->QuitRequested();
    return !windowClosed;
}

int Engine::FinishRun() {
    // Must come before Shutdown, which closes the trace that ReportRunEnd flushes. After a signal
    // the report is skipped and modules get no RunEnded.
    const int code = stoppedBy ? QuitSignals::ExitCode(stoppedBy) : ReportRunEnd();
    Shutdown();
    return code;
}

int Engine::ReportRunEnd() {
    int code = 0;
    for (EngineModule* m : EngineModules::All()) {
        m->RunEnded();
        if (m->Failed()) code = 1;
    }
    if (std::string why = Trace::Flush(); !why.empty()) {
        std::fprintf(stderr, "--trace %s: cannot be written: %s\n", PrintableErrorLine(config.tracePath).c_str(),
                     why.c_str());
        code = 1;
    }
    return code;
}

double Engine::FrameBudget() {
    // Without vsync a windowed loop would spin; hold about 60 frames a
    // second, and 10 while nobody sees the window.
    if (config.headless) return 0;
    return Screen::Minimised() ? 1.0 / 10.0 : 1.0 / 60.0;
}

int Engine::Run() {
    // Cleared so that a signal which ended an earlier run can't decide this one's exit code.
    stoppedBy = 0;
    return FrameDriver::Run(&FrameBudget, &ContinueAfterFrame, &FinishRun);
}

// The world's quit callbacks run while the modules are still up. Modules then stop in reverse
// order, so a later one can still use those before it, and the trace closes last.
void Engine::Shutdown() {
    World::RunApplicationQuit();
    World::Clear();
    Tween::Clear();
    for (auto it = EngineModules::All().rbegin(); it != EngineModules::All().rend(); ++it) (*it)->Shutdown();
    Trace::Close();
}
