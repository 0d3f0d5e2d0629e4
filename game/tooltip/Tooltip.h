#pragma once
// The one explanation plate of the courtroom. When the pointer has rested
// on something the courtroom explains (TipTopics) for restSeconds, or the
// keyboard focus has rested on a juror as long, the explanation shows on a
// dark plate beside it (TipPlacement): never over it, inside the view, on
// the art grid. It goes the moment the pointer or focus leaves, a button
// goes down, a juror is dragged or the pause menu opens.
#include <optional>
#include <string>
#include "engine/physics/Rect.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"
#include "game/tooltip/TipTopics.h"

class SpriteRenderer;
class TextRenderer;

class Tooltip : public ManagedBehaviour {
public:
    COMPONENT_TYPE(Tooltip)

    static inline Ref<Tooltip> instance;

    Ref<SpriteRenderer> plate;
    Ref<SpriteRenderer> border;  // an art pixel wider than the plate all round
    Ref<TextRenderer> text;
    // Real seconds of rest before the plate shows.
    float restSeconds = 0.5f;
    // In art pixels: words to plate edge, plate to subject, plate to view edge.
    int padding = 3, gap = 2, margin = 2;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedLateUpdate() override;

    bool Shown() const { return shown; }
    // The plate as laid out this frame (with its border), world units.
    Rect PlateArea() const { return plateArea; }
    // What the shown plate explains.
    Rect SubjectArea() const { return subjectArea; }

private:
    std::optional<Tip> Pointed() const;
    void Show(const Tip& tip);
    void SetShown(bool on);

    std::optional<Tip> resting;  // what the pointer or focus rests on, and since when
    float restedFor = 0;
    bool shown = true;
    Rect plateArea{}, subjectArea{};
};
