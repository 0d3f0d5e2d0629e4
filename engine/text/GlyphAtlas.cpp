/*
 * Caches glyphs by font and code, and packs those with ink into the first texture page that has
 * room, adding a page when none has. Glyph consults the cache first and on a miss rasterises,
 * packs and stores the result. The lists of pages and packers grow together, so one index serves
 * both.
 */
#include "engine/text/GlyphAtlas.h"
#include <stb_rect_pack.h>
#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"

// The context keeps pointers into itself and into nodes, so once initialised it must not move and
// nodes must not be resized; hence each one is held by pointer.
struct GlyphAtlas::PackedPage {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(pageSize) {}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Glyph(int fontId, const BitmapFont& font, char32_t code) {
    // Font 2 and U+4E00 give 0x0000000200004E00, so equal codes of different fonts never collide.
    uint64_t key = (uint64_t(uint32_t(fontId)) << 32) | uint64_t(code);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;

    AtlasGlyph glyph;
    GlyphBitmap bitmap;
    if (font.Rasterise(code, bitmap)) glyph = Pack(bitmap);
    // Read even when there is no bitmap, so a space still moves the pen. Blank results are cached
    // as well and not tried again.
    glyph.advance = font.Advance(code);
    return glyphs.emplace(key, glyph).first->second;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    bool hasInk = false;
    for (uint8_t a : bitmap.alpha) hasInk |= a != 0;
    // Leaves page at -1, with the size and offsets already filled in.
    if (!hasInk || bitmap.width + PADDING > pageSize || bitmap.height + PADDING > pageSize) return glyph;

    stbrp_rect rect{};
    rect.w = bitmap.width + PADDING;
    rect.h = bitmap.height + PADDING;
    size_t pageIndex = 0;
    for (; pageIndex < packers.size(); ++pageIndex)
        if (stbrp_pack_rects(&packers[pageIndex]->context, &rect, 1) && rect.was_packed) break;
    if (pageIndex == packers.size()) {
        auto packer = std::make_unique<PackedPage>();
        packer->nodes.resize(size_t(pageSize));
        stbrp_init_target(&packer->context, pageSize, pageSize, packer->nodes.data(), int(packer->nodes.size()));
        stbrp_pack_rects(&packer->context, &rect, 1);
        packers.push_back(std::move(packer));
        pages.push_back(std::make_unique<Texture>(pageSize, pageSize));
    }

    glyph.page = int(pageIndex);
    glyph.x = rect.x;
    glyph.y = rect.y;
    std::vector<uint32_t> pixels(bitmap.alpha.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = bitmap.alpha[i] ? 0xFFFFFFFFu : 0u;
    pages[pageIndex]->SetPixels(glyph.x, glyph.y, bitmap.width, bitmap.height, pixels.data());
    return glyph;
}
