#pragma once
// Sets the sorting layer and order of the object's renderer when asked (by
// animation events or other components).
#include <string>
#include "engine/scene/Component.h"

class SetSortingLayer : public Component {
public:
    COMPONENT_TYPE(SetSortingLayer)

    int sortingLayerIndex = 0;  // kept for the scenes; the layer is given by name
    int sortingOrder = 0;
    int additiveSortingOrder = 0;

    // The fields are not changed.
    void ApplySorting(const std::string& sortingLayer, int order);
    // The renderer's order becomes sortingOrder + order.
    void SetAdditiveSortingOrder(int order);

    void Reflect(Reflector& r) override;
};
