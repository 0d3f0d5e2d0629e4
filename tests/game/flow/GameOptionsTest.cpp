// The game's own options reach the game through the engine's command line,
// which knows them only as registered by the game's modules.
#include <gtest/gtest.h>
#include <optional>
#include "engine/base/AppRegistry.h"
#include "engine/app/CommandLine.h"
#include "engine/base/EngineModule.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/flow/FlowModule.h"
#include "game/flow/GameFlowManager.h"
#include "support/TestGame.h"

namespace {
// Returns the registered instance itself, found by its dynamic type, so the checks look at the
// same module that command line parsing fills. It throws when no module matches, because a
// reference has no empty value to return.
template <class T>
T& Module() {
    for (EngineModule* m : EngineModules::All())
        if (auto* found = dynamic_cast<T*>(m)) return *found;
    throw std::logic_error("module not registered");
}

struct Case {
    std::vector<std::string> args;
    // Empty means that parsing succeeded and the game goes on; a number is the code to exit with,
    // and the state checks are then skipped.
    std::optional<int> exitCode;
    int defendant = 0;
    std::vector<std::string> bench;
    std::string autoplay;
};

TEST(GameOptionsTest, TheGameParsesItsOwnOptions) {
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--defendant", "3", "--bench", "nun,,chef", "--autoplay", "smart"},
         std::nullopt,
         3,
         {"nun", "chef"},
         "smart"},
        {{"--autoplay", "pass", "--headless"}, std::nullopt, 0, {}, "pass"},
        {{"--defendant", "4"}, std::nullopt, 4},  // any index: the courtroom's list bounds it
        {{"--defendant", "1x"}, 2},
        {{"--defendant", "-1"}, 2},
        {{"--autoplay", "Smart"}, 2},
        {{"--autoplay"}, 2},
        {{"--defendant", "1", "--defendant", "2"}, 2},
    };
    // The cases share the registered modules, so an option left out must fall back to its default:
    // the third case expects defendant 0 and an empty bench after the second one set 3 and two
    // jurors.
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::vector<std::string> args{"game"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args has to be complete before they are
        // taken; growing it afterwards could move the strings.
        for (std::string& a : args) argv.push_back(a.data());
        EngineConfig config;
        EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), config), c.exitCode);
        if (c.exitCode) continue;
        std::string error;
        // GameFlowManager's statics are checked after Startup has run, while the autoplay mode is
        // read straight from its module.
        Module<FlowModule>().Startup(config, error);
        EXPECT_EQ(GameFlowManager::defendantIndex, c.defendant);
        EXPECT_EQ(GameFlowManager::benchOverride, c.bench);
        EXPECT_EQ(Module<AutoplayModule>().mode, c.autoplay);
    }
    // Registering again clears what the parses left in the modules. The last case to reach Startup
    // expects defendant 4, and that static lies outside the modules, so it is set back by hand.
    AppRegistry::RegisterModules();
    GameFlowManager::defendantIndex = 0;
    EXPECT_TRUE(GameFlowManager::benchOverride.empty());
    EXPECT_EQ(Module<AutoplayModule>().mode, "");
}

TEST(GameOptionsTest, HelpListsTheGameOptions) {
    std::vector<std::string> args{"game", "--help"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EngineConfig config;
    testing::internal::CaptureStdout();
    // Help returns 0 rather than an empty optional: the program is to stop, but with success.
    EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), config), 0);
    std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : {"--defendant", "--bench", "--autoplay", "--headless"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    AppRegistry::RegisterModules();
}
}  // namespace

namespace {
class BenchOptionTest : public TestGame {
protected:
    void TearDown() override {
        // The override is static and would otherwise seat its jurors in later tests.
        GameFlowManager::benchOverride.clear();
        TestGame::TearDown();
    }
};

// Any type of the roster may sit on the bench, with a template file of its own or the standard juror.
TEST_F(BenchOptionTest, TheBenchTakesEveryTypeOfTheRosterAndRefusesAnUnknownOne) {
    GameFlowManager::benchOverride = {"nun", "boxer", "ghost"};
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent(Content::DefaultRoots(), errors));
    // Comparing the whole list also shows that nun and boxer raised no error of their own.
    EXPECT_EQ(errors, std::vector<std::string>{"--bench ghost: no juror type with that id"});
}
}  // namespace
