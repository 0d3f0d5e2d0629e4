// Render components as scenes write them: fields read, mistakes reported with their place.
#include <gtest/gtest.h>
#include "engine/assets/ObjectTree.h"
#include "engine/assets/PixelMap.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

namespace {
// Parses a scene text under the name t.toml, builds it and returns the errors of both steps in one
// list, which the tests then check. A text that gives no tree skips the build, so only the parse
// errors come back. With keep set, the built objects stay in the World for a test to look up; the
// error cases leave it off, since they need only the messages.
std::vector<std::string> Build(std::string_view text, bool keep = false) {
    std::vector<std::string> errors;
    auto tree = ObjectTree::Parse("t", "t.toml", text, false, errors);
    if (tree) tree->Build(nullptr, errors, !keep);
    return errors;
}

class RenderContentTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        SortingLayers::Reset();  // the built-in three, whatever an earlier test loaded
        // The scene below refers to this sprite by name, and an unknown name is an error, so it
        // must be registered before the build.
        PixelSprite s;
        s.name = "content_dot";
        s.image = {1, 1, {0xFFFFFFFFu}};
        Sprites::Add(s);
    }
};

TEST_F(RenderContentTest, ReadsTheFieldsScenesSet) {
    auto errors = Build(R"([[object]]
path = "A"
[[object.component]]
type = "SpriteRenderer"
sprite = "content_dot"
color = "#ff000080"
flipX = true
sortingLayerName = "Cursor"
sortingOrder = 7
maskInteraction = "VisibleOutsideMask"
[[object.component]]
type = "Camera"
orthographicSize = 5.4
backgroundColor = "#102030"
clearFlags = "Nothing"
)",
                        true);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* r = World::FindObjectOfType<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, Sprites::Find("content_dot"));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingLayerName, "Cursor");
    EXPECT_EQ(r->sortingOrder, 7);
    EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(r->color.a, 128 / 255.f, 1e-6f);
    auto* c = World::FindObjectOfType<Camera>();
    EXPECT_FLOAT_EQ(c->orthographicSize, 5.4f);
    EXPECT_EQ(c->clearFlags, CameraClearFlags::Nothing);
}

TEST_F(RenderContentTest, UnknownNamesAreErrorsWithTheirPlace) {
    struct Case {
        const char* field;
        const char* expected;
    };
    // The field is the fifth line of the text. The column counts from 1 and points at the value's
    // opening quote: "sprite" fills columns 1 to 6, then come space, equals sign and space, so the
    // quote is at 10.
    const Case cases[] = {
        {"sprite = \"nope\"", "t.toml:5:10: SpriteRenderer.sprite: no sprite named \"nope\""},
        {"sortingLayerName = \"Top\"",
         "t.toml:5:20: SpriteRenderer.sortingLayerName: unknown sorting layer \"Top\" (one of: Default, Foreground, "
         "Cursor)"},
        {"maskInteraction = \"Inside\"",
         "t.toml:5:19: SpriteRenderer.maskInteraction: unknown value \"Inside\" (one of: None, VisibleInsideMask, "
         "VisibleOutsideMask)"},
    };
    for (const Case& c : cases) {
        auto errors = Build(std::string("[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"SpriteRenderer\"\n") +
                            c.field + "\n");
        ASSERT_FALSE(errors.empty()) << c.field;
        EXPECT_EQ(errors.front(), c.expected);
    }
}
}  // namespace
