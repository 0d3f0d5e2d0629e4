// The shop, a defendant's power and a summoner make their jurors from the
// pools and skeleton ids of the juror files, and from nowhere else.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include "engine/anim/AnimatorControllers.h"
#include "engine/render/Sprites.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorRosterModule.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
class ContentPoolsTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        LoadContent(JURY_FIXTURES_DIR "/shop_pools");
    }
    void TearDown() override {
        CourtroomTest::TearDown();
        LoadContent();
    }
    std::vector<std::string> Offer(int defendant, int round) {
        OpenForPhase(defendant);
        BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
        shop->StartSequence(shop->BuySequence(round, 2, GameFlowManager::PHASE_TRIAL_NAMES[size_t(round)]));
        Advance(2.5);
        std::vector<std::string> ids;
        for (auto& juror : shop->buyableJurors)
            if (juror) ids.push_back(juror->Data().id);
        return ids;
    }
};

TEST_F(ContentPoolsTest, TheShopOffersWhatThePoolsFileLists) {
    EXPECT_EQ(Offer(0, 0), std::vector<std::string>{"nun"});
    EXPECT_EQ(Offer(0, 3), (std::vector<std::string>{"priest", "priest", "priest"}));
    // From the second defendant on a slot may draw from the rare pool instead.
    for (int seed = 1; seed <= 5; ++seed) {
        // Seeded before each offer, so a failing draw can be repeated. Either id passes, and no
        // seed is required to draw the witch.
        Random::Seed(seed);
        for (const std::string& id : Offer(1, 3)) EXPECT_TRUE(id == "priest" || id == "witch") << id;
    }
}

TEST_F(ContentPoolsTest, ThePowerForcesTheForcedJurorAboard) {
    OpenForPhase(2);
    MetaPhaseSequencer* board = GameFlowManager::instance->metaPhaseSequencer.Get();
    board->StartSequence(board->JurorPowerSequence(2));
    Advance(3.5);
    EXPECT_EQ(BenchIds(), std::vector<std::string>{"chef"});
}

TEST_F(ContentPoolsTest, ASummonerMakesTheJurorItsTypeNames) {
    OpenForPhase(1);
    // Calls the trial-end hook directly, so no trial has to run. The new juror is expected behind
    // its summoner.
    AddJuror("witch")->OnTrialEnded();
    Advance(0.2);
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"witch", "farmer"}));
}

// A type with no template file of its own gets the standard one (the
// shared juror with its data), so a pool may offer it and a bench seat it.
TEST(ContentPoolsErrorTest, ATypeWithoutATemplateFileGetsTheStandardOne) {
    for (const char* mod : {JURY_FIXTURES_DIR "/pool_without_template", JURY_FIXTURES_DIR "/juror_without_template"}) {
        SCOPED_TRACE(mod);
        auto roots = Content::DefaultRoots();
        roots.push_back(mod);
        std::vector<std::string> errors;
        EXPECT_TRUE(Engine::LoadContent(roots, errors)) << (errors.empty() ? "" : errors.front());
        TemplateRef standard = JurorRosterModule::TemplateOf("ghost");
        ASSERT_TRUE(standard);
        GameObject* juror = Instantiate(standard);
        ASSERT_NE(juror, nullptr);
        ASSERT_NE(juror->GetComponent<JurorInteractable>(), nullptr);
        EXPECT_EQ(juror->GetComponent<JurorInteractable>()->Data().id, "ghost");
        World::Destroy(juror);
        World::Flush();
    }
    std::vector<std::string> errors;
    Engine::LoadContent(Content::DefaultRoots(), errors);
}

// A look of its own is its sprites alone: the shared juror animation plays it.
TEST(ContentPoolsErrorTest, ALookOfItsOwnNeedsOnlyItsSprites) {
    const std::filesystem::path mod = std::filesystem::path(::testing::TempDir()) / "look_of_its_own";
    std::filesystem::remove_all(mod);
    std::filesystem::create_directories(mod / "jurors");
    std::filesystem::create_directories(mod / "sprites" / "jurors");
    std::ofstream(mod / "jurors" / "ghost.toml") << "id = \"ghost\"\nnameText = \"鬼\"\ndetailText = \"投票：有罪\"\n"
                                                    "disposition = \"Guilty\"\n";
    std::filesystem::copy_file(std::filesystem::path(JURY_CONTENT_DIR) / "sprites" / "jurors" / "juror_farmer.px",
                               mod / "sprites" / "jurors" / "juror_ghost.px");
    auto roots = Content::DefaultRoots();
    roots.push_back(mod.string());
    std::vector<std::string> errors;
    EXPECT_TRUE(Engine::LoadContent(roots, errors)) << (errors.empty() ? "" : errors.front());
    const AnimatorController* look = AnimatorControllers::Find("juror_ghost");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->states.at(size_t(look->defaultState)).frames.at(0), Sprites::Find("juror_ghost:idle0"));
    Engine::LoadContent(Content::DefaultRoots(), errors);
    std::filesystem::remove_all(mod);
}
}  // namespace
