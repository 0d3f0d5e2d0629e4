#pragma once
// Moves an object onto the pixel grid just before it is drawn and puts it
// back right after each camera has drawn, so game logic never sees the
// snapped position. Snap elements above and below it in its hierarchy move
// with it: parents first on the way in, children first on the way out.
#include <vector>
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class PixelSnapElement : public Component {
public:
    COMPONENT_TYPE(PixelSnapElement)

    bool didAdjustThisFrame = false;
    bool didRestoreThisFrame = false;
    std::vector<PixelSnapElement*> hierarchyInstances;  // scratch, refilled on each use

    // x and y to the nearest 0.01 (ties to even), z = 0.
    static Vec3 RoundToPixel(Vec3 value);

    virtual void SnapToPixelGrid() = 0;
    void AdjustPosition();
    void RestorePosition();
    int GetHierarchyDepth() const;
    const std::vector<PixelSnapElement*>& GetSortedHierarchyInstances();
    void TryAdjustPositionsForHierarchy();
    void OnPostRender(Camera* camera) override;

protected:
    Vec3 cachedLocalPos{0, 0, 0};
    bool shouldRestorePosition = false;
};
