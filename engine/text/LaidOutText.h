#pragma once
// A text's glyph quads, laid out again only when its string or settings
// change, and drawn from the shared glyph atlas.
#include <string>
#include <vector>
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

struct Affine2;

class LaidOutText {
public:
    // Lays out unless the same string and settings are laid out already.
    void Update(const std::string& text, const TextLayoutSettings& settings);
    const std::vector<GlyphQuad>& Quads() const { return quads; }
    // Untagged glyphs take `tint`; tagged ones keep their colour, with tint's alpha.
    void Draw(DrawContext& context, const Affine2& local, Color tint) const;
    // False when there is nothing to draw.
    bool Bounds(const Affine2& local, WorldBounds& out) const;

private:
    bool laidOut = false;
    std::string text;
    TextLayoutSettings settings;
    std::vector<GlyphQuad> quads;
};
