#include "game/autoplay/JuryOrderSearch.h"
#include <algorithm>

namespace {
bool ById(const JurorData* a, const JurorData* b) { return a->id < b->id; }

std::string KeyOf(JuryOrderSearch::Jury sorted, Disposition counted) {
    // Repeated ids stay in the key, so two jurors of a type and one of it are separate entries.
    std::string key = std::to_string(int(counted));
    for (const JurorData* juror : sorted) key += "," + juror->id;
    return key;
}

// Into `moved`, the order with `run` jurors from `from` on taken out and put
// back, in their order, so that the first of them sits at `to`.
void MoveRun(const JuryOrderSearch::Jury& jury, size_t from, size_t run, size_t to, JuryOrderSearch::Jury& moved) {
    moved = jury;
    moved.erase(moved.begin() + long(from), moved.begin() + long(from + run));
    moved.insert(moved.begin() + long(to), jury.begin() + long(from), jury.begin() + long(from + run));
}
}  // namespace

bool JuryOrderSearch::Outcome::BetterThan(const Outcome& other) const {
    if (votes != other.votes) return votes > other.votes;
    return cash > other.cash;
}

JuryOrderSearch::Outcome JuryOrderSearch::Evaluate(const Jury& jury, Disposition counted) {
    SeatingTally tally;
    return Evaluate(tally, jury, counted);
}

JuryOrderSearch::Outcome JuryOrderSearch::Evaluate(SeatingTally& tally, const Jury& jury, Disposition counted) {
    SeatingTally::Tally result = tally.Of(jury, counted);
    return {result.votes, result.cash};
}

JuryOrderSearch::Seating JuryOrderSearch::Best(const Jury& jury, Disposition counted) {
    const Seating& best = Search(jury, counted);
    Outcome asGiven = Evaluate(jury, counted);
    // A tie keeps the given order, which spares the player pointless drags.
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
    // One tally for the whole search: its orders share long starts.
    SeatingTally tally;
    Seating best = sorted.size() <= EXHAUSTIVE_LIMIT ? TryEveryOrder(tally, sorted, counted)
                                                     : ClimbFromSeveralStarts(tally, sorted, counted);
    return cache.emplace(std::move(key), std::move(best)).first->second;
}

JuryOrderSearch::Seating JuryOrderSearch::TryEveryOrder(SeatingTally& tally, Jury sorted, Disposition counted) {
    Seating best{sorted, Evaluate(tally, sorted, counted)};
    while (std::next_permutation(sorted.begin(), sorted.end(), ById)) {
        Outcome outcome = Evaluate(tally, sorted, counted);
        if (outcome.BetterThan(best.outcome)) best = {sorted, outcome};
    }
    return best;
}

JuryOrderSearch::Seating JuryOrderSearch::ClimbFromSeveralStarts(SeatingTally& tally, const Jury& sorted,
                                                                  Disposition counted) {
    Seating best = Climb(tally, sorted, counted);
    // Each further start deals the jurors out with a different fixed stride,
    // so the climbs set off from orders far apart.
    for (size_t start = 1; start < CLIMB_STARTS; ++start) {
        Jury dealt;
        size_t stride = start + 1;
        for (size_t first = 0; first < stride; ++first)
            for (size_t k = first; k < sorted.size(); k += stride) dealt.push_back(sorted[sorted.size() - 1 - k]);
        Seating climbed = Climb(tally, dealt, counted);
        if (climbed.outcome.BetterThan(best.outcome)) best = std::move(climbed);
    }
    return best;
}

JuryOrderSearch::Seating JuryOrderSearch::Climb(SeatingTally& tally, Jury start, Disposition counted) {
    Seating best{start, Evaluate(tally, start, counted)};
    const size_t n = best.order.size();
    bool improved = true;
    // Every candidate is laid out in this one buffer: the climb tries thousands.
    Jury candidate;
    candidate.reserve(n);
    auto tryCandidate = [&] {
        Outcome outcome = Evaluate(tally, candidate, counted);
        if (!outcome.BetterThan(best.outcome)) return;
        best.order = candidate;
        best.outcome = outcome;
        improved = true;
    };
    while (improved) {
        improved = false;
        // Moving a run of one, two or three neighbours elsewhere, then
        // swapping two: neighbours that work together travel together.
        for (size_t run = 1; run <= 3 && !improved; ++run)
            for (size_t from = 0; from + run <= n && !improved; ++from)
                for (size_t to = 0; to + run <= n && !improved; ++to)
                    if (to != from) {
                        MoveRun(best.order, from, run, to, candidate);
                        tryCandidate();
                    }
        for (size_t a = 0; a < n && !improved; ++a)
            for (size_t b = a + 1; b < n && !improved; ++b) {
                candidate = best.order;
                std::swap(candidate[a], candidate[b]);
                tryCandidate();
            }
    }
    return best;
}
