/*
 * Turns a juror type id in content into a pointer to its roster record; on an error it reports the
 * place and leaves `out` unchanged.
 */
#include "game/jury/JurorDataCodec.h"
#include <fmt/format.h>
#include "game/jury/JurorRosterModule.h"

void FieldCodec<const JurorData*>::Read(const ContentValue& v, const JurorData*& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, fmt::format("expected a juror type id as a string, not a {}", v.KindName()));
        return;
    }
    const JurorData* type = JurorRosterModule::FindType(v.text);
    if (!type) {
        r.Error(v, fmt::format("unknown juror type \"{}\"", v.text));
        return;
    }
    out = type;
}
