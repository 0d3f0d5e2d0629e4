// What the shop says about seats and refusals, played with scripted presses:
// the seat counter follows the bench, a refused buy leaves its notice up
// until the next press and flashes the seats or the cash.
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/text/TextRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/jury/BenchSeatCounter.h"
#include "game/jury/CashManager.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
// Plays the shop through a scripted pointer. Input and the drag statics are global, so they are
// reset on both sides of a test to keep one test's presses out of the next.
class ShopNoticesTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        Input::AddSource(&script);
    }
    void TearDown() override {
        // Input was handed the address of script, a member of this fixture, so it is reset before
        // the fixture goes away.
        Input::Reset();
        DraggableInteractable::ResetStatics();
        CourtroomTest::TearDown();
    }
    // Move, press and release each get a frame of their own, so the game sees the pointer arrive
    // before the button goes down and sees the button held before it comes up.
    void Click(Vec2 at) {
        script.Move(Time::GameTime(), at);
        Frame();
        script.Press(Time::GameTime(), at);
        Frame();
        script.Release(Time::GameTime(), at);
        Frame();
    }
    static Vec2 BuyButtonOf(JurorInteractable* juror) { return juror->buyButton->transform().Position().XY(); }
    BuyPhaseSequencer* OpenShop(int defendant) {
        OpenForPhase(defendant);
        BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
        shop->StartSequence(shop->BuySequence(1, 2, GameFlowManager::PHASE_TRIAL_NAMES[1]));
        // Gives the shop time to open and lay out its offers; the tests read the offers right
        // after this.
        Advance(2.5);
        return shop;
    }
    static std::string Seats() { return BenchSeatCounter::instance->seatText->text; }
    InputScript script;
};

TEST_F(ShopNoticesTest, TheSeatsAreCountedAndARefusedBuySaysWhyUntilTheNextPress) {
    struct Case {
        const char* name;
        int benchJurors;
        int cash;
        const char* notice;
        bool seatsFlash;  // else the cash does
    };
    // Each case leaves a single reason to refuse: 9 in cash with all 7 seats taken, then 2 of 7
    // seats taken with no cash.
    const Case cases[] = {
        {"bench full", 7, 9, "陪审席已满！先卖掉一位", true},
        {"no cash", 2, 0, "钱不够！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuyPhaseSequencer* shop = OpenShop(1);
        for (int k = 0; k < c.benchJurors; ++k) AddJuror("farmer");
        Frame();
        EXPECT_EQ(Seats(), "陪审席 " + std::to_string(c.benchJurors) + "/7");
        CashManager::instance->SetCash(c.cash);
        JurorInteractable* offer = shop->buyableJurors.front().Get();
        ASSERT_NE(offer, nullptr);

        Click(BuyButtonOf(offer));
        // A refused buy must leave the bench as it was, whatever the notice says.
        EXPECT_EQ(int(Bench().Jurors().size()), c.benchJurors);
        EXPECT_EQ(shop->refusalText->text, c.notice);
        // The flashing object is hidden at some frame of the next half second.
        bool flashed = false;
        GameObject* flashing =
            c.seatsFlash ? BenchSeatCounter::instance->group.Get() : CashManager::instance->animParent.Get();
        ASSERT_NE(flashing, nullptr);
        // Looks before stepping on, so the frame right after the click counts too. One hidden
        // frame is enough to set the flag, and it stays set.
        for (int frame = 0; frame < 30; ++frame, Frame()) flashed = flashed || !flashing->ActiveSelf();
        EXPECT_TRUE(flashed);
        EXPECT_TRUE(flashing->ActiveSelf());  // and ends shown
        // Well past the half second of flashing, to show that the notice doesn't run out by
        // itself.
        Advance(3);
        // The same object carries both notices, so it is checked for missing cash too, despite its
        // name.
        EXPECT_TRUE(shop->fullBenchText->ActiveSelf()) << "the notice stays";

        Click({0, -4.5f});  // the next press, on nothing in particular
        EXPECT_FALSE(shop->fullBenchText->ActiveSelf());
    }
}
}  // namespace

namespace {
TEST_F(ShopNoticesTest, TheRoundBoardComesBackFromTheShopWithItsMarksAndGoesAgain) {
    OpenForPhase(0);
    GameFlowManager* flow = GameFlowManager::instance.Get();
    MetaPhaseSequencer* board = flow->metaPhaseSequencer.Get();
    std::vector<const TextKey*> names;
    for (const TextKey& name : GameFlowManager::PHASE_TRIAL_NAMES) names.push_back(&name);
    // Round 1 won, round 2 lost; the shop of round 3 is open.
    for (int index = 0; index <= 2; ++index) {
        // The flag speaks of the round before: phase 1 is told that round 0 was won, phase 2 that
        // round 1 was lost. The marks checked below follow from these two calls.
        SequenceHandle phase = board->StartSequence(board->MetaPhase(index, flow->guiltReqs, names, index == 1));
        RunUntil([&] { return phase.Done(); }, 30);
    }
    BuyPhaseSequencer* shop = flow->buyPhaseSequencer.Get();
    shop->StartSequence(shop->BuySequence(2, 3, *names[2]));
    Advance(2.5);
    // Taken once while the board is away and used for both clicks that call it.
    const Vec2 button = board->boardButton->transform().Position().XY();
    auto boardY = [board] { return board->transform().Position().y; };
    // Above 6 stands for away in this test, and 2 is the height at which the board is shown.
    EXPECT_GT(boardY(), 6);

    Click(button);
    Advance(0.5);
    EXPECT_NEAR(boardY(), 2, 0.01);
    EXPECT_EQ(board->marks[0]->sprite, board->wonMarkSprite);
    EXPECT_EQ(board->marks[1]->sprite, board->lostMarkSprite);
    // Round 2 is the one being shopped for, so it has no fill yet.
    EXPECT_FALSE(board->fills[2]->ActiveSelf());
    // A press on the board sends it away and buys nothing behind it.
    const std::size_t benchBefore = Bench().Jurors().size();
    // The point lies on the lowered board, whose height is 2.
    Click({0, 2.1f});
    Advance(0.5);
    EXPECT_GT(boardY(), 6);
    EXPECT_EQ(Bench().Jurors().size(), benchBefore);

    // Called a second time and left down on purpose: the shop now ends with the board still
    // showing.
    Click(button);
    Advance(0.5);
    EXPECT_NEAR(boardY(), 2, 0.01);
    // Ends the shop through its flag instead of a press, because a press would send the board away
    // by itself.
    shop->endedPhase = true;
    Advance(1);
    EXPECT_GT(boardY(), 6) << "the board leaves with the shop";
}
}  // namespace
