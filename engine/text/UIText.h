#pragma once
// Text in a rectangle of `width` x `height` centred on its object, wrapped
// at the width (0: only at "\n") and aligned inside it. Under a Canvas its
// units are canvas units (screen pixels), elsewhere world units; fontSize is
// canvas units per em, or hundredths of a world unit per em (laid out in the
// pixels of the pass that draws it, like TextRenderer). Rich-text tags work as in TextRenderer.
//
// LaidOutQuads gives the glyph quads in the object's local space: four
// vertices per character other than a space, in text order (see
// TextLayout.h), laid out afresh whenever the text or a setting changed.
#include <functional>
#include <string>
#include "engine/assets/Languages.h"
#include "engine/render/Renderer.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/TextAlignment.h"

class UIText : public Renderer {
public:
    COMPONENT_TYPE(UIText)

    std::string text;
    float fontSize = 26;
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    Color color = Color::Black();
    float width = 0, height = 0;

    // Emits a `text` trace event when the string changes.
    void SetText(std::string newText);
    // A text code composes from texts of the tables (TextKey, Localize):
    // shown now and composed again after every language switch, until the
    // next SetText or Compose.
    void Compose(std::function<std::string()> compose);
    // After a language switch: a composed text is composed again; a text
    // still showing its content text is shown in the current language.
    void Relocalize(Language previous);
    // Lays the text out now if it changed.
    void ForceLayout();
    const std::vector<GlyphQuad>& LaidOutQuads();

    void Draw(DrawContext& context) override;
    bool GetWorldBounds(WorldBounds& out) const override;
    void Reflect(Reflector& r) override;

private:
    TextLayoutSettings Settings() const;
    // The Chinese the content file gave, which `text` shows translated.
    std::string contentText;
    std::function<std::string()> composer;
    mutable LaidOutText laidOut;
    // Pixels per world unit of the pass that last drew a world-space text.
    float layoutPixelsPerUnit = 100;
};
