/*
 * ShowProgress records the new progress first, then either sets the bar's scale at once or hands a
 * scale tween to the engine. Both ways compute the scale with GetBarScaleForProgress, so they end
 * at the same size. OnFillStart and OnFillEnd belong to the animated way only.
 */
#include "game/presentation/ProgressBarUI.h"
#include <cmath>
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationCurveCodec.h"
#include "engine/tween/Tween.h"

REGISTER_COMPONENT(ProgressBarUI);

void ProgressBarUI::Reflect(Reflector& r) {
    r.Field("barFillSpeed", barFillSpeed);
    r.Field("bar", bar);
    r.Field("barEdge", barEdge);
    r.Field("fullBarScale", fullBarScale);
    r.Field("fillAnimationCurve", fillAnimationCurve);
}

Vec2 ProgressBarUI::GetBarScaleForProgress(float progressNormalized) const {
    // The width is taken from the bar as it stands, so only y follows the progress.
    float x = bar ? bar->transform().LocalScale().x : 1;
    return {x, Clamp01(progressNormalized) * fullBarScale};
}

Vec2 ProgressBarUI::GetBarEdgePos() const { return barEdge ? barEdge->transform().Position().XY() : Vec2(0, 0); }

void ProgressBarUI::ShowProgress(float progressNormalized, bool immediate, std::function<void()> fillCompleteCallback) {
    GameObject* barObject = bar.Get();
    float from = currentProgressNormalized;
    // Stored before the fill has run, so a call made in mid-fill starts from the earlier goal, not
    // from the height on screen.
    currentProgressNormalized = progressNormalized;
    if (!barObject || immediate || !barObject->ActiveInHierarchy()) {
        if (barObject) {
            // A tween still running would overwrite the scale set on the next line.
            Tween::Cancel(barObject);
            barObject->transform().SetLocalScale(Vec3(GetBarScaleForProgress(progressNormalized)));
        }
        if (fillCompleteCallback) fillCompleteCallback();
        return;
    }
    barObject->transform().SetLocalScale(Vec3(GetBarScaleForProgress(from)));
    OnFillStart();
    // A fill to a lower progress empties at the same speed.
    float duration = barFillSpeed > 0 ? std::fabs(progressNormalized - from) / barFillSpeed : 0;
    // The tween can outlast this component, so its callback holds a Ref and checks it instead of
    // using a bare this. The caller's callback runs either way, and before OnFillEnd.
    Ref<ProgressBarUI> self(this);
    TweenOptions options;
    options.curve = fillAnimationCurve;
    options.onComplete = [self, fillCompleteCallback] {
        if (fillCompleteCallback) fillCompleteCallback();
        if (ProgressBarUI* progressBar = self.Get()) progressBar->OnFillEnd();
    };
    Tween::Scale(barObject, Vec3(GetBarScaleForProgress(progressNormalized)), duration, options);
}
