#pragma once
// --record FILE: hands each frame's applied input to the recorder, right
// after Input has taken it.
#include "engine/base/EngineModule.h"
#include "engine/input/InputRecorder.h"

class InputRecorderModule : public EngineModule {
public:
    const char* Name() const override { return "record"; }
    int Order() const override { return -99; }  // just after Input
    void Startup(const EngineConfig& config, std::string& error) override;
    void BeginFrame() override;
    // A write that failed ends the run (exit code 1, one line saying why).
    bool QuitRequested() const override { return !recorder.Error().empty(); }
    bool Failed() const override { return !recorder.Error().empty(); }
    void RunEnded() override;
    void Shutdown() override;

private:
    InputRecorder recorder;
    std::string path;
    unsigned long long seed = 0;
    bool headerWritten = false;
};
