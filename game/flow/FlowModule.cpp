#include "game/flow/FlowModule.h"
#include <algorithm>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "game/flow/GameFlowManager.h"

REGISTER_ENGINE_MODULE(FlowModule);

void FlowModule::LoadContent(std::vector<std::string>& errors) {
    const std::vector<std::string>& bench = Engine::Config().bench;
    if (bench.empty()) return;
    std::vector<std::string> stems;
    for (const std::string& file : Content::List("templates", ".toml")) stems.push_back(FileStem(file));
    for (const std::string& id : bench)
        if (std::find(stems.begin(), stems.end(), "Juror_" + id) == stems.end())
            errors.push_back("--bench " + id + ": no juror type with that id (no template Juror_" + id + ")");
}

void FlowModule::Startup(const EngineConfig& config, std::string& error) {
    GameFlowManager::defendantIndex = config.defendant;
}
