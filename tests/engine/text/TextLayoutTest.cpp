/*
 * Covers the path from a font size to placed glyphs: choosing a strike and scale, breaking lines,
 * aligning them, and packing glyph bitmaps into atlas pages. Most tests call Layout with a
 * Settings value and either inspect the quads directly or turn them back into strings with Lines,
 * so that wrapping can be compared as text. Widths in the settings are target pixels, while quad
 * corners are world units, 100 pixels to the unit. The word list of LineBreaker is shared state,
 * and the test that fills it empties it again.
 */
#include "engine/text/TextLayout.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>
#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/LineBreaker.h"
#include "engine/base/Utf8.h"

namespace {
// 13 target pixels per em: the 13-pixel strike at scale 1, so one target pixel is 0.01 units.
constexpr float SIZE = 13;

// The advance of one hanzi in target pixels. Wrap widths are given in this unit so that the
// expected lines can be counted in characters.
int Em() { return Fonts::Choose(SIZE).font->Advance(U'一'); }

// The default of 0 leaves wrapWidth at 0, which turns wrapping off; the six-hanzi case with width
// 0 below stays on one line.
TextLayoutSettings Settings(float wrapEms = 0) {
    TextLayoutSettings s;
    s.fontSize = SIZE;
    s.wrapWidth = wrapEms * float(Em());
    return s;
}

std::vector<GlyphQuad> Layout(std::string_view text, const TextLayoutSettings& s) {
    std::vector<GlyphQuad> quads;
    TextLayout::Layout(text, s, quads);
    return quads;
}

Vec2 Centre(const GlyphQuad& q) {
    Vec3 sum = q.vertices[0] + q.vertices[1] + q.vertices[2] + q.vertices[3];
    return (sum * 0.25f).XY();
}

// The laid-out lines, told apart by the drop of the glyph centres.
std::vector<std::u32string> Lines(const std::vector<GlyphQuad>& quads) {
    std::vector<std::u32string> lines;
    // Infinity makes the first glyph count as a drop, so a line exists before back() is called on
    // the list.
    float lastY = INFINITY;
    for (const GlyphQuad& q : quads) {
        // A line break has a quad of its own, which would otherwise show up in the compared
        // strings.
        if (q.character == '\n') continue;
        float y = Centre(q).y;
        // The threshold is half the font size in world units, 13 / 2 / 100 = 0.065. Glyphs of one
        // line, such as a comma after a hanzi, differ in centre height too, and a smaller
        // threshold could split them.
        if (y < lastY - SIZE / 2 / 100) lines.emplace_back();
        lastY = y;
        lines.back().push_back(q.character);
    }
    return lines;
}
}  // namespace

TEST(TextLayoutTest, FontSizeChoosesTheLargestStrikeNotAboveItAtAnIntegerScale) {
    struct Case {
        float size;
        int emPixels, scale;
    };
    // 28 takes 14 pixels twice, closer than 13 twice. 48 could be 12 at scale 4 but takes the
    // larger strike, 16 at scale 3. Below the smallest strike, size 5 still gets 12 at scale 1,
    // and 1000 stops at scale 12. Note the pair 21.9 and 23.9: the first stays at 16, the second
    // goes to 12 at scale 2.
    const Case cases[] = {{12, 12, 1},
                          {13, 13, 1},
                          {16, 16, 1},
                          {26, 13, 2},
                          {28, 14, 2},
                          {32, 16, 2},
                          {48, 16, 3},
                          {52, 13, 4},
                          {64, 16, 4},
                          {5, 12, 1},
                          {1000, 16, 12},
                          // sizes between strikes never round up: 4 art pixels per em at x3..x8
                          {13.125f, 13, 1},
                          {17.5f, 16, 1},
                          {19.5f, 16, 1},
                          {21.9f, 16, 1},
                          {35, 16, 2},
                          {23.9f, 12, 2}};
    for (const Case& c : cases) {
        FontChoice choice = Fonts::Choose(c.size);
        EXPECT_EQ(Fonts::STRIKES[choice.strike].emPixels, c.emPixels) << c.size;
        EXPECT_EQ(choice.scale, c.scale) << c.size;
        // An ASSERT, because the next line dereferences the font.
        ASSERT_NE(choice.font, nullptr) << "the xfonts-wqy package is needed";
        EXPECT_EQ(choice.font->EmPixels(), c.emPixels);
    }
}

TEST(TextLayoutTest, OneQuadPerCharacterExceptSpacesInTextOrder) {
    auto quads = Layout("a b\n中<color=#FF0000>文</color>\t!", Settings());
    std::u32string order;
    for (const GlyphQuad& q : quads) order.push_back(q.character);
    // The tab keeps a quad although the space has none, and the characters of the colour tag leave
    // no quads. The indices used below follow from this order: 2 is the line break, 3 and 4 are
    // the two hanzi.
    EXPECT_EQ(order, U"ab\n中文\t!");
    EXPECT_EQ(quads[2].page, -1);  // the line break has an empty quad at the pen
    EXPECT_EQ(quads[2].vertices[0], quads[2].vertices[2]);
    EXPECT_TRUE(quads[4].colored);
    EXPECT_FALSE(quads[3].colored);
    EXPECT_TRUE(Layout("", Settings()).empty());
    EXPECT_TRUE(Layout("   ", Settings()).empty());
}

TEST(TextLayoutTest, GlyphsSitOnWholeTargetPixelsAtTheirScale) {
    TextLayoutSettings s = Settings();
    for (float size : {13.f, 26.f, 52.f}) {
        s.fontSize = size;
        // Centring halves the width and height of the block, and an odd size would then put
        // corners on half pixels. This is where whole-pixel placement is hardest to keep.
        s.alignment = TextAlignment::Center;
        s.verticalAlignment = VerticalAlignment::Middle;
        int scale = Fonts::Choose(size).scale;
        for (const GlyphQuad& q : Layout("法庭 Court，审判！", s)) {
            for (const Vec3& v : q.vertices) {
                float px = v.x * 100, py = v.y * 100;
                EXPECT_FLOAT_EQ(px, std::round(px)) << size;
                EXPECT_FLOAT_EQ(py, std::round(py)) << size;
            }
            // A quad without an atlas page has no picture whose size could be compared, but its
            // corners were still checked above.
            if (q.page < 0) continue;
            // The quad's width and height count strike pixels, so scale turns them into target
            // pixels. Corner 1 lies to the right of corner 0, and corner 3 above it.
            EXPECT_NEAR((q.vertices[1].x - q.vertices[0].x) * 100, float(q.width * scale), 1e-3) << size;
            EXPECT_NEAR((q.vertices[3].y - q.vertices[0].y) * 100, float(q.height * scale), 1e-3) << size;
        }
    }
}

TEST(TextLayoutTest, ChineseWrapsBetweenHanziAndLatinWordsStayWhole) {
    struct Case {
        const char* text;
        float wrapEms;
        std::vector<std::u32string> lines;
    };
    // In the third-line case, 三。」 fills all three ems, so 四 moves on to a line of its own. In the
    // mixed case one em is left after 我喜欢, too little for apple, which moves down whole and still
    // has room for 派 behind it.
    const Case cases[] = {
        {"一二三四五六", 4, {U"一二三四", U"五六"}},
        {"一二三四五六", 0, {U"一二三四五六"}},
        {"一二\n三", 10, {U"一二", U"三"}},
        // Closing punctuation takes the character before it to the next line.
        {"一二三，四", 3, {U"一二", U"三，四"}},
        {"一二三。」四", 3, {U"一二", U"三。」", U"四"}},
        // Opening punctuation never ends a line.
        {"一二「三」", 3, {U"一二", U"「三」"}},
        // Latin words wrap at spaces or next to hanzi, never inside.
        {"hello world", 4, {U"hello", U"world"}},
        {"我喜欢apple派", 4, {U"我喜欢", U"apple派"}},
        // Lone closing punctuation hangs past the edge.
        {"一，", 1, {U"一，"}},
        // A doubled dash stays on one line.
        {"一二——三", 3, {U"一二", U"——三"}},
    };
    for (const Case& c : cases) {
        // Spaces have no quads, so the space where a line broke is missing from the strings:
        // "hello", not "hello ".
        std::vector<std::u32string> lines = Lines(Layout(c.text, Settings(c.wrapEms)));
        EXPECT_EQ(lines, c.lines) << c.text << " at " << c.wrapEms << " em";
    }
}

TEST(TextLayoutTest, ListedWordsStayWholeWhereTheLineCanBreakElsewhere) {
    LineBreaker::SetWords({U"嘴角", U"车票", U"陪审员"});
    struct Case {
        const char* text;
        float wrapEms;
        std::vector<std::u32string> lines;
    };
    // For 一张车票。 at three ems the full stop would be the fourth character. Taking just 票 down with
    // it would cut the listed word, so the break moves back to before 车. At two ems 陪审员 fits on no
    // line and is cut after two characters.
    const Case cases[] = {
        {"刀疤划到嘴角", 5, {U"刀疤划到", U"嘴角"}},
        {"一张车票。", 3, {U"一张", U"车票。"}},
        {"好陪审员", 3, {U"好", U"陪审员"}},
        {"好陪审员", 2, {U"好", U"陪审", U"员"}},
        // A word alone on a narrower line is cut after all.
        {"嘴角", 1, {U"嘴", U"角"}},
        // Unlisted pairs still break anywhere.
        {"一二三四五六", 4, {U"一二三四", U"五六"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u32string> lines = Lines(Layout(c.text, Settings(c.wrapEms)));
        EXPECT_EQ(lines, c.lines) << c.text << " at " << c.wrapEms << " em";
    }
    // The list is global and would change the wrapping in later tests. The checks in the loop are
    // EXPECTs, which do not return, so this line is reached after a failed case as well.
    LineBreaker::SetWords({});
}

TEST(TextLayoutTest, ADoubledDashDrawsAsOneUnbrokenLineAndKeepsItsCharacters) {
    if (!Fonts::Choose(SIZE).font->Has(U'─')) GTEST_SKIP() << "the font has no box-drawing line";
    // Page, texture position and size together identify a bitmap in the atlas; two quads that
    // agree in them draw the same picture.
    auto picture = [](const GlyphQuad& q) { return std::tuple(q.page, q.u, q.v, q.width, q.height); };
    std::vector<GlyphQuad> doubled = Layout("——", Settings());
    std::vector<GlyphQuad> line = Layout("─", Settings());
    std::vector<GlyphQuad> single = Layout("—", Settings());
    ASSERT_EQ(doubled.size(), 2u);
    for (const GlyphQuad& q : doubled) {
        EXPECT_EQ(q.character, U'—');
        EXPECT_EQ(picture(q), picture(line[0]));
    }
    // A single dash keeps its own glyph. The replacement applies to the pair, and even there the
    // quads still report the dash as their character.
    EXPECT_NE(picture(single[0]), picture(line[0]));
}

TEST(TextLayoutTest, AWordLongerThanTheLineIsCut) {
    // The division rounds down to the letters that fit whole. With an em of 13 and an advance of
    // 7, say, 39 / 7 gives 5, so the word has 11 letters and is cut into 5, 5 and 1.
    int perLine = 3 * Em() / Fonts::Choose(SIZE).font->Advance('n');
    std::string word(size_t(perLine * 2 + 1), 'n');
    std::vector<std::u32string> expected = {std::u32string(size_t(perLine), U'n'),
                                            std::u32string(size_t(perLine), U'n'), U"n"};
    EXPECT_EQ(Lines(Layout(word, Settings(3))), expected);
}

TEST(TextLayoutTest, NoLineStartsWithClosingOrEndsWithOpeningPunctuation) {
    const char* text = "被告人，请起立！你是否承认：在那个雨夜（十月三日）、你拿走了“金表”？陪审团已经决定。";
    // From two hanzi up: narrower, an opening mark cannot keep its partner.
    for (int width = 2 * Em(); width <= 30 * Em(); width += 3) {
        // The width is set directly in target pixels, and steps of 3 also reach widths that are no
        // whole number of ems.
        TextLayoutSettings s = Settings();
        s.wrapWidth = float(width);
        std::vector<std::u32string> lines = Lines(Layout(text, s));
        std::u32string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Needed before front() and back() below, which are undefined on an empty string.
            ASSERT_FALSE(lines[i].empty());
            if (i > 0) {
                EXPECT_FALSE(LineBreaker::IsClosingPunctuation(lines[i].front())) << "width " << width;
            }
            EXPECT_FALSE(i + 1 < lines.size() && LineBreaker::IsOpeningPunctuation(lines[i].back()))
                << "width " << width;
            joined += lines[i];
        }
        // Nothing was lost, doubled or reordered by wrapping. This comparison works because the
        // text has no spaces, line breaks or tags, which would be absent from the lines or handled
        // apart.
        EXPECT_EQ(joined, Utf8::Decode(text));
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesOnTheOriginOrInTheBox) {
    // Both helpers look at the first or last quad, so they describe the line's edges for one-line
    // text.
    auto leftEdge = [](const std::vector<GlyphQuad>& q) { return q.front().vertices[0].x; };
    auto rightPen = [](const std::vector<GlyphQuad>& q) { return q.back().vertices[1].x; };
    TextLayoutSettings s = Settings();
    int em = Em();
    s.alignment = TextAlignment::Left;
    EXPECT_FLOAT_EQ(leftEdge(Layout("一二", s)), 0);
    s.alignment = TextAlignment::Right;
    EXPECT_FLOAT_EQ(rightPen(Layout("一二", s)), 0);
    s.alignment = TextAlignment::Center;
    // Two ems centred on the origin begin one em to its left.
    EXPECT_FLOAT_EQ(leftEdge(Layout("一二", s)), -float(em) / 100);

    // The box is 200 target pixels wide and centred on the origin, so its edges are at -1 and 1
    // world units.
    s.boxWidth = 200;
    s.alignment = TextAlignment::Left;
    EXPECT_FLOAT_EQ(leftEdge(Layout("一二", s)), -1);
    s.alignment = TextAlignment::Right;
    EXPECT_FLOAT_EQ(rightPen(Layout("一二", s)), 1);

    // Vertically, a one-line block: top at the origin, or centred on it.
    s = Settings();
    BitmapFont const* font = Fonts::Choose(SIZE).font;
    s.verticalAlignment = VerticalAlignment::Top;
    float topBaseline = Layout("x", s).front().vertices[0].y;
    s.verticalAlignment = VerticalAlignment::Middle;
    float middleBaseline = Layout("x", s).front().vertices[0].y;
    // A single line is LineSkip pixels high. Hanging from the origin, its baseline is half of that
    // lower than when the line is centred there.
    EXPECT_NEAR(middleBaseline - topBaseline, float(font->LineSkip() / 2) / 100, 1e-4);
}

TEST(TextLayoutTest, SizeTagsScaleTheirGlyphs) {
    auto quads = Layout("<size=52>大</size>小", Settings());
    ASSERT_EQ(quads.size(), 2u);
    float big = quads[0].vertices[1].x - quads[0].vertices[0].x;
    float small = quads[1].vertices[1].x - quads[1].vertices[0].x;
    // 52 and 13 both use the 13-pixel strike, at scales 4 and 1, so two full-width characters
    // differ by exactly that factor.
    EXPECT_NEAR(big, small * 4, 1e-4);
}

TEST(TextLayoutTest, MissingGlyphsShowAFallbackAndKeepTheirCharacter) {
    // The emoji is four bytes in UTF-8 but one character, so it has to yield one quad between a
    // and b.
    auto quads = Layout("a\U0001F600b", Settings());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].character, U'\U0001F600');
    // A page of 0 or more means there is a picture to draw, unlike the empty quad of a line break.
    EXPECT_GE(quads[1].page, 0);
    EXPECT_GT(quads[1].vertices[1].x, quads[1].vertices[0].x);
}

TEST(TextLayoutTest, AtlasRasterisesEachGlyphOnceAndPacksWithoutOverlap) {
    const BitmapFont* font = Fonts::Strike(4);
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(64);  // small pages, so several fill up
    // This reference is read again after many more glyphs were added, so entries handed out by
    // Glyph must stay where they are while the atlas grows.
    const AtlasGlyph& first = atlas.Glyph(4, *font, U'审');
    // The same address shows that the second request found the stored entry instead of making
    // another.
    EXPECT_EQ(&atlas.Glyph(4, *font, U'审'), &first);
    std::u32string many = U"陪团法庭被告人证据判决无罪有金表雨夜十月三日";
    std::vector<AtlasGlyph> glyphs;
    for (char32_t c : many) glyphs.push_back(atlas.Glyph(4, *font, c));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& a = glyphs[i];
        ASSERT_GE(a.page, 0);
        EXPECT_LE(a.x + a.width, 64);
        EXPECT_LE(a.y + a.height, 64);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const AtlasGlyph& b = glyphs[j];
            // Coordinates are relative to a page, so glyphs on different pages may share them.
            if (a.page != b.page) continue;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching is allowed: x 0 with width 16 and a neighbour at x 16 pass.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // The page holds the glyph's ink: white where set, clear elsewhere.
    const Texture& page = atlas.GetPage(first.page);
    std::set<uint32_t> colours;
    for (int y = first.y; y < first.y + first.height; ++y)
        for (int x = first.x; x < first.x + first.width; ++x) colours.insert(page.Pixel(x, y));
    // The set has to hold exactly these two values. A third would mean smoothed edges, and a
    // missing one an empty or solid block.
    EXPECT_EQ(colours, (std::set<uint32_t>{0u, 0xFFFFFFFFu}));
}

TEST(TextLayoutTest, AFontFileThatCannotBeOpenedSaysWhichAndWhy) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string folder = testing::TempDir() + "fonts_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "empty.pcf").flush();
    std::ofstream(folder + "text.pcf") << "not a font";
    struct Case {
        std::string path, error;
    };
    const Case cases[] = {
        {folder + "missing.pcf", folder + "missing.pcf: No such file or directory"},
        {folder + "empty.pcf", folder + "empty.pcf: empty file"},
        {folder + "text.pcf", folder + "text.pcf: "},  // followed by FreeType's reason
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(BitmapFont::Open(c.path, 12, error), nullptr) << c.path;
        // Just the beginning is compared, since the wording after "text.pcf: " comes from
        // FreeType.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        // "text.pcf: " is 10 characters long, so for that case at least one character of a reason
        // has to follow the prefix.
        EXPECT_GT(error.size(), folder.size() + 10) << error;
    }
    std::filesystem::remove_all(folder);
}
