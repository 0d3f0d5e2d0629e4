#pragma once
// What the command line asked of the engine; options of the program's own
// are kept by the modules that registered them (AppRegistry.h).
#include <string>
#include <vector>

struct ScreenshotRequest {
    double time = 0;
    std::string file;
};

struct EngineConfig {
    bool headless = false;
    unsigned long long seed = 0;  // the one in use once the engine has started
    bool seedGiven = false;
    std::string scene;  // name or build index; empty: build index 0
    // --content folders, in order: later ones add to or replace earlier ones.
    std::vector<std::string> contentOverlays;
    // --check: load and check all content, report every problem, then end.
    bool check = false;
    std::string inputFile;
    std::string recordFile;
    std::string tracePath;
    std::vector<ScreenshotRequest> screenshots;
    double maxSeconds = 0;  // 0: no limit
    std::string until;
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line
    bool fullscreen = false;
    bool verbose = false;
};
