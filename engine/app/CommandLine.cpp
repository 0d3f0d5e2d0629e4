#include "engine/app/CommandLine.h"
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include "engine/app/AppRegistry.h"

namespace {
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    try {
        size_t used = 0;
        out.time = std::stod(text.substr(0, colon), &used);
        if (used != colon || out.time < 0) return false;
    } catch (...) {
        return false;
    }
    out.file = text.substr(colon + 1);
    return true;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
    } catch (...) {
        return false;
    }
}
}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, EngineConfig& config) {
    AppRegistry::RegisterModules();
    const AppRegistry& registry = AppRegistry::Current();
    CLI::App app{registry.Blurb()};
    app.footer(
        "Exit codes: 0 normal end, 2 bad arguments or bad content, 1 anything else.\n"
        "Input script lines: `T press X Y`, `T release X Y`, `T move X Y` (world units), `T key NAME down|up`.");
    std::string seed, window;
    std::vector<std::string> screenshots;
    app.add_flag("--headless", config.headless, "no window, no audio device; fixed frame step of 1/60 s");
    app.add_option("--seed", seed, "seed of the one random source (same seed and input, same run)");
    app.add_option("--scene", config.scene, "first scene, by name or build index (default: build index 0)");
    app.add_option("--content", config.contentOverlay, "a content folder that adds to or replaces the built-in content")
        ->check(CLI::ExistingDirectory);
    std::map<std::string, std::string> registered;
    for (const AppRegistry::Entry& e : registry.Options()) app.add_option(e.name, registered[e.name], e.help);
    app.add_option("--input", config.inputFile, "scripted input file")->check(CLI::ExistingFile);
    app.add_option("--trace", config.tracePath, "JSON Lines trace of events; - for standard output");
    app.add_option("--screenshot", screenshots, "save the frame shown at game time T (T:FILE.png; repeatable)");
    app.add_option("--max-seconds", config.maxSeconds, "stop after T seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--until", config.until, "stop right after the first trace event of that kind");
    app.add_option("--window", window, "window size WxH");
    app.add_flag("--fullscreen", config.fullscreen, "start in full screen");
    app.add_flag("--verbose", config.verbose, "echo the debug log to standard error");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s\nRun with --help for the options.\n", e.what());
        return 2;
    }
    if (!seed.empty()) {
        try {
            size_t used = 0;
            config.seed = std::stoull(seed, &used);
            if (used != seed.size()) throw std::invalid_argument("seed");
            config.seedGiven = true;
        } catch (...) {
            std::fprintf(stderr, "--seed %s: expected a non-negative integer\n", seed.c_str());
            return 2;
        }
    }
    for (const std::string& s : screenshots) {
        ScreenshotRequest r;
        if (!ParseScreenshot(s, r)) {
            std::fprintf(stderr, "--screenshot %s: expected T:FILE.png\n", s.c_str());
            return 2;
        }
        config.screenshots.push_back(r);
    }
    if (!window.empty() && !ParseWindow(window, config.windowWidth, config.windowHeight)) {
        std::fprintf(stderr, "--window %s: expected WxH, for example 1280x720\n", window.c_str());
        return 2;
    }
    config.windowGiven = !window.empty();
    for (const AppRegistry::Entry& e : registry.Options()) {
        if (app.count(e.name) == 0) continue;
        const std::string& text = registered[e.name];
        if (std::string reason = e.parse(text); !reason.empty()) {
            std::fprintf(stderr, "%s %s: %s\n", e.name.c_str(), text.c_str(), reason.c_str());
            return 2;
        }
    }
    return std::nullopt;
}
