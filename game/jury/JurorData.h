#pragma once
// A juror type: how it leans, how it decides when undecided, what it does
// after voting and which trait it has. Records are read from content and
// never change while the game runs; every juror of a type shares one.
#include <cstdint>
#include <string>
#include "engine/base/EnumNames.h"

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

DECLARE_ENUM_NAMES(Disposition, {"None", Disposition::None}, {"Guilty", Disposition::Guilty},
                   {"Innocent", Disposition::Innocent}, {"Uncertain", Disposition::Uncertain})
DECLARE_ENUM_NAMES(DecisionMethod, {"Normal", DecisionMethod::Normal},
                   {"OppositeOfLeft", DecisionMethod::OppositeOfLeft}, {"SameAsLeft", DecisionMethod::SameAsLeft},
                   {"WithMajority", DecisionMethod::WithMajority}, {"AgainstMajority", DecisionMethod::AgainstMajority})
DECLARE_ENUM_NAMES(AfterVoteAction, {"None", AfterVoteAction::None},
                   {"ChangeLeftToInnocent", AfterVoteAction::ChangeLeftToInnocent},
                   {"ExtraVote", AfterVoteAction::ExtraVote}, {"DoubleActivate", AfterVoteAction::DoubleActivate},
                   {"SwitchAll", AfterVoteAction::SwitchAll}, {"GainCash", AfterVoteAction::GainCash},
                   {"ChangeLeftToGuilty", AfterVoteAction::ChangeLeftToGuilty},
                   {"ForceNeighbourVote", AfterVoteAction::ForceNeighbourVote})
DECLARE_ENUM_NAMES(SpecialTrait, {"None", SpecialTrait::None}, {"Dies", SpecialTrait::Dies},
                   {"CantSell", SpecialTrait::CantSell}, {"ExtraSell", SpecialTrait::ExtraSell},
                   {"SummonSkeleton", SpecialTrait::SummonSkeleton}, {"DiesAlways", SpecialTrait::DiesAlways},
                   {"Clone", SpecialTrait::Clone})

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

    // The purchase price, from the economy table (economy.toml).
    int cost() const;
    // Whether the player may sell a juror of this type.
    bool CanBeSold() const { return special != SpecialTrait::CantSell; }
    // The type that joins the bench when this one is bought onto a bench
    // whose leftmost juror is `leftmost` (null: an empty bench): a Clone
    // becomes a juror like the leftmost one.
    const JurorData* JoinsAs(const JurorData* leftmost) const {
        return special == SpecialTrait::Clone && leftmost ? leftmost : this;
    }
};
