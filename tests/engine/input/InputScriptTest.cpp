/*
 * Checks scripted pointer and key input in two stages: parsing text into timed events or one error
 * with its place, and playing queued events into Input frame by frame. The fixture registers its
 * script as an Input source and adds a camera, because script positions are in world units while
 * Input holds pixels. A playback test queues events, steps frames and then reads Input as game
 * code would. The last test takes script files through the module that loads them along with the
 * content.
 */
#include "engine/input/InputScript.h"
#include "engine/base/PrintableLine.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "engine/input/InputScriptModule.h"
#include "engine/render/Camera.h"
#include "support/TestGame.h"

namespace {
using Kind = ScriptedInput::Kind;

class InputScriptTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Input::Reset();
        GameObject* o = World::CreateObject("Camera");
        o->transform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();  // 1920 x 1080 screen, 10 units high: 108 pixels a unit
        // Input is given the address of a member that dies with the fixture, so it must not use
        // this source after TearDown.
        Input::AddSource(&script);
    }
    void TearDown() override {
        Input::Reset();
        TestGame::TearDown();
    }
    // Turns the pointer's pixels back into world units, so tests can compare it with the position
    // a script asked for.
    Vec2 PointerWorld() const { return camera->ScreenToWorldPoint(Vec3(Input::MousePosition())).XY(); }

    Camera* camera = nullptr;
    InputScript script;
};

// The tolerance covers float rounding on the way from world units to pixels and back.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

TEST(InputScriptParse, ReadsEveryEventKindWithCommentsAndBlankLines) {
    // Mixes line ends with and without a carriage return, tabs, indentation, a trailing comment
    // and a last line without a newline. Key names appear in both cases.
    const char* text =
        "# a drag and a key\n"
        "\n"
        "0 move -1.5 2\r\n"
        "0.5\tpress 1 -2   # grab\n"
        "   0.5 release 1e-1 0\n"
        "1 key space down\n"
        "1.25 key F up\n"
        "2 key q down\n"
        "2 key Escape up";
    std::vector<ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "drag.txt", events, error)) << error;
    const std::vector<ScriptedInput> expected{
        {0, Kind::Move, {-1.5f, 2}},
        {0.5, Kind::Press, {1, -2}},
        {0.5, Kind::Release, {0.1f, 0}},
        {1, Kind::Key, {}, Key::Space, true},
        {1.25, Kind::Key, {}, Key::F, false},
        {2, Kind::Key, {}, Key::Other, true},  // letters without a key of their own
        {2, Kind::Key, {}, Key::Escape, false},
    };
    EXPECT_EQ(events, expected);
    // A byte-order mark before the first line is no part of it.
    events.clear();
    // The literal is split because a hex escape takes every hex digit that follows: joined, the 0
    // of the event's time would become part of the last escape.
    ASSERT_TRUE(
        InputScript::Parse("\xEF\xBB\xBF"
                           "0 move 1 2\n",
                           "bom.txt", events, error))
        << error;
    EXPECT_EQ(events, (std::vector<ScriptedInput>{{0, Kind::Move, {1, 2}}}));
}

TEST(InputScriptParse, ABadLineNamesItsFileLineAndColumn) {
    struct Case {
        std::string text, error;
    };
    // One token of 1048576 characters, to show that an error message stays short whatever the
    // input's size.
    const std::string huge(1 << 20, 'x');
    // Columns count from 1, and a byte-order mark takes none. A missing part is reported just past
    // the end of the line: "1 press 1" has 9 characters, so the y position is missed at column 10.
    const Case cases[] = {
        // A huge token is quoted in part, a control character as an escape.
        {"1 " + huge + " 1 2",
         "s.txt:1:3: unknown event \"" + std::string(MAX_QUOTE, 'x') + "…\" (expected press, release, move or key)"},
        {"\xEF\xBB\xBF"
         "1 jump\x1b[2J 1 2",
         "s.txt:1:3: unknown event \"jump\\x1B[2J\" (expected press, release, move or key)"},
        {"x press 1 2", "s.txt:1:1: expected a time in seconds, not \"x\""},
        {"nan press 1 2", "s.txt:1:1: expected a time in seconds, not \"nan\""},
        {"-1 press 1 2", "s.txt:1:1: a time cannot be negative"},
        {"2 move 0 0\n1 move 0 0", "s.txt:2:1: time 1 is before the previous event's time 2"},
        {"# only time\n  3", "s.txt:2:4: expected an event: press, release, move or key"},
        {"1 jump 1 2", "s.txt:1:3: unknown event \"jump\" (expected press, release, move or key)"},
        {"1 press 1", "s.txt:1:10: expected the y position in world units"},
        {"1 press", "s.txt:1:8: expected the x position in world units"},
        {"1 move 1,5 2", "s.txt:1:8: expected the x position as a number, not \"1,5\""},
        {"1 move 1 inf", "s.txt:1:10: expected the y position as a number, not \"inf\""},
        {"1 move 1 1e300", "s.txt:1:10: expected the y position as a number, not \"1e300\""},
        {"1 press 1 2 3", "s.txt:1:13: unexpected \"3\" after the event"},
        {"1 key", "s.txt:1:6: expected a key name: space, f, escape, return or a letter"},
        {"1 key ctrl down", "s.txt:1:7: unknown key \"ctrl\" (expected space, f, escape, return or a letter)"},
        {"1 key other down", "s.txt:1:7: unknown key \"other\" (expected space, f, escape, return or a letter)"},
        {"1 key f", "s.txt:1:8: expected down or up"},
        {"1 key f pressed", "s.txt:1:9: expected down or up, not \"pressed\""},
        {"1 key f up # fine\n1 key f up now", "s.txt:2:12: unexpected \"now\" after the event"},
    };
    for (const Case& c : cases) {
        // Starts with one event so that a cleared list would be noticed as well as a longer one.
        // In the cases with a good first line, that line's event must not be added either.
        std::vector<ScriptedInput> events{{9, Kind::Move}};
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", events, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(events.size(), 1u) << "a bad script adds nothing: " << c.text;
    }
}

TEST_F(InputScriptTest, EventsApplyAtTheFirstFrameThatReachesTheirTime) {
    script.Press(0.5, {1, 1});
    script.Release(0.5, {1, 1});  // held back to the next frame by Input
    script.Key(1.0, Key::Space, true);
    int pressFrame = -1, releaseFrame = -1, keyFrame = -1;
    // Runs ten frames past the last event. Each variable keeps the latest frame its event showed
    // in, so an event that fired again would fail too.
    for (int frame = 1; frame <= 70; ++frame) {
        Frame();
        if (Input::GetMouseButtonDown(0)) pressFrame = frame;
        if (Input::GetMouseButtonUp(0)) releaseFrame = frame;
        if (Input::GetKeyDown(Key::Space)) keyFrame = frame;
    }
    EXPECT_EQ(pressFrame, 30);  // 30 / 60 s
    EXPECT_EQ(releaseFrame, 31);
    EXPECT_EQ(keyFrame, 60);  // float drift of sixty steps must not slip a frame
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptTest, WorldPositionsGoThroughTheCameraOfTheFrame) {
    script.Move(0, {2, -1});
    Frame();
    ExpectNear(PointerWorld(), {2, -1});
    // World x 2 lies 216 pixels right of the screen's centre at 960.
    EXPECT_NEAR(Input::MousePosition().x, 960 + 2 * 108, 1e-3);

    camera->transform().SetPosition({10, 0, -10});  // the camera moved before the next event
    // An event stamped with the current time is due at the next frame. World x 11 is one unit
    // right of the moved camera, hence 960 + 108; through the old camera position it would be
    // pixel 2148, off the screen.
    script.Press(Time::GameTime(), {11, 0});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ExpectNear(PointerWorld(), {11, 0});
    EXPECT_NEAR(Input::MousePosition().x, 960 + 108, 1e-3);
}

TEST_F(InputScriptTest, WithoutACameraThePointerStaysButButtonsStillWork) {
    World::Destroy(&camera->gameObject());
    Input::InjectMove({5, 6});
    Frame();
    script.Press(Time::GameTime(), {100, 100});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The press asks for a world position, which cannot become pixels without a camera, so the
    // pointer keeps the pixels injected above.
    EXPECT_EQ(Input::MousePosition(), Vec2(5, 6));
}

TEST_F(InputScriptTest, DragPressesMovesEveryFrameAndReleasesAtTheEnd) {
    script.Drag(0.1, {0, 0}, {3, 0}, 0.5);
    std::vector<float> xs;
    bool pressed = false, released = false;
    // The time limit ends the loop if the release never comes, and the assertion below then fails
    // instead of the test hanging.
    while (!released && Time::GameTime() < 2) {
        Frame();
        pressed |= Input::GetMouseButtonDown(0);
        if (Input::GetMouseButton(0)) xs.push_back(PointerWorld().x);
        released = Input::GetMouseButtonUp(0);
    }
    ASSERT_TRUE(pressed && released);
    ExpectNear(PointerWorld(), {3, 0});
    // 0.5 s at 60 frames a second is about 30 held frames; 25 leaves room at both ends.
    ASSERT_GE(xs.size(), 25u);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << i;  // a move in every held frame
}

// Unlike a parsed text, where a time earlier than the previous event's is an error, queued calls
// may come in any order.
TEST_F(InputScriptTest, EventsQueuedLaterStillRunInTimeOrder) {
    script.Key(0.2, Key::F, true);
    script.Key(0.1, Key::Space, true);
    Advance(0.1);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::F));
    Advance(0.1);
    EXPECT_TRUE(Input::GetKey(Key::F));
    script.Key(0, Key::Space, false);  // already due: the next frame
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputScriptTest, TheInputFileIsCheckedWithTheContent) {
    const auto dir = std::filesystem::temp_directory_path() / ("input_script_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.txt").string(), bad = (dir / "bad.txt").string();
    std::ofstream(good) << "0.1 press 0 0\n0.2 release 0 0\n";
    std::ofstream(bad) << "0.1 press 0 0\n0.2 tap 0 0\n";

    struct Case {
        std::string file;
        std::string error;
    };
    for (const Case& c :
         {Case{good, ""}, Case{bad, bad + ":2:5: unknown event \"tap\" (expected press, release, move or key)"},
          Case{(dir / "missing.txt").string(), (dir / "missing.txt").string() + ": cannot read the input script"}}) {
        EngineConfig config;
        config.headless = true;
        config.inputFile = c.file;
        InputScriptModule module;
        // The module learns the file's name here, before content loads, but reports its mistakes
        // from LoadContent, in the same list as other content errors.
        module.BeforeContent(config);
        std::vector<std::string> errors;
        module.LoadContent(errors);
        EXPECT_EQ(errors.empty() ? "" : errors.front(), c.error) << c.file;
        // The good file leaves its press and release waiting. The bad file leaves nothing,
        // although its first line is valid.
        EXPECT_EQ(InputScriptModule::Script().Pending(), c.error.empty() ? 2u : 0u) << c.file;
        // The script is reached through a static call and outlives this iteration's module, so
        // events left in it would spoil the next case's count.
        InputScriptModule::Script().Clear();
    }
    std::filesystem::remove_all(dir);
}
