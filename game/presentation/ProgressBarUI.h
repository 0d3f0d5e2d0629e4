#pragma once
// A bar whose local y scale shows a progress from 0 to 1 (clamped; the
// given value is kept as it is). Filling animates from the progress shown
// last at barFillSpeed progress units per second, down as well as up.
#include <functional>
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class AnimationCurve;
class GameObject;

class ProgressBarUI : public ManagedBehaviour {
public:
    COMPONENT_TYPE(ProgressBarUI)

    float barFillSpeed = 1;  // progress units per second
    Ref<GameObject> bar;
    Ref<GameObject> barEdge;
    float fullBarScale = 1;
    const AnimationCurve* fillAnimationCurve = nullptr;  // none: linear

    float CurrentProgressNormalized() const { return currentProgressNormalized; }

    // Immediate (or with the bar hidden) the callback runs before this returns.
    void ShowProgress(float progressNormalized, bool immediate, std::function<void()> fillCompleteCallback = nullptr);
    Vec2 GetBarScaleForProgress(float progressNormalized) const;
    Vec2 GetBarEdgePos() const;

    virtual void OnFillStart() {}
    virtual void OnFillEnd() {}

    void Reflect(Reflector& r) override;

private:
    float currentProgressNormalized = 0;
};
