#pragma once
// A switch held by several holders: true while at least one live holder is
// in it. A set, not a counter: adding a holder twice and removing it once
// leaves it off. Holders that have been destroyed no longer count.
#include <vector>
#include "engine/scene/Object.h"

class ReferenceSetToggle {
public:
    void Add(Object* holder);
    void Remove(Object* holder);
    bool True();

private:
    std::vector<Ref<Object>> references;
};
