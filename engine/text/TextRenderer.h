#pragma once
// World-space rich text (<color=#RRGGBB[AA]>, <size=N>) at its object,
// sorted like any renderer by its own sorting layer and order. fontSize is
// in hundredths of a world unit per em; the text is laid out in the pixels
// of the pass that draws it (screen pixels when the picture is enlarged), and
// the font and integer pixel scale are chosen for that size. Lines wrap at maxWidth world units (0: only at "\n") and
// are aligned on the object's position.
#include <functional>
#include <string>
#include "engine/assets/Languages.h"
#include "engine/render/Renderer.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/TextAlignment.h"

class TextRenderer : public Renderer {
public:
    COMPONENT_TYPE(TextRenderer)

    std::string text;
    float fontSize = 26;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float lineSpacing = 1;
    float maxWidth = 0;
    // A Latin-script text (English) is set at the largest size up to
    // latinFitSize whose lines fit in maxHeight world units below its top
    // with no word cut: a short card reads in a larger face, a long one keeps
    // fontSize, or a smaller size where even that runs over (0: always at
    // fontSize; fontSize itself: never larger, only smaller). Chinese always
    // takes fontSize.
    float latinFitSize = 0;
    float maxHeight = 0;

    // Emits a `text` trace event when the string changes.
    void SetText(std::string newText);
    // A text code composes from texts of the tables (TextKey, Localize):
    // shown now and composed again after every language switch, until the
    // next SetText or Compose.
    void Compose(std::function<std::string()> compose);
    // After a language switch: a composed text is composed again; a text
    // still showing its content text is shown in the current language.
    void Relocalize(Language previous);
    const std::vector<GlyphQuad>& LaidOutQuads();
    // How `shown` is laid out when drawn at `pixelsPerUnit` in `language`.
    TextLayoutSettings SettingsFor(const std::string& shown, float pixelsPerUnit, Language language) const;

    void Draw(DrawContext& context) override;
    bool GetWorldBounds(WorldBounds& out) const override;
    void Reflect(Reflector& r) override;

private:
    TextLayoutSettings Settings() const;
    TextLayoutSettings SettingsAt(float pixelsPerUnit, Language language) const;
    TextLayoutSettings FitLatin(const std::string& shown, const TextLayoutSettings& base) const;
    // The last fit worked out, kept so a steady frame measures nothing.
    struct Fit {
        std::string text;
        TextLayoutSettings base, settings;
        bool valid = false;
    };
    mutable Fit fit;
    // The Chinese the content file gave, which `text` shows translated.
    std::string contentText;
    std::function<std::string()> composer;
    mutable LaidOutText laidOut;
    // The pixels per world unit of the pass that last drew the text.
    float layoutPixelsPerUnit = 100;
};
