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

// The order with `run` jurors from `from` on taken out and put back, in
// their order, so that the first of them sits at `to`.
JuryOrderSearch::Jury MoveRun(const JuryOrderSearch::Jury& jury, size_t from, size_t run, size_t to) {
    JuryOrderSearch::Jury rest = jury;
    rest.erase(rest.begin() + long(from), rest.begin() + long(from + run));
    rest.insert(rest.begin() + long(to), jury.begin() + long(from), jury.begin() + long(from + run));
    return rest;
}
}  // namespace

bool JuryOrderSearch::Outcome::BetterThan(const Outcome& other) const {
    if (votes != other.votes) return votes > other.votes;
    return cash > other.cash;
}

JuryOrderSearch::Outcome JuryOrderSearch::Evaluate(const Jury& jury, Disposition counted) {
    // One jury, reseated for each order: making a jury anew for each of the
    // thousands of orders a search tries was most of its cost.
    static int earned = 0;
    static RulesJury rules({.adjustCash = [](int amount) { earned += amount; }});
    earned = 0;
    rules.Reseat(jury);
    rules.RunVotingPass();
    return {rules.CountVotes(counted), earned};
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
    Seating best =
        sorted.size() <= EXHAUSTIVE_LIMIT ? TryEveryOrder(sorted, counted) : ClimbFromSeveralStarts(sorted, counted);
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

JuryOrderSearch::Seating JuryOrderSearch::ClimbFromSeveralStarts(const Jury& sorted, Disposition counted) {
    Seating best = Climb(sorted, counted);
    // Each further start deals the jurors out with a different fixed stride,
    // so the climbs set off from orders far apart.
    for (size_t start = 1; start < CLIMB_STARTS; ++start) {
        Jury dealt;
        size_t stride = start + 1;
        for (size_t first = 0; first < stride; ++first)
            for (size_t k = first; k < sorted.size(); k += stride) dealt.push_back(sorted[sorted.size() - 1 - k]);
        Seating climbed = Climb(dealt, counted);
        if (climbed.outcome.BetterThan(best.outcome)) best = std::move(climbed);
    }
    return best;
}

JuryOrderSearch::Seating JuryOrderSearch::Climb(Jury start, Disposition counted) {
    Seating best{start, Evaluate(start, counted)};
    const size_t n = best.order.size();
    bool improved = true;
    auto tryOrder = [&](Jury candidate) {
        Outcome outcome = Evaluate(candidate, counted);
        if (!outcome.BetterThan(best.outcome)) return false;
        best = {std::move(candidate), outcome};
        return improved = true;
    };
    while (improved) {
        improved = false;
        // Moving a run of one, two or three neighbours elsewhere, then
        // swapping two: neighbours that work together travel together.
        for (size_t run = 1; run <= 3 && !improved; ++run)
            for (size_t from = 0; from + run <= n && !improved; ++from)
                for (size_t to = 0; to + run <= n && !improved; ++to)
                    if (to != from) tryOrder(MoveRun(best.order, from, run, to));
        for (size_t a = 0; a < n && !improved; ++a)
            for (size_t b = a + 1; b < n && !improved; ++b) {
                Jury swapped = best.order;
                std::swap(swapped[a], swapped[b]);
                tryOrder(std::move(swapped));
            }
    }
    return best;
}
