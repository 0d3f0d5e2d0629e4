/*
 * Evaluates keyed curves by cubic Hermite interpolation and supplies shared easing curves. Each
 * easing function builds its curve on the first call and returns the same constant object
 * afterwards.
 */
#include "engine/tween/AnimationCurve.h"

// Keys must be in ascending time order. Without keys the curve returns t itself; outside the key
// range it holds the first or last value.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above put t strictly between the first and last times, so this search ends at the
    // last key at the latest.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. With values 0 and 1
    // and flat tangents, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

namespace {
// One tangent for both sides keeps the slope continuous through the key.
CurveKey K(float t, float v, float tangent) { return {t, v, tangent, tangent}; }
CurveKey K(float t, float v, float in, float out) { return {t, v, in, out}; }
}  // namespace

namespace Curves {
const AnimationCurve& StrongEaseOut() {
    static const AnimationCurve c({K(0, 0, 13.80198f), K(0.04670785f, 0.3973127f, 5.873408f),
                                   K(0.1421811f, 0.7066917f, 2.313627f), K(0.2483539f, 0.8539293f, 0.9141542f),
                                   K(0.4751028f, 0.954047f, 0.264541f), K(1, 1, 0.03f)});
    return c;
}
const AnimationCurve& StrongEaseIn() {
    static const AnimationCurve c({K(0, 0, 0.03f), K(0.45f, 0.03f, 0.2333333f), K(0.7f, 0.13f, 0.7666667f),
                                   K(0.85f, 0.3f, 2.233334f), K(0.925f, 0.55f, 4.666665f), K(1, 1, 5.999996f)});
    return c;
}
const AnimationCurve& EaseIn() {
    // The end is reached with slope 1, so the halfway value is 0.375; EaseOut mirrors this with
    // 0.625.
    static const AnimationCurve c({K(0, 0, 0), K(1, 1, 1, 0)});
    return c;
}
const AnimationCurve& EaseOut() {
    static const AnimationCurve c({K(0, 0, 0, 1), K(1, 1, 0)});
    return c;
}
const AnimationCurve& EaseInOut() {
    static const AnimationCurve c({K(0, 0, 0), K(1, 1, 0)});
    return c;
}
}  // namespace Curves
