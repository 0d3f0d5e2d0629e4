#include "engine/text/Fonts.h"
#include <array>
#include <memory>
#include "engine/base/Log.h"
#include "engine/text/BitmapFont.h"

namespace {
constexpr int ALL_STRIKES = Fonts::STRIKE_COUNT + Fonts::LATIN_STRIKE_COUNT;

struct OpenedFonts {
    std::array<std::unique_ptr<BitmapFont>, ALL_STRIKES> fonts;
    std::array<bool, ALL_STRIKES> tried{};
};

// Kept open until the process ends and never closed at exit: closing a font
// after SDL_ttf has shut down would touch freed FreeType state.
OpenedFonts& Opened() {
    static OpenedFonts* opened = new OpenedFonts;
    return *opened;
}

// Among `count` strikes numbered from `first`, smallest em first.
FontChoice ChooseAmong(const FontStrike* strikes, int count, int first, float pixelsPerEm) {
    // Half a pixel of slack, so a size worked out in floats still gets its own strike.
    constexpr float SLACK = 0.5f;
    FontChoice best;
    best.strike = first;
    int bestEm = 0;
    for (int scale = 1; scale <= Fonts::MAX_SCALE; ++scale)
        for (int strike = count - 1; strike >= 0; --strike) {
            const int em = strikes[strike].emPixels * scale;
            if (float(em) > pixelsPerEm + SLACK || em <= bestEm) continue;
            bestEm = em;
            best.strike = first + strike;
            best.scale = scale;
        }
    if (bestEm == 0) best = {first, 1, nullptr};  // smaller than every strike: the smallest, unscaled
    best.font = Fonts::Strike(best.strike);
    return best;
}
}  // namespace

FontChoice Fonts::Choose(float pixelsPerEm) { return ChooseAmong(STRIKES, STRIKE_COUNT, 0, pixelsPerEm); }

FontChoice Fonts::ChooseLatin(float pixelsPerEm) {
    return ChooseAmong(LATIN_STRIKES, LATIN_STRIKE_COUNT, STRIKE_COUNT, pixelsPerEm * LATIN_EM_SHARE);
}

const BitmapFont* Fonts::Strike(int index) {
    if (index < 0 || index >= ALL_STRIKES) return nullptr;
    OpenedFonts& opened = Opened();
    if (!opened.tried[size_t(index)]) {
        opened.tried[size_t(index)] = true;
        const bool latin = index >= STRIKE_COUNT;
        const FontStrike& strike = latin ? LATIN_STRIKES[index - STRIKE_COUNT] : STRIKES[index];
        std::string error;
        opened.fonts[size_t(index)] =
            BitmapFont::Open(std::string(FONT_DIRECTORY) + strike.file, strike.emPixels, error);
        if (!opened.fonts[size_t(index)])
            Log::Warningf("font missing, its texts stay blank (install {}): {}", latin ? "xfonts-base" : "xfonts-wqy",
                          error);
    }
    return opened.fonts[size_t(index)].get();
}

GlyphAtlas& Fonts::Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}
