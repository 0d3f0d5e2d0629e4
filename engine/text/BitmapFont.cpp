#include "engine/text/BitmapFont.h"
#include <SDL2/SDL_ttf.h>
#include <algorithm>

namespace {
// Bitmap strikes ignore the point size; any value selects the file's one strike.
constexpr int ANY_POINT_SIZE = 12;
}  // namespace

BitmapFont::BitmapFont(TTF_Font* font, int emPixels) : font(font), emPixels(emPixels) {
    ascent = TTF_FontAscent(font);
    descent = -TTF_FontDescent(font);
    lineSkip = std::max(TTF_FontLineSkip(font), ascent + descent);
}

BitmapFont::~BitmapFont() { TTF_CloseFont(font); }

std::unique_ptr<BitmapFont> BitmapFont::Open(const std::string& path, int emPixels, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), ANY_POINT_SIZE);
    if (!font) {
        error = path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    return std::unique_ptr<BitmapFont>(new BitmapFont(font, emPixels));
}

bool BitmapFont::Has(char32_t code) const { return TTF_GlyphIsProvided32(font, Uint32(code)) != 0; }

int BitmapFont::Advance(char32_t code) const {
    int advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(code), nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
    return advance;
}

bool BitmapFont::Rasterise(char32_t code, GlyphBitmap& out) const {
    if (!Has(code)) return false;
    int minX = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, Uint32(code), &minX, nullptr, nullptr, &maxY, nullptr) != 0) return false;
    SDL_Surface* surface = TTF_RenderGlyph32_Solid(font, Uint32(code), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    // SDL_ttf puts the surface's top edge at the higher of the ascent and the
    // glyph's top, and its left edge at the pen (or further left for a glyph
    // that reaches back over it).
    out.width = surface->w;
    out.height = surface->h;
    out.left = std::min(0, minX);
    out.top = std::max(ascent, maxY);
    out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (pixels[y * surface->pitch + x] != 0) out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = 255;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}
