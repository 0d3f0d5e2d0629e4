/*
 * Plays the shop of the courtroom: opens it for a defendant and a round, presses its buttons by
 * calling their handlers, and checks the bench, the cash, the offer, the sounds and the texts.
 * Opening starts the buy sequence, which brings the offer in over game time, so a test waits
 * before it reads buyableJurors. A reroll also runs over time, with the buttons off until it ends,
 * so tests that reroll in a loop let each one finish before the next. The offers are random, and
 * the tests on pools therefore look at many of them.
 */
#include <algorithm>
#include <map>
#include <set>
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/JurorRosterModule.h"
#include "game/flow/TutorialManager.h"
#include "game/interaction/Interactable.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorCard.h"
#include "tests/game/flow/CourtroomTest.h"

class BuyPhaseSequencerTest : public CourtroomTest {
protected:
    BuyPhaseSequencer* Shop() { return GameFlowManager::instance->buyPhaseSequencer.Get(); }
    static CashManager& Cash() { return *CashManager::instance.Get(); }

    // Opens the shop of round `round` and waits until its offer has arrived.
    BuyPhaseSequencer* OpenShop(int defendant, int round) {
        OpenForPhase(defendant);
        BuyPhaseSequencer* shop = Shop();
        // The 2 is the number of votes wanted, which the detail text shows. The handle is kept in
        // the fixture so that a test can ask whether the sequence has ended.
        phase = shop->StartSequence(shop->BuySequence(round, 2, GameFlowManager::PHASE_TRIAL_NAMES[size_t(round)]));
        Advance(2.5);
        return shop;
    }
    int LiveOffers() {
        int n = 0;
        // A slot's reference turns empty once its juror is destroyed, so only those that still
        // hold one are counted.
        for (auto& juror : Shop()->buyableJurors) n += bool(juror);
        return n;
    }
    // A shop juror that costs `cost` (the offer is random; the pool has one).
    JurorInteractable* OfferCosting(int cost) {
        for (auto& juror : Shop()->buyableJurors)
            if (juror && juror->Data().cost() == cost) return juror.Get();
        // Reached when no offered juror has the price. The farmer is taken whatever cost was asked
        // for, so a caller must ask for the farmer's price. SpawnJuror appends, which makes the
        // last entry the new juror.
        Shop()->SpawnJuror(Templates::Find("Juror_farmer"), 0);
        return Shop()->buyableJurors.back().Get();
    }
    SequenceHandle phase;
};

TEST_F(BuyPhaseSequencerTest, BuysOnlyWithRoomOnTheBenchAndEnoughCash) {
    struct Case {
        const char* name;
        int cash;
        int benchJurors;
        bool bought;
        const char* notice;  // why the buy was refused, or nothing
    };
    // A price equal to the cash is enough, and the bench holds seven: with six the buy goes
    // through, with seven it is refused even with cash to spare.
    const Case cases[] = {
        {"exact cash", 2, 0, true, ""},
        {"one short", 1, 0, false, "钱不够！"},
        {"six on the bench", 2, 6, true, ""},
        {"seven on the bench", 10, 7, false, "陪审席已满！先卖掉一位"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the courtroom anew, because the counts below start from an empty bench.
        OpenShop(1, 0);
        for (int k = 0; k < c.benchJurors; ++k) AddJuror("farmer");
        Frame();
        Cash().SetCash(c.cash);
        JurorInteractable* juror = OfferCosting(2);
        // Drops what the set-up recorded, so that only the sounds of this press are counted.
        events.clear();
        Shop()->OnJurorBuyButtonPressed(juror);

        EXPECT_EQ(int(Bench().Jurors().size()), c.benchJurors + (c.bought ? 1 : 0));
        EXPECT_EQ(Cash().Cash(), c.bought ? c.cash - 2 : c.cash);
        // A bought juror's shop object is switched off; a refused one stays on offer, and no cash
        // is taken.
        EXPECT_EQ(juror->gameObject().ActiveSelf(), !c.bought);
        EXPECT_EQ(CountSound(c.bought ? "negate_4" : "negate_1"), 1);
        const bool refused = *c.notice != 0;
        EXPECT_EQ(Shop()->fullBenchText->ActiveSelf(), refused);
        Advance(0.7);
        // The flicker ends shown: the notice stays until the next press.
        EXPECT_EQ(Shop()->fullBenchText->ActiveSelf(), refused);
        if (refused) {
            EXPECT_EQ(Shop()->refusalText->text, c.notice);
        }
    }
}

TEST_F(BuyPhaseSequencerTest, ACloneCopiesTheLeftmostBenchJuror) {
    for (bool benchEmpty : {true, false}) {
        SCOPED_TRACE(benchEmpty);
        OpenShop(1, 0);
        if (!benchEmpty) AddJuror("nun");
        Frame();
        Shop()->SpawnJuror(Templates::Find("Juror_mime"), 0);
        Cash().SetCash(5);
        Shop()->OnJurorBuyButtonPressed(Shop()->buyableJurors.back().Get());
        Frame();
        // The clone joins as the last on the bench: as a nun when a nun sits leftmost, as itself
        // when there is nobody to copy.
        EXPECT_EQ(BenchIds().back(), benchEmpty ? "mime" : "nun");
    }
}

TEST_F(BuyPhaseSequencerTest, ARerollWithOneCashReplacesTheOfferOnTime) {
    BuyPhaseSequencer* shop = OpenShop(1, 0);
    ASSERT_EQ(LiveOffers(), 3);
    // A copy of the references, because the reroll refills the shop's own list while the old
    // jurors are still leaving.
    std::vector<Ref<JurorInteractable>> old = shop->buyableJurors;
    Cash().SetCash(1);
    shop->OnRerollPressed();
    EXPECT_EQ(Cash().Cash(), 0);
    // Both buttons go off at the press itself, so no second reroll and no end of the phase can cut
    // into this one.
    EXPECT_FALSE(shop->rerollButton->CollisionEnabled());
    EXPECT_FALSE(shop->endPhaseButton->CollisionEnabled());

    // The old jurors leave 0.05 s apart and are gone 0.5 s after setting off.
    Advance(0.52);
    // The first left at 0 s and is gone at 0.5 s; the third left at 0.1 s and stays until 0.6 s.
    EXPECT_FALSE(old[0]);
    EXPECT_TRUE(old[2]);
    Advance(0.1);
    EXPECT_FALSE(old[2]);
    // 0.15 s of leaving, 0.2 s of pause, then one arrival every 0.25 s.
    EXPECT_EQ(LiveOffers(), 2);  // at 0.62 s: the arrivals of 0.35 and 0.6
    Advance(0.25);
    // At 0.87 s the third arrival, due at 0.85 s, is in. The buttons come back 0.25 s after it, at
    // 1.1 s, which the next step to 1.12 s passes.
    EXPECT_EQ(LiveOffers(), 3);
    EXPECT_FALSE(shop->rerollButton->CollisionEnabled());
    Advance(0.25);  // after the last arrival's 0.25 s
    EXPECT_TRUE(shop->rerollButton->CollisionEnabled());
    EXPECT_TRUE(shop->endPhaseButton->CollisionEnabled());
}

TEST_F(BuyPhaseSequencerTest, ARerollWithoutCashKeepsTheOffer) {
    BuyPhaseSequencer* shop = OpenShop(1, 0);
    std::vector<Ref<JurorInteractable>> offer = shop->buyableJurors;
    Cash().SetCash(0);
    events.clear();
    shop->OnRerollPressed();
    // Longer than the 1.1 s of a whole reroll, so a replacement wrongly begun would show in the
    // offer.
    Advance(1.5);
    // This is the sound of a buy that succeeds; a refused buy plays negate_1.
    EXPECT_EQ(CountSound("negate_4"), 1);
    EXPECT_EQ(shop->buyableJurors, offer);
    EXPECT_EQ(Cash().Cash(), 0);
}

TEST_F(BuyPhaseSequencerTest, TheFirstDefendantIsOfferedOnlyTheCommonPool) {
    BuyPhaseSequencer* shop = OpenShop(0, 3);
    std::set<std::string> common;
    for (TemplateRef t : shop->jurorPrefabPool) common.insert(std::string(t.Name()));
    for (int offer = 0; offer < 20; ++offer) {
        for (auto& juror : shop->buyableJurors)
            if (juror) {
                EXPECT_TRUE(common.count(std::string(juror->Prefab().Name()))) << juror->Prefab().Name();
            }
        Cash().SetCash(1);
        shop->OnRerollPressed();
        // A full reroll takes about 1.1 s, so the new offer stands and the button works again.
        Advance(1.2);
    }
}

// A defendant's own pools replace the shared ones: every slot of every
// offer comes from them (here the rare pool too: some slots draw from it).
TEST_F(BuyPhaseSequencerTest, ADefendantsOwnPoolsAreAllItsShopOffers) {
    OpenForPhase(1);
    // Set between opening the courtroom and starting the sequence, which is why OpenShop, doing
    // both at once, is not used here.
    GameFlowManager::instance->defendants[1].offerPool = std::vector<std::string>{"nun", "chef", "sheep"};
    GameFlowManager::instance->defendants[1].rarePool = std::vector<std::string>{"witch"};
    BuyPhaseSequencer* shop = Shop();
    phase = shop->StartSequence(shop->BuySequence(3, 2, GameFlowManager::PHASE_TRIAL_NAMES[3]));
    Advance(2.5);
    std::set<std::string> seen;
    for (int offer = 0; offer < 30; ++offer) {
        for (auto& juror : shop->buyableJurors)
            if (juror) seen.insert(juror->Data().id);
        Cash().SetCash(1);
        shop->OnRerollPressed();
        Advance(1.2);
    }
    // Equality checks both ways: no juror from outside the two pools, and each of the four seen at
    // least once in some 90 draws.
    EXPECT_EQ(seen, (std::set<std::string>{"nun", "chef", "sheep", "witch"}));
}

// Each new offer, the opening one and each reroll's, is one `shop` event
// listing the offered ids in slot order.
TEST_F(BuyPhaseSequencerTest, EveryOfferIsTracedWithItsJurors) {
    BuyPhaseSequencer* shop = OpenShop(1, 3);
    // Reads the slots when it is called, so the same lambda describes the opening offer and later
    // the rerolled one.
    auto offered = [&] {
        std::string ids;
        for (auto& juror : shop->buyableJurors) ids += (ids.empty() ? "\"" : ",\"") + juror->Data().id + "\"";
        return "\"offers\":[" + ids + "]";
    };
    std::vector<const Recorded*> traced = Events("shop");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0]->line.find(offered()), std::string::npos) << traced[0]->line;
    Cash().SetCash(1);
    shop->OnRerollPressed();
    Advance(1.5);
    traced = Events("shop");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_NE(traced[1]->line.find(offered()), std::string::npos) << traced[1]->line;
}

TEST_F(BuyPhaseSequencerTest, OneOfferNeverShowsAPoolEntryTwice) {
    BuyPhaseSequencer* shop = OpenShop(1, 3);
    // A type listed twice (a weighted entry) may stand twice; no more often than listed.
    std::map<std::string, int> listed;
    const Defendant* defendant = GameFlowManager::Current();
    ASSERT_TRUE(defendant);
    for (const auto& pool : {defendant->OfferPool(true), defendant->RarePool(true)})
        for (TemplateRef t : JurorRosterModule::TemplatesOf(pool)) ++listed[std::string(t.Name())];
    for (int offer = 0; offer < 20; ++offer) {
        std::map<std::string, int> seen;
        for (auto& juror : shop->buyableJurors)
            if (juror) {
                const std::string name(juror->Prefab().Name());
                // The count goes up before it is compared, so a second copy of a type listed once
                // fails. A type in neither pool has a listed count of 0 and fails at its first
                // sight.
                EXPECT_LE(++seen[name], listed[name]) << name;
            }
        Cash().SetCash(1);
        shop->OnRerollPressed();
        Advance(1.2);
    }
}

TEST_F(BuyPhaseSequencerTest, TheDetailTextNamesTheRoundAndTheWantedVotes) {
    struct Case {
        int defendant;
        const char* text;
    };
    // The same round and votes for two defendants: the text asks for guilty votes for one and
    // innocent votes for the other.
    const Case cases[] = {{1, "预审 #2\n 需要2票 有罪 "}, {3, "预审 #2\n 需要2票 无罪 "}};
    for (const Case& c : cases) {
        OpenShop(c.defendant, 3);
        EXPECT_EQ(Texts("TrialDetail").back(), c.text);
    }
}

// First defendant, first round: one juror in the middle slot; buying it
// hides prompt 0, and half a second later prompt 1 and the end button show.
TEST_F(BuyPhaseSequencerTest, TheFirstRoundTeachesBuyingThenEnding) {
    BuyPhaseSequencer* shop = OpenShop(0, 0);
    TutorialManager& tutorial = *TutorialManager::instance.Get();
    ASSERT_EQ(LiveOffers(), 1);
    // One spacing from the left anchor is the second of the three slots.
    EXPECT_NEAR(shop->buyableJurors[0]->transform().Position().x, shop->leftAnchor.x + shop->jurorSpacing, 0.05);
    EXPECT_TRUE(tutorial.tutorialObjects[0]->ActiveSelf());
    EXPECT_FALSE(shop->endPhaseButton->gameObject().ActiveSelf());
    EXPECT_FALSE(shop->rerollButton->gameObject().ActiveSelf());

    shop->OnJurorBuyButtonPressed(shop->buyableJurors[0].Get());
    // Two frames are enough to hide the first prompt but far less than the half second before the
    // next one.
    Frames(2);
    EXPECT_FALSE(tutorial.tutorialObjects[0]->ActiveSelf());
    EXPECT_FALSE(tutorial.tutorialObjects[1]->ActiveSelf());
    Advance(0.5);
    EXPECT_TRUE(tutorial.tutorialObjects[1]->ActiveSelf());
    EXPECT_TRUE(shop->endPhaseButton->gameObject().ActiveSelf());

    // Ends the phase through the button itself; the sequence then has to finish and move the
    // shop's UI back to its off-screen place.
    shop->endPhaseButton->CursorSelectStart();
    Advance(3.5);
    EXPECT_TRUE(phase.Done());
    EXPECT_FALSE(tutorial.tutorialObjects[1]->ActiveSelf());
    EXPECT_NEAR(shop->uiParent->transform().LocalPosition().y, BuyPhaseSequencer::OFFSCREEN_UI_POS.y, 1e-3);
}
