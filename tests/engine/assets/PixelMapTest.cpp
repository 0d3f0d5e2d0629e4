#include "engine/assets/PixelMap.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view TEST_PALETTE =
    "# test palette\n"
    "k #1b1420 outline\n"
    "\n"
    "R #d9423a red\n"
    "h #26303f80 half_night\n";

Palette TestPalette() {
    Palette palette;
    std::string error;
    EXPECT_TRUE(ParsePalette(TEST_PALETTE, "test.txt", palette, error)) << error;
    return palette;
}

std::string PaletteError(std::string_view text) {
    Palette palette;
    std::string error;
    EXPECT_FALSE(ParsePalette(text, "pal.txt", palette, error));
    return error;
}

std::string MapError(std::string_view text) {
    std::vector<PixelSprite> sprites;
    std::string error;
    EXPECT_FALSE(ParsePixelMap(text, "a.px", "a", TestPalette(), sprites, error));
    EXPECT_TRUE(sprites.empty());
    return error;
}

TEST(PixelMapPalette, ReadsColoursAndDefaultsAlphaToOpaque) {
    const Palette palette = TestPalette();
    EXPECT_TRUE(palette.defined['k']);
    EXPECT_EQ(palette.colours['k'], 0x1b1420FFu);
    EXPECT_EQ(palette.colours['R'], 0xd9423aFFu);
    EXPECT_EQ(palette.colours['h'], 0x26303f80u);
    EXPECT_FALSE(palette.defined['.']);
    EXPECT_FALSE(palette.defined['x']);
}

TEST(PixelMapPalette, AcceptsWindowsLineEndings) {
    Palette palette;
    std::string error;
    ASSERT_TRUE(ParsePalette("k #000000 black\r\nW #ffffff white\r\n", "p.txt", palette, error)) << error;
    EXPECT_EQ(palette.colours['W'], 0xFFFFFFFFu);
}

TEST(PixelMapPalette, ReportsBadLinesWithTheirPosition) {
    struct Case {
        std::string_view text, expected;
    };
    const Case cases[] = {
        {"k #12345 short\n", "pal.txt:1:3: bad colour '#12345', expected #RRGGBB or #RRGGBBAA"},
        {"k 1b1420 outline\n", "pal.txt:1:3: bad colour '1b1420', expected #RRGGBB or #RRGGBBAA"},
        {"k #1b142g outline\n", "pal.txt:1:3: bad colour '#1b142g', expected #RRGGBB or #RRGGBBAA"},
        {"k #000000 a\nk #ffffff b\n", "pal.txt:2:1: 'k' is already defined at line 1"},
        {". #000000 clear\n", "pal.txt:1:1: '.' is reserved for transparent pixels"},
        {"kk #000000 two\n", "pal.txt:1:1: a palette key must be a single character, got 'kk'"},
        {"k\n", "pal.txt:1:2: missing colour after 'k', expected #RRGGBB or #RRGGBBAA"},
        {"k #000000\n", "pal.txt:1:10: missing colour name after #000000"},
        {"# only a comment\n\n", "pal.txt:1:1: the palette defines no colours"},
    };
    for (const Case& c : cases) EXPECT_EQ(PaletteError(c.text), c.expected) << c.text;
}

TEST(PixelMapParse, FramesBecomeStemColonFrameWithSharedPivot) {
    constexpr std::string_view TEXT =
        "# juror\n"
        "pivot 0.5 0   # feet\n"
        "ppu 20\n"
        "@frame idle0\n"
        ".k.\n"
        "kRh   # trailing comment\n"
        "@frame idle1\n"
        "RR\n";
    std::vector<PixelSprite> sprites;
    std::string error;
    ASSERT_TRUE(ParsePixelMap(TEXT, "juror_x.px", "juror_x", TestPalette(), sprites, error)) << error;
    ASSERT_EQ(sprites.size(), 2u);

    const PixelSprite& first = sprites[0];
    EXPECT_EQ(first.name, "juror_x:idle0");
    EXPECT_EQ(first.image.width, 3);
    EXPECT_EQ(first.image.height, 2);
    const std::vector<uint32_t> expected = {0, 0x1b1420FFu, 0, 0x1b1420FFu, 0xd9423aFFu, 0x26303f80u};
    EXPECT_EQ(first.image.rgba, expected);
    EXPECT_FLOAT_EQ(first.pivotX, 0.5f);
    EXPECT_FLOAT_EQ(first.pivotY, 0.0f);
    EXPECT_FLOAT_EQ(first.pixelsPerUnit, 20.0f);

    EXPECT_EQ(sprites[1].name, "juror_x:idle1");
    EXPECT_EQ(sprites[1].image.width, 2);
    EXPECT_EQ(sprites[1].image.height, 1);
    EXPECT_FLOAT_EQ(sprites[1].pivotY, 0.0f);
}

TEST(PixelMapParse, FileWithoutFramesIsOneSpriteWithDefaults) {
    std::vector<PixelSprite> sprites(1);  // parsing appends
    std::string error;
    ASSERT_TRUE(ParsePixelMap("\xEF\xBB\xBFkk\r\n..\r\n", "dot.px", "dot", TestPalette(), sprites, error)) << error;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].name, "dot");
    EXPECT_EQ(sprites[1].image.width, 2);
    EXPECT_EQ(sprites[1].image.height, 2);
    EXPECT_FLOAT_EQ(sprites[1].pivotX, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1].pivotY, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1].pixelsPerUnit, 25.0f);
}

TEST(PixelMapParse, ReportsBadContentWithItsPosition) {
    struct Case {
        std::string_view what, text, expected;
    };
    const Case cases[] = {
        {"unknown char", "kk\nkZ\n", "a.px:2:2: unknown pixel character 'Z' (not in the palette)"},
        {"non-ASCII char", "k\xE7\n", "a.px:1:2: unknown pixel character byte 0xE7 (not in the palette)"},
        {"ragged short row", "kkk\nkk\n", "a.px:2:3: row is 2 pixels wide, expected 3 like the frame's first row at line 1"},
        {"ragged long row", "@frame f\nkk\nkkkk\n", "a.px:3:3: row is 4 pixels wide, expected 2 like the frame's first row at line 2"},
        {"space in row", "kk kk\n", "a.px:1:3: space inside a pixel row (use '.' for transparent)"},
        {"pivot not a number", "pivot x 0\nk\n", "a.px:1:7: bad pivot 'x', expected a fraction from 0 to 1"},
        {"pivot out of range", "pivot 0.5 16\nk\n", "a.px:1:11: bad pivot '16', expected a fraction from 0 to 1"},
        {"pivot missing a number", "pivot 0.5\nk\n", "a.px:1:1: pivot needs two numbers: pivot X Y"},
        {"pivot twice", "pivot 0 0\npivot 1 1\nk\n", "a.px:2:1: pivot is already set at line 1"},
        {"pivot after rows", "k\npivot 0 0\n", "a.px:2:1: 'pivot' must come before the first frame or pixel row"},
        {"ppu zero", "ppu 0\nk\n", "a.px:1:5: bad ppu '0', expected a positive number"},
        {"duplicate frame", "@frame a\nk\n@frame b\nk\n@frame a\nk\n", "a.px:5:8: duplicate frame name 'a', first at line 1"},
        {"empty frame", "@frame a\n@frame b\nk\n", "a.px:1:1: frame 'a' has no pixel rows"},
        {"empty last frame", "@frame a\nk\n@frame b\n# nothing\n", "a.px:3:1: frame 'b' has no pixel rows"},
        {"frame without name", "@frame\nk\n", "a.px:1:7: @frame needs a name"},
        {"bad frame name", "@frame a:b\nk\n", "a.px:1:9: bad character ':' in frame name (use letters, digits, '_' and '-')"},
        {"unknown directive", "@frames a\nk\n", "a.px:1:1: unknown directive '@frames', expected @frame"},
        {"misspelt keyword", "pivto 0 0\nk\n", "a.px:1:1: unknown directive 'pivto'"},
        {"rows before frames", "k\n@frame a\nk\n", "a.px:1:1: pixel rows before the first @frame belong to no frame"},
        {"no rows at all", "# empty\npivot 0 0\n", "a.px:2:1: no pixel rows in the file"},
        {"empty text", "", "a.px:1:1: no pixel rows in the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapError(c.text), c.expected) << c.what;
}

}  // namespace
