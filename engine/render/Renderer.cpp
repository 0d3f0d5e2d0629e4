/*
 * Numbers renderers as they are constructed and turns their layer names into sortable indices.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace {
// Groups draw from this counter too, so no renderer and group share a number.
uint64_t nextCreationIndex = 0;
}

Renderer::Renderer() : creationIndex(NextCreationIndex()) {}

uint64_t Renderer::NextCreationIndex() { return nextCreationIndex++; }

// The cached index holds until the name changes, so the layer list must be loaded before the first
// call.
int Renderer::SortingLayerIndex() const {
    // Layer names rarely change; the lookup runs for every renderer each frame.
    if (cachedLayerIndex < 0 || cachedLayerName != sortingLayerName) {
        cachedLayerName = sortingLayerName;
        const int index = SortingLayers::IndexOf(sortingLayerName);
        cachedLayerIndex = index >= 0 ? index : SortingLayers::DefaultIndex();
    }
    return cachedLayerIndex;
}

void Renderer::Reflect(Reflector& r) {
    SortingLayerField layer{sortingLayerName};
    r.Field("sortingLayerName", layer);
    r.Field("sortingOrder", sortingOrder);
    r.Field("maskInteraction", maskInteraction);
}
