#pragma once
// The voting rules, evaluated over any ordered jury, index 0 leftmost. The
// scene jurors and the instant rules jury both answer their rule queries
// through these templates, so the two can never disagree.
//
// A jury is a forward range (std::vector, std::span, ...) whose elements are
// members or point to members (raw pointer, smart pointer, or a handle with
// operator* and a test for bool). A null element is an empty seat: it holds
// no vote and is nobody's left neighbour.
//
// A member type M needs only:
//   const JurorData& Data() const;     its juror type
//   Disposition disposition;           its own copy of the leaning
//   Disposition VoteOutcome() const;   its first token's outcome, None without tokens
//   int NumVotes() const;              how many tokens it holds
// VoteOutcome() and NumVotes() can be written with the token-list helpers at
// the end of this header.
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>
#include "game/jury/JurorData.h"

template <class M>
concept JuryMember = requires(const M& m) {
    { m.Data() } -> std::convertible_to<const JurorData&>;
    { m.disposition } -> std::convertible_to<Disposition>;
    { m.VoteOutcome() } -> std::convertible_to<Disposition>;
    { m.NumVotes() } -> std::convertible_to<int>;
};

namespace VotingRules {
namespace detail {
// The member an element stands for, or nullptr for an empty seat.
template <class E>
auto MemberOf(const E& element) {
    if constexpr (JuryMember<E>) {
        return &element;
    } else {
        using Pointer = decltype(&*element);
        if constexpr (requires { static_cast<bool>(element); })
            if (!static_cast<bool>(element)) return Pointer{nullptr};
        return Pointer{&*element};
    }
}
}  // namespace detail

// Pointer to a member of the jury, as the queries return it.
template <class Jury>
using MemberPointer = decltype(detail::MemberOf(*std::ranges::begin(std::declval<const Jury&>())));

// The juror's place in the jury; -1 when it is not on it.
template <class Jury, class Member>
std::ptrdiff_t IndexOf(const Jury& jury, const Member& juror) {
    std::ptrdiff_t index = 0;
    for (const auto& element : jury) {
        if (detail::MemberOf(element) == &juror) return index;
        ++index;
    }
    return -1;
}

// The juror immediately to the left; nullptr for the leftmost juror and for
// a juror that is not on the jury.
template <class Jury, class Member>
MemberPointer<Jury> GetLeftJuror(const Jury& jury, const Member& juror) {
    MemberPointer<Jury> left = nullptr;
    for (const auto& element : jury) {
        auto member = detail::MemberOf(element);
        if (member == &juror) return left;
        left = member;
    }
    return nullptr;
}

template <class Jury, class Member>
Disposition GetLeftJurorVote(const Jury& jury, const Member& juror) {
    auto left = GetLeftJuror(jury, juror);
    return left ? static_cast<Disposition>(left->VoteOutcome()) : Disposition::None;
}

// Tokens are counted, not jurors, each juror's under its first token's
// outcome. Only a strict innocent majority counts: a tie, nothing to the
// left, or a juror that is not on the jury all give false.
template <class Jury, class Member>
bool MajorityIsInnocent(const Jury& jury, const Member& juror) {
    int guilty = 0;
    int innocent = 0;
    for (const auto& element : jury) {
        auto member = detail::MemberOf(element);
        if (member == &juror) return innocent > guilty;
        if (!member) continue;
        Disposition outcome = member->VoteOutcome();
        if (outcome == Disposition::Guilty)
            guilty += member->NumVotes();
        else if (outcome == Disposition::Innocent)
            innocent += member->NumVotes();
    }
    return false;
}

// The vote of an Uncertain juror, by its type's decision method: None,
// Guilty or Innocent.
template <class Jury, class Member>
Disposition DetermineUncertainVote(const Jury& jury, const Member& juror) {
    switch (juror.Data().decisionMethod) {
        case DecisionMethod::Normal: return Disposition::None;
        case DecisionMethod::OppositeOfLeft: {
            Disposition left = GetLeftJurorVote(jury, juror);
            if (left == Disposition::None) return Disposition::None;
            return left == Disposition::Guilty ? Disposition::Innocent : Disposition::Guilty;
        }
        case DecisionMethod::SameAsLeft: return GetLeftJurorVote(jury, juror);
        case DecisionMethod::WithMajority:
            return MajorityIsInnocent(jury, juror) ? Disposition::Innocent : Disposition::Guilty;
        case DecisionMethod::AgainstMajority:
            return MajorityIsInnocent(jury, juror) ? Disposition::Guilty : Disposition::Innocent;
    }
    return Disposition::None;
}

// The vote a juror casts on its own turn; None means it casts no token.
template <class Jury, class Member>
Disposition DecidedVote(const Jury& jury, const Member& juror) {
    switch (static_cast<Disposition>(juror.disposition)) {
        case Disposition::Guilty: return Disposition::Guilty;
        case Disposition::Innocent: return Disposition::Innocent;
        case Disposition::Uncertain: return DetermineUncertainVote(jury, juror);
        case Disposition::None: break;
    }
    return Disposition::None;
}

// The outcome of a token cast for a vote value: only Guilty makes a guilty
// token, so an extra or forced vote for None is innocent.
constexpr Disposition TokenKind(Disposition vote) {
    return vote == Disposition::Guilty ? Disposition::Guilty : Disposition::Innocent;
}

// A juror's outcome from its token list: the first token's, None when it
// holds none. `outcomeOf` reads a token's outcome.
template <class Tokens, class OutcomeOf = std::identity>
Disposition VoteOutcome(const Tokens& votes, OutcomeOf outcomeOf = {}) {
    auto first = std::ranges::begin(votes);
    if (first == std::ranges::end(votes)) return Disposition::None;
    return static_cast<Disposition>(std::invoke(outcomeOf, *first));
}

template <class Tokens>
int NumVotes(const Tokens& votes) {
    return static_cast<int>(std::distance(std::ranges::begin(votes), std::ranges::end(votes)));
}
}  // namespace VotingRules
