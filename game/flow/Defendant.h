#pragma once
// One defendant of the run, as the courtroom scene lists them: the name the
// intro announces, the animator of its figure (bool "fear"), one vote
// requirement per round, the dressing switched on when its intro begins, and
// everything the phases decide by it: the votes its trials count, its power,
// whether the tutorial runs, the shop's pools and the story scene after a won
// sentencing.
#include <optional>
#include <string>
#include <vector>
#include "engine/assets/Reflect.h"
#include "engine/base/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Animator;

// Which tokens a defendant's trials count towards its requirements.
enum class CountedVotes { Guilty, Innocent };
DECLARE_ENUM_NAMES(CountedVotes, {"Guilty", CountedVotes::Guilty}, {"Innocent", CountedVotes::Innocent})

// What a defendant does to the jury before the shop of some rounds.
enum class PowerKind {
    None,
    // The leftmost bench juror is destroyed (when the bench holds anyone).
    Assassinate,
    // The pools' forced juror is added to the bench (when it has room).
    ForceJuror,
};
DECLARE_ENUM_NAMES(PowerKind, {"None", PowerKind::None}, {"Assassinate", PowerKind::Assassinate},
                   {"ForceJuror", PowerKind::ForceJuror})

struct DefendantPower {
    PowerKind kind = PowerKind::None;
    // Round indices (0-4) whose meta phase ends with the power.
    std::vector<int> rounds;
    // The banner shown while it acts.
    std::string text;

    bool StrikesIn(int round) const;
};

struct Defendant {
    static constexpr int ROUNDS = 5;
    // A trial needs at least one vote; more than this no bench can cast.
    static constexpr int MIN_REQUIREMENT = 1;
    static constexpr int MAX_REQUIREMENT = 99;

    std::string name;
    Ref<Animator> anim;
    std::vector<int> guiltPhases;
    std::vector<Ref<GameObject>> activeOnStart;
    CountedVotes counts = CountedVotes::Guilty;
    DefendantPower power;
    // The first rounds teach: prompts, a held-back interface, the one
    // tutorial juror first; its shop keeps to the common pool.
    bool tutorial = false;
    // Juror ids its shop draws from instead of the shared pools
    // (jurors/pools.toml); unset: common (+ postTutorial) and rare.
    std::optional<std::vector<std::string>> offerPool;
    std::optional<std::vector<std::string>> rarePool;
    // The scene loaded after a won sentencing: the next defendant's story,
    // or for the last defendant the final one.
    std::string story;
    // What each appeal docket adds to each round's requirement (a docket of
    // level N asks guiltPhases[k] + N * appealRaise[k]); all 0 when unset.
    std::vector<int> appealRaise = std::vector<int>(ROUNDS, 0);
    // What an appeal docket switches on instead of activeOnStart: the
    // board's notes for its power's rounds, one earlier; unset: activeOnStart.
    std::optional<std::vector<Ref<GameObject>>> appealActiveOnStart;

    bool CountsInnocent() const { return counts == CountedVotes::Innocent; }
    const std::vector<Ref<GameObject>>& ActiveOnStart(bool appeal) const {
        return appeal && appealActiveOnStart ? *appealActiveOnStart : activeOnStart;
    }
    // The ids of the shop's ordinary and rare draws for this defendant; a
    // tutorial defendant's shop keeps to the common pool while it `teaches`.
    std::vector<std::string> OfferPool(bool teaches) const;
    std::vector<std::string> RarePool(bool teaches) const;
};

// A table { name, anim, guiltPhases, activeOnStart, counts, power, tutorial,
// offerPool, rarePool, story, appealRaise, appealActiveOnStart } in a scene file; it needs a
// figure, exactly one requirement per round and its story.
template <>
struct FieldCodec<Defendant> {
    static void Read(const ContentValue& v, Defendant& out, Reflector& r);
};
template <>
struct FieldCodec<DefendantPower> {
    static void Read(const ContentValue& v, DefendantPower& out, Reflector& r);
};
