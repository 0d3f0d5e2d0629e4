/*
 * Gives a group the same sort values as a renderer, with a number from the same counter to settle
 * ties.
 */
#include "engine/render/SortingGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SortingGroup);

SortingGroup::SortingGroup() : creationIndex(Renderer::NextCreationIndex()) {}

// Looks the name up on each call; an unknown one sorts as Default.
int SortingGroup::SortingLayerIndex() const {
    const int index = SortingLayers::IndexOf(sortingLayerName);
    return index >= 0 ? index : SortingLayers::DefaultIndex();
}

void SortingGroup::Reflect(Reflector& r) {
    SortingLayerField layer{sortingLayerName};
    r.Field("sortingLayerName", layer);
    r.Field("sortingOrder", sortingOrder);
}
