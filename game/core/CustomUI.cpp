/*
 * Pairs each visible character of a laid-out text with the world position of its glyph, walking
 * the stripped characters and the quads in step.
 */
#include "game/core/CustomUI.h"
#include "engine/scene/GameObject.h"
#include "engine/text/RichText.h"
#include "engine/text/UIText.h"
#include "engine/base/Utf8.h"

CustomUI::LetterPositions CustomUI::GetTextLetterPositions(UIText& text) {
    LetterPositions positions;
    const std::vector<GlyphQuad>& quads = text.LaidOutQuads();
    // Markup makes no quads, so walk the visible characters.
    std::u32string characters = Utf8::Decode(RichText::StripTags(text.text));
    size_t k = 0;
    for (char32_t c : characters) {
        // k stays put on a space: the pairing counts on spaces having no quad, or later letters
        // would shift.
        if (c == ' ') continue;
        if (k >= quads.size()) break;
        const GlyphQuad& quad = quads[k];
        Vec3 sum = quad.vertices[0] + quad.vertices[1] + quad.vertices[2] + quad.vertices[3];
        positions.emplace_back(text.transform().TransformPoint(sum * 0.25f), c);
        ++k;
    }
    return positions;
}
