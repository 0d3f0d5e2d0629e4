#include "game/flow/Defendant.h"
#include <fmt/format.h>
#include "engine/anim/Animator.h"
#include "engine/assets/Languages.h"

void FieldCodec<Defendant>::Read(const ContentValue& v, Defendant& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::Table) {
        r.Error(v, "expected a defendant table { name, anim, guiltPhases, activeOnStart }");
        return;
    }
    for (const auto& [key, value] : v.fields) {
        if (key == "name") {
            FieldCodec<std::string>::Read(value, out.name, r);
            Languages::NoteShown(out.name, value.place.Describe());
        } else if (key == "anim")
            FieldCodec<Ref<Animator>>::Read(value, out.anim, r);
        else if (key == "guiltPhases")
            FieldCodec<std::vector<int>>::Read(value, out.guiltPhases, r);
        else if (key == "activeOnStart")
            FieldCodec<std::vector<Ref<GameObject>>>::Read(value, out.activeOnStart, r);
        else
            r.Error(value, fmt::format("a defendant has no field \"{}\"", key));
    }
    const ContentValue* anim = v.Find("anim");
    if (!anim || (anim->kind == ContentValue::Kind::String && anim->text.empty()))
        r.Error(v, "a defendant needs \"anim\", the animator of its figure");
    const ContentValue* phases = v.Find("guiltPhases");
    if (!phases)
        r.Error(v, fmt::format("a defendant needs \"guiltPhases\", {} vote requirements", Defendant::ROUNDS));
    else if (phases->kind == ContentValue::Kind::Array && phases->items.size() != size_t(Defendant::ROUNDS))
        r.Error(*phases, fmt::format("expected {} vote requirements, one per round, not {}", Defendant::ROUNDS,
                                     phases->items.size()));
    else if (phases->kind == ContentValue::Kind::Array)
        for (const ContentValue& required : phases->items)
            if (required.kind == ContentValue::Kind::Int &&
                (required.integer < Defendant::MIN_REQUIREMENT || required.integer > Defendant::MAX_REQUIREMENT))
                r.Error(required,
                        fmt::format("a vote requirement is a whole number from {} to {}, not {}",
                                    Defendant::MIN_REQUIREMENT, Defendant::MAX_REQUIREMENT, required.integer));
}
