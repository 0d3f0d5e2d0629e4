/*
 * Both methods look the renderer up on each call and do nothing to it when there is none. Reflect
 * only fills the fields; nothing reaches the renderer until a method is called.
 */
#include "game/presentation/SetSortingLayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(SetSortingLayer);

void SetSortingLayer::Reflect(Reflector& r) {
    r.Field("sortingLayerIndex", sortingLayerIndex);
    r.Field("sortingOrder", sortingOrder);
    r.Field("additiveSortingOrder", additiveSortingOrder);
}

void SetSortingLayer::ApplySorting(const std::string& sortingLayer, int order) {
    Renderer* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    renderer->sortingLayerName = sortingLayer;
    renderer->sortingOrder = order;
}

// Counts from the sortingOrder field, so calls do not add up: with a base of 10, passing 3 and
// then 5 gives 13 and then 15.
void SetSortingLayer::SetAdditiveSortingOrder(int order) {
    additiveSortingOrder = order;
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->sortingOrder = sortingOrder + order;
}
