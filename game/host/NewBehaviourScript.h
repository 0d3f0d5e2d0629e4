#pragma once
// Keeps its object across scene loads (the host bridge's own objects live
// under it); nothing else.
#include "engine/scene/Component.h"

class NewBehaviourScript : public Component {
public:
    COMPONENT_TYPE(NewBehaviourScript)
    void Start() override;
};
