#include "engine/text/Fonts.h"
#include <array>
#include <memory>
#include "engine/base/Log.h"
#include "engine/text/BitmapFont.h"

namespace {
struct OpenedFonts {
    std::array<std::unique_ptr<BitmapFont>, Fonts::STRIKE_COUNT> fonts;
    std::array<bool, Fonts::STRIKE_COUNT> tried{};
};

// Kept open until the process ends and never closed at exit: closing a font
// after SDL_ttf has shut down would touch freed FreeType state.
OpenedFonts& Opened() {
    static OpenedFonts* opened = new OpenedFonts;
    return *opened;
}
}  // namespace

FontChoice Fonts::Choose(float pixelsPerEm) {
    // Half a pixel of slack, so a size worked out in floats still gets its own strike.
    constexpr float SLACK = 0.5f;
    FontChoice best;
    int bestEm = 0;
    for (int scale = 1; scale <= MAX_SCALE; ++scale)
        for (int strike = STRIKE_COUNT - 1; strike >= 0; --strike) {
            const int em = STRIKES[strike].emPixels * scale;
            if (float(em) > pixelsPerEm + SLACK || em <= bestEm) continue;
            bestEm = em;
            best.strike = strike;
            best.scale = scale;
        }
    if (bestEm == 0) best = {};  // smaller than every strike: the smallest, unscaled
    best.font = Strike(best.strike);
    return best;
}

const BitmapFont* Fonts::Strike(int index) {
    if (index < 0 || index >= STRIKE_COUNT) return nullptr;
    OpenedFonts& opened = Opened();
    if (!opened.tried[size_t(index)]) {
        opened.tried[size_t(index)] = true;
        std::string error;
        opened.fonts[size_t(index)] =
            BitmapFont::Open(std::string(FONT_DIRECTORY) + STRIKES[index].file, STRIKES[index].emPixels, error);
        if (!opened.fonts[size_t(index)])
            Log::Warningf("font missing, its texts stay blank (install xfonts-wqy): {}", error);
    }
    return opened.fonts[size_t(index)].get();
}

GlyphAtlas& Fonts::Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}
