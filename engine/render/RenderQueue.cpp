/*
 * Gives each renderer a path of sort keys, outermost group first, and orders renderers by
 * comparing the paths level by level. Clear comes first, then Add for each renderer, then Sort,
 * which alone fills what Items returns. The paths lie end to end in one array and entries hold
 * offsets into it, so growth cannot break them.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/GameObject.h"

void RenderQueue::Clear() {
    keys.clear();
    entries.clear();
    sorted.clear();
}

void RenderQueue::Add(Renderer* renderer) {
    // The path runs from the outermost group down to the renderer.
    chain.clear();
    chain.push_back({renderer->SortingLayerIndex(), renderer->sortingOrder, renderer->transform().Position().z,
                     renderer->CreationIndex(), renderer});
    // Starts at the renderer's own transform, so a group on the same object counts as enclosing
    // it.
    for (const Transform* t = &renderer->transform(); t; t = t->Parent())
        if (SortingGroup* group = t->gameObject().GetComponent<SortingGroup>())
            if (group->IsActiveAndEnabled())
                chain.push_back(
                    {group->SortingLayerIndex(), group->sortingOrder, t->Position().z, group->CreationIndex(), group});
    const auto first = uint32_t(keys.size());
    keys.insert(keys.end(), chain.rbegin(), chain.rend());
    entries.push_back({renderer, first, uint32_t(chain.size())});
}

bool RenderQueue::Before(const Entry& a, const Entry& b) const {
    const uint32_t levels = std::min(a.keyCount, b.keyCount);
    for (uint32_t i = 0; i < levels; ++i) {
        const Key& ka = keys[a.firstKey + i];
        const Key& kb = keys[b.firstKey + i];
        // Same group on both sides, so the difference lies deeper.
        if (ka.entity == kb.entity) continue;
        if (ka.layer != kb.layer) return ka.layer < kb.layer;
        if (ka.order != kb.order) return ka.order < kb.order;
        if (ka.z != kb.z) return ka.z > kb.z;  // farther first
        return ka.creation < kb.creation;
    }
    // Reached when all shared levels match, as for a renderer added twice; equal lengths give
    // false, as std::sort requires.
    return a.keyCount < b.keyCount;
}

void RenderQueue::Sort() {
    std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) { return Before(a, b); });
    sorted.clear();
    for (const Entry& e : entries) sorted.push_back(e.renderer);
}
