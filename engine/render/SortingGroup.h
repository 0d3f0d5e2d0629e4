#pragma once
// Draws every renderer under its object (its own included) as one unit at
// its layer and order; inside, they sort by their own layers and orders.
#include <cstdint>
#include <string>
#include "engine/scene/Component.h"

class SortingGroup : public Component {
public:
    COMPONENT_TYPE(SortingGroup)

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    SortingGroup();
    int SortingLayerIndex() const;
    uint64_t CreationIndex() const { return creationIndex; }
    void Reflect(Reflector& r) override;

private:
    uint64_t creationIndex;
};
