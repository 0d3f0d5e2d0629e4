/*
 * Turns rich text into positioned glyph quads, or into the extents of its lines alone. Both entry
 * points run the same steps: parsed characters get a face, scale and advance, the row is cut into
 * index ranges, each range gets a height, and the lines are placed downward from the block's top.
 * The order matters, since widths decide the breaks and the breaks decide the heights.
 */
#include "engine/text/TextLayout.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "engine/text/BitmapFont.h"
#include "engine/text/Fonts.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RichText.h"

namespace {
// Shown for a character the font lacks.
constexpr char32_t FALLBACKS[] = {U'□', U'?'};

struct LaidChar {
    char32_t code = 0;
    Color color;
    bool colored = false;
    int scale = 1;
    const AtlasGlyph* glyph = nullptr;  // null: no picture (space, control character)
    int width = 0;                      // advance, target pixels
    int ascent = 0, lineHeight = 0;     // target pixels
};

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) in the laid characters
    int ascent = 0, height = 0;
};

bool IsSpace(const LaidChar& c) { return LineBreaker::IsSpace(c.code); }

// Null when the font has neither the character nor a fallback; the character then keeps advance 0
// and still gets an empty quad. AdvanceOrFallback must try the fallbacks in the same order, or
// measured lines could break elsewhere than drawn ones.
const AtlasGlyph* GlyphOrFallback(const FontChoice& font, char32_t code) {
    GlyphAtlas& atlas = Fonts::Atlas();
    if (font.font->Has(code)) return &atlas.Glyph(font.strike, *font.font, code);
    for (char32_t fallback : FALLBACKS)
        if (font.font->Has(fallback)) return &atlas.Glyph(font.strike, *font.font, fallback);
    return nullptr;
}

// The character whose picture stands for chars[i]: a dash next to another
// dash draws as the box-drawing line, which reaches both edges of its cell,
// so "——" reads as one unbroken dash.
char32_t DrawnCode(const std::vector<StyledChar>& chars, size_t i, const BitmapFont& font) {
    constexpr char32_t DASH = U'—', FULL_CELL_LINE = U'─';
    if (chars[i].code != DASH || !font.Has(FULL_CELL_LINE)) return chars[i].code;
    bool dashBefore = i > 0 && chars[i - 1].code == DASH;
    bool dashAfter = i + 1 < chars.size() && chars[i + 1].code == DASH;
    return dashBefore || dashAfter ? FULL_CELL_LINE : DASH;
}

// The faces of one size: the language's own, and the hanzi face for what
// the Latin one lacks (and when its files are missing).
struct SizeFaces {
    FontChoice own, hanzi;
    // Control characters and spaces stay with the language's own face whenever it loaded, even if
    // it lacks them. Callers check only hanzi.font, which is enough, because own is returned only
    // when it is not null.
    const FontChoice& For(char32_t code) const {
        return own.font && (code < 32 || LineBreaker::IsSpace(code) || own.font->Has(code)) ? own : hanzi;
    }
};

// The advance of a character, or of what stands for one the font lacks.
int AdvanceOrFallback(const BitmapFont& font, char32_t code) {
    if (font.Has(code)) return font.Advance(code);
    for (char32_t fallback : FALLBACKS)
        if (font.Has(fallback)) return font.Advance(fallback);
    return 0;
}

// Fonts, advances and (when `withGlyphs`) glyphs for each visible
// character; false when a font is missing.
bool MeasureChars(const std::vector<StyledChar>& chars, std::vector<LaidChar>& out, int& baseAscent, int& baseHeight,
             float baseSize, Language language, bool withGlyphs) {
    std::vector<std::pair<float, SizeFaces>> faces;
    // Each size is chosen once per call. The returned reference points into `faces`, so it holds
    // only until the next call that may add a size.
    auto choose = [&](float size) -> const SizeFaces& {
        for (auto& [s, face] : faces)
            if (s == size) return face;
        FontChoice hanzi = Fonts::Choose(size);
        FontChoice own = language == Language::English ? Fonts::ChooseLatin(size) : hanzi;
        return faces.emplace_back(size, SizeFaces{own, hanzi}).second;
    };
    const SizeFaces& baseFaces = choose(baseSize);
    if (!baseFaces.hanzi.font) return false;
    const FontChoice& base = baseFaces.For(U' ');
    baseAscent = base.font->Ascent() * base.scale;
    baseHeight = base.font->LineSkip() * base.scale;

    out.clear();
    out.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        const SizeFaces& sized = choose(c.size);
        if (!sized.hanzi.font) return false;
        // The face is picked by the drawn code: in English a paired dash counts as the box-drawing
        // line, if the hanzi face has it, and goes to that face when the Latin one lacks the line.
        // A lone dash stays Latin if it can.
        const FontChoice& font = sized.For(DrawnCode(chars, i, *sized.hanzi.font));
        LaidChar laid;
        laid.code = c.code;
        laid.color = c.color;
        laid.colored = c.colored;
        laid.scale = font.scale;
        laid.ascent = font.font->Ascent() * font.scale;
        laid.lineHeight = font.font->LineSkip() * font.scale;
        if (LineBreaker::IsSpace(c.code)) {
            laid.width = font.font->Advance(c.code) * font.scale;
        } else if (c.code >= 32 && withGlyphs) {
            laid.glyph = GlyphOrFallback(font, DrawnCode(chars, i, *font.font));
            if (laid.glyph) laid.width = laid.glyph->advance * font.scale;
        } else if (c.code >= 32) {
            laid.width = AdvanceOrFallback(*font.font, DrawnCode(chars, i, *font.font)) * font.scale;
        }
        out.push_back(laid);
    }
    return true;
}

// Whether a wrapped line may start at character j (> 0); `codes` holds the characters' codes.
bool CanStartLineAt(const std::vector<LaidChar>& chars, std::u32string_view codes, size_t j) {
    const LaidChar& before = chars[j - 1];
    const LaidChar& after = chars[j];
    // Refusing a space here leaves the spaces between two words at the end of the earlier line,
    // where VisibleWidth drops them.
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    return LineBreaker::CanBreakBetween(before.code, after.code) && !LineBreaker::SplitsWord(codes, j);
}

int WidthOf(const std::vector<LaidChar>& chars, size_t begin, size_t end) {
    int width = 0;
    for (size_t i = begin; i < end; ++i) width += chars[i].width;
    return width;
}

// Greedy wrapping: a line ends at "\n", or at the last place a line may
// start before the character that would overflow it.
std::vector<Line> BreakLines(const std::vector<LaidChar>& chars, int wrapWidth, bool* wordCut = nullptr) {
    std::u32string codes;
    codes.reserve(chars.size());
    for (const LaidChar& c : chars) codes.push_back(c.code);
    std::vector<Line> lines;
    size_t lineStart = 0;
    int x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const LaidChar& c = chars[i];
        if (c.code == '\n') {
            lines.push_back({lineStart, i + 1});
            lineStart = i + 1;
            x = 0;
            continue;
        }
        // Neither a space nor the first character of a line triggers a wrap, so a character wider
        // than wrapWidth gets no empty line before it. With 10-pixel characters and wrapWidth 30,
        // "ab cd" reaches x = 30 after the space; "c" would end at 40, so the lines become "ab "
        // and "cd".
        if (wrapWidth > 0 && !IsSpace(c) && i > lineStart && x + c.width > wrapWidth) {
            // Walks back to the nearest allowed start but stops at lineStart + 1, so the finished
            // line holds at least one character. The walk does not test that last position, hence
            // the check after it.
            size_t breakAt = i;
            while (breakAt > lineStart + 1 && !CanStartLineAt(chars, codes, breakAt)) --breakAt;
            if (!CanStartLineAt(chars, codes, breakAt)) {
                // One unbreakable run: closing punctuation hangs past the
                // edge rather than start a line; anything else is cut.
                if (LineBreaker::IsClosingPunctuation(c.code)) {
                    // The overhang stays in x, so a following character that is neither a space
                    // nor a line break overflows too and looks for a break again.
                    x += c.width;
                    continue;
                }
                breakAt = i;
                if (wordCut) *wordCut = true;
            }
            size_t next = breakAt;
            lines.push_back({lineStart, next});
            while (next < i && IsSpace(chars[next])) ++next;
            lineStart = next;
            // The characters between the break and i move to the new line; c itself is added
            // below.
            x = WidthOf(chars, lineStart, i);
        }
        x += c.width;
    }
    // Runs even for empty text or after a final "\n", so there is at least one line and BlockTop
    // may read lines.back().
    lines.push_back({lineStart, chars.size()});
    return lines;
}

// The drawn width: trailing spaces and the line break do not count.
int VisibleWidth(const std::vector<LaidChar>& chars, const Line& line) {
    size_t end = line.end;
    while (end > line.begin && (IsSpace(chars[end - 1]) || chars[end - 1].code == '\n')) --end;
    return WidthOf(chars, line.begin, end);
}

void MeasureLineHeights(const std::vector<LaidChar>& chars, std::vector<Line>& lines, int baseAscent, int baseHeight) {
    for (Line& line : lines) {
        line.ascent = 0;
        line.height = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            // A blank line holding just "\n" must keep height 0 here to get the base size below,
            // and a "\n" in a large size must not stretch its line.
            if (chars[i].code == '\n') continue;
            line.ascent = std::max(line.ascent, chars[i].ascent);
            line.height = std::max(line.height, chars[i].lineHeight);
        }
        if (line.height == 0) {
            line.ascent = baseAscent;
            line.height = baseHeight;
        }
    }
}

int Pitch(const Line& line, float lineSpacing) { return int(std::lround(float(line.height) * lineSpacing)); }

int BlockTop(const std::vector<Line>& lines, const TextLayoutSettings& settings) {
    int blockHeight = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) blockHeight += Pitch(lines[i], settings.lineSpacing);
    blockHeight += lines.back().height;
    int halfBox = int(std::floor(settings.boxHeight / 2));
    switch (settings.verticalAlignment) {
        case VerticalAlignment::Top: return halfBox;
        case VerticalAlignment::Middle: return blockHeight / 2;
        case VerticalAlignment::Bottom: return blockHeight - halfBox;
    }
    return 0;
}

// A line wider than its box hangs out evenly when centred: 120 in a box of 100 starts at -50 +
// (100 - 120) / 2 = -60.
int LineLeft(int lineWidth, const TextLayoutSettings& settings) {
    int boxWidth = int(std::floor(settings.boxWidth));
    int boxLeft = -boxWidth / 2;
    switch (settings.alignment) {
        case TextAlignment::Left: return boxWidth > 0 ? boxLeft : 0;
        case TextAlignment::Center: return boxWidth > 0 ? boxLeft + (boxWidth - lineWidth) / 2 : -lineWidth / 2;
        case TextAlignment::Right: return boxWidth > 0 ? boxLeft + boxWidth - lineWidth : -lineWidth;
    }
    return 0;
}

// The pen and baseline are in target pixels, while glyph metrics are in font pixels and need the
// scale first. With penX 10, g.left 1, g.width 5 and scale 2, the quad runs from 12 to 22.
GlyphQuad MakeQuad(const LaidChar& c, int penX, int baseline, float pixelsPerUnit) {
    auto Units = [pixelsPerUnit](int x, int y) { return Vec3(float(x) / pixelsPerUnit, float(y) / pixelsPerUnit, 0); };
    GlyphQuad quad;
    quad.character = c.code;
    quad.color = c.color;
    quad.colored = c.colored;
    if (!c.glyph) {
        for (Vec3& v : quad.vertices) v = Units(penX, baseline);
        return quad;
    }
    const AtlasGlyph& g = *c.glyph;
    int left = penX + g.left * c.scale;
    int top = baseline + g.top * c.scale;
    int right = left + g.width * c.scale;
    int bottom = top - g.height * c.scale;
    quad.vertices[0] = Units(left, bottom);
    quad.vertices[1] = Units(right, bottom);
    quad.vertices[2] = Units(right, top);
    quad.vertices[3] = Units(left, top);
    quad.page = g.page;
    quad.u = g.x;
    quad.v = g.y;
    quad.width = g.width;
    quad.height = g.height;
    return quad;
}
}  // namespace

void TextLayout::Layout(std::string_view text, const TextLayoutSettings& settings, std::vector<GlyphQuad>& out) {
    out.clear();
    // The negated test turns NaN away along with zero and negative values, before MakeQuad divides
    // by it.
    if (!(settings.pixelsPerUnit > 0)) return;
    std::vector<StyledChar> styled = RichText::Parse(text, settings.color, settings.fontSize);
    std::vector<LaidChar> chars;
    int baseAscent = 0, baseHeight = 0;
    if (!MeasureChars(styled, chars, baseAscent, baseHeight, settings.fontSize, settings.language, true)) return;

    // The floor turns a wrap width below one pixel into 0, which switches wrapping off.
    std::vector<Line> lines = BreakLines(chars, int(std::floor(settings.wrapWidth)));
    MeasureLineHeights(chars, lines, baseAscent, baseHeight);

    int lineTop = BlockTop(lines, settings);
    for (const Line& line : lines) {
        int penX = LineLeft(VisibleWidth(chars, line), settings);
        int baseline = lineTop - line.ascent;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (!IsSpace(chars[i])) out.push_back(MakeQuad(chars[i], penX, baseline, settings.pixelsPerUnit));
            penX += chars[i].width;
        }
        lineTop -= Pitch(line, settings.lineSpacing);
    }
}

// Follows Layout step by step and has to change with it, since TextRenderer picks a font size from
// this result. Advances come from the font itself, so trying several sizes never touches the glyph
// atlas.
TextBlock TextLayout::Measure(std::string_view text, const TextLayoutSettings& settings) {
    TextBlock block;
    std::vector<StyledChar> styled = RichText::Parse(text, settings.color, settings.fontSize);
    std::vector<LaidChar> chars;
    int baseAscent = 0, baseHeight = 0;
    if (!MeasureChars(styled, chars, baseAscent, baseHeight, settings.fontSize, settings.language, false)) return block;

    std::vector<Line> lines = BreakLines(chars, int(std::floor(settings.wrapWidth)), &block.wordCut);
    MeasureLineHeights(chars, lines, baseAscent, baseHeight);
    block.top = BlockTop(lines, settings);
    // Both extremes are always replaced, since BreakLines returns at least one line.
    block.left = INT_MAX;
    block.right = INT_MIN;
    int lineTop = block.top;
    for (const Line& line : lines) {
        const int width = VisibleWidth(chars, line);
        const int left = LineLeft(width, settings);
        block.left = std::min(block.left, left);
        block.right = std::max(block.right, left + width);
        block.bottom = lineTop - line.height;
        block.lineBottoms.push_back(block.bottom);
        lineTop -= Pitch(line, settings.lineSpacing);
    }
    return block;
}
