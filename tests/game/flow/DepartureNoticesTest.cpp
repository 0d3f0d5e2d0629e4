// A juror that leaves the bench after a trial or to the defendant's power
// says so where it stood, with its sound, and the words go again.
#include <memory>
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/flow/TrialSequencer.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
// Puts a chosen bench into the courtroom through the static benchOverride, which outlives a scene
// and so must be emptied before the next test.
class DepartureNoticesTest : public CourtroomTest {
protected:
    void TearDown() override {
        GameFlowManager::benchOverride.clear();
        CourtroomTest::TearDown();
    }
    // Counts the objects alive now, while Texts reads the recorded history; that is how a notice
    // that has gone is told from one never shown.
    static int NoticesShown() {
        int n = 0;
        for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>())
            n += text->gameObject().Name() == "Words";
        return n;
    }
};

// Interns leave after an ordinary trial, one notice and one sound for each, and stay after the
// last one. OpenForPhase clears the events, so the counts start from zero in each case.
TEST_F(DepartureNoticesTest, JurorsThatDieAfterATrialSaySoWithTheirSound) {
    struct Case {
        const char* name;
        std::vector<std::string> bench;
        bool lastTrial;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"two interns leave", {"intern", "farmer", "intern"}, false, {"临时工 走了", "临时工 走了"}},
        {"nobody leaves after the last trial", {"intern", "farmer"}, true, {}},
        {"nobody with a trait", {"farmer", "nun"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlowManager::benchOverride = c.bench;
        OpenForPhase(0);
        TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
        // The flag is shared with the callback, so it stays valid for as long as the sequence
        // holds it.
        auto done = std::make_shared<bool>(false);
        trial->StartSequence(trial->TrialSequence(c.lastTrial, 1, [done](bool) { *done = true; }));
        ASSERT_TRUE(RunUntil([done] { return *done; }, 200));
        Frame();
        EXPECT_EQ(Texts("Words"), c.notices);
        EXPECT_EQ(NoticesShown(), int(c.notices.size()));
        EXPECT_EQ(CountSound("juror_die"), int(c.notices.size()));
        Advance(3);
        EXPECT_EQ(NoticesShown(), 0) << "the words go again";
    }
}

// With a nun and a farmer seated, the second defendant's power must take the nun alone. If the
// sequence does not finish within 30 s, the checks on its text and sound are what show it.
TEST_F(DepartureNoticesTest, TheAssassinatedJurorIsNamed) {
    GameFlowManager::benchOverride = {"nun", "farmer"};
    OpenForPhase(1);
    MetaPhaseSequencer* board = GameFlowManager::instance->metaPhaseSequencer.Get();
    SequenceHandle power = board->StartSequence(board->JurorPowerSequence(2));
    RunUntil([&] { return power.Done(); }, 30);
    EXPECT_EQ(Texts("Words"), std::vector<std::string>{"修女 被暗杀了"});
    EXPECT_EQ(CountSound("juror_die"), 1);
}
}  // namespace
