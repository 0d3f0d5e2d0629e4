/*
 * Turns the --docket and --date options into the docket a run starts with. Register clears old
 * state and adds handlers that store and check each value; CheckContent tests the two together,
 * and Startup then sets the defendant, the first scene and the current docket.
 */
#include "game/docket/DocketModule.h"
#include "engine/base/AppRegistry.h"
#include "game/flow/GameFlowManager.h"
#include "game/save/RunSaves.h"

REGISTER_ENGINE_MODULE(DocketModule);

void DocketModule::Register(AppRegistry& app) {
    docket.reset();
    date.clear();
    firstScene.clear();
    Dockets::Start({});
    app.Option("--docket", "the docket to sit: appeal (appeal:N for docket N) or daily",
               [this](const std::string& text) {
                   std::string error;
                   docket = Docket::Parse(text, error);
                   return error;
               },
               "appeal[:N]|daily");
    app.Option("--date", "the date of --docket daily (default: today)",
               [this](const std::string& text) {
                   date = text;
                   return Dockets::IsDate(text) ? std::string()
                                                : std::string("expected a date YYYY-MM-DD (a real day, 2000-2999)");
               },
               "YYYY-MM-DD");
}

void DocketModule::CheckContent(std::vector<std::string>& errors) {
    // Checked here and not in the handlers, as the options may come in either order.
    if (!date.empty() && !(docket && docket->IsDaily())) errors.push_back("--date: only with --docket daily");
}

void DocketModule::Startup(const EngineConfig&, std::string&) {
    // Without --docket, the regular docket set in Register and the scene choice are left alone.
    if (!docket) return;
    if (docket->IsDaily()) {
        docket->date = date.empty() ? Dockets::LocalDate() : date;
        GameFlowManager::defendantIndex = Dockets::DailyDefendant(docket->date, RunSaves::Limits().defendants);
        firstScene = "Main";
    } else {
        // Scene names count from 1, so defendant index 0 opens "Story_1".
        firstScene = "Story_" + std::to_string(GameFlowManager::defendantIndex + 1);
    }
    Dockets::Start(*docket);
}
