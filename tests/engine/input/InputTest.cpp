// The frame's pointer and key state built from injected events.
#include <gtest/gtest.h>
#include "engine/input/Input.h"

namespace {
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // The three answers for one button or key, compared as a whole. A new press reads {true, true,
    // false}, a hold {false, true, false} and a release {false, false, true}.
    struct Edges {
        bool down, held, up;
        bool operator==(const Edges&) const = default;
    };
    static Edges Button() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
    static Edges KeyF() { return {Input::GetKeyDown(Key::F), Input::GetKey(Key::F), Input::GetKeyUp(Key::F)}; }
};

TEST_F(InputTest, PressHoldReleaseOverFrames) {
    Input::InjectPress({10, 20});
    EXPECT_EQ(Button(), (Edges{false, false, false}));  // not before the frame starts
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{true, true, false}));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
    // No key was injected: the mouse button alone counts for AnyKeyDown and AnyKey.
    EXPECT_TRUE(Input::AnyKeyDown());
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{false, true, false}));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::AnyKey());
    Input::InjectMove({30, 40});
    // The press belongs to an earlier frame, so this release is not held back. Move and release
    // land in the same frame, in order, and the later position remains.
    Input::InjectRelease({31, 41});
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{false, false, true}));
    EXPECT_EQ(Input::MousePosition(), Vec2(31, 41));
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{false, false, false}));
}

TEST_F(InputTest, AClickWithinOneFrameIsSeenOverTwo) {
    Input::InjectPress({1, 1});
    // Applied together with its press, the release would leave no frame in which the button reads
    // as held, so it waits for the next one.
    Input::InjectRelease({2, 2});
    Input::InjectMove({3, 3});  // after the held-back release: waits with it
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{true, true, false}));
    EXPECT_EQ(Input::MousePosition(), Vec2(1, 1));
    Input::BeginFrame();
    EXPECT_EQ(Button(), (Edges{false, false, true}));
    EXPECT_EQ(Input::MousePosition(), Vec2(3, 3));
}

TEST_F(InputTest, KeysEdgesAndRepeatedDownsChangeNothing) {
    Input::InjectKey(Key::F, true);
    Input::InjectKey(Key::F, true);  // a repeat
    Input::InjectKey(Key::Space, true);
    Input::BeginFrame();
    EXPECT_EQ(KeyF(), (Edges{true, true, false}));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Input::BeginFrame();
    EXPECT_EQ(KeyF(), (Edges{false, true, false}));
    // Up and down for the same key in one frame would cancel out and hide the release. The up
    // lands first and the down one frame later, so the game sees both edges.
    Input::InjectKey(Key::F, false);
    Input::InjectKey(Key::F, true);  // tapped again in the same frame: next frame
    Input::BeginFrame();
    EXPECT_EQ(KeyF(), (Edges{false, false, true}));
    Input::BeginFrame();
    EXPECT_EQ(KeyF(), (Edges{true, true, false}));
}

TEST_F(InputTest, OutOfRangeQueriesAreFalse) {
    // A press of a button outside the range is dropped, so it does not count for AnyKeyDown
    // either. Key::Count is one past the last key and is refused in the same way.
    Input::InjectPress({0, 0}, 7);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(Key::Count));
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputTest, SourcesAreAskedAtTheStartOfEachFrame) {
    struct Script : InputSource {
        int frame = 0;
        void Poll() override {
            // The key is injected from inside BeginFrame and is down in that same frame, so
            // sources have to be polled before queued events are applied.
            if (++frame == 2) Input::InjectKey(Key::Space, true);
        }
    } script;
    Input::AddSource(&script);
    Input::AddSource(&script);  // once only
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // Two frames gave two polls; a source registered twice would have counted to four.
    EXPECT_EQ(script.frame, 2);
    Input::RemoveSource(&script);
    Input::BeginFrame();
    EXPECT_EQ(script.frame, 2);
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Goes through the values below Count, so two keys sharing a name fail here: the name can lead
    // back to only one of them.
    for (int k = 0; k < int(Key::Count); ++k) EXPECT_EQ(Input::KeyFromName(Input::KeyName(Key(k))), Key(k));
    // Count doubles as the answer for an unknown name, so a caller must check for it before using
    // the key.
    EXPECT_EQ(Input::KeyFromName("nope"), Key::Count);
}
TEST_F(InputTest, AfterAPauseTheFrameFollowsWhatTheGameLastSaw) {
    // The game last saw the button as `seen`; meanwhile it was pressed or
    // released (`heldNow`). The first frame after the pause reads `after`,
    // and the next release (if held) changes nothing when it was masked.
    struct Case {
        const char* name;
        bool seen, heldNow;
        Edges after;
    };
    const Case cases[] = {
        {"released meanwhile: goes up now", true, false, {false, false, true}},
        {"pressed meanwhile: reads up until let go", false, true, {false, false, false}},
        {"held throughout: still held, no new down", true, true, {false, true, false}},
        {"up throughout: the menu's own click is gone", false, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        if (c.seen) Input::InjectPress({0, 0});
        // The first frame applies the press and the second makes it an old one, so that
        // HeldBeforeThisFrame reports it as held.
        Input::BeginFrame();
        Input::BeginFrame();
        const HeldControls seen = Input::HeldBeforeThisFrame();  // the pause begins
        EXPECT_EQ(seen.buttons[0], c.seen);
        // In the pause: a click, and the button ends as heldNow.
        if (c.seen) Input::InjectRelease({0, 0});
        Input::BeginFrame();
        Input::InjectPress({0, 0});
        Input::BeginFrame();
        Input::InjectRelease({0, 0});
        if (c.heldNow) Input::InjectPress({0, 0});
        // Two frames, so that a new press held back behind the click's release has landed too
        // before the game resumes.
        Input::BeginFrame();
        Input::BeginFrame();
        // Joins the snapshot with the button's present state. Held then and up now gives an up
        // edge; up then and held now is masked, because the game must not take a press made during
        // the pause for its own.
        Input::ResumeFrom(seen);
        EXPECT_EQ(Button(), c.after);
        Input::InjectRelease({0, 0});
        Input::BeginFrame();
        // An up edge is allowed only where the game had seen the button down. The release of a
        // masked press has to pass unnoticed.
        EXPECT_FALSE(Input::GetMouseButtonUp(0) && !c.seen);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputTest, EachFrameListsTheEventsItApplied) {
    Input::InjectMove({1, 2});
    Input::InjectPress({3, 4});
    Input::InjectRelease({5, 6});  // held back: lands next frame
    Input::BeginFrame();
    ASSERT_EQ(Input::AppliedThisFrame().size(), 2u);
    // Events are listed in the order they were applied: the move at 0, the press at 1.
    EXPECT_EQ(Input::AppliedThisFrame()[1].kind, AppliedInput::Kind::Press);
    Input::BeginFrame();
    ASSERT_EQ(Input::AppliedThisFrame().size(), 1u);
    EXPECT_EQ(Input::AppliedThisFrame()[0].position, Vec2(5, 6));
    // The list is made anew for each frame, so a frame without events leaves it empty and does not
    // keep the last one's.
    Input::BeginFrame();
    EXPECT_TRUE(Input::AppliedThisFrame().empty());
}
}  // namespace
