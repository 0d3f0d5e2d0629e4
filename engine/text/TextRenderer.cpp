/*
 * Keeps a world-space text's string and derives its layout settings from the fields, the current
 * language and the scale of the last drawing pass. Drawing, bounds and quad access all refresh one
 * cached layout from these settings before using it. For text that is not Chinese, the settings
 * may first go through a search for the largest font size that fits.
 */
#include "engine/text/TextRenderer.h"
#include <algorithm>
#include <functional>
#include <vector>
#include "engine/render/Affine2.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Fonts.h"
#include "engine/text/TracedText.h"

REGISTER_COMPONENT(TextRenderer);

namespace {
// fontSize counts hundredths of a world unit.
constexpr float FONT_UNITS_PER_WORLD_UNIT = 100;
}  // namespace

void TextRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Text("text", text);
    // Has to follow the read of `text` and precede its translation: Relocalize needs the
    // untranslated string to look up again.
    contentText = text;
    text = Languages::Localize(contentText);
    r.Field("fontSize", fontSize, AT_LEAST_ONE);
    r.Field("color", color);
    r.Field("alignment", alignment);
    r.Field("verticalAlignment", verticalAlignment);
    r.Field("lineSpacing", lineSpacing, NON_NEGATIVE);
    r.Field("maxWidth", maxWidth, NON_NEGATIVE);
    r.Field("latinFitSize", latinFitSize, NON_NEGATIVE);
    r.Field("maxHeight", maxHeight, NON_NEGATIVE);
}

void TextRenderer::SetText(std::string newText) {
    composer = nullptr;
    ReplaceTracedText(text, std::move(newText), gameObject().Name());
}

void TextRenderer::Compose(std::function<std::string()> compose) {
    composer = std::move(compose);
    ReplaceTracedText(text, composer(), gameObject().Name());
}

// The comparison with the previous language's translation tells whether the content text is still
// showing; a string set by code that differs from it is left alone. contentText itself is not
// changed, so later switches work the same way.
void TextRenderer::Relocalize(Language previous) {
    if (composer)
        ReplaceTracedText(text, composer(), gameObject().Name());
    else if (!contentText.empty() && text == Languages::Localize(contentText, previous))
        SetText(Languages::Localize(contentText));
}

TextLayoutSettings TextRenderer::Settings() const {
    return SettingsFor(text, layoutPixelsPerUnit, Languages::Current());
}

TextLayoutSettings TextRenderer::SettingsFor(const std::string& shown, float pixelsPerUnit, Language language) const {
    TextLayoutSettings base = SettingsAt(pixelsPerUnit, language);
    if (language == Language::Chinese || latinFitSize < fontSize || maxHeight <= 0) return base;
    // One remembered fit, keyed by the string and the base settings. A new zoom changes
    // pixelsPerUnit in base and so causes a new search.
    if (!fit.valid || fit.text != shown || !(fit.base == base)) fit = {shown, base, FitLatin(shown, base), true};
    return fit.settings;
}

TextLayoutSettings TextRenderer::FitLatin(const std::string& shown, const TextLayoutSettings& base) const {
    // Only the sizes at which a Latin strike's em is whole differ in what
    // they draw: try those and fontSize itself, largest first, and below
    // fontSize too when even that runs over. None drawn coarser than the
    // face of fontSize, so texts side by side keep one grain of font pixel.
    const float largest = latinFitSize * base.pixelsPerUnit / FONT_UNITS_PER_WORLD_UNIT;
    const int coarsest = Fonts::ChooseLatin(base.fontSize).scale;
    std::vector<float> sizes;
    for (const FontStrike& strike : Fonts::LATIN_STRIKES)
        for (int scale = 1; scale <= coarsest; ++scale) {
            const float size = float(strike.emPixels * scale) / Fonts::LATIN_EM_SHARE;
            if (size <= largest) sizes.push_back(size);
        }
    sizes.push_back(base.fontSize);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    // Measure reports target pixels, so the limit is converted too: 1.5 world units at 100 pixels
    // per unit are 150.
    const float room = maxHeight * base.pixelsPerUnit;
    for (float size : sizes) {
        TextLayoutSettings tried = base;
        tried.fontSize = size;
        const TextBlock block = TextLayout::Measure(shown, tried);
        // The sizes run from largest to smallest, so the first one that passes is the answer. If
        // none does, the text stays at fontSize and runs over.
        if (!block.wordCut && float(block.top - block.bottom) <= room) return tried;
    }
    return base;
}

TextLayoutSettings TextRenderer::SettingsAt(float pixelsPerUnit, Language language) const {
    TextLayoutSettings s;
    // At 200 pixels per unit, a fontSize of 26 becomes 26 * 200 / 100 = 52 target pixels per em.
    s.fontSize = fontSize * pixelsPerUnit / FONT_UNITS_PER_WORLD_UNIT;
    s.alignment = alignment;
    s.verticalAlignment = verticalAlignment;
    s.lineSpacing = lineSpacing;
    s.wrapWidth = maxWidth * pixelsPerUnit;
    s.language = language;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

const std::vector<GlyphQuad>& TextRenderer::LaidOutQuads() {
    laidOut.Update(text, Settings());
    return laidOut.Quads();
}

void TextRenderer::Draw(DrawContext& context) {
    // Must come before Settings(), which reads it. A pass without a positive scale keeps the last
    // one, and bounds asked for before the first draw use the initial 100.
    if (context.PixelsPerUnit() > 0) layoutPixelsPerUnit = context.PixelsPerUnit();
    laidOut.Update(text, Settings());
    // The colour is passed here and left out of Settings(), so changing it does not alter the
    // layout settings.
    laidOut.Draw(context, Affine2::Of(transform()), color);
}

bool TextRenderer::GetWorldBounds(WorldBounds& out) const {
    laidOut.Update(text, Settings());
    return laidOut.Bounds(Affine2::Of(transform()), out);
}
