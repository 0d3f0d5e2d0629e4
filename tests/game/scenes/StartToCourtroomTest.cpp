// The whole way in from build index 0, driven by scripted input as a player
// would: the start button, a press on the title, the intro (held space),
// every story line, up to the courtroom's load.
#include <algorithm>
#include <map>
#include "engine/scene/World.h"
#include "game/host/AD.h"
#include "game/host/backbtn.h"
#include "game/scenes/SceneTestGame.h"
#include "game/core/SceneTransition.h"

namespace {

constexpr double FRAME = Engine::HEADLESS_FRAME_STEP;
const Vec2 START_BUTTON{0, -1};

class StartToCourtroomTest : public SceneTestGame {
protected:
    // Cutoff of the current scene's transition at the end of each frame, per scene.
    void FrameRecordingFade() {
        Frame();
        if (SceneTransition* t = SceneTransition::instance.Get())
            cutoffs[SceneManager::CurrentName()].push_back(t->Cutoff());
    }
    double RunRecording(const std::string& scene, double limit) {
        double end = Time::GameTime() + limit;
        while (SceneManager::CurrentName() != scene && Time::GameTime() < end) FrameRecordingFade();
        return Time::GameTime();
    }

    std::map<std::string, std::vector<float>> cutoffs;
};

}  // namespace

TEST_F(StartToCourtroomTest, FromTheStartScreenToTheCourtroom) {
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoad();
    ASSERT_EQ(SceneManager::CurrentName(), "Start");

    script.Click(0.5, START_BUTTON);
    double title = RunRecording("Title", 2);
    ASSERT_EQ(SceneManager::CurrentName(), "Title");
    EXPECT_LT(title, 0.6);

    // The title opens from black in half a second, then waits for a press.
    Frames(29);
    FrameRecordingFade();
    EXPECT_EQ(cutoffs["Title"].back(), 0);
    Click(1.0);
    double intro = RunRecording("Intro", 3);
    ASSERT_EQ(SceneManager::CurrentName(), "Intro");
    EXPECT_NEAR(intro - title, 1.5 + 0.6, 3 * FRAME);
    EXPECT_EQ(cutoffs["Title"].back(), 1);  // fully covered before the intro loads

    // Space held through the intro: the same game time, in fewer frames.
    script.Key(Time::GameTime(), Key::Space, true);
    long framesBefore = Time::FrameCount();
    double story = RunRecording("Story_1", 40);
    ASSERT_EQ(SceneManager::CurrentName(), "Story_1");
    EXPECT_NEAR(story - intro, (27.4 - 5.4) / 0.7, 0.1);
    EXPECT_LT(Time::FrameCount() - framesBefore, 31.5 * 60 / 2);
    script.Key(Time::GameTime(), Key::Space, false);
    Frame();
    EXPECT_EQ(Time::TimeScale(), 1);

    // A press every half second reads the story through.
    for (int i = 0; i < 20; ++i) Click(2.5 + 0.5 * i);
    double main = RunRecording("Main", 15);
    ASSERT_EQ(SceneManager::CurrentName(), "Main");
    EXPECT_GT(main - story, 2.25);
    const std::vector<float>& storyFade = cutoffs["Story_1"];
    ASSERT_FALSE(storyFade.empty());
    EXPECT_GT(storyFade.front(), 0.7f);  // fading in from black
    EXPECT_LT(storyFade.front(), 1);
    EXPECT_EQ(*std::min_element(storyFade.begin(), storyFade.end()), 0);

    std::vector<std::string> scenes = trace.Strings("scene", "name");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Title", "Intro", "Story_1", "Main"}));
    std::vector<std::string> logs = trace.Strings("log");
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "startAD"), 1);
}

TEST_F(StartToCourtroomTest, ReloadingTheStartScreenKeepsOneADAndItsCountdown) {
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoad();
    Frame();
    AD* ad = AD::ins();
    ASSERT_TRUE(ad);
    ad->isPlaying = true;
    Advance(5);
    float left = ad->time;
    EXPECT_LT(left, 15.5f);
    SceneManager::LoadScene(0);
    SceneManager::ApplyPendingLoad();
    Frame();
    EXPECT_EQ(World::FindObjectsOfType<AD>(true).size(), 1u);
    EXPECT_EQ(AD::ins(), ad);
    EXPECT_LT(ad->time, left);
    EXPECT_EQ(World::FindObjectsOfType<backbtn>(true).size(), 1u);
}
