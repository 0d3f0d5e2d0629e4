/*
 * Shows and hides the tutorial prompts and counts the sounds this makes, read from the courtroom's
 * recorded sound ids.
 */
#include <set>
#include "game/flow/TutorialManager.h"
#include "tests/game/flow/CourtroomTest.h"

class TutorialManagerTest : public CourtroomTest {
protected:
    // Opens a courtroom on each call, so a test calls it once and keeps the reference.
    TutorialManager& Tutorial() {
        OpenForPhase();
        return *TutorialManager::instance.Get();
    }
    int PromptSounds() const {
        int n = 0;
        // rfind with position 0 matches at the start alone, so this counts ids that begin with the
        // prefix.
        for (const std::string& id : Sounds()) n += id.rfind("negate_", 0) == 0;
        return n;
    }
};

TEST_F(TutorialManagerTest, HidingPlaysOneSoundOnlyWhenSomethingIsShown) {
    TutorialManager& tutorial = Tutorial();
    tutorial.HideCurrentTutorial();
    EXPECT_EQ(PromptSounds(), 0);

    tutorial.ShowTutorial(0);
    tutorial.ShowTutorial(3);
    EXPECT_TRUE(tutorial.tutorialObjects[0]->ActiveSelf());
    EXPECT_TRUE(tutorial.tutorialObjects[3]->ActiveSelf());
    EXPECT_EQ(PromptSounds(), 2);
    // Two prompts are open, yet hiding them adds a single sound: 2 becomes 3.
    tutorial.HideCurrentTutorial();
    EXPECT_EQ(PromptSounds(), 3);
    for (auto& prompt : tutorial.tutorialObjects) EXPECT_FALSE(prompt->ActiveSelf());
}

TEST_F(TutorialManagerTest, PromptSoundsAreTheThreeNegates) {
    TutorialManager& tutorial = Tutorial();
    for (int k = 0; k < 60; ++k) tutorial.ShowTutorial(k % 5);
    std::vector<std::string> played = Sounds();
    std::set<std::string> ids(played.begin(), played.end());
    // Comparing sets catches a missing sound as well as an unexpected one.
    EXPECT_EQ(ids, (std::set<std::string>{"negate_1", "negate_2", "negate_3"}));
}

TEST_F(TutorialManagerTest, AnUnknownPromptIsIgnored) {
    TutorialManager& tutorial = Tutorial();
    // Valid prompts are 0 to 4, so this is the first index past the end.
    tutorial.ShowTutorial(5);
    tutorial.ShowTutorial(-1);
    EXPECT_EQ(PromptSounds(), 0);
}
