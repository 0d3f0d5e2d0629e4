#pragma once
// The command line's say in the docket: --docket appeal (appeal:N for docket
// N) starts the appeal docket at the current defendant's story (or in the
// scene --scene names); --docket daily starts today's case in the courtroom,
// or the case of --date YYYY-MM-DD, with that date's seed and defendant.
#include <optional>
#include <string>
#include "engine/base/EngineModule.h"
#include "game/docket/Docket.h"

class DocketModule : public EngineModule {
public:
    const char* Name() const override { return "docket"; }
    int Order() const override { return 20; }  // after the save module knows the defendants
    void Register(AppRegistry& app) override;
    void CheckContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    std::string FirstScene() const override { return firstScene; }

private:
    std::optional<Docket> docket;
    std::string date;
    std::string firstScene;
};
