#include "game/flow/GameFlowManager.h"
#include <algorithm>
#include "engine/assets/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"
#include "game/host/AD.h"
#include "game/scenes/FastForwardButton.h"
#include "game/scenes/IntroScene.h"
#include "game/core/SceneTransition.h"
#include "game/scenes/StartScreen.h"
#include "game/scenes/StoryScene.h"
#include "game/scenes/SceneTestGame.h"

namespace {

constexpr double FRAME = Engine::HEADLESS_FRAME_STEP;

class StoryTest : public SceneTestGame {
protected:
    // A story scene as content would build it, in an otherwise empty scene.
    StoryScene* MakeStory(bool final, std::vector<std::string> lines) {
        Instantiate(Templates::Find("AudioController"));
        Instantiate(Templates::Find("SceneTransition"));
        World::BeginBuild();
        auto* text = World::CreateObject("StoryText")->AddComponent<TextRenderer>();
        auto* story = World::CreateObject("Story")->AddComponent<StoryScene>();
        story->final = final;
        story->text = Ref<TextRenderer>(text);
        story->lines = std::move(lines);
        World::EndBuild();
        return story;
    }
    bool TextShown() const { return World::FindObject("StoryText")->ActiveSelf(); }
    // The last story's closing line stays until a press `pressAt` seconds after
    // it shows (none when negative; then 12 s), the iris closes and the title
    // loads: how long after the closing line showed.
    double Closing(double pressAt) {
        MakeStory(true, {"first", "— 完 —"});
        Click(2.5);  // past the first line
        Advance(2.7);
        EXPECT_EQ(ShownLines(), (std::vector<std::string>{"first", "— 完 —"}));
        const double shown = Time::GameTime();
        if (pressAt >= 0) Click(pressAt);
        const double leaves = pressAt >= 0 ? pressAt + 1 / SceneTransition::FADE_RATE : 12;
        Advance(leaves - 0.1);
        EXPECT_TRUE(TextShown()) << "the closing line stays while the game waits";
        EXPECT_EQ(SceneManager::CurrentName(), "");
        return RunUntilScene("Title", 1) - shown;
    }
    std::vector<std::string> ShownLines() const { return trace.Strings("text"); }
    AudioSource* Music() const {
        for (const Ref<AudioSource>& s : AudioController::Instance()->ActiveSFXSources())
            if (s && s->gameObject().Name() == "Audio_waitingmusic") return s.Get();
        return nullptr;
    }
};

}  // namespace

TEST_F(SceneTestGame, TitleIgnoresTheButtonForItsFirstSecond) {
    LoadScene("Title");
    HoldPointer(0.5, 3);
    Advance(0.95);
    EXPECT_TRUE(TimesOf("sound", "id", "horn_1").empty());
    Advance(0.1);
    // Held since 0.5 s: the game starts at the first frame after the first second.
    std::vector<double> horn = TimesOf("sound", "id", "horn_1");
    ASSERT_EQ(horn.size(), 1u);
    EXPECT_NEAR(horn[0], 1 + FRAME, FRAME + 1e-6);
    EXPECT_FALSE(World::FindObjectOfType<StartScreen>());  // disabled: the press is taken once
    Frames(5);
    EXPECT_GT(SceneTransition::instance->Cutoff(), 0.2f);  // fading out
    double loaded = RunUntilScene("Intro", 2);
    EXPECT_NEAR(loaded - horn[0], 0.6, FRAME + 1e-6);
    EXPECT_EQ(TimesOf("sound", "id", "horn_1").size(), 1u);
}

TEST_F(SceneTestGame, IntroScrollsWithItsMusicAndLeavesPastItsHeight) {
    LoadScene("Intro");
    auto* intro = World::FindObjectOfType<IntroScene>();
    ASSERT_TRUE(intro);
    intro->scrollSpeed = 2;
    intro->endSceneY = intro->transform().Position().y + 3;
    float startY = intro->transform().Position().y;
    Frame();
    EXPECT_EQ(TimesOf("sound", "id", "intromusic").size(), 1u);
    AudioSource* music = intro->musicSource.Get();
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->Volume(), 0.75f);
    Advance(1);
    EXPECT_NEAR(intro->transform().Position().y - startY, 2 * (1 + FRAME), 1e-3);
    double loaded = RunUntilScene("Story_1", 2);
    EXPECT_NEAR(loaded, 1.5, 2 * FRAME);
}

// The theme is written to the intro's length: its last chord has rung out
// just before the picture stops, not long before and never cut off.
TEST_F(SceneTestGame, TheIntroMusicEndsWithTheIntro) {
    LoadScene("Intro");
    auto* intro = World::FindObjectOfType<IntroScene>();
    ASSERT_TRUE(intro && intro->scrollSpeed > 0);
    const double introSeconds = (intro->endSceneY - intro->transform().Position().y) / intro->scrollSpeed;
    const ClipRef music = AudioController::Instance()->GetAudioClip("intromusic");
    ASSERT_TRUE(music);
    EXPECT_LE(music->Length(), introSeconds) << "the intro ends before its music";
    EXPECT_GE(music->Length(), introSeconds - 1.5) << "the music ends long before the intro";
}

TEST_F(SceneTestGame, FastForwardRunsTimeFasterWhileSpaceIsHeld) {
    LoadScene("Intro");
    auto* ff = World::FindObjectOfType<FastForwardButton>();
    ASSERT_TRUE(ff && ff->hint);
    script.Key(Time::GameTime() + 0.1, Key::Space, true);
    Advance(0.2);
    EXPECT_EQ(Time::TimeScale(), FastForwardButton::FAST_TIME_SCALE);
    EXPECT_TRUE(ff->hint->ActiveSelf());
    // Held game time counts scaled: 2.5 s of it take about one second of frames.
    int frames = 0;
    while (!FastForwardButton::hintHidden && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 60 - 12 / 2.5, 3);  // the 0.2 s above were held too, mostly
    EXPECT_NEAR(ff->holdTimer, FastForwardButton::HINT_HOLD_SECONDS, 2.5 * FRAME);
    EXPECT_FALSE(ff->hint->ActiveSelf());
    script.Key(Time::GameTime(), Key::Space, false);
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(StoryTest, EmptyStoryWaitsThenLeavesForTheCourtroom) {
    double start = Time::GameTime();
    MakeStory(false, {});
    double loaded = RunUntilScene("Main", 5);
    EXPECT_NEAR(loaded - start, 2.25, 2 * FRAME);
    EXPECT_EQ(TimesOf("sound", "id", "waitingmusic").size(), 1u);
}

TEST_F(StoryTest, EmptyFinalStoryWaitsForAnyKeyThenGoesToTheTitle) {
    double start = Time::GameTime();
    GameFlowManager::defendantIndex = 4;  // every defendant won
    MakeStory(true, {});
    script.Key(start + 1, Key::Return, true);  // released before the story ends: not taken
    script.Key(start + 1.1, Key::Return, false);
    Advance(3);
    EXPECT_EQ(SceneManager::CurrentName(), "");
    script.Key(Time::GameTime(), Key::F, true);
    double loaded = RunUntilScene("Title", 1);
    EXPECT_EQ(SceneManager::CurrentName(), "Title");
    EXPECT_LT(loaded - start, 3.2 + 1 / SceneTransition::FADE_RATE);  // the iris closes first
    EXPECT_TRUE(TimesOf("sound", "id", "waitingmusic").empty());  // no music in the final story
    EXPECT_EQ(GameFlowManager::defendantIndex, 0);                // a new game starts with the first defendant
}

// The last story's closing line stays until a press (or, without one, 12 s),
// then the iris closes and the title loads; `pressAt` is seconds after the
// closing line shows. Returns how long after it the title loaded.
TEST_F(StoryTest, TheLastStoryEndsOnItsClosingLineAtAPress) {
    EXPECT_NEAR(Closing(1), 1 + 1 / SceneTransition::FADE_RATE, 0.05);
}

TEST_F(StoryTest, TheLastStoryReturnsToTheTitleByItself) {
    // 12 s after the line's 0.25 s pause, counted from the closing line's first frame (0.1 s before Closing's clock).
    EXPECT_NEAR(Closing(-1), 0.25 + 12 + 1 / SceneTransition::FADE_RATE - 0.1, 0.05);
}

TEST_F(StoryTest, LinesShowOneAtATimeAndStopCutsTheMusicOnce) {
    double start = Time::GameTime();
    Ref<StoryScene> story(MakeStory(false, {"first <color=#d9423a>line</color>", "[stop]", "second", "third"}));
    Frame();
    EXPECT_FALSE(TextShown());
    Ref<AudioSource> music(Music());
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Loop()) << "the story music plays on while the player reads";

    Advance(2.05);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"first <color=#d9423a>line</color>"});
    std::vector<std::string> negates;
    for (const std::string& id : trace.Strings("sound", "id"))
        if (id.rfind("negate_", 0) == 0) negates.push_back(id);
    ASSERT_EQ(negates.size(), 1u);
    EXPECT_TRUE(negates[0] == "negate_1" || negates[0] == "negate_2" || negates[0] == "negate_3") << negates[0];

    // Nothing moves on without a press.
    Advance(2);
    EXPECT_EQ(ShownLines().size(), 1u);
    Click(0);
    Advance(0.05);
    EXPECT_FALSE(TextShown());
    Advance(0.1);
    // "[stop]" is never shown: it fades the music in 0.1 s and the next line follows at once.
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"first <color=#d9423a>line</color>", "second"}));
    EXPECT_TRUE(Tween::IsAnimating(music.Get()));
    Advance(0.15);
    EXPECT_FALSE(music) << "faded out for good, the looping music is removed";

    Click(0);
    Advance(0.5);
    EXPECT_EQ(ShownLines().back(), "third");
    Click(0);
    Advance(0.15);  // hidden, then 0.1 s and the 0.25 s before leaving
    EXPECT_EQ(trace.Strings("soundstop", "id"), std::vector<std::string>{"waitingmusic"});  // stopped once
    EXPECT_EQ(ShownLines().size(), 3u);
    double loaded = RunUntilScene("Main", 2);
    EXPECT_GT(loaded - start, 2.0);
    EXPECT_FALSE(story);  // gone with its scene
}

TEST_F(StoryTest, AHeldButtonRunsTheLinesAtTheirShortestPace) {
    double start = Time::GameTime();
    MakeStory(false, {"a", "b", "c"});
    HoldPointer(0, 20);
    double loaded = RunUntilScene("Main", 5);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"a", "b", "c"}));
    // 2 s, then about 0.2 s a line, then 0.25 s.
    EXPECT_NEAR(loaded - start, 2 + 3 * 0.2 + 0.25, 6 * FRAME);
}

TEST_F(StoryTest, StoriesStartAtNormalSpeedAfterAFastForward) {
    Time::SetTimeScale(FastForwardButton::FAST_TIME_SCALE);
    MakeStory(false, {"a"});
    Frame();
    EXPECT_EQ(Time::TimeScale(), 1);
}
