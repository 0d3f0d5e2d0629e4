#pragma once
// An easing curve in content, by name: "StrongEaseOut", "StrongEaseIn",
// "EaseIn", "EaseOut", "EaseInOut", or "Linear" / "" for none (null).
#include "engine/assets/Reflect.h"
#include "engine/tween/AnimationCurve.h"

template <>
struct FieldCodec<const AnimationCurve*> {
    static void Read(const ContentValue& v, const AnimationCurve*& out, Reflector& r);
};
