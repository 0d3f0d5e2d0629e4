// The courtroom's money comes from economy.toml alone: a mod's numbers reach
// the starting cash, the price tags and purchases, rerolls, sales, the
// board's payments and the built-in players' sums; a bad table stops start-up
// at its place.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "engine/app/Engine.h"
#include "engine/assets/Content.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/jury/CashManager.h"
#include "game/jury/Economy.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/SellArea.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
namespace fs = std::filesystem;

// Each test writes its own economy.toml into a folder and loads it over the built-in content. The
// loaded content outlives a test, so a test that changes it must leave the built-in content loaded
// for the next.
class EconomyTest : public CourtroomTest {
protected:
    // The courtroom goes first, while the content it was built from is still loaded. The folder is
    // deleted next, and the plain reload then brings back the built-in numbers for later tests in
    // this process.
    void TearDown() override {
        CourtroomTest::TearDown();
        fs::remove_all(Dir());
        LoadContent();
    }
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests of one process share the path, which works because TearDown empties it between them.
    static fs::path Dir() { return fs::temp_directory_path() / ("jurybox_economy_" + std::to_string(::getpid())); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // load right after it reads the whole text.
    static void WriteEconomy(const std::string& text) {
        fs::create_directories(Dir());
        std::ofstream(Dir() / "economy.toml") << text;
    }
};

TEST_F(EconomyTest, AModsNumbersReachEveryRuleThatChargesOrPays) {
    WriteEconomy("startingCash = 7\n[price]\ncommon = 4\nrare = 6\n[shop]\nreroll = 2\nsell = 3\n[payment]\nbase = 5\n");
    LoadContent(Dir().string());
    const Economy& economy = Economy::Get();
    EXPECT_EQ(economy.diesAlwaysPrice, 1) << "a value the mod leaves out keeps the built-in one";
    EXPECT_EQ(JurorRosterModule::FindType("farmer")->cost(), 4);
    EXPECT_EQ(JurorRosterModule::FindType("sheriff")->cost(), 6);

    OpenForPhase(1);
    EXPECT_EQ(CashManager::instance->Cash(), 7);
    BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
    // The sequence runs over game time, so the offer is looked at only after 2.5 seconds of it.
    shop->StartSequence(shop->BuySequence(3, 2, GameFlowManager::PHASE_TRIAL_NAMES[3]));
    Advance(2.5);
    ASSERT_FALSE(shop->buyableJurors.empty());
    JurorInteractable* offered = shop->buyableJurors.front().Get();
    // The expected tag is built from the offered juror's own cost, so the check holds whether a 4
    // or a 6 dollar juror is offered.
    EXPECT_EQ(offered->buyButtonText->text, "传票 $" + std::to_string(offered->Data().cost()));

    // A reroll needs its whole price: with 1 of 2 the offer stays.
    CashManager::instance->SetCash(1);
    // This is a copy, so it still holds the old offer if a reroll replaces the list.
    std::vector<Ref<JurorInteractable>> offer = shop->buyableJurors;
    shop->OnRerollPressed();
    Advance(1.5);
    EXPECT_EQ(shop->buyableJurors, offer);
    // Cash equal to the price is enough: 2 - 2 leaves 0.
    CashManager::instance->SetCash(2);
    shop->OnRerollPressed();
    EXPECT_EQ(CashManager::instance->Cash(), 0);
    EXPECT_EQ(SellArea::instance->Price(), 3);

    MetaPhaseSequencer* board = GameFlowManager::instance->metaPhaseSequencer.Get();
    // The mod sets only the base payment, so the 5 is its number and the bonus of 1 is the
    // built-in one.
    EXPECT_EQ(board->basePaymentText->text, "基本报酬 +$5");
    EXPECT_EQ(board->bonusPaymentText->text, "胜诉奖金 +$1");
}

TEST_F(EconomyTest, ABadTableIsRefusedAtItsPlace) {
    // Three faults in one file, and one load must report them all. A wrong value is placed at the
    // value, so -1 after the nine characters of "reroll = " is at 2:10; an unknown key is placed
    // at the key, 3:1.
    WriteEconomy("[shop]\nreroll = -1\nrefund = 2\n[price]\nrare = \"3\"\n");
    auto roots = Content::DefaultRoots();
    roots.push_back(Dir().string());
    std::vector<std::string> errors;
    EXPECT_FALSE(Engine::LoadContent(roots, errors));
    // Place and reason must stand in the same message. The colon that ends a place keeps 3:1 from
    // matching 3:10.
    auto has = [&](const std::string& place, const std::string& reason) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find("economy.toml:" + place) != std::string::npos && e.find(reason) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("2:10:", "'shop.reroll' is a whole number of dollars from 0 to 99"));
    EXPECT_TRUE(has("3:1:", "the economy has no value 'shop.refund'"));
    EXPECT_TRUE(has("5:8:", "'price.rare' is a whole number of dollars from 0 to 99"));
}
}  // namespace
