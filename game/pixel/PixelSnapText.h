#pragma once
// Snaps a text that is the child of a moving parent: the text sits at its
// parent's position moved to the nearest art pixel. Assumes the parent's
// world scale is 0.01, so one local unit is one pixel.
#include "game/pixel/PixelSnapElement.h"

class PixelSnapText : public PixelSnapElement {
public:
    COMPONENT_TYPE(PixelSnapText)

    static constexpr int PPU = 100;

    void OnGUI() override;
    void SnapToPixelGrid() override;
};
