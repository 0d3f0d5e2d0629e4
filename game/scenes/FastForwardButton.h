#pragma once
// While the space key is held, game time runs 2.5 times as fast. It writes
// the time scale every frame, so while one is active it alone decides it.
// Once the key has been held for 2.5 s in all, the hint has done its job
// and hides, in this scene and every later one. The hint keeps to a corner
// of the view, however wide or tall the view is.
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "game/core/ManagedBehaviour.h"

class FastForwardButton : public ManagedBehaviour {
public:
    COMPONENT_TYPE(FastForwardButton)

    static constexpr float FAST_TIME_SCALE = 2.5f;
    static constexpr float HINT_HOLD_SECONDS = 2.5f;

    Ref<GameObject> hint;
    // From the view's top-right corner (bottom-right when hintAtBottom) to
    // the hint's centre.
    Vec2 hintInset{2.28f, 0.35f};
    bool hintAtBottom = false;
    static inline bool hintHidden = false;
    float holdTimer = 0;  // game time the key has been held, over all presses

    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void ManagedLateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void HideHintIfLearned();
    void PlaceHint();
};
