// The tutorial's prompt to put another juror at the far left never leads
// into a lost round: it names a juror that wins there, or asks for no move
// when none would and the bench already wins.
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/text/TextRenderer.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/TutorialManager.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/Interactable.h"
#include "game/jury/VoteForecast.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
class TutorialLeadTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        Input::AddSource(&script);
    }
    void TearDown() override {
        // The bench override is static and would otherwise reach later tests.
        GameFlowManager::benchOverride.clear();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        CourtroomTest::TearDown();
    }
    void DragToFarLeft(JurorInteractable* juror) {
        // Both points are worked out before the press, because the bench can reorder while a juror
        // is held. The grip lies 0.8 above the juror's position, and the target 1.5 to the left of
        // the first juror, past the end of the row. The bench must not be empty.
        Vec2 grip = juror->transform().Position().XY() + Vec2{0, 0.8f};
        Vec2 left = Bench().Jurors().front()->transform().Position().XY() + Vec2{-1.5f, 0.8f};
        script.Move(Time::GameTime(), grip);
        Frame();
        script.Press(Time::GameTime(), grip);
        Frame();
        script.Move(Time::GameTime(), left);
        Frames(3);
        script.Release(Time::GameTime(), left);
        // Lets the release take effect and the juror settle before the order is read.
        Frames(30);
    }
    InputScript script;
};

TEST_F(TutorialLeadTest, ThePromptNamesAJurorThatWinsAtTheFarLeftOrAsksForNoMove) {
    struct Case {
        const char* name;
        std::vector<std::string> bench;
        const char* named;  // nullptr: no move asked for
    };
    // Two guilty votes are needed. Farmer then copycat already gives them, and a copycat moved to
    // the front would have nobody to its left to copy, so no move is asked for. The other way
    // round, moving the farmer to the front gives the copycat its vote. Two nuns lose in any
    // order, yet a juror is still named.
    const Case cases[] = {
        {"the copycat would copy nobody", {"farmer", "copycat"}, nullptr},
        {"the farmer gives the copycat a vote", {"copycat", "farmer"}, "农夫"},
        {"not the copycat, the nun", {"farmer", "copycat", "nun"}, "修女"},
        {"nothing wins: any other juror", {"nun", "nun"}, "修女"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlowManager::benchOverride = c.bench;
        // The override must be set before the courtroom opens, since the bench is seated from it.
        OpenForPhase(0);
        BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
        shop->StartSequence(shop->BuySequence(1, 2, GameFlowManager::PHASE_TRIAL_NAMES[1]));
        ASSERT_TRUE(RunUntil([] { return TutorialManager::instance->tutorialObjects[3]->ActiveSelf(); }, 10));
        const std::string& words = shop->leadPromptText->text;
        if (!c.named) {
            EXPECT_EQ(words, "投票从最左边开始。\n这样排正好能赢，\n先别动，开庭吧！");
            // With no move to make, the player may end the phase at once; when a move is asked
            // for, the button stays hidden until the juror has been dragged.
            EXPECT_TRUE(shop->endPhaseButton->gameObject().ActiveSelf());
            continue;
        }
        EXPECT_EQ(words, std::string("投票从最左边开始。\n把") + c.named + "\n拖到最左边的位置！");
        EXPECT_FALSE(shop->endPhaseButton->gameObject().ActiveSelf());
        ASSERT_TRUE(shop->promptedLead);
        // Drags the very juror the prompt means, not one looked up by name: in the case with two
        // nuns the name fits both.
        DragToFarLeft(shop->promptedLead.Get());
        EXPECT_EQ(Bench().Jurors().front()->Data().nameText, c.named);
        EXPECT_TRUE(shop->endPhaseButton->gameObject().ActiveSelf());
        EXPECT_FALSE(TutorialManager::instance->tutorialObjects[3]->ActiveSelf());
        // Read from the case's name: the one containing "nothing" expects fewer than two votes
        // after the move, the others at least two. Renaming a case can change what is expected of
        // it.
        const bool winnable = std::string(c.name).find("nothing") == std::string::npos;
        EXPECT_EQ(VoteForecast::Of(Bench().Jurors(), Disposition::Guilty).counted >= 2, winnable);
    }
}
}  // namespace
