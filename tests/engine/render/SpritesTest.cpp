// Sprites and sorting layers as content: good files load, bad ones say where.
#include <gtest/gtest.h>
#include "engine/assets/Content.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace {
// Each test mounts a content root, loads from it and checks both the collected errors and what can
// be looked up afterwards. This folder holds the faulty files; the last test loads the game's own
// content instead. Mounted roots, sprites and layers are shared by the whole program, so the
// fixture puts them back after each test.
const std::string BAD = std::string(JURY_FIXTURES_DIR) + "/render_bad";

// Place and words must occur in the same error; a match spread over two errors does not count.
bool HasError(const std::vector<std::string>& errors, const std::string& place, const std::string& words) {
    for (const std::string& e : errors)
        if (e.find(place) != std::string::npos && e.find(words) != std::string::npos) return true;
    return false;
}

class SpritesTest : public ::testing::Test {
protected:
    void TearDown() override {
        Sprites::Clear();
        SortingLayers::Reset();
        Content::Mount(Content::DefaultRoots());
    }
};

TEST_F(SpritesTest, BadSpriteFilesAreContentErrorsWithTheirPlace) {
    Content::Mount({BAD});
    std::vector<std::string> errors;
    Sprites::LoadAll(errors);
    EXPECT_TRUE(HasError(errors, "broken.px:3:", "'z'")) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(HasError(errors, "tile.px:1:1:", "already used"));
    EXPECT_TRUE(HasError(errors, "fake.png: byte 0:", "not a PNG file"));
    // The good file still loads.
    const Sprite* tile = Sprites::Find("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 2);
    EXPECT_EQ(tile->AlphaAt(0, 0), 255);
    // A file with an error registers nothing under its name, not even a partial sprite.
    EXPECT_EQ(Sprites::Find("broken"), nullptr);
}

TEST_F(SpritesTest, LayersFileMustKeepTheGamesLayers) {
    Content::Mount({BAD});
    std::vector<std::string> errors;
    SortingLayers::LoadAll(errors);
    // Exactly one error, so the size is checked before its text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(HasError(errors, "layers.toml:1:", "\"Foreground\""));
    EXPECT_EQ(SortingLayers::IndexOf("Foreground"), 1);  // the built-in order stays
}

TEST_F(SpritesTest, TheGamesSpritesLoadWithTheirFramesAndPivots) {
    Content::Mount(Content::DefaultRoots());
    std::vector<std::string> errors;
    Sprites::LoadAll(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const Sprite* bench = Sprites::Find("bench");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->pivot, Vec2(0.5f, 1.f));
    // The sprite has 25 pixels per unit: a width of 50 would give 2 units.
    EXPECT_FLOAT_EQ(bench->WorldSize().x, bench->width / 25.f);
    for (const std::string& name : Sprites::Names()) {
        const Sprite* s = Sprites::Find(name);
        ASSERT_NE(s->texture, nullptr) << name;
        EXPECT_GT(s->width, 0) << name;
    }
}
}  // namespace
