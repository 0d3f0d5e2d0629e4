/*
 * Chooses the folder for the run's save and the profile, and starts the saved run when asked. The
 * steps must come in order: the options are stored first, BeforeContent turns them into folder,
 * CheckContent hands folder and the content's limits to RunSaves, and Startup can then read the
 * save and set the first scene.
 */
#include "game/save/SaveModule.h"
#include "engine/base/AppRegistry.h"
#include "engine/base/EngineConfig.h"
#include "engine/assets/SceneManager.h"
#include "engine/storage/UserFolders.h"
#include "game/flow/Defendant.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/JuryLimits.h"
#include "game/jury/JurorRosterModule.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"

REGISTER_ENGINE_MODULE(SaveModule);

namespace {
// Every defendant has its story; the last story closes the game.
int DefendantsWithStories() {
    // Counts Story_1, Story_2 and so on up to the first gap, then drops the closing one: four
    // stories give 3 defendants. With none the result is 0, and RunStateCodec::Parse refuses any
    // save.
    int stories = 0;
    while (SceneManager::IndexOf("Story_" + std::to_string(stories + 1)) >= 0) ++stories;
    return std::max(0, stories - 1);
}

RunLimits ContentLimits() {
    RunLimits limits;
    limits.defendants = DefendantsWithStories();
    limits.rounds = Defendant::ROUNDS;
    limits.benchCapacity = JuryLimits::BENCH_CAPACITY;
    limits.knownJuror = [](const std::string& id) { return bool(JurorRosterModule::TemplateOf(id)); };
    return limits;
}
}  // namespace

void SaveModule::Register(AppRegistry& app) {
    saveDir.clear();
    continueRun = false;
    app.Option("--save-dir", "folder of the run's save and the profile (headless runs touch neither without it)",
               [this](const std::string& text) {
                   saveDir = text;
                   // The returned text is the error; an empty one accepts the option.
                   return text.empty() ? std::string("expected a folder") : std::string();
               },
               "DIR");
    app.Flag("--continue", "start the saved run (exit code 2 when there is none)", [this](const std::string&) {
        continueRun = true;
        return std::string();
    });
}

void SaveModule::BeforeContent(const EngineConfig& config) {
    folder.reset();
    firstScene.clear();
    if (!saveDir.empty())
        folder = saveDir;
    else if (!config.headless)
        folder = UserFolders::Data();
}

void SaveModule::CheckContent(std::vector<std::string>& errors) {
    // Comes before the early return, since saving needs the folder and limits without --continue
    // too.
    RunSaves::Configure(folder, ContentLimits());
    if (!continueRun) return;
    if (!folder) {
        errors.push_back("--continue: no save folder (a headless run reads a save only with --save-dir DIR)");
        return;
    }
    if (!RunSaves::Read()) errors.push_back("--continue: no saved run in " + *folder);
}

void SaveModule::Startup(const EngineConfig& config, std::string& error) {
    Profile::Load(folder);
    if (!continueRun) return;
    // The save is read again here; if none comes back, firstScene stays empty.
    if (std::optional<RunState> saved = RunSaves::Read()) firstScene = RunSaves::Continue(*saved);
}

void SaveModule::Shutdown() { Profile::Save(); }
