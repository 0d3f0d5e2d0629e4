#include "engine/text/TextRenderer.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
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

TextLayoutSettings TextRenderer::Settings() const { return SettingsAt(layoutPixelsPerUnit, Languages::Current()); }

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
