/*
 * Short TOML texts are run through the content parser and the controller reader, and the tests
 * check the controllers that come out or the errors that do. Parse is the shared path, with
 * FakeSprite as the sprite lookup, so expected frames can be compared by address. These tests need
 * no loaded content. The last test instead loads the game's content through the TestGame fixture
 * and finds controllers by name.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/anim/AnimatorControllers.h"
#include "engine/assets/ContentValue.h"
#include "engine/render/Sprite.h"
#include "support/TestGame.h"

namespace {
// Sprites "f0" to "f9" and "a:f0" to "b:f9" exist; nothing else does.
const Sprite* FakeSprite(std::string_view name) {
    // Static, so a name gives the same address on every call; the frame comparisons in the tests
    // depend on that. Thirty slots make three banks of ten: plain, "a:" and "b:".
    static Sprite sprites[30];
    std::string_view frame = name;
    int bank = 0;
    if (name.starts_with("a:")) {
        bank = 1;
        frame = name.substr(2);
    }
    if (name.starts_with("b:")) {
        bank = 2;
        frame = name.substr(2);
    }
    // The length is tested first, which keeps both index reads in range. A prefix other than "a:"
    // or "b:" is never stripped, so "c:f0" is still four characters long here and gives null.
    if (frame.size() != 2 || frame[0] != 'f' || frame[1] < '0' || frame[1] > '9') return nullptr;
    // "f1" is slot 1, "a:f1" is 1 * 10 + 1 = 11 and "b:f1" is 21.
    return &sprites[bank * 10 + (frame[1] - '0')];
}

// Errors are appended and never cleared, so a test may pass one vector to several calls and see
// whether any of them complained.
std::vector<AnimatorController> Parse(const std::string& text, std::vector<std::string>& errors,
                                      std::span<const std::string> provided = {}) {
    ContentValue doc;
    std::string error;
    std::vector<AnimatorController> out;
    // A syntax error stops here with one message and no controllers; ParseFile is not reached. The
    // path given here is the one the error cases expect at the start of a message.
    if (!ParseContentText(text, "anims/test.toml", doc, error)) {
        errors.push_back(error);
        return out;
    }
    AnimatorControllers::ParseFile(doc, "test", FakeSprite, out, errors, provided);
    return out;
}

const std::string STATES = R"(
[[state]]
name = "idle"
frames = ["f0", "f1"]
)";
}  // namespace

TEST(AnimatorControllerTest, ReadsStatesParametersTransitionsAndEvents) {
    std::vector<std::string> errors;
    auto controllers = Parse(R"(
default = "walk"
[parameters]
dragging = "bool"
vote = "trigger"

[[state]]
name = "idle"
frames = ["f0", "f1"]

[[state]]
name = "walk"
frames = ["f2", "f3", "f4"]
frameRate = 8

[[state]]
name = "vote"
frames = ["f5"]
loop = false
next = "idle"
events = [{ frame = 0, method = "SendMessageUp", argument = "OnVote" }]

[[transition]]
bool = "dragging"
value = false
from = "walk"
to = "idle"

[[transition]]
trigger = "vote"
to = "vote"
returnTo = "walk"
)",
                             errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(controllers.size(), 1u);
    const AnimatorController& c = controllers[0];
    EXPECT_EQ(c.name, "test");
    // States are referred to by index in file order: idle 0, walk 1, vote 2. The default key picks
    // walk although idle comes first.
    EXPECT_EQ(c.defaultState, 1);
    ASSERT_EQ(c.states.size(), 3u);
    EXPECT_EQ(c.states[1].frames, (std::vector<const Sprite*>{FakeSprite("f2"), FakeSprite("f3"), FakeSprite("f4")}));
    EXPECT_EQ(c.states[1].frameRate, 8);
    // The idle state has no loop key, so this checks that looping is the default.
    EXPECT_TRUE(c.states[0].loop);
    EXPECT_EQ(c.states[2].next, 0);
    ASSERT_EQ(c.states[2].events.size(), 1u);
    EXPECT_EQ(c.states[2].events[0].argument, "OnVote");
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].from, 1);
    EXPECT_FALSE(c.transitions[0].value);
    // The second transition has no from key, which means it may start in any state.
    EXPECT_EQ(c.transitions[1].from, AnimatorTransition::ANY_STATE);
    EXPECT_EQ(c.transitions[1].returnTo, 1);
}

TEST(AnimatorControllerTest, VariantsMakeOneControllerEach) {
    std::vector<std::string> errors;
    auto controllers = Parse(R"(
variants = ["a", "b"]
[[state]]
name = "idle"
frames = ["{variant}:f0", "{variant}:f1"]
)",
                             errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(controllers[0].name, "a");
    EXPECT_EQ(controllers[1].name, "b");
    // The placeholder is replaced before the sprite is looked up: for variant a, "{variant}:f1"
    // becomes "a:f1", slot 11.
    EXPECT_EQ(controllers[0].states[0].frames[1], FakeSprite("a:f1"));
    EXPECT_EQ(controllers[1].states[0].frames[1], FakeSprite("b:f1"));
}

// Variants named from outside need no list in the file; one whose frames are
// not all there is left out without a word (its provider says what it lacks).
TEST(AnimatorControllerTest, ProvidedVariantsNeedNoListAndOnlyTheirFrames) {
    std::vector<std::string> errors;
    // FakeSprite knows the "b:" frames but no "c:" ones, so c has to be dropped without adding an
    // error.
    const std::string provided[] = {"b", "c"};
    auto controllers = Parse(R"(
[[state]]
name = "idle"
frames = ["{variant}:f0", "{variant}:f1"]
)",
                             errors, provided);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0].name, "b");
    EXPECT_EQ(controllers[0].states[0].frames[0], FakeSprite("b:f0"));

    // A list in the file and provided names add up, the listed ones first: a from the file, then
    // b, while c is dropped again for want of frames.
    auto listed = Parse("variants = [\"a\"]\n[[state]]\nname = \"idle\"\nframes = [\"{variant}:f0\"]\n", errors, provided);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "a");
    EXPECT_EQ(listed[1].name, "b");
}

TEST(AnimatorControllerTest, BadFilesSayWhereAndWhy) {
    struct Case {
        std::string text;
        const char* place;
        const char* reason;
    };
    const Case cases[] = {
        {"", "anims/test.toml:", "at least one [[state]]"},
        {"[[state]]\nframes = [\"f0\"]\n", "anims/test.toml:1:", "missing \"name\""},
        {"[[state]]\nname = \"idle\"\nframes = []\n", "anims/test.toml:3:", "non-empty array of sprite names"},
        {"[[state]]\nname = \"idle\"\nframes = [\"nope\"]\n", "anims/test.toml:3:", "no sprite \"nope\""},
        {STATES + "frameRate = 0\n", "anims/test.toml:5:", "above 0"},
        {STATES + "speed = 2\n", "anims/test.toml:5:", "a state has no key \"speed\""},
        {STATES + "next = \"idle\"\n", "anims/test.toml:5:", "needs loop = false"},
        {STATES + "events = [{ frame = 2, method = \"X\" }]\n", "anims/test.toml:5:", "outside the state's 2 frames"},
        {STATES + "[[state]]\nname = \"idle\"\nframes = [\"f0\"]\n", "anims/test.toml:6:", "defined twice"},
        {"default = \"run\"\n" + STATES, "anims/test.toml:1:", "no state \"run\""},
        {"[parameters]\nx = \"float\"\n" + STATES, "anims/test.toml:2:", "must be \"bool\" or \"trigger\""},
        {STATES + "[[transition]]\nto = \"idle\"\n", "anims/test.toml:5:", "exactly one of \"trigger\" and \"bool\""},
        {STATES + "[[transition]]\ntrigger = \"go\"\nto = \"idle\"\n", "anims/test.toml:6:", "no parameter \"go\""},
        {"[parameters]\ngo = \"bool\"\n" + STATES + "[[transition]]\ntrigger = \"go\"\nto = \"idle\"\n",
         "anims/test.toml:8:", "is a bool, not a trigger"},
        {"[parameters]\ngo = \"trigger\"\n" + STATES + "[[transition]]\ntrigger = \"go\"\nto = \"run\"\n",
         "anims/test.toml:9:", "no state \"run\""},
        {"[parameters]\ngo = \"trigger\"\n" + STATES +
             "[[transition]]\ntrigger = \"go\"\nto = \"idle\"\nreturnTo = \"idle\"\n",
         "anims/test.toml:10:", "target with loop = false"},
        {"[[state]]\nname = \"idle\"\nframes = [\"{variant}:f0\"]\n",
         "anims/test.toml:3:", "needs a \"variants\" list"},
        {"[[state]\n", "anims/test.toml:1:", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto controllers = Parse(c.text, errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        // One mistake must cost the whole file: no half-built controller may come out beside the
        // error.
        EXPECT_TRUE(controllers.empty()) << c.text;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(errors.front().rfind(c.place, 0), 0u) << errors.front();
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
    }
}

using AnimatorContentTest = TestGame;

TEST_F(AnimatorContentTest, ShippedControllersLoadWithTheContent) {
    LoadContent();
    for (const char* name : {"judge", "defendant_1", "showcase_juror"}) {
        const AnimatorController* c = AnimatorControllers::Find(name);
        // A fatal check, because the loop below dereferences the pointer.
        ASSERT_NE(c, nullptr) << name;
        for (const AnimatorState& s : c->states)
            for (const Sprite* frame : s.frames) EXPECT_NE(frame, nullptr) << name << " " << s.name;
    }
    EXPECT_EQ(AnimatorControllers::Find("no_such_controller"), nullptr);
}
