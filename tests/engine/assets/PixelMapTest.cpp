/*
 * Tests the text formats for palettes and pixel maps in two halves. The first feeds short literals
 * to the parsers and compares packed colours, sprite fields and exact error messages with their
 * line and column. The second runs the same parsers over the shipped sprite folder and checks what
 * the art must keep to: unique file stems, juror poses of matching size, and the expected frame
 * names. Helpers parse the palette first, because a pixel map can only be read against one, and
 * report failures through EXPECT so that they can still return a value.
 */
#include "engine/assets/PixelMap.h"

#include <gtest/gtest.h>
#include "game/jury/JurorRoster.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Covers a comment, a blank line, keys in both cases, and a colour with its own alpha. A # opens a
// comment at the start of a line but a colour after a key.
constexpr std::string_view TEST_PALETTE =
    "# test palette\n"
    "k #1b1420 outline\n"
    "\n"
    "R #d9423a red\n"
    "h #26303f80 half_night\n";

// EXPECT is needed here, since a failed ASSERT does a bare return, which does not compile in a
// function that returns a value.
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

// A refused text must add no sprites, even when whole frames come before the fault, as in the
// duplicate frame case below.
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
    // Colours are packed with red in the highest byte and alpha in the lowest, so #1b1420 gains FF
    // at the end, while #26303f80 keeps its own 80.
    EXPECT_EQ(palette.colours['k'], 0x1b1420FFu);
    EXPECT_EQ(palette.colours['R'], 0xd9423aFFu);
    EXPECT_EQ(palette.colours['h'], 0x26303f80u);
    // The dot is legal in pixel rows yet never a palette entry, because it is reserved for
    // transparent pixels.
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
    // Lines and columns count from 1. Something missing is reported just past the end of the text:
    // "k" alone gives column 2, and the nine characters of "k #000000" give column 10.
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
    // The pivot and ppu lines stand before the first @frame and so apply to both frames. The
    // comment after kRh is dropped along with the spaces before it, which leaves a row three
    // pixels wide.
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
    // Pixels run row by row from the top: ".k." gives 0, k, 0 and "kRh" gives k, R, h, with 0 for
    // a dot.
    const std::vector<uint32_t> expected = {0, 0x1b1420FFu, 0, 0x1b1420FFu, 0xd9423aFFu, 0x26303f80u};
    EXPECT_EQ(first.image.rgba, expected);
    EXPECT_FLOAT_EQ(first.pivotX, 0.5f);
    EXPECT_FLOAT_EQ(first.pivotY, 0.0f);
    EXPECT_FLOAT_EQ(first.pixelsPerUnit, 20.0f);

    // Rows must agree in width only within a frame, so this one may be 2 x 1 beside a first frame
    // of 3 x 2.
    EXPECT_EQ(sprites[1].name, "juror_x:idle1");
    EXPECT_EQ(sprites[1].image.width, 2);
    EXPECT_EQ(sprites[1].image.height, 1);
    EXPECT_FLOAT_EQ(sprites[1].pivotY, 0.0f);
}

TEST(PixelMapParse, FileWithoutFramesIsOneSpriteWithDefaults) {
    std::vector<PixelSprite> sprites(1);  // parsing appends
    std::string error;
    // The text opens with a UTF-8 byte order mark, which must be skipped rather than read as
    // pixels. The row of dots still counts towards the height, although it is wholly transparent.
    ASSERT_TRUE(ParsePixelMap("\xEF\xBB\xBFkk\r\n..\r\n", "dot.px", "dot", TestPalette(), sprites, error)) << error;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].name, "dot");
    EXPECT_EQ(sprites[1].image.width, 2);
    EXPECT_EQ(sprites[1].image.height, 2);
    // With no pivot or ppu line, the pivot is the centre and the scale 25 pixels per unit.
    EXPECT_FLOAT_EQ(sprites[1].pivotX, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1].pivotY, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1].pixelsPerUnit, 25.0f);
}

TEST(PixelMapParse, ReportsBadContentWithItsPosition) {
    struct Case {
        std::string_view what, text, expected;
    };
    // Ragged rows are reported at the first pixel that is missing or too many: "kk" under a width
    // of 3 gives column 3, and so does "kkkk" under a width of 2. Some faults show only later but
    // point back to their cause: an empty frame is reported at its own @frame line, and stray rows
    // at the first row rather than at the @frame that follows them.
    const Case cases[] = {
        {"unknown char", "kk\nkZ\n", "a.px:2:2: unknown pixel character 'Z' (not in the palette)"},
        {"non-ASCII char", "k\xE7\n", "a.px:1:2: unknown pixel character byte 0xE7 (not in the palette)"},
        {"ragged short row", "kkk\nkk\n",
         "a.px:2:3: row is 2 pixels wide, expected 3 like the frame's first row at line 1"},
        {"ragged long row", "@frame f\nkk\nkkkk\n",
         "a.px:3:3: row is 4 pixels wide, expected 2 like the frame's first row at line 2"},
        {"space in row", "kk kk\n", "a.px:1:3: space inside a pixel row (use '.' for transparent)"},
        {"pivot not a number", "pivot x 0\nk\n", "a.px:1:7: bad pivot 'x', expected a fraction from 0 to 1"},
        {"pivot out of range", "pivot 0.5 16\nk\n", "a.px:1:11: bad pivot '16', expected a fraction from 0 to 1"},
        {"pivot missing a number", "pivot 0.5\nk\n", "a.px:1:1: pivot needs two numbers: pivot X Y"},
        {"pivot twice", "pivot 0 0\npivot 1 1\nk\n", "a.px:2:1: pivot is already set at line 1"},
        {"pivot after rows", "k\npivot 0 0\n", "a.px:2:1: 'pivot' must come before the first frame or pixel row"},
        {"ppu zero", "ppu 0\nk\n", "a.px:1:5: bad ppu '0', expected a positive number"},
        {"duplicate frame", "@frame a\nk\n@frame b\nk\n@frame a\nk\n",
         "a.px:5:8: duplicate frame name 'a', first at line 1"},
        {"empty frame", "@frame a\n@frame b\nk\n", "a.px:1:1: frame 'a' has no pixel rows"},
        {"empty last frame", "@frame a\nk\n@frame b\n# nothing\n", "a.px:3:1: frame 'b' has no pixel rows"},
        {"frame without name", "@frame\nk\n", "a.px:1:7: @frame needs a name"},
        {"bad frame name", "@frame a:b\nk\n",
         "a.px:1:9: bad character ':' in frame name (use letters, digits, '_' and '-')"},
        {"unknown directive", "@frames a\nk\n", "a.px:1:1: unknown directive '@frames', expected @frame"},
        {"misspelt keyword", "pivto 0 0\nk\n", "a.px:1:1: unknown directive 'pivto'"},
        {"rows before frames", "k\n@frame a\nk\n", "a.px:1:1: pixel rows before the first @frame belong to no frame"},
        {"no rows at all", "# empty\npivot 0 0\n", "a.px:2:1: no pixel rows in the file"},
        {"empty text", "", "a.px:1:1: no pixel rows in the file"},
    };
    // The label is printed instead of the text, which may hold line breaks or a non-ASCII byte.
    for (const Case& c : cases) EXPECT_EQ(MapError(c.text), c.expected) << c.what;
}

// ---------------------------------------------------------------- shipped art

namespace fs = std::filesystem;

const fs::path SPRITES_DIR = fs::path(JURY_CONTENT_DIR) / "sprites";

// Binary mode hands the parser the bytes as stored, line endings included. A file that cannot be
// opened yields an empty string, which then fails to parse as a pixel map with "no pixel rows in
// the file".
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Palette ShippedPalette() {
    Palette palette;
    std::string error;
    const fs::path path = SPRITES_DIR / "palette.txt";
    EXPECT_TRUE(ParsePalette(ReadFile(path), path.string(), palette, error)) << error;
    return palette;
}

std::map<std::string, PixelSprite> LoadFile(const fs::path& path, const Palette& palette) {
    std::vector<PixelSprite> sprites;
    std::string error;
    EXPECT_TRUE(ParsePixelMap(ReadFile(path), path.string(), path.stem().string(), palette, sprites, error)) << error;
    std::map<std::string, PixelSprite> byName;
    // The key is copied from the name before the assignment moves the sprite. No entry overwrites
    // another, as the parser refuses duplicate frame names within a file.
    for (PixelSprite& sprite : sprites) byName[sprite.name] = std::move(sprite);
    return byName;
}

TEST(PixelMapContent, EverySpriteParsesAndStemsAreUnique) {
    const Palette palette = ShippedPalette();
    std::map<std::string, fs::path> stems;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SPRITES_DIR)) {
        if (entry.path().extension() != ".px") continue;
        // Sprite names are built from the stem without its folder, so two files called card.px in
        // different folders would both define "card". When the stem is taken, emplace keeps the
        // earlier entry, and the message can name both files.
        const auto [it, fresh] = stems.emplace(entry.path().stem().string(), entry.path());
        EXPECT_TRUE(fresh) << entry.path() << " reuses the name of " << it->second;
        LoadFile(entry.path(), palette);
    }
    // Without this, a folder holding no .px files would pass.
    EXPECT_FALSE(stems.empty());
}

TEST(PixelMapContent, EveryJurorHasItsPosesAtOneSizeStandingOnItsPivot) {
    const auto roster = JurorRoster::Load(fs::path(JURY_CONTENT_DIR) / "jurors");
    ASSERT_TRUE(std::holds_alternative<JurorRoster>(roster));
    const char* const POSES[] = {"idle0", "idle1", "drag", "think", "voteguilty", "voteinnocent"};
    const Palette palette = ShippedPalette();
    for (const JurorData& type : std::get<JurorRoster>(roster).Types()) {
        const std::string& stem = type.look;
        const auto sprites = LoadFile(SPRITES_DIR / "jurors" / (stem + ".px"), palette);
        // The exact count, together with the search for each pose below, rules out extra frames as
        // well as missing ones.
        ASSERT_EQ(sprites.size(), std::size(POSES)) << stem;
        const PixelSprite& first = sprites.at(stem + ":idle0");
        // Only idle0 is held to the size range; the loop below ties the other poses to its size.
        EXPECT_GE(first.image.width, 28) << stem;
        EXPECT_LE(first.image.width, 36) << stem;
        EXPECT_GE(first.image.height, 40) << stem;
        EXPECT_LE(first.image.height, 48) << stem;
        for (const char* pose : POSES) {
            const auto it = sprites.find(stem + ":" + pose);
            // A missing pose ends the whole test, because the iterator could not be used
            // afterwards, so later jurors go unchecked.
            ASSERT_NE(it, sprites.end()) << stem << " lacks " << pose;
            EXPECT_EQ(it->second.image.width, first.image.width) << it->first;
            EXPECT_EQ(it->second.image.height, first.image.height) << it->first;
            EXPECT_FLOAT_EQ(it->second.pivotY, 0.0f) << it->first;
        }
    }
}

TEST(PixelMapContent, SharedJuryPiecesHaveTheirNamedFrames) {
    // Names with a colon are frames of their file; a bare name such as "card" means a file without
    // any @frame line.
    const std::map<std::string, std::set<std::string>> PIECES = {
        {"gesture_priest", {"gesture_priest:0", "gesture_priest:1", "gesture_priest:2"}},
        {"gesture_fist", {"gesture_fist:0", "gesture_fist:1", "gesture_fist:2"}},
        {"gesture_gun", {"gesture_gun:0", "gesture_gun:1", "gesture_gun:2"}},
        {"bubble", {"bubble:top", "bubble:top_fill", "bubble:bottom", "bubble:bottom_fill"}},
        {"paper_crumpled", {"paper_crumpled:0", "paper_crumpled:1", "paper_crumpled:2"}},
        {"sparkle", {"sparkle:0", "sparkle:1", "sparkle:2", "sparkle:3"}},
        {"cursor", {"cursor:up", "cursor:down"}},
        {"vote_token", {"vote_token"}},
        {"vote_letter_guilty", {"vote_letter_guilty"}},
        {"vote_letter_innocent", {"vote_letter_innocent"}},
        {"bubble_guilty", {"bubble_guilty"}},
        {"bubble_innocent", {"bubble_innocent"}},
        {"bubble_uncertain", {"bubble_uncertain"}},
        {"buy_button", {"buy_button"}},
        {"card", {"card"}},
        {"card_badge", {"card_badge"}},
    };
    const Palette palette = ShippedPalette();
    for (const auto& [stem, names] : PIECES) {
        std::set<std::string> found;
        for (const auto& [name, sprite] : LoadFile(SPRITES_DIR / "jury" / (stem + ".px"), palette)) found.insert(name);
        // Whole sets are compared, so an added frame fails here just as a lost one does, and new
        // frames must be entered in the table above.
        EXPECT_EQ(found, names) << stem;
    }
    // For hands.px only these five names are required; the file may hold others.
    const auto hands = LoadFile(SPRITES_DIR / "jury" / "hands.px", palette);
    for (const char* name : {"hands:left", "hands:right", "hands:both", "hands:left_dark", "hands:right_bone"})
        EXPECT_TRUE(hands.count(name)) << name;
}

}  // namespace
