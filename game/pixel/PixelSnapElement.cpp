/*
 * Runs a snap and restore cycle across a whole hierarchy. An element that is about to be drawn
 * adjusts all the elements above and below it, and the first post-render call puts them back. The
 * two flags work as a latch: adjusting clears the restore flag and restoring clears the adjust
 * flag, so repeated triggers from the same hierarchy move nothing twice.
 */
#include "game/pixel/PixelSnapElement.h"

#include <algorithm>
#include <cmath>
#include "engine/scene/GameObject.h"

Vec3 PixelSnapElement::RoundToPixel(Vec3 value) {
    const float x = value.x * 100.f, y = value.y * 100.f;
    return {std::nearbyint(x) / 100.f, std::nearbyint(y) / 100.f, 0.f};
}

void PixelSnapElement::AdjustPosition() {
    didRestoreThisFrame = false;
    if (didAdjustThisFrame) return;
    didAdjustThisFrame = true;
    SnapToPixelGrid();
}

void PixelSnapElement::RestorePosition() {
    didAdjustThisFrame = false;
    if (didRestoreThisFrame) return;
    didRestoreThisFrame = true;
    // Set by SnapToPixelGrid when it has cached a position. A snap that returned early leaves it
    // false, so no stale cached position is written back.
    if (shouldRestorePosition) {
        shouldRestorePosition = false;
        transform().SetLocalPosition(cachedLocalPos);
    }
}

int PixelSnapElement::GetHierarchyDepth() const {
    int depth = 0;
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

const std::vector<PixelSnapElement*>& PixelSnapElement::GetSortedHierarchyInstances() {
    hierarchyInstances.clear();
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        GameObject& ancestor = t->gameObject();
        if (!ancestor.ActiveInHierarchy()) continue;
        for (PixelSnapElement* e : ancestor.GetComponents<PixelSnapElement>()) hierarchyInstances.push_back(e);
    }
    gameObject().GetComponentsInChildren<PixelSnapElement>(hierarchyInstances);
    // A parent's move also shifts its children in world space, so each child must compute its snap
    // after its parents have settled. Depth 0 is a root.
    std::stable_sort(hierarchyInstances.begin(), hierarchyInstances.end(),
                     [](const PixelSnapElement* a, const PixelSnapElement* b) {
                         return a->GetHierarchyDepth() < b->GetHierarchyDepth();
                     });
    return hierarchyInstances;
}

void PixelSnapElement::TryAdjustPositionsForHierarchy() {
    if (didAdjustThisFrame) return;
    for (PixelSnapElement* e : GetSortedHierarchyInstances()) e->AdjustPosition();
}

void PixelSnapElement::OnPostRender(Camera*) {
    if (didRestoreThisFrame) return;
    const auto& elements = GetSortedHierarchyInstances();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) (*it)->RestorePosition();
}
