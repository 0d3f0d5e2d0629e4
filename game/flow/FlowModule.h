#pragma once
// The command line's say in the courtroom: --defendant K sets the current
// defendant when the process starts, and --bench ID,ID,... replaces the
// scene's bench jurors; every id must name a juror template ("Juror_<id>")
// or start-up stops with a content error. Once the scenes are loaded it
// checks the story chain the courtroom's defendants make.
#include "engine/base/EngineModule.h"

class FlowModule : public EngineModule {
public:
    const char* Name() const override { return "flow"; }
    void Register(AppRegistry& app) override;
    // Each defendant's story is a story scene of the build, only the last
    // one's is final, and --defendant names a defendant of the list.
    void CheckContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;

private:
    int defendant = 0;
};
