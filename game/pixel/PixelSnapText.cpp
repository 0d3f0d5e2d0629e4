/*
 * Starts the hierarchy snap from OnGUI and derives the text's place from the parent's position
 * alone.
 */
#include "game/pixel/PixelSnapText.h"

#include <cmath>
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(PixelSnapText);

void PixelSnapText::OnGUI() { TryAdjustPositionsForHierarchy(); }

void PixelSnapText::SnapToPixelGrid() {
    Transform* parent = transform().Parent();
    if (!parent) return;
    shouldRestorePosition = true;
    cachedLocalPos = transform().LocalPosition();
    const Vec3 q = parent->Position();
    const float rx = std::nearbyint(q.x * float(PPU)) / float(PPU);
    const float ry = std::nearbyint(q.y * float(PPU)) / float(PPU);
    // With the parent at x 1.234, rx is 1.23 and the local x becomes -0.004 / 0.01 = -0.4.
    transform().SetLocalPosition({(rx - q.x) / 0.01f, (ry - q.y) / 0.01f, cachedLocalPos.z});
}
