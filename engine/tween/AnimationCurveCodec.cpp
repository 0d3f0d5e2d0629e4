/*
 * Looks up an easing curve by its content name in a small table and hands back a pointer to the
 * curve the getter returns. A null pointer is a valid result and means linear; on an error the
 * caller's pointer keeps its old value.
 */
#include "engine/tween/AnimationCurveCodec.h"
#include <utility>

namespace {
using CurveGetter = const AnimationCurve& (*)();
// Getters are stored instead of curves, so a curve is fetched only when its name matches.
constexpr std::pair<std::string_view, CurveGetter> NAMED_CURVES[] = {
    {"StrongEaseOut", Curves::StrongEaseOut},
    {"StrongEaseIn", Curves::StrongEaseIn},
    {"EaseIn", Curves::EaseIn},
    {"EaseOut", Curves::EaseOut},
    {"EaseInOut", Curves::EaseInOut},
};
}  // namespace

void FieldCodec<const AnimationCurve*>::Read(const ContentValue& v, const AnimationCurve*& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected the name of an easing curve, as a string");
        return;
    }
    if (v.text.empty() || v.text == "Linear") {
        out = nullptr;
        return;
    }
    for (auto& [name, get] : NAMED_CURVES)
        if (v.text == name) {
            out = &get();
            return;
        }
    r.Error(v, "unknown curve \"" + v.text +
                   "\" (one of: Linear, StrongEaseOut, StrongEaseIn, EaseIn, EaseOut, EaseInOut)");
}
