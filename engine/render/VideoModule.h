#pragma once
// The picture: loads sprites and sorting layers with the content; at
// start-up opens a resizable window (the system pointer hidden over it: the
// game draws its own cursor), or, headless, a software renderer that draws
// only the frames a --screenshot asks for. Before Startup it does nothing,
// so tests run frames without a window and render on demand.
#include <string>
#include "engine/base/EngineModule.h"
#include "engine/assets/PixelMap.h"

class VideoModule : public EngineModule {
public:
    const char* Name() const override { return "video"; }
    int Order() const override { return -90; }
    void BeforeContent(const EngineConfig& config) override;
    void LoadContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    void BeginFrame() override;
    void Render() override;
    bool QuitRequested() const override;
    bool Failed() const override;
    void RunEnded() override;
    void Shutdown() override;

    // Draws the current scene as one Screen::Width() x Screen::Height()
    // frame with the software renderer (or the running device) into `out`.
    static bool RenderToBuffer(PixelImage& out, std::string* error = nullptr);
    static bool SavePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);
};
