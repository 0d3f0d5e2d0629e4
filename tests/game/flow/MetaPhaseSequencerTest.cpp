/*
 * Runs the round board's meta phase in a courtroom opened for a chosen defendant and checks what
 * it leaves behind: the payment, the marks of past rounds, the note on a fresh start and the work
 * of the defendants' powers. OpenForPhase must come first, because the board and the defendant are
 * reached through GameFlowManager::instance. RunMetaPhase then starts the sequence and steps the
 * game until it is done, so most checks see the end state. The test of the fresh-start note starts
 * the phase itself, since the note is gone by the end. Payments are read from recorded events,
 * which give the time of a change as well as its value.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"
#include "game/presentation/BlinkGameObjectActive.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/jury/CashManager.h"
#include "tests/game/flow/CourtroomTest.h"

class MetaPhaseSequencerTest : public CourtroomTest {
protected:
    MetaPhaseSequencer* Board() { return GameFlowManager::instance->metaPhaseSequencer.Get(); }

    // Runs the meta phase of round `index` to its end; returns its length in game time.
    double RunMetaPhase(int index, bool won) {
        MetaPhaseSequencer* board = Board();
        double start = Time::GameTime();
        std::vector<int> reqs = GameFlowManager::instance->CurrentDefendant()->guiltPhases;
        std::vector<const TextKey*> names;
        // The pointers lead into the static name table, so they stay valid for as long as the
        // sequence runs.
        for (const TextKey& name : GameFlowManager::PHASE_TRIAL_NAMES) names.push_back(&name);
        SequenceHandle phase = board->StartSequence(board->MetaPhase(index, reqs, names, won));
        // The 30 bounds the wait; the longest phase timed below takes 6 seconds.
        RunUntil([&] { return phase.Done(); }, 30);
        return Time::GameTime() - start;
    }
    // (time since the phase began, cash) for every change of the counter.
    std::vector<std::pair<double, int>> CashChanges(double since) const {
        std::vector<std::pair<double, int>> out;
        // The searched key with its quotes and colon is 7 characters long, so the number starts 7
        // past the match, and stoi stops at the first character after its digits. A line holding
        // "cash":6 gives 6.
        for (const Recorded& e : events)
            if (e.kind == "cash")
                out.push_back({e.time - since, std::stoi(e.line.substr(e.line.find("\"cash\":") + 7))});
        return out;
    }
};

TEST_F(MetaPhaseSequencerTest, PaysFromTheSecondRoundOnWithABonusAfterAWin) {
    struct Case {
        int index;
        bool won;
        std::vector<int> cashAfter;  // the counter's values, in order
        double seconds;
    };
    // Cash starts at 3. From the second round on the base payment makes it 6, and a win adds 1
    // more for 7. The payment lengthens the phase from 4.5 to 5 seconds and the bonus brings it to
    // 6.
    const Case cases[] = {
        {0, false, {}, 4.5},
        {3, false, {6}, 5},
        {3, true, {6, 7}, 6},
    };
    for (const Case& c : cases) {
        // Packs both values into one number: 31 is index 3 after a win.
        SCOPED_TRACE(c.index * 10 + c.won);
        OpenForPhase(0);
        Advance(0.5);  // the counter's own first 3
        // Without this the counter's opening value would be taken for a payment.
        events.clear();
        double start = Time::GameTime();
        // The end is noticed on a whole frame, so the length may be off by one frame step.
        EXPECT_NEAR(RunMetaPhase(c.index, c.won), c.seconds, Engine::HEADLESS_FRAME_STEP + 1e-6);
        std::vector<int> values;
        for (auto [at, cash] : CashChanges(start)) values.push_back(cash);
        EXPECT_EQ(values, c.cashAfter);
        MetaPhaseSequencer* board = Board();
        EXPECT_EQ(board->basePaymentText->gameObject().ActiveSelf(), c.index != 0);
        EXPECT_EQ(board->bonusPaymentText->gameObject().ActiveSelf(), c.won);
        if (c.won) {
            auto changes = CashChanges(start);
            // Both changes land on frames, hence a tolerance of two frame steps.
            EXPECT_NEAR(changes[1].first - changes[0].first, 1.0, 2 * Engine::HEADLESS_FRAME_STEP);
        }
    }
}

TEST_F(MetaPhaseSequencerTest, MarksThePlayedRoundsAndStopsTheBlinker) {
    OpenForPhase(0);
    RunMetaPhase(3, false);
    MetaPhaseSequencer* board = Board();
    for (int k = 0; k < 5; ++k) {
        // The phase before round 3 fills rounds 0 to 2; round 3 itself is still to be played and
        // stays unfilled.
        EXPECT_EQ(board->fills[k]->ActiveSelf(), k < 3) << k;
        // This includes round 3, the one about to begin: no blinker may go on running after the
        // phase.
        EXPECT_FALSE(board->blinkers[k]->Enabled()) << k;
        EXPECT_TRUE(board->trialTexts[k]->gameObject().ActiveSelf()) << k;
    }
    EXPECT_EQ(Texts("RoundName4").back(), "终审");
    // The board shows the first defendant's own record.
    EXPECT_EQ(Texts("RoundReq4").back(), std::to_string(GameFlowManager::instance->defendants[0].guiltPhases[4]));
    // At the end the board is back at height 10; ShopNoticesTest finds it at 2 while it is shown.
    EXPECT_NEAR(board->transform().Position().y, 10, 1e-3);
}

TEST_F(MetaPhaseSequencerTest, EachPlayedRoundIsMarkedWonOrLost) {
    // Rounds 0 and 2 won, 1 and 3 lost, as the phases that follow them learn it.
    const bool results[] = {true, false, true, false};
    OpenForPhase(0);
    // No round lies before the first phase, so there is no win to report.
    RunMetaPhase(0, false);
    // The flag tells how the previous round went: phase 1 gets the result of round 0, and phase 4
    // that of round 3.
    for (int index = 1; index <= 4; ++index) RunMetaPhase(index, results[index - 1]);
    MetaPhaseSequencer* board = Board();
    // If both marks were the same sprite, the comparisons below could not tell a win from a loss.
    ASSERT_NE(board->wonMarkSprite, board->lostMarkSprite);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(board->fills[k]->ActiveSelf()) << k;
        EXPECT_EQ(board->marks[k]->sprite, results[k] ? board->wonMarkSprite : board->lostMarkSprite) << k;
    }
    EXPECT_FALSE(board->fills[4]->ActiveSelf());
}

TEST_F(MetaPhaseSequencerTest, EveryDefendantsFirstBoardSaysTheBenchAndCashStartAfresh) {
    for (int defendant = 0; defendant < 4; ++defendant) {
        SCOPED_TRACE(defendant);
        OpenForPhase(defendant);
        MetaPhaseSequencer* board = Board();
        std::vector<int> reqs = GameFlowManager::instance->CurrentDefendant()->guiltPhases;
        // Five null entries: the phase has to run through without any round names.
        std::vector<const TextKey*> names(5, nullptr);
        SequenceHandle phase = board->StartSequence(board->MetaPhase(0, reqs, names, false));
        // Two seconds in, the phase is still running, as a first phase lasts 4.5, so the note can
        // be seen.
        Advance(2);
        EXPECT_TRUE(board->freshStartNote->ActiveSelf());
        EXPECT_NE(board->freshStartText->text.find("$3"), std::string::npos);
        // The first phase must be over before the same board starts the next one.
        RunUntil([&] { return phase.Done(); }, 30);
        EXPECT_FALSE(board->freshStartNote->ActiveSelf());
        // Later rounds say nothing of it.
        phase = board->StartSequence(board->MetaPhase(1, reqs, names, false));
        Advance(2);
        EXPECT_FALSE(board->freshStartNote->ActiveSelf());
        RunUntil([&] { return phase.Done(); }, 30);
    }
}

TEST_F(MetaPhaseSequencerTest, TheSecondDefendantAssassinatesTheLeftmostJuror) {
    struct Case {
        int index;
        std::vector<std::string> bench;
        std::vector<std::string> after;
    };
    // The second defendant strikes before rounds 2 and 4 and leaves round 3 alone. The last case
    // is a striking round with an empty bench, where there is nobody to remove.
    const Case cases[] = {
        {2, {"nun", "farmer"}, {"farmer"}},
        {4, {"intern", "nun"}, {"nun"}},
        {3, {"nun", "farmer"}, {"nun", "farmer"}},
        {2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        OpenForPhase(1);
        for (const std::string& id : c.bench) AddJuror(id);
        Frame();
        RunMetaPhase(c.index, false);
        Frame();
        EXPECT_EQ(BenchIds(), c.after);
        // A shorter bench is the sign that the power was used. Then one banner and one sound are
        // expected; on the empty bench the sizes are equal, so neither may appear.
        bool acted = c.after.size() != c.bench.size();
        EXPECT_EQ(Texts("PowerText").size(), acted ? 1u : 0u);
        EXPECT_EQ(CountSound("explode"), acted ? 1 : 0);
        EXPECT_FALSE(Board()->crossHairs->ActiveSelf());
        EXPECT_FALSE(Board()->defendantPowerText->gameObject().ActiveSelf());
    }
}

TEST_F(MetaPhaseSequencerTest, TheThirdDefendantForcesAJurorAboardWhileThereIsRoom) {
    struct Case {
        int index;
        int benchBefore;
        int benchAfter;
    };
    // Rounds 2, 3 and 4 add a juror, rounds 0 and 1 don't. With 6 seated the newcomer takes the
    // seventh and last seat; with 7 the bench is full and stays as it is.
    const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 0, 1}, {3, 6, 7}, {3, 7, 7}, {4, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 10 + c.benchBefore);
        OpenForPhase(2);
        for (int k = 0; k < c.benchBefore; ++k) AddJuror("farmer");
        Frame();
        RunMetaPhase(c.index, false);
        std::vector<std::string> ids = BenchIds();
        ASSERT_EQ(int(ids.size()), c.benchAfter);
        if (c.benchAfter > c.benchBefore) {
            // The newcomer sits at the right end. Dropping the first six characters of the
            // prefab's name leaves the juror's id.
            EXPECT_EQ(ids.back(), Board()->mickeyHorsePrefab.Name().substr(6));
        }
    }
}

// The record decides, not the defendant's place in the list: the first
// defendant given a power uses it in its rounds, with its own banner.
TEST_F(MetaPhaseSequencerTest, APowerStrikesInTheRoundsItsRecordNames) {
    struct Case {
        PowerKind kind;
        int round;
        std::vector<std::string> after;
    };
    // The record set below names rounds 1 and 3, so the same power strikes in round 1 and rests in
    // round 2. With no power, a named round changes nothing either.
    const Case cases[] = {
        {PowerKind::Assassinate, 1, {"farmer"}},
        {PowerKind::Assassinate, 2, {"nun", "farmer"}},
        {PowerKind::ForceJuror, 1, {"nun", "farmer", "plant"}},
        {PowerKind::None, 1, {"nun", "farmer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round * 10 + int(c.kind));
        GameFlowManager* flow = OpenForPhase(0);
        // Replaces the power in the flow that was just opened, before the phase reads it.
        flow->defendants[0].power = {c.kind, {1, 3}, "猛击!"};
        AddJuror("nun");
        AddJuror("farmer");
        Frame();
        RunMetaPhase(c.round, false);
        Frame();
        EXPECT_EQ(BenchIds(), c.after);
        // Any difference from the starting bench counts, as one power removes a juror and the
        // other adds one.
        bool acted = c.after != std::vector<std::string>{"nun", "farmer"};
        EXPECT_EQ(Texts("PowerText"), acted ? std::vector<std::string>{"猛击!"} : std::vector<std::string>{});
    }
}
