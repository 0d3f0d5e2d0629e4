#include "game/flow/FlowModule.h"
#include <algorithm>
#include <sstream>
#include "engine/app/AppRegistry.h"
#include "engine/assets/Content.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/JurorRosterModule.h"

REGISTER_ENGINE_MODULE(FlowModule);

void FlowModule::Register(AppRegistry& app) {
    // The game's own trace events, written by the jury and the courtroom's phases.
    app.TraceKinds({"bench", "cash", "sentencing", "trial", "vote"});
    defendant = 0;
    GameFlowManager::benchOverride.clear();
    app.Option("--defendant", "the current defendant index at start (0-3)", [this](const std::string& text) {
        size_t used = 0;
        try {
            defendant = std::stoi(text, &used);
        } catch (...) {
            used = 0;
        }
        bool good = used == text.size() && defendant >= 0 && defendant <= 3;
        return good ? std::string() : std::string("expected a defendant index from 0 to 3");
    }, "K");
    app.Option("--bench", "juror type ids placed on the bench when the courtroom starts (ID,ID,...)",
               [](const std::string& text) {
                   std::stringstream ss(text);
                   std::string id;
                   while (std::getline(ss, id, ','))
                       if (!id.empty()) GameFlowManager::benchOverride.push_back(id);
                   return std::string();
               },
               "ID,ID,...");
}

void FlowModule::LoadContent(std::vector<std::string>& errors) {
    const std::vector<std::string>& bench = GameFlowManager::benchOverride;
    if (bench.empty()) return;
    std::vector<std::string> stems;
    for (const std::string& file : Content::List("templates", ".toml")) stems.push_back(FileStem(file));
    for (const std::string& id : bench) {
        std::string templ = std::string(JurorRosterModule::TEMPLATE_PREFIX) + id;
        if (std::find(stems.begin(), stems.end(), templ) == stems.end())
            errors.push_back("--bench " + id + ": no juror type with that id (no template " + templ + ")");
    }
}

void FlowModule::Startup(const EngineConfig& config, std::string& error) {
    GameFlowManager::defendantIndex = defendant;
}
