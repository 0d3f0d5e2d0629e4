#include "game/autoplay/JuryOrderSearch.h"
#include <algorithm>
#include "game/jury/RulesJury.h"

namespace {
bool ById(const JurorData* a, const JurorData* b) { return a->id < b->id; }

std::string KeyOf(JuryOrderSearch::Jury sorted, Disposition counted) {
    std::string key = std::to_string(int(counted));
    for (const JurorData* juror : sorted) key += "," + juror->id;
    return key;
}

// The order with the juror at `from` taken out and put back at `to`.
JuryOrderSearch::Jury MoveJuror(const JuryOrderSearch::Jury& jury, size_t from, size_t to) {
    JuryOrderSearch::Jury moved = jury;
    const JurorData* juror = moved[from];
    moved.erase(moved.begin() + long(from));
    moved.insert(moved.begin() + long(to), juror);
    return moved;
}
}  // namespace

bool JuryOrderSearch::Outcome::BetterThan(const Outcome& other) const {
    if (votes != other.votes) return votes > other.votes;
    return cash > other.cash;
}

JuryOrderSearch::Outcome JuryOrderSearch::Evaluate(const Jury& jury, Disposition counted) {
    Outcome outcome;
    RulesJury rules({.adjustCash = [&outcome](int amount) { outcome.cash += amount; }});
    for (const JurorData* juror : jury) rules.AddJuror(*juror);
    rules.RunVotingPass();
    outcome.votes = rules.CountVotes(counted);
    return outcome;
}

JuryOrderSearch::Seating JuryOrderSearch::Best(const Jury& jury, Disposition counted) {
    const Seating& best = Search(jury, counted);
    Outcome asGiven = Evaluate(jury, counted);
    if (!best.outcome.BetterThan(asGiven)) return {jury, asGiven};
    return best;
}

JuryOrderSearch::Outcome JuryOrderSearch::BestOutcome(const Jury& jury, Disposition counted) {
    return Search(jury, counted).outcome;
}

const JuryOrderSearch::Seating& JuryOrderSearch::Search(const Jury& jury, Disposition counted) {
    Jury sorted = jury;
    std::sort(sorted.begin(), sorted.end(), ById);
    std::string key = KeyOf(sorted, counted);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Seating best = sorted.size() <= EXHAUSTIVE_LIMIT ? TryEveryOrder(sorted, counted) : Climb(sorted, counted);
    if (sorted.size() > EXHAUSTIVE_LIMIT) {
        // A second climb from the other end escapes many of the first one's dead ends.
        Seating fromReverse = Climb(Jury(sorted.rbegin(), sorted.rend()), counted);
        if (fromReverse.outcome.BetterThan(best.outcome)) best = fromReverse;
    }
    return cache.emplace(std::move(key), std::move(best)).first->second;
}

JuryOrderSearch::Seating JuryOrderSearch::TryEveryOrder(Jury sorted, Disposition counted) {
    Seating best{sorted, Evaluate(sorted, counted)};
    while (std::next_permutation(sorted.begin(), sorted.end(), ById)) {
        Outcome outcome = Evaluate(sorted, counted);
        if (outcome.BetterThan(best.outcome)) best = {sorted, outcome};
    }
    return best;
}

JuryOrderSearch::Seating JuryOrderSearch::Climb(Jury start, Disposition counted) {
    Seating best{start, Evaluate(start, counted)};
    bool improved = true;
    while (improved) {
        improved = false;
        for (size_t from = 0; from < best.order.size() && !improved; ++from) {
            for (size_t to = 0; to < best.order.size() && !improved; ++to) {
                if (to == from) continue;
                Jury candidate = MoveJuror(best.order, from, to);
                Outcome outcome = Evaluate(candidate, counted);
                if (outcome.BetterThan(best.outcome)) {
                    best = {std::move(candidate), outcome};
                    improved = true;
                }
            }
        }
    }
    return best;
}
