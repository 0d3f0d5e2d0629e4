// The pace is the player's: Space and Return turn a story's pages until an
// arrow brings the keyboard focus out, a story seen before can be skipped
// to the courtroom, and a toggle keeps the fast pace on.
#include "engine/storage/Settings.h"
#include "engine/assets/SceneManager.h"
#include "game/focus/KeyboardFocus.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/interaction/Interactable.h"
#include "game/save/Profile.h"
#include "game/scenes/FastForwardButton.h"
#include "game/scenes/SceneTestGame.h"
#include "game/scenes/StoryScene.h"
#include "game/shell/GamePause.h"
#include "game/shell/PauseMenu.h"

namespace {
class StoryPaceTest : public SceneTestGame {
protected:
    void SetUp() override {
        SceneTestGame::SetUp();
        Profile::Load(std::nullopt);
    }
    void TearDown() override {
        KeyboardFocus::Reset();
        DraggableInteractable::ResetStatics();
        GamePause::Reset();
        Profile::Load(std::nullopt);
        SceneTestGame::TearDown();
    }
    void Tap(::Key key) {
        script.Key(Time::InputTime(), key, true);
        script.Key(Time::InputTime() + 0.05, key, false);
        Advance(0.3);  // the key, the line's 0.1 s pauses either side
    }
    size_t LinesShown() const {
        size_t n = 0;
        for (const TraceRecorder::Line& line : trace.lines)
            n += line.kind == "text" && TraceRecorder::Field(line.json, "object") == "StoryText";
        return n;
    }
    static StoryScene* Story() { return World::FindObjectOfType<StoryScene>(); }
};

TEST_F(StoryPaceTest, SpaceAndReturnTurnThePageUntilAnArrowTakesTheFocusToTheSkip) {
    Profile::StorySeen("Story_1");
    LoadScene("Story_1");
    Advance(2.2);
    ASSERT_EQ(LinesShown(), 1u);
    Tap(Key::Space);
    EXPECT_EQ(LinesShown(), 2u);
    Tap(Key::Return);  // a pad's south button too
    EXPECT_EQ(LinesShown(), 3u);
    EXPECT_FALSE(KeyboardFocus::Shown()) << "Return turned the page and showed no focus";
    EXPECT_EQ(SceneManager::CurrentName(), "Story_1");

    // An arrow shows the focus on the skip, the one thing to press: now Return presses it.
    Tap(Key::Right);
    ASSERT_TRUE(KeyboardFocus::Shown());
    EXPECT_EQ(KeyboardFocus::Focused(), Story()->skipButton.Get());
    Tap(Key::Return);
    EXPECT_EQ(LinesShown(), 3u) << "the press went to the skip, not the page";
    RunUntilScene("Main", 1);
    EXPECT_EQ(SceneManager::CurrentName(), "Main");
}

TEST_F(StoryPaceTest, AFirstReadingHasNothingToFocusSoEveryKeyTurnsThePage) {
    LoadScene("Story_1");
    Advance(2.2);
    Tap(Key::Right);  // shows a focus on nothing
    Tap(Key::Return);
    Tap(Key::Space);
    EXPECT_EQ(LinesShown(), 3u);
    EXPECT_FALSE(PauseMenu::instance->IsOpen());
}

TEST_F(StoryPaceTest, AStoryPlayedThroughOffersASkipNextTimeThatGoesStraightToTheCourtroom) {
    LoadScene("Story_2");
    Frame();
    Interactable* skip = Story()->skipButton.Get();
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->gameObject().ActiveSelf()) << "a first reading has no skip";
    HoldPointer(0, 60);
    RunUntilScene("Main", 60);
    ASSERT_EQ(SceneManager::CurrentName(), "Main");
    EXPECT_TRUE(Profile::HasSeenStory("Story_2"));
    script.Clear();
    Input::Reset();
    Input::AddSource(&script);

    LoadScene("Story_2");
    Frame();
    skip = Story()->skipButton.Get();
    ASSERT_TRUE(skip && skip->gameObject().ActiveSelf());
    const Vec2 at = skip->transform().Position().XY();
    Advance(0.5);
    script.Click(Time::InputTime(), at);
    const size_t linesBefore = LinesShown();
    const double pressed = Time::GameTime();
    const double loaded = RunUntilScene("Main", 3);
    EXPECT_EQ(SceneManager::CurrentName(), "Main");
    EXPECT_LT(loaded - pressed, 0.5) << "only the fade";
    EXPECT_EQ(LinesShown(), linesBefore) << "no further line";
}
}  // namespace

namespace {
class PaceToggleTest : public SceneTestGame {
protected:
    void TearDown() override {
        Settings::Reset();
        SceneTestGame::TearDown();
    }
};

TEST_F(PaceToggleTest, TheToggleAndItsKeyKeepTheFastPaceAndTheSettingsRememberIt) {
    Settings::Reset();
    LoadScene("Intro");
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), 1) << "a run starts at the normal pace";
    script.Key(Time::InputTime(), Key::Pace, true);
    script.Key(Time::InputTime() + 0.05, Key::Pace, false);
    Advance(0.2);
    EXPECT_TRUE(Settings::Current().fastPace);
    EXPECT_EQ(Time::TimeScale(), FastForwardButton::FAST_TIME_SCALE) << "fast without Space held";

    // The courtroom keeps it; a press on the toggle there ends it.
    LoadScene("Main");
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), FastForwardButton::FAST_TIME_SCALE);
    auto* pace = World::FindObjectOfType<FastForwardButton>();
    ASSERT_TRUE(pace && pace->toggle);
    script.Click(Time::InputTime(), pace->toggle->transform().Position().XY());
    Frames(3);
    EXPECT_FALSE(Settings::Current().fastPace);
    EXPECT_EQ(Time::TimeScale(), 1);
    // Space still speeds the game while it is held.
    script.Key(Time::InputTime(), Key::Space, true);
    Frames(2);
    EXPECT_EQ(Time::TimeScale(), FastForwardButton::FAST_TIME_SCALE);
}
}  // namespace
