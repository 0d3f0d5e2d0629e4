// The built-in players in headless runs, driven through the engine module
// as --autoplay drives them: they see the scene and act only through input.
#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include "engine/base/EngineModule.h"
#include "engine/base/Trace.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/autoplay/ShopView.h"
#include "game/core/ManagedBehaviour.h"
#include "game/flow/GameFlowManager.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/scenes/FastForwardButton.h"
#include "support/GuideFiles.h"
#include "support/TestGame.h"

namespace {
struct Line {
    std::string kind;
    std::string text;
};

struct Session {
    std::string mode;
    std::string scene;
    int defendant = 0;
    std::vector<std::string> bench;  // as --bench gives it
    std::string untilKind = "sentencing";
    int untilCount = 1;  // stop at this event of that kind
    double maxSeconds = 400;
    // Pauses every game component once the shop can be ended, so the game
    // stops answering the player's presses.
    bool freezeInShop = false;
};

class AutoPlayerTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        LoadContent();
    }
    void TearDown() override {
        GameFlowManager::defendantIndex = 0;
        GameFlowManager::benchOverride.clear();
        Module().mode.clear();
        TestGame::TearDown();
    }

    static AutoplayModule& Module() {
        for (EngineModule* m : EngineModules::All())
            if (auto* autoplay = dynamic_cast<AutoplayModule*>(m)) return *autoplay;
        throw std::logic_error("no autoplay module registered");
    }

    // Plays from a fresh process state until the wanted event; every trace line.
    static std::vector<Line> Play(const Session& run, unsigned long long seed = 1) {
        Reset();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        FastForwardButton::hintHidden = false;
        GameFlowManager::defendantIndex = run.defendant;
        Random::Seed(seed);
        EngineConfig config;
        config.headless = true;
        Engine::UseConfig(config);
        GameFlowManager::benchOverride = run.bench;

        std::vector<Line> lines;
        int seen = 0;
        Trace::SetListener([&](std::string_view kind, std::string_view line) {
            lines.push_back({std::string(kind), std::string(line)});
            seen += kind == run.untilKind;
        });
        std::string error;
        Module().mode = run.mode;
        Module().Startup(config, error);
        EXPECT_EQ(error, "");
        LoadScene(run.scene);
        GameObject* freezer = nullptr;
        while (seen < run.untilCount && Time::GameTime() < run.maxSeconds && !Module().Failed()) {
            Frame();
            std::optional<ShopView> shop = freezer || !run.freezeInShop ? std::nullopt : ShopView::Look();
            if (shop && shop->endPhase) {
                freezer = World::CreateObject("Freezer", nullptr);
                ManagedBehaviour::PauseAll().Add(freezer);
            }
        }
        if (freezer) ManagedBehaviour::PauseAll().Remove(freezer);
        gaveUp = Module().Failed();
        Module().Shutdown();
        Trace::SetListener(nullptr);
        Input::Reset();
        if (!run.freezeInShop) {
            EXPECT_GE(seen, run.untilCount) << run.mode << " from " << run.scene << " never reached " << run.untilKind;
        }
        return lines;
    }

    // Whether the player of the last Play gave up on the game.
    static inline bool gaveUp = false;

    static std::vector<const Line*> OfKind(const std::vector<Line>& lines, std::string_view kind) {
        std::vector<const Line*> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(&l);
        return out;
    }
    static bool Has(const Line* line, std::string_view fragment) {
        return line->text.find(fragment) != std::string::npos;
    }
    // The juror ids of a trial's holdings, left to right.
    static std::vector<std::string> HeldBy(const Line* trial) {
        std::vector<std::string> ids;
        const std::string key = "\"juror\":\"";
        for (size_t at = trial->text.find(key); at != std::string::npos; at = trial->text.find(key, at + 1)) {
            size_t start = at + key.size();
            ids.push_back(trial->text.substr(start, trial->text.find('"', start) - start));
        }
        return ids;
    }
};
}  // namespace

TEST_F(AutoPlayerTest, ModesByName) {
    EXPECT_NE(AutoplayModule::MakePlayer("pass"), nullptr);
    EXPECT_NE(AutoplayModule::MakePlayer("smart"), nullptr);
    EXPECT_NE(AutoplayModule::MakePlayer("novice"), nullptr);
    EXPECT_EQ(AutoplayModule::MakePlayer("Pass"), nullptr);
    EXPECT_EQ(AutoplayModule::MakePlayer(""), nullptr);
}

TEST_F(AutoPlayerTest, ThePlayersKnowWhomTheShopCanOffer) {
    auto ids = [](bool tutorial) {
        Defendant defendant;
        defendant.tutorial = tutorial;
        std::vector<std::string> out;
        for (const JurorData* type : ShopView::TypesOnOffer(defendant)) out.push_back(type->id);
        return out;
    };
    auto has = [](const std::vector<std::string>& list, const std::string& id) {
        return std::count(list.begin(), list.end(), id);
    };
    const std::vector<std::string> first = ids(true), later = ids(false);
    EXPECT_EQ(has(first, "farmer"), 1);
    // Only later defendants draw from the later and rare pools.
    EXPECT_EQ(has(first, "detective") + has(first, "conductor"), 0);
    // Listed twice in the pool, known once.
    EXPECT_EQ(has(later, "detective"), 1);
    EXPECT_EQ(has(later, "conductor"), 1);
    EXPECT_EQ(has(later, "plant") + has(later, "trainee"), 0) << "never offered after the tutorial";
}

TEST_F(AutoPlayerTest, PassFromTheStartScreenSitsTheFirstDefendantToItsSentencingTheSameWayTwice) {
    const Session run{"pass", SceneManager::NameAt(0)};
    // A seed whose tutorial offers hold plain jurors (no copycat to copy the
    // leader), so the seats below are the ones the pass player bought.
    std::vector<Line> first = Play(run, 3);

    std::vector<std::string> scenes;
    for (const Line* l : OfKind(first, "scene")) scenes.push_back(l->text.substr(l->text.find("\"name\"")));
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_NE(scenes.back().find("\"Main\""), std::string::npos) << scenes.back();

    auto trials = OfKind(first, "trial");
    ASSERT_EQ(trials.size(), 5u);
    for (int round = 0; round < 5; ++round)
        EXPECT_TRUE(Has(trials[size_t(round)], "\"round\":" + std::to_string(round))) << trials[size_t(round)]->text;
    // The tutorial's two purchases, and the drag prompt 3 asks for: the second juror bought leads the jury.
    EXPECT_EQ(HeldBy(trials[0]).size(), 1u);
    ASSERT_EQ(HeldBy(trials[1]).size(), 2u);
    EXPECT_EQ(HeldBy(trials[1])[1], "trainee");
    auto sentencing = OfKind(first, "sentencing");
    ASSERT_EQ(sentencing.size(), 1u);
    EXPECT_TRUE(Has(sentencing[0], "\"defendant\":0"));

    std::vector<Line> second = Play(run, 3);
    ASSERT_EQ(second.size(), first.size());
    for (size_t k = 0; k < first.size(); ++k) ASSERT_EQ(second[k].text, first[k].text) << "line " << k + 1;
}

TEST_F(AutoPlayerTest, PassRetriesALostDefendantFromItsGameOverPrompt) {
    // The pass player never builds a jury that wins the fifth trial of the second defendant.
    // Main, then Main again: the game-over screen's retry, which skips the story.
    std::vector<Line> lines = Play({"pass", "Main", 1, {}, "scene", 2});
    auto sentencing = OfKind(lines, "sentencing");
    ASSERT_EQ(sentencing.size(), 1u);
    EXPECT_TRUE(Has(sentencing[0], "\"succeeded\":false"));
    EXPECT_TRUE(Has(OfKind(lines, "scene").back(), "\"Main\""));
}

TEST_F(AutoPlayerTest, SmartDragsTheJuryIntoItsBestOrder) {
    // Left of the plant a boxer is turned innocent; right of it, it turns the plant's token guilty.
    std::vector<Line> lines = Play({"smart", "Main", 1, {"boxer", "plant"}, "trial"});
    std::vector<std::string> jury = HeldBy(OfKind(lines, "trial").front());
    auto plant = std::find(jury.begin(), jury.end(), "plant");
    ASSERT_NE(plant, jury.end());
    ASSERT_NE(plant + 1, jury.end());
    EXPECT_EQ(*(plant + 1), "boxer");
}

TEST_F(AutoPlayerTest, SmartSellsOntoTheSellAreaToMakeRoom) {
    // A full bench of innocent votes, counting guilty ones: jurors must go for others to come.
    const std::vector<std::string> nuns(7, "nun");
    std::vector<Line> lines = Play({"smart", "Main", 1, nuns, "trial"});
    std::vector<std::string> jury = HeldBy(OfKind(lines, "trial").front());
    EXPECT_LT(std::count(jury.begin(), jury.end(), "nun"), 7);
    EXPECT_GT(jury.size() - size_t(std::count(jury.begin(), jury.end(), "nun")), 0u) << "nothing was bought";
}

TEST_F(AutoPlayerTest, NoviceBuysWhatItLikesAndSeatsItsOwnVotesFirst) {
    // Counting guilty votes: the nun to the left of a farmer must change places with it.
    std::vector<Line> lines = Play({"novice", "Main", 1, {"nun", "farmer"}, "trial"});
    std::vector<std::string> jury = HeldBy(OfKind(lines, "trial").front());
    ASSERT_GT(jury.size(), 2u) << "nothing was bought";
    EXPECT_EQ(jury.front(), "farmer");
    EXPECT_EQ(jury.back(), "nun");
}

TEST_F(AutoPlayerTest, EveryPlayerGivesUpOnAGameThatStopsReacting) {
    for (const std::string mode : {"pass", "smart"}) {
        Play({mode, "Main", 1, {}, "trial", 1, 400, true});
        EXPECT_TRUE(gaveUp) << mode;
        EXPECT_LT(Time::GameTime(), 400) << mode << " gave up only at the time limit";
        EXPECT_TRUE(OfKind(Play({mode, "Main", 1, {}, "trial"}), "trial").size() == 1 && !gaveUp) << mode;
    }
}

// One run per defendant and bench size (1 to 7): the pass player gets
// through every prompt — the first defendant's tutorial asks for a drag in
// its second round — and on to the trial after it.
class PassPlayerBenchTest : public AutoPlayerTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(PassPlayerBenchTest, FinishesEveryPrompt) {
    const auto [defendant, size] = GetParam();
    const std::vector<std::string> types = {"farmer", "nun", "sheep", "priest", "boxer", "copycat", "contrarian"};
    const std::vector<std::string> bench(types.begin(), types.begin() + size);
    const int trials = defendant == 0 ? 2 : 1;
    std::vector<Line> lines = Play({"pass", "Main", defendant, bench, "trial", trials, 200});
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(OfKind(lines, "trial").size(), size_t(trials));
}

INSTANTIATE_TEST_SUITE_P(DefendantAndBench, PassPlayerBenchTest,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Range(1, 8)), [](const auto& info) {
                             return "defendant" + std::to_string(std::get<0>(info.param)) + "_bench" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The guide's worked fifth defendant (content/scenes/README.md), its files
// taken from the page: the smart player sits him from his courtroom to his
// sentencing, his power acts in its rounds, and his case leads on to the
// final story when won or back to his own story when lost.
TEST_F(AutoPlayerTest, SmartSitsTheGuidesFifthDefendantToHisSentencing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("jurybox_fifth_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(GuideFiles::Write("scenes/README.md", dir), 4);
    LoadContent(dir.string());
    std::vector<Line> lines = Play({.mode = "smart", .scene = "Main", .defendant = 4, .untilKind = "scene",
                                    .untilCount = 2, .maxSeconds = 400});
    std::filesystem::remove_all(dir);
    LoadContent();

    std::vector<const Line*> sentencing = OfKind(lines, "sentencing");
    ASSERT_EQ(sentencing.size(), 1u);
    EXPECT_TRUE(Has(sentencing[0], "\"defendant\":4"));
    auto shown = [&](std::string_view text) {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.kind == "text" && l.text.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shown("被告人: 越狱犯 阿飞"));
    EXPECT_TRUE(shown("被告能力：同伙上船!"));
    const bool won = Has(sentencing[0], "\"succeeded\":true");
    EXPECT_TRUE(Has(OfKind(lines, "scene").back(), won ? "\"Story_5\"" : "\"Story_6\""));
}
