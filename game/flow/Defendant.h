#pragma once
// One defendant of the run, as the courtroom scene lists them: the name the
// intro announces, the animator of its figure (bool "fear"), one vote
// requirement per round and the dressing switched on when its intro begins.
#include <string>
#include <vector>
#include "engine/assets/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Animator;

struct Defendant {
    static constexpr int ROUNDS = 5;
    // A trial needs at least one vote; more than this no bench can cast.
    static constexpr int MIN_REQUIREMENT = 1;
    static constexpr int MAX_REQUIREMENT = 99;

    std::string name;
    Ref<Animator> anim;
    std::vector<int> guiltPhases;
    std::vector<Ref<GameObject>> activeOnStart;
};

// A table { name, anim, guiltPhases, activeOnStart } in a scene file; it
// needs a figure and exactly one requirement per round.
template <>
struct FieldCodec<Defendant> {
    static void Read(const ContentValue& v, Defendant& out, Reflector& r);
};
