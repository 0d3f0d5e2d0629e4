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
    r.Field("latinLeastSize", latinLeastSize, NON_NEGATIVE);
}

void TextRenderer::SetText(std::string newText) {
    composer = nullptr;
    ReplaceTracedText(text, std::move(newText), gameObject().Name());
}

void TextRenderer::Compose(std::function<std::string()> compose) {
    composer = std::move(compose);
    ReplaceTracedText(text, composer(), gameObject().Name());
}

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
    if (language == Language::Chinese || maxHeight <= 0 || (latinFitSize <= fontSize && latinLeastSize <= 0))
        return base;
    if (!fit.valid || fit.text != shown || !(fit.base == base)) fit = {shown, base, FitLatin(shown, base), true};
    return fit.settings;
}

TextLayoutSettings TextRenderer::FitLatin(const std::string& shown, const TextLayoutSettings& base) const {
    // Only the sizes at which a Latin strike's em is whole differ in what
    // they draw: try those, largest first. None drawn coarser than the face
    // of fontSize, so texts side by side keep one grain of font pixel.
    const float toPixels = base.pixelsPerUnit / FONT_UNITS_PER_WORLD_UNIT;
    const float largest = latinFitSize * toPixels, least = latinLeastSize * toPixels;
    const int coarsest = Fonts::ChooseLatin(base.fontSize).scale;
    std::vector<float> larger, smaller;
    for (const FontStrike& strike : Fonts::LATIN_STRIKES)
        for (int scale = 1; scale <= coarsest; ++scale) {
            const float size = float(strike.emPixels * scale) / Fonts::LATIN_EM_SHARE;
            if (size > base.fontSize && size <= largest) larger.push_back(size);
            if (size < base.fontSize && size >= least) smaller.push_back(size);
        }
    std::sort(larger.begin(), larger.end(), std::greater<>());
    std::sort(smaller.begin(), smaller.end(), std::greater<>());
    const float room = maxHeight * base.pixelsPerUnit;
    auto fits = [&](const TextLayoutSettings& tried) {
        const TextBlock block = TextLayout::Measure(shown, tried);
        return !block.wordCut && float(block.top - block.bottom) <= room;
    };
    auto sized = [&](float size) {
        TextLayoutSettings tried = base;
        tried.fontSize = size;
        return tried;
    };
    for (float size : larger)
        if (fits(sized(size))) return sized(size);
    if (latinLeastSize <= 0 || fits(base)) return base;
    for (float size : smaller)
        if (fits(sized(size))) return sized(size);
    return base;
}

TextLayoutSettings TextRenderer::SettingsAt(float pixelsPerUnit, Language language) const {
    TextLayoutSettings s;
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
    if (context.PixelsPerUnit() > 0) layoutPixelsPerUnit = context.PixelsPerUnit();
    laidOut.Update(text, Settings());
    laidOut.Draw(context, Affine2::Of(transform()), color);
}

bool TextRenderer::GetWorldBounds(WorldBounds& out) const {
    laidOut.Update(text, Settings());
    return laidOut.Bounds(Affine2::Of(transform()), out);
}
