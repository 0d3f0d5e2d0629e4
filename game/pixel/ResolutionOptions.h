#pragma once
// The F key toggles full screen, once per press. The hint that tells the
// player so is hidden after the first use.
#include "game/core/ManagedBehaviour.h"

class ResolutionOptions : public ManagedBehaviour {
public:
    COMPONENT_TYPE(ResolutionOptions)

    static inline bool pressedF = false;
    Ref<GameObject> hint;

    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;
};
