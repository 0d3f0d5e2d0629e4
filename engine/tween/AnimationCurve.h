#pragma once
// A curve of keys (time, value, in and out tangents) with cubic Hermite
// interpolation between keys; outside the keys it holds the end values.
#include <cstddef>
#include <vector>

struct CurveKey {
    float time, value, inTangent, outTangent;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;
};

// The game's easing curves.
namespace Curves {
const AnimationCurve& StrongEaseOut();
const AnimationCurve& StrongEaseIn();
const AnimationCurve& EaseIn();
const AnimationCurve& EaseOut();
const AnimationCurve& EaseInOut();
}  // namespace Curves
