#pragma once
// The component base of the game's own behaviours. The platform's four
// callbacks it makes overridable (each frame, each fixed step, after all
// per-frame updates, creation) are the engine's virtual Component hooks.
#include "engine/scene/Component.h"

class ManagedBehaviourBase : public Component {
public:
    COMPONENT_TYPE(ManagedBehaviourBase)
};
