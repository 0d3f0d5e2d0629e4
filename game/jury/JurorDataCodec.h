#pragma once
// Content reading of a juror type: templates name it by its id in the
// loaded roster.
#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "game/jury/JurorData.h"

// A juror type id ("farmer"); an id the roster does not know is a content error.
template <>
struct FieldCodec<const JurorData*> {
    static void Read(const ContentValue& v, const JurorData*& out, Reflector& r);
};
