#pragma once
// A juror type: how it leans, how it decides when undecided, what it does
// after voting and which trait it has. Records are read from content and
// never change while the game runs; every juror of a type shares one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A juror's leaning, and also the outcome of a vote (None: no vote cast;
// Uncertain never occurs as an outcome).
enum class Disposition : int32_t { None = 0, Guilty = 1, Innocent = 2, Uncertain = 3 };

// How an Uncertain juror decides.
enum class DecisionMethod : int32_t {
    Normal = 0,
    OppositeOfLeft = 1,
    SameAsLeft = 2,
    WithMajority = 3,
    AgainstMajority = 4,
};

enum class AfterVoteAction : int32_t {
    None = 0,
    ChangeLeftToInnocent = 1,
    ExtraVote = 2,
    DoubleActivate = 3,
    SwitchAll = 4,
    GainCash = 5,
    ChangeLeftToGuilty = 6,
    ForceNeighbourVote = 7,
};

enum class SpecialTrait : int32_t {
    None = 0,
    Dies = 1,
    CantSell = 2,
    ExtraSell = 3,
    SummonSkeleton = 4,
    DiesAlways = 5,
    Clone = 6,
};

// Named apart from the engine's EnumName/EnumNames (content reflection), so
// both headers can meet in one file.
template <class E>
struct NamedValue {
    E value;
    std::string_view name;
};

// Name tables, in value order; content files and traces use these names.
std::span<const NamedValue<Disposition>> ValueNames(Disposition);
std::span<const NamedValue<DecisionMethod>> ValueNames(DecisionMethod);
std::span<const NamedValue<AfterVoteAction>> ValueNames(AfterVoteAction);
std::span<const NamedValue<SpecialTrait>> ValueNames(SpecialTrait);

// The name of a value; empty for a value outside the table.
template <class E>
std::string_view NameOf(E value) {
    for (const auto& entry : ValueNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

// The value of an exact (case-sensitive) name.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : ValueNames(E{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

struct JurorData {
    bool rare = false;
    std::string nameText;
    std::string detailText;
    Disposition disposition = Disposition::Guilty;
    DecisionMethod decisionMethod = DecisionMethod::Normal;
    AfterVoteAction afterVoteAction = AfterVoteAction::None;
    SpecialTrait special = SpecialTrait::None;

    // Content fields: the type's id, the sprite/animation look and the id of
    // the type a SummonSkeleton juror summons (empty for the others).
    std::string id;
    std::string look;
    std::string skeleton;

    static constexpr int RARE_COST = 3;
    static constexpr int COMMON_COST = 2;
    static constexpr int DIES_ALWAYS_COST = 1;

    // The purchase price: a juror that always dies is cheap whatever its rarity.
    int cost() const;
};
