/*
 * Keeps a text that is wrapped and aligned in a rectangle, under a Canvas or in the world.
 * Settings() decides between the two on each call and converts sizes to target pixels; drawing,
 * bounds and quad access then update the same cached layout from it.
 */
#include "engine/text/UIText.h"
#include "engine/render/Affine2.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TracedText.h"

REGISTER_COMPONENT(UIText);

namespace {
constexpr float CANVAS_PIXELS_PER_UNIT = 1;
// A world-space fontSize counts hundredths of a world unit.
constexpr float FONT_UNITS_PER_WORLD_UNIT = 100;
}  // namespace

void UIText::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Text("text", text);
    // Saved between reading and translating, so that Relocalize can translate the original string
    // again.
    contentText = text;
    text = Languages::Localize(contentText);
    r.Field("fontSize", fontSize, AT_LEAST_ONE);
    r.Field("lineSpacing", lineSpacing, NON_NEGATIVE);
    r.Field("alignment", alignment);
    r.Field("verticalAlignment", verticalAlignment);
    r.Field("color", color);
    r.Field("width", width, NON_NEGATIVE);
    r.Field("height", height, NON_NEGATIVE);
}

void UIText::SetText(std::string newText) {
    composer = nullptr;
    ReplaceTracedText(text, std::move(newText), gameObject().Name());
}

void UIText::Compose(std::function<std::string()> compose) {
    composer = std::move(compose);
    ReplaceTracedText(text, composer(), gameObject().Name());
}

// A composer takes precedence. Without one, only a string equal to the previous language's
// translation is replaced, which leaves differing text set by code as it is.
void UIText::Relocalize(Language previous) {
    if (composer)
        ReplaceTracedText(text, composer(), gameObject().Name());
    else if (!contentText.empty() && text == Languages::Localize(contentText, previous))
        SetText(Languages::Localize(contentText));
}

TextLayoutSettings UIText::Settings() const {
    const bool onCanvas = Canvas::Of(gameObject()) != nullptr;
    const float pixelsPerUnit = onCanvas ? CANVAS_PIXELS_PER_UNIT : layoutPixelsPerUnit;
    TextLayoutSettings s;
    // On a canvas fontSize is already in pixels. In the world, 26 at 200 pixels per unit becomes
    // 52, and a width of 3 becomes 600.
    s.fontSize = onCanvas ? fontSize : fontSize * pixelsPerUnit / FONT_UNITS_PER_WORLD_UNIT;
    s.alignment = alignment;
    s.verticalAlignment = verticalAlignment;
    s.lineSpacing = lineSpacing;
    s.wrapWidth = width * pixelsPerUnit;
    s.boxWidth = width * pixelsPerUnit;
    s.boxHeight = height * pixelsPerUnit;
    s.language = Languages::Current();
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

void UIText::ForceLayout() { laidOut.Update(text, Settings()); }

const std::vector<GlyphQuad>& UIText::LaidOutQuads() {
    ForceLayout();
    return laidOut.Quads();
}

void UIText::Draw(DrawContext& context) {
    // Stored before ForceLayout so that this draw already uses it; skipped under a Canvas, where
    // Settings() takes the fixed scale of 1.
    if (context.PixelsPerUnit() > 0 && !Canvas::Of(gameObject())) layoutPixelsPerUnit = context.PixelsPerUnit();
    ForceLayout();
    laidOut.Draw(context, Affine2::Of(transform()), color);
}

bool UIText::GetWorldBounds(WorldBounds& out) const {
    laidOut.Update(text, Settings());
    return laidOut.Bounds(Affine2::Of(transform()), out);
}
