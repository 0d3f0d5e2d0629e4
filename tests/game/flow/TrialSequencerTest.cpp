/*
 * Runs whole trials in the courtroom and checks the verdict, the tally texts, the timing and what
 * happens to the jurors afterwards. A test opens the courtroom, fills the bench from left to right
 * and starts TrialSequence with a last-trial flag, a required number of votes and a callback. Game
 * time is stepped until the callback reports success or failure. The order of steps inside a trial
 * is then rebuilt from the recorded texts, sounds and trace lines.
 */
#include <memory>
#include "engine/anim/Animator.h"
#include "game/flow/TrialSequencer.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
// Filled by the trial's callback. While called is false the other two fields mean nothing, as
// after a trial that ran into the time limit.
struct TrialResult {
    bool called = false;
    bool success = false;
    double seconds = 0;  // from the start of the trial to its callback
};
}  // namespace

class TrialSequencerTest : public CourtroomTest {
protected:
    TrialResult RunTrial(bool lastTrial, int required) {
        TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
        // Shared with the callback, which holds its own copy. If the wait below gives up first, a
        // late callback still writes to live memory and not to a dead stack frame.
        auto result = std::make_shared<TrialResult>();
        double start = Time::GameTime();
        trial->StartSequence(trial->TrialSequence(lastTrial, required, [result, start](bool success) {
            result->called = true;
            result->success = success;
            result->seconds = Time::GameTime() - start;
        }));
        // Waiting ends with the callback, not with the end of the sequence, so closing steps of
        // the trial may still be running when this returns.
        RunUntil([result] { return result->called; }, 120);
        return *result;
    }
    // Reads the animator flag itself, which is set for just a part of the trial and so has to be
    // sampled while time runs.
    static bool DefendantAfraid() { return GameFlowManager::instance->CurrentDefendant()->anim->GetBool("fear"); }
};

// Without jurors no time goes into votes, so the length is that of the fixed steps alone. Zero
// votes meet a requirement of 0 but fail one of 1.
TEST_F(TrialSequencerTest, AnEmptyBenchReachesTheCallbackAfterTheFixedTimeline) {
    OpenForPhase();
    TrialResult result = RunTrial(false, 0);
    ASSERT_TRUE(result.called);
    EXPECT_TRUE(result.success);  // nothing is needed, nothing is counted
    EXPECT_NEAR(result.seconds, 10.65, Engine::HEADLESS_FRAME_STEP + 1e-6);

    OpenForPhase();
    EXPECT_FALSE(RunTrial(false, 1).success);
}

TEST_F(TrialSequencerTest, HidesTheJudgeAndTheTextOnTheFirstFrameAndAfterEachTrial) {
    OpenForPhase();
    TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
    // Before the trial the positions are placed, so they must match as floats. After it they are
    // the result of movement, and a small error is allowed.
    EXPECT_FLOAT_EQ(trial->judgeStand->transform().Position().y, TrialSequencer::STAND_OFFSCREEN_Y);
    EXPECT_FLOAT_EQ(trial->requirementTextParent->transform().Position().y, TrialSequencer::REQ_TEXT_OFFSCREEN_Y);
    RunTrial(false, 0);
    EXPECT_NEAR(trial->judgeStand->transform().Position().y, TrialSequencer::STAND_OFFSCREEN_Y, 1e-3);
    EXPECT_NEAR(trial->requirementTextParent->transform().Position().y, TrialSequencer::REQ_TEXT_OFFSCREEN_Y, 1e-3);
}

// Two guilty jurors with 1 and 2 tokens and an innocent one with 1, against
// a requirement of 3: counted normally, then for the defendant whose
// innocent votes count.
TEST_F(TrialSequencerTest, TalliesTheWantedKindJurorByJuror) {
    struct Case {
        int defendant;
        std::vector<std::string> texts;
        const char* verdictSound;
        bool success;
        bool fear;
    };
    // Defendant 0 needs guilty votes: farmer brings the count from 0 to 1, loudmouth to 3, and 3
    // of 3 succeeds. For defendant 3 innocent votes count: nun alone brings 1 of 3, which fails.
    // The jurors without wanted votes add no count text. The closing text and sound are the guilty
    // ones in both cases; the fear differs.
    const Case cases[] = {
        {0, {" 有罪 0,共需3 有罪 ", " 有罪 1,共需3 有罪 ", " 有罪 3,共需3 有罪 ", "有罪!"}, "judge_guilty", true, true},
        {3, {" 无罪 0,共需3 无罪 ", " 无罪 1,共需3 无罪 ", "有罪!"}, "judge_guilty", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defendant);
        OpenForPhase(c.defendant);
        AddJuror("farmer");     // guilty, one token
        AddJuror("loudmouth");  // guilty, an extra vote: two tokens
        AddJuror("nun");        // innocent, one token
        Frame();

        bool sawFear = false;
        TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
        auto result = std::make_shared<TrialResult>();
        // Started here and not through RunTrial, because the fear flag must be polled while the
        // trial runs; it is off again by the time of the callback.
        trial->StartSequence(trial->TrialSequence(false, 3, [result](bool success) {
            result->called = true;
            result->success = success;
        }));
        RunUntil(
            [&] {
                // Once seen, it stays true, however short the fear was.
                sawFear = sawFear || DefendantAfraid();
                return result->called;
            },
            120);

        ASSERT_TRUE(result->called);
        EXPECT_EQ(Texts("RequirementText"), c.texts);
        EXPECT_EQ(result->success, c.success);
        EXPECT_EQ(CountSound(c.verdictSound), 1);
        EXPECT_EQ(CountSound("judge_innocent"), 0);
        EXPECT_EQ(sawFear, c.fear);
        EXPECT_FALSE(DefendantAfraid());
        // By the callback all tokens have been spent or discarded, so no votes carry over into the
        // next trial.
        for (auto& juror : Bench().Jurors()) EXPECT_EQ(juror->NumVotes(), 0);

        auto trials = Events("trial");
        ASSERT_EQ(trials.size(), 1u);
        // The trace lists each juror's tokens in bench order and includes the kind that is not
        // counted: nun's innocent vote is there for defendant 0 too.
        EXPECT_NE(trials[0]->line.find("\"holdings\":[{\"juror\":\"farmer\",\"outcome\":\"Guilty\",\"votes\":1},"
                                       "{\"juror\":\"loudmouth\",\"outcome\":\"Guilty\",\"votes\":2},"
                                       "{\"juror\":\"nun\",\"outcome\":\"Innocent\",\"votes\":1}]"),
                  std::string::npos)
            << trials[0]->line;
    }
}

TEST_F(TrialSequencerTest, TheDiscardedKindGoesBeforeAnyCount) {
    OpenForPhase();
    AddJuror("nun");
    AddJuror("farmer");
    Frame();
    RunTrial(false, 1);
    // The first crumpled token is the innocent one, before the first count shows.
    double firstCrunch = -1, firstCount = -1;
    // Keeps the time of the first match of each kind. A value of -1 means not found yet, and the
    // two assertions after the loop rule that out before the times are compared.
    for (const Recorded& e : events) {
        if (firstCrunch < 0 && e.kind == "sound" && e.line.find("\"id\":\"vote_crunch#") != std::string::npos)
            firstCrunch = e.time;
        if (firstCount < 0 && e.kind == "text" && Has(e, "text", " 有罪 1,共需1 有罪 ")) firstCount = e.time;
    }
    ASSERT_GE(firstCrunch, 0);
    ASSERT_GE(firstCount, 0);
    EXPECT_LT(firstCrunch, firstCount);
}

TEST_F(TrialSequencerTest, BossMusicPlaysOnlyInTheLastTrial) {
    // The courtroom is opened anew for each flag, so music from one run cannot be counted in the
    // other.
    for (bool lastTrial : {false, true}) {
        SCOPED_TRACE(lastTrial);
        OpenForPhase();
        RunTrial(lastTrial, 0);
        EXPECT_EQ(CountSound("bossmusic"), lastTrial ? 1 : 0);
    }
}

TEST_F(TrialSequencerTest, NoDeathOrSummonAfterTheLastTrial) {
    struct Case {
        bool lastTrial;
        std::vector<std::string> benchAfter;
    };
    // In an ordinary trial the intern leaves, the witch moves to the front and the summoned
    // skeleton joins at the end. In the last trial the same two jurors stay as they were.
    const Case cases[] = {
        {false, {"witch", "skeleton"}},  // the intern always dies, the witch summons
        {true, {"intern", "witch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastTrial);
        OpenForPhase();
        AddJuror("intern");
        AddJuror("witch");
        Frame();
        RunTrial(c.lastTrial, 0);
        // RunTrial returns at the callback; the extra half second lets changes to the bench that
        // come around it settle.
        Advance(0.5);
        EXPECT_EQ(BenchIds(), c.benchAfter);
    }
}

TEST_F(TrialSequencerTest, JurorsCannotBeTouchedDuringTheTrialAndAgainAfterIt) {
    OpenForPhase();
    JurorInteractable* juror = AddJuror("farmer");
    Frame();
    TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
    // The trial must also run without a callback, so the test goes by game time alone.
    trial->StartSequence(trial->TrialSequence(false, 0, nullptr));
    Advance(3.6);
    EXPECT_FALSE(juror->CollisionEnabled());
    // 18.6 seconds in total, well past the 10.65 that a trial takes with an empty bench, which
    // leaves time for the farmer's single vote.
    Advance(15);
    EXPECT_TRUE(juror->CollisionEnabled());
}
