#pragma once
// A marker the scenes carry; it does nothing.
#include "engine/scene/Component.h"

class DebugTimescale : public Component {
public:
    COMPONENT_TYPE(DebugTimescale)
};
