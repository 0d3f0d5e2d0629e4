#pragma once
// Where the run's save and the profile live, and the command line's say in
// it: the player's data folder for a windowed game, nothing for a headless
// run unless --save-dir DIR names a folder; --continue starts the saved run
// (exit code 2 with one line when there is none).
#include <optional>
#include <string>
#include "engine/base/EngineModule.h"

class SaveModule : public EngineModule {
public:
    const char* Name() const override { return "save"; }
    int Order() const override { return 10; }  // after the flow has set the defendant
    void Register(AppRegistry& app) override;
    void BeforeContent(const EngineConfig& config) override;
    void CheckContent(std::vector<std::string>& errors) override;
    void Startup(const EngineConfig& config, std::string& error) override;
    std::string FirstScene() const override { return firstScene; }
    void Shutdown() override;

private:
    std::string saveDir;
    bool continueRun = false;
    std::optional<std::string> folder;
    std::string firstScene;
};
