/*
 * Turns names into what the animator works with: linear searches give state and parameter indices,
 * and the codec resolves a content string to a controller through AnimatorControllers::Find.
 */
#include "engine/anim/AnimatorController.h"
#include <fmt/format.h>
#include "engine/anim/AnimatorControllers.h"

// The first match wins if names repeat; -1 means none.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

// Both error paths leave `out` as it was; only an empty string clears it.
void FieldCodec<const AnimatorController*>::Read(const ContentValue& v, const AnimatorController*& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected the name of an animator controller, as a string");
        return;
    }
    if (v.text.empty()) {
        out = nullptr;
        return;
    }
    const AnimatorController* found = AnimatorControllers::Find(v.text);
    if (!found) {
        r.Error(v, fmt::format("no animator controller \"{}\" (content/anims/*.toml)", v.text));
        return;
    }
    out = found;
}
