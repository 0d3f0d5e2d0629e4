// The worked example of content/README.md, followed to the letter: its files
// are taken from the guide itself, put in a folder and loaded the way
// --content loads one; the new juror is offered in the shop and votes by
// its rules in the courtroom.
#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>
#include "game/flow/BuyPhaseSequencer.h"
#include "engine/scene/World.h"
#include "game/flow/TrialSequencer.h"
#include "game/jury/JurorRosterModule.h"
#include "game/scenes/JurorGallery.h"
#include "game/jury/CashManager.h"
#include "support/GuideFiles.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
namespace fs = std::filesystem;

class ModGuideTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        fs::remove_all(Dir());
        ASSERT_EQ(GuideFiles::Write("README.md", Dir()), 3);
        LoadContent(Dir().string());
    }
    void TearDown() override {
        GameFlowManager::benchOverride.clear();
        CourtroomTest::TearDown();
        fs::remove_all(Dir());
        LoadContent();
    }
    // Of this process alone: ctest runs tests side by side, and other runs may share the machine.
    static fs::path Dir() { return fs::temp_directory_path() / ("jurybox_mod_guide_" + std::to_string(::getpid())); }
};

TEST_F(ModGuideTest, TheNewJurorIsOfferedInTheShop) {
    OpenForPhase(0);
    BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
    shop->StartSequence(shop->BuySequence(3, 2, GameFlowManager::PHASE_TRIAL_NAMES[3]));
    Advance(2.5);
    bool offered = false;
    for (int offer = 0; offer < 30 && !offered; ++offer) {
        for (auto& juror : shop->buyableJurors) offered |= juror && juror->Data().id == "auditor";
        CashManager::instance->SetCash(1);
        shop->OnRerollPressed();
        Advance(1.2);
    }
    EXPECT_TRUE(offered);
}

TEST_F(ModGuideTest, TheNewJurorVotesByItsRules) {
    GameFlowManager::benchOverride = {"farmer", "farmer", "auditor"};
    OpenForPhase(0);
    CashManager::instance->SetCash(3);
    TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
    auto done = std::make_shared<bool>(false);
    trial->StartSequence(trial->TrialSequence(false, 1, [done](bool) { *done = true; }));
    ASSERT_TRUE(RunUntil([done] { return *done; }, 120));
    // Two guilty tokens to his left: against that majority he votes innocent, then takes $1.
    std::vector<const Recorded*> trials = Events("trial");
    ASSERT_EQ(trials.size(), 1u);
    const Recorded* traced = trials.front();
    EXPECT_NE(traced->line.find(R"({"juror":"auditor","outcome":"Innocent","votes":1})"), std::string::npos)
        << traced->line;
    EXPECT_EQ(CashManager::instance->Cash(), 4);
}
}  // namespace

// The gallery shows every juror type of the roster once, the mod's too, over its pages.
TEST_F(ModGuideTest, TheGalleryShowsEveryTypeIncludingTheModsOnce) {
    LoadScene("Gallery");
    Frame();
    JurorGallery* gallery = World::FindObjectOfType<JurorGallery>();
    ASSERT_NE(gallery, nullptr);
    std::multiset<std::string> shown;
    for (int page = 0; page < gallery->PageCount(); ++page) {
        gallery->ShowPage(page);
        Frame();
        for (JurorInteractable* juror : World::FindObjectsOfType<JurorInteractable>()) shown.insert(juror->Data().id);
    }
    std::multiset<std::string> roster;
    for (const JurorData& type : JurorRosterModule::Roster()->Types()) roster.insert(type.id);
    EXPECT_EQ(shown, roster);
    EXPECT_EQ(shown.count("auditor"), 1u);
}
