#pragma once
// Lays rich text out as glyph quads in the text's local space (world units
// of 100 target pixels each, or as the settings say). Every character except a space (code 32) gets
// exactly one quad, in text order: a line break or another control
// character gets an empty one at the pen, so quad k belongs to the k-th
// non-space character. Positions are whole target pixels, so with the
// integer font scale every font pixel covers an exact square of them.
#include "engine/assets/Languages.h"
#include <string_view>
#include <vector>
#include "engine/base/Math.h"
#include "engine/text/TextAlignment.h"

struct GlyphQuad {
    Vec3 vertices[4];  // bottom-left, bottom-right, top-right, top-left (as DrawContext takes them)
    int page = -1;     // atlas page; -1: nothing to draw
    int u = 0, v = 0, width = 0, height = 0;  // the glyph's rectangle in the page, in pixels
    Color color;
    bool colored = false;  // a colour tag set the colour (else it is the text's own)
    char32_t character = 0;
};

struct TextLayoutSettings {
    float fontSize = 26;  // target pixels per em (the height of a hanzi)
    Color color;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float lineSpacing = 1;  // a multiple of the font's own line pitch
    float wrapWidth = 0;    // target pixels; 0: lines break only at "\n"
    // The box the lines are aligned in, centred on the origin, in target
    // pixels; 0: lines are aligned on the origin itself.
    float boxWidth = 0, boxHeight = 0;
    float pixelsPerUnit = 100;  // target pixels per local unit
    // English is set in the Latin faces (hanzi in it still in the hanzi face).
    Language language = Languages::DEFAULT;

    bool operator==(const TextLayoutSettings&) const = default;
};

// Where Layout would set a text's lines, from the fonts' metrics alone
// (no glyph is drawn): target pixels from the origin, y up; each line spans
// its cell, ascent to descent.
struct TextBlock {
    std::vector<int> lineBottoms;  // one per line, top line first
    int left = 0, right = 0, top = 0, bottom = 0;
    // A word wider than the wrap width had to be cut.
    bool wordCut = false;
};

class TextLayout {
public:
    static void Layout(std::string_view text, const TextLayoutSettings& settings, std::vector<GlyphQuad>& out);
    // Empty (no lines) when a font is missing.
    static TextBlock Measure(std::string_view text, const TextLayoutSettings& settings);
};
