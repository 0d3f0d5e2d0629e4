// Sprites and sorting layers as content: good files load, bad ones say where.
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/assets/PngWriter.h"
#include "engine/assets/Content.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace {
// The fixtures here are broken on purpose, apart from tile.px, which must load beside them.
const std::string BAD = std::string(JURY_FIXTURES_DIR) + "/render_bad";

// Both parts must occur in the same message, so a right place in one error and the right words in
// another do not count.
bool HasError(const std::vector<std::string>& errors, const std::string& place, const std::string& words) {
    for (const std::string& e : errors)
        if (e.find(place) != std::string::npos && e.find(words) != std::string::npos) return true;
    return false;
}

class SpritesTest : public ::testing::Test {
protected:
    // Sprites, layers and mounted roots are shared by the whole process, so each is put back here
    // or the next test would see this one's content.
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
    // The guard matters because front() on an empty vector is undefined, and this message is built
    // just when the expected error is absent.
    EXPECT_TRUE(HasError(errors, "broken.px:3:", "'z'")) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(HasError(errors, "tile.px:1:1:", "already used"));
    EXPECT_TRUE(HasError(errors, "fake.png: byte 0:", "not a PNG file"));
    // The good file still loads.
    const Sprite* tile = Sprites::Find("tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 2);
    EXPECT_EQ(tile->AlphaAt(0, 0), 255);
    EXPECT_EQ(Sprites::Find("broken"), nullptr);
}

TEST_F(SpritesTest, LayersFileMustKeepTheGamesLayers) {
    Content::Mount({BAD});
    std::vector<std::string> errors;
    SortingLayers::LoadAll(errors);
    // An exact count also shows that one bad layers file does not set off follow-on errors.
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
    // The bench has 25 pixels to a world unit, so a width of 50 pixels would make 2 units.
    EXPECT_FLOAT_EQ(bench->WorldSize().x, bench->width / 25.f);
    for (const std::string& name : Sprites::Names()) {
        const Sprite* s = Sprites::Find(name);
        ASSERT_NE(s->texture, nullptr) << name;
        EXPECT_GT(s->width, 0) << name;
    }
}
}  // namespace

// PNG frames in a "<sprite>.frames" folder (names every file system can
// store) with a .meta sidecar for pivot and ppu; a bad sidecar says where.
TEST_F(SpritesTest, PngFramesFolderAndMetaSidecar) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("jurybox_frames_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sprites/case/door.frames");
    // Writes a picture 2 pixels wide and 3 high, row by row. The sink returns the stream's state,
    // so the writer can learn of a failed write, and Finish must run before the stream closes at
    // the end of the lambda.
    auto png = [&](const fs::path& file) {
        std::ofstream out(file, std::ios::binary);
        PngWriter writer(2, 3, [&out](std::string_view bytes) { return bool(out.write(bytes.data(), long(bytes.size()))); });
        const uint32_t row[2] = {0xff0000ffu, 0x00ff00ffu};
        for (int y = 0; y < 3; ++y) writer.AddRow(row);
        writer.Finish();
    };
    png(dir / "sprites/case/door.frames/open.png");
    png(dir / "sprites/case/door.frames/shut.png");
    png(dir / "sprites/case/bad.png");
    std::ofstream(dir / "sprites/case/door.frames/open.meta") << "# the hinge\npivot 0 1\nppu 10\n";
    // The first line is valid and the pivot's 2 lies outside 0 to 1, which is why the error is
    // expected at 2:1.
    std::ofstream(dir / "sprites/case/bad.meta") << "ppu 5\npivot 2 0\n";
    Content::Mount({dir.string()});
    std::vector<std::string> errors;
    Sprites::LoadAll(errors);
    // The folder goes before the checks, since a failing ASSERT would return early and leave it
    // behind; the checks need only what is already loaded.
    fs::remove_all(dir);

    // The name joins the folder's stem and the frame's stem; the "case" folder above them is no
    // part of it.
    const Sprite* open = Sprites::Find("door:open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->width, 2);
    EXPECT_EQ(open->height, 3);
    EXPECT_EQ(open->pivot.x, 0);
    EXPECT_EQ(open->pivot.y, 1);
    EXPECT_EQ(open->pixelsPerUnit, 10);
    ASSERT_NE(Sprites::Find("door:shut"), nullptr);
    EXPECT_EQ(Sprites::Find("door:shut")->pivot.x, 0.5f) << "no sidecar: the centre";
    EXPECT_TRUE(HasError(errors, "bad.meta:2:1:", "expected pivot X Y, two numbers from 0 to 1"));
    // The PNG itself is good, yet a bad sidecar keeps the whole sprite from loading.
    EXPECT_EQ(Sprites::Find("bad"), nullptr);
}
