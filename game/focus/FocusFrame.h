#pragma once
// Draws the keyboard focus: a frame on the art grid around what is focused
// (or carried), a bright band inside a dark line so it shows on any
// background; hidden while the mouse leads. Runs while the game is paused,
// so the pause menu's focus shows too.
#include <array>
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class SpriteRenderer;
struct Rect;

class FocusFrame : public ManagedBehaviour {
public:
    COMPONENT_TYPE(FocusFrame)

    Color color{0.94f, 0.79f, 0.35f, 1};
    Color outlineColor{0.11f, 0.08f, 0.13f, 1};
    int sortingOrder = 950;
    // In art pixels: the band's width and its gap from the focused area.
    int thickness = 2, margin = 2;

    bool UpdateWhenPaused() const override { return true; }
    void ManagedInitialize() override;
    void ManagedLateUpdate() override;
    void Reflect(Reflector& r) override;

    // The rectangle (world units, on the art grid) the band's outer edge
    // follows around `area`.
    Rect FrameAround(const Rect& area) const;

private:
    void Place(const Rect& outer);
    void SetShown(bool shown);
    // Top, bottom, left, right: the outline, then the band.
    std::array<Ref<SpriteRenderer>, 8> edges;
    bool shown = true;
};
