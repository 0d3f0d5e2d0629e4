#pragma once
// Every glyph ever drawn, rasterised once and packed into texture pages, so
// text is never rasterised per frame. Pages are white where there is ink and
// transparent elsewhere; the text's colour tints them when drawn.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class BitmapFont;
class Texture;
struct GlyphBitmap;

struct AtlasGlyph {
    int page = -1;                            // -1: nothing to draw (an empty glyph, or none in the font)
    int x = 0, y = 0, width = 0, height = 0;  // in the page, top-left origin
    int left = 0, top = 0;                    // font pixels from the pen and above the baseline
    int advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    // Empty pixels between glyphs, so scaled drawing never bleeds a neighbour in.
    static constexpr int PADDING = 1;

    explicit GlyphAtlas(int pageSize = DEFAULT_PAGE_SIZE);
    ~GlyphAtlas();

    // `fontId` tells the fonts apart in the cache.
    const AtlasGlyph& Glyph(int fontId, const BitmapFont& font, char32_t code);
    int PageCount() const { return int(pages.size()); }
    const Texture& GetPage(int index) const { return *pages[size_t(index)]; }

private:
    struct PackedPage;
    AtlasGlyph Pack(const GlyphBitmap& bitmap);

    int pageSize;
    std::vector<std::unique_ptr<Texture>> pages;
    std::vector<std::unique_ptr<PackedPage>> packers;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
};
