// The pause menu over the real scenes: what stands still, what the game never
// sees, and what each choice does.
#include <cmath>
#include "engine/storage/Settings.h"
#include "engine/assets/Languages.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameFlowManager.h"
#include "game/scenes/SceneTestGame.h"
#include "game/shell/GamePause.h"
#include "game/shell/MenuButton.h"
#include "game/shell/MenuSlider.h"
#include "game/shell/MenuToggle.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/ShellAudio.h"

namespace {
// Plays the pause menu as a player would, over loaded scenes, and reads the outcome from the
// trace, the settings, the clocks and the static pause state. The helpers only queue scripted
// input stamped with the input clock, so a choice shows after the frames that follow it. A test
// therefore loads a scene, queues Escape, runs frames, checks that the menu is open, and only then
// clicks a widget. Settings, the full-screen request and the pause outlive a scene, which is why
// the fixture clears them around each test.
class PauseMenuTest : public SceneTestGame {
protected:
    void SetUp() override {
        SceneTestGame::SetUp();
        Settings::Reset();
    }
    void TearDown() override {
        Settings::Reset();
        // The request is taken only to empty it; its value is dropped. Left pending, it could be
        // picked up by a later test.
        bool on = false;
        Screen::TakeFullScreenRequest(on);
        SceneTestGame::TearDown();
        // The volume and language tests end with the menu still open, so the pause has to be
        // cleared here.
        GamePause::Reset();
    }
    // Looks the menu up anew on each call, so no reference is kept across a scene load. A scene
    // with the menu must be loaded first, as the result is dereferenced unchecked.
    static PauseMenu& Menu() { return *PauseMenu::instance.Get(); }
    // The method's name hides the enum inside the class, hence `::Key` for the parameter. Calls
    // can still write `Key::Escape`, because lookup before `::` ignores functions.
    void Key(::Key key) {
        script.Key(Time::InputTime(), key, true);
        script.Key(Time::InputTime(), key, false);
    }
    void ClickAt(Vec2 at) { script.Click(Time::InputTime(), at); }
    void ClickOn(const Component* widget) { ClickAt(widget->transform().Position().XY()); }
    // Matches the JSON as plain text, with no space after the colon; a change in how the trace is
    // formatted would bring the count to 0.
    int PauseEvents(bool paused) const {
        const std::string field = paused ? "\"paused\":true" : "\"paused\":false";
        int n = 0;
        for (const auto& line : trace.lines) n += line.kind == "pause" && line.json.find(field) != std::string::npos;
        return n;
    }
    size_t Count(std::string_view kind) const {
        size_t n = 0;
        for (const auto& line : trace.lines) n += line.kind == kind;
        return n;
    }
};

TEST_F(PauseMenuTest, EscStandsTheGameStillAndTheClicksMeanwhileNeverReachIt) {
    LoadScene("Story_1");
    Advance(2.5);  // the first line is up; the story waits for a press
    // The baseline for the last check: if the story moves on, another "text" record is traced.
    const size_t textsBefore = Count("text");
    Key(Key::Escape);
    Frames(2);
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_EQ(PauseEvents(true), 1);
    // Read once the pause has taken hold; the exact comparison below allows the clock no step at
    // all.
    const double stoodAt = Time::GameTime();
    ClickAt({0, -4});  // on the dimmed story, not on the menu
    Frames(90);
    EXPECT_EQ(Time::GameTime(), stoodAt);
    EXPECT_TRUE(GamePause::Paused());
    Key(Key::Escape);
    Frames(3);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(PauseEvents(false), 1);
    EXPECT_GT(Time::GameTime(), stoodAt);
    // Neither the click nor the Esc that closed the menu moved the story on.
    Advance(1);
    EXPECT_EQ(Count("text"), textsBefore);
}

TEST_F(PauseMenuTest, TheCornerButtonOpensItWithoutStartingTheTitle) {
    LoadScene("Title");
    Advance(1.5);  // past the title's first second: any press would start the game
    ClickOn(Menu().cornerButton.Get());
    Frames(3);
    ASSERT_TRUE(Menu().IsOpen());
    ClickOn(Menu().resumeButton.Get());
    Frames(3);
    EXPECT_FALSE(Menu().IsOpen());
    // Gives a title started by either click the time to sound its horn or change scene.
    Advance(2);
    EXPECT_FALSE(trace.AnyLineContains("horn_1"));
    EXPECT_EQ(SceneManager::CurrentName(), "Title");
}

TEST_F(PauseMenuTest, EachChoiceDoesWhatItSays) {
    struct Case {
        const char* name;
        // A pointer to member, so the table can name a button before any menu exists; it is
        // applied to the live menu in each case.
        Ref<MenuButton> PauseMenu::*button;
        std::string scene;  // after the choice
        bool quits;
    };
    const Case cases[] = {
        {"resume", &PauseMenu::resumeButton, "Story_2", false},
        {"back to title", &PauseMenu::titleButton, "Title", false},
        {"quit", &PauseMenu::quitButton, "Story_2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::UseConfig(Engine::Config());
        // Any value but 0 would do: going back to the title must set it to 0, while resuming and
        // quitting must leave it at 1.
        GameFlowManager::defendantIndex = 1;
        LoadScene("Story_2");
        Advance(0.5);
        Key(Key::Escape);
        Frames(2);
        ASSERT_TRUE(Menu().IsOpen());
        ClickOn((Menu().*c.button).Get());
        Frames(4);
        EXPECT_EQ(SceneManager::CurrentName(), c.scene);
        EXPECT_EQ(Engine::QuitRequested(), c.quits);
        EXPECT_EQ(GamePause::Paused(), c.quits);  // quitting leaves the last frame paused
        EXPECT_EQ(GameFlowManager::defendantIndex, c.scene == "Title" ? 0 : 1);
        GamePause::Resume();
    }
    GameFlowManager::defendantIndex = 0;
}

TEST_F(PauseMenuTest, FullScreenAndTheVolumesAreSettings) {
    LoadScene("Title");
    Key(Key::Escape);
    Frames(2);
    ClickOn(Menu().fullscreenToggle.Get());
    Frames(3);
    bool on = false;
    EXPECT_TRUE(Screen::TakeFullScreenRequest(on));
    EXPECT_TRUE(on);

    // Press left of the music bar's first pip and drag to its third: 0, then 3.
    MenuSlider& music = *Menu().musicSlider.Get();
    const Vec2 bar = music.transform().Position().XY();
    // The bar is centred on its transform: ten pips with their gaps, less the last gap, at 25 art
    // pixels to the unit. With a pip of 4 and a gap of 1, the step is 0.2, the bar 1.96 wide, and
    // `left` lies 0.98 from the centre. The drag's end, 2.5 steps in, is then at 0.5, within the
    // third pip (0.4 to 0.56).
    const float pip = float(music.pipWidth + music.gap) / 25.0f;
    const float left = bar.x - (10 * pip - float(music.gap) / 25.0f) / 2;
    script.Press(Time::InputTime(), {left - 0.02f, bar.y});
    // Stamped 0.05 s after the press, so the first two frames see the press alone and the value 0
    // can be checked before the drag.
    script.Move(Time::InputTime() + 0.05, {left + 2.5f * pip, bar.y});
    Frames(2);
    EXPECT_EQ(Settings::Current().musicVolume, 0);
    Frames(4);
    EXPECT_EQ(Settings::Current().musicVolume, 3);
    script.Release(Time::InputTime(), {left + 2.5f * pip, bar.y});
    ClickOn(Menu().effectsSlider.Get());  // the middle of ten pips
    Frames(4);
    EXPECT_EQ(Settings::Current().effectsVolume, 5);
    // The released drag must not follow the pointer to the other slider.
    EXPECT_EQ(Settings::Current().musicVolume, 3);
}

TEST_F(PauseMenuTest, TheLanguageButtonSwitchesEveryShownTextMidCourtroomAndIsASetting) {
    LoadScene("Main");
    Advance(9);  // the defendant is named, the board is up
    // Every text in view, the menu's included, but its caption, which is in both languages.
    auto shown = [] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (TextRenderer* t : World::FindObjectsOfType<TextRenderer>())
            if (t->gameObject().Name() != "Caption") texts.emplace_back(t->gameObject().Name(), t->text);
        return texts;
    };
    Key(Key::Escape);
    Frames(2);
    // Taken with the menu already open, so that all three snapshots cover the same objects.
    const auto chinese = shown();
    ClickOn(Menu().languageButton.Get());
    Frames(3);
    EXPECT_EQ(Languages::Current(), Language::English);
    EXPECT_EQ(Settings::Current().language, "en");
    const auto english = shown();
    ASSERT_EQ(english.size(), chinese.size());
    for (const auto& [object, text] : english)
        EXPECT_FALSE(Languages::NeedsTranslation(text)) << object << " still shows \"" << text << "\"";
    ClickOn(Menu().languageButton.Get());
    Frames(3);
    EXPECT_EQ(Settings::Current().language, "zh");
    // Switching back must restore each string exactly, and in the same order, so the first switch
    // may not lose the original text.
    EXPECT_EQ(shown(), chinese);
}

TEST_F(PauseMenuTest, EffectsPauseWhileTheMusicPlaysOn) {
    LoadScene("Title");
    AudioController& audio = *AudioController::Instance();
    Ref<AudioSource> effect = audio.PlaySound2D("juror_hold", 1, 0, {}, {}, {}, {}, true);
    Ref<AudioSource> music = audio.PlaySound2D("waitingmusic");
    ASSERT_TRUE(effect && music);
    // Both sounds start through the same call; the bus is what tells music from effects here.
    EXPECT_EQ(music->Bus(), AudioBus::Music);
    Frame();
    Key(Key::Escape);
    Frames(2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    Key(Key::Escape);
    Frames(2);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST(ShellAudioTest, OptionsVolumesFollowTheDecibelCurve) {
    const struct {
        int volume;
        float gain;
    } cases[] = {{10, 1.0f}, {5, 0.3033f}, {1, 0.0335f}, {0, 0.0001f}};
    // The tolerance is 1% of each expected gain, so the quiet end is held as tightly as the loud
    // one. Volume 0 is expected at 0.0001, which is -80 dB and not a true zero.
    for (const auto& c : cases) EXPECT_NEAR(ShellAudio::Gain(c.volume), c.gain, c.gain * 0.01f) << c.volume;
}
}  // namespace

namespace {
TEST_F(PauseMenuTest, AChoiceIsWhatThePressAndTheReleaseBothLandedOn) {
    // A press or a release is judged where it happened, not where a move
    // later in the same frame left the pointer.
    struct Case {
        const char* name;
        bool pressOnQuit, moveOntoQuitWithThePress, releaseOnQuit, moveOffWithTheRelease;
        bool quits;
    };
    const Case cases[] = {
        {"press and release on it", true, false, true, false, true},
        {"pressed beside it, moved onto it in the press's frame", false, true, true, false, false},
        {"released on it, moved off in the release's frame", true, false, true, true, true},
        {"pressed on it, released beside it", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third case ends with a quit requested and the fourth expects none, so each starts
        // from a fresh configuration.
        Engine::UseConfig(Engine::Config());
        LoadScene("Title");
        Advance(0.5);
        Key(Key::Escape);
        Frames(2);
        ASSERT_TRUE(Menu().IsOpen());
        const Vec2 quit = Menu().quitButton->transform().Position().XY();
        const Vec2 beside = quit + Vec2{0, -3};
        // Read once, so that a press and its move, or a release and its move, carry the same time
        // and fall in one frame.
        const double t = Time::InputTime();
        script.Press(t, c.pressOnQuit ? quit : beside);
        if (c.moveOntoQuitWithThePress) script.Move(t, quit);
        script.Release(t + 0.1, c.releaseOnQuit ? quit : beside);
        if (c.moveOffWithTheRelease) script.Move(t + 0.1, beside);
        Frames(18);  // the menu's clock is the input clock
        EXPECT_EQ(Engine::QuitRequested(), c.quits);
        GamePause::Resume();
    }
}
}  // namespace

namespace {
TEST_F(PauseMenuTest, AWindowInTheBackgroundPausesTheGameUnlessTheSettingSaysNot) {
    struct Case {
        const char* name;
        bool minimised, focused, setting;
        bool pauses, silent;
    };
    // Pausing and silence are separate: losing the keyboard pauses without muting, minimising does
    // both, and with the setting off a minimised window does neither.
    const Case cases[] = {
        {"minimised", true, false, true, true, true},
        {"another window has the keyboard", false, false, true, true, false},
        {"in front", false, true, true, false, false},
        {"minimised, the setting off", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Reset();
        PlayerSettings wanted = Settings::Current();
        wanted.pauseWhenInactive = c.setting;
        std::string error;
        // A round trip through the file's text; the live setting is then set separately below,
        // after another reset.
        ASSERT_TRUE(Settings::Parse(Settings::Format(wanted), "s.toml", wanted, error)) << error;
        EXPECT_EQ(wanted.pauseWhenInactive, c.setting) << "the setting is kept in the file";
        Settings::Reset();
        Settings::SetPauseWhenInactive(c.setting);
        LoadScene("Story_1");
        Advance(0.5);
        Screen::SetWindowState(c.minimised, c.focused);
        Frames(3);
        // Read after three frames, so the time that passes before the pause takes hold isn't
        // counted.
        const double before = Time::GameTime();
        Frames(30);
        EXPECT_EQ(Menu().IsOpen(), c.pauses);
        EXPECT_EQ(Time::GameTime() == before, c.pauses) << "game time stands still";
        EXPECT_EQ(ShellAudio::Muted(), c.silent);
        Screen::SetWindowState(false, true);
        Frames(2);
        EXPECT_EQ(Menu().IsOpen(), c.pauses) << "back in front, the menu stays until the player closes it";
        GamePause::Resume();
        // Puts the window state back before the next case loads its scene.
        Screen::Reset();
    }
}
}  // namespace
