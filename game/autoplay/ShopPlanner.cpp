#include "game/autoplay/ShopPlanner.h"
#include <algorithm>
#include "game/jury/Economy.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JuryLimits.h"

namespace {
constexpr double FINAL_WIN_VALUE = 100;
constexpr double WIN_VALUE = 0.75;
constexpr double VOTE_VALUE = 2;
constexpr double CASH_VALUE = 0.5;
// A juror that dies half the time after a trial is worth about a vote less to the rounds ahead.
constexpr double CHANCE_DEATH_PENALTY = 1;
// Votes beyond the highest requirement ahead are worth keeping against losses.
constexpr int SPARE_VOTES = 1;
// Among plans of equal worth the shorter one wins.
constexpr double STEP_COST = 0.01;
// A plan this much better gains a vote or more, not just fewer steps.
constexpr double REAL_GAIN = 0.5;

bool IsFinal(const ShopPlanner::Situation& s) { return s.round + 1 >= int(s.requirements.size()); }

int Requirement(const ShopPlanner::Situation& s, int round) {
    if (round < 0 || round >= int(s.requirements.size())) return 0;
    return s.requirements[size_t(round)];
}

int HighestRequirementAhead(const ShopPlanner::Situation& s) {
    int highest = 0;
    for (int r = s.round + 1; r < int(s.requirements.size()); ++r) highest = std::max(highest, Requirement(s, r));
    return highest;
}

// No sale, every single sale and, when `pairs`, every sale of two.
std::vector<std::vector<int>> SaleSets(const std::vector<int>& seats, bool pairs) {
    std::vector<std::vector<int>> sets{{}};
    for (int seat : seats) sets.push_back({seat});
    if (pairs)
        for (size_t a = 0; a < seats.size(); ++a)
            for (size_t b = a + 1; b < seats.size(); ++b) sets.push_back({seats[a], seats[b]});
    return sets;
}
}  // namespace

ShopPlanner::Move ShopPlanner::Next(const Situation& s) {
    Plan best = BestPlan(s);
    if (!best.sells.empty()) return {Move::Kind::Sell, best.sells.front()};
    if (!best.buys.empty()) return {Move::Kind::Buy, best.buys.front()};
    if (ShouldReroll(s, best)) return {Move::Kind::Reroll};
    return NextSeating(s);
}

ShopPlanner::Plan ShopPlanner::BestPlan(const Situation& s) {
    std::vector<int> sellable;
    if (s.canSell)
        for (int seat = 0; seat < int(s.bench.size()); ++seat)
            if (s.bench[size_t(seat)]->CanBeSold()) sellable.push_back(seat);
    // Two sales only make sense to make room on a full bench or in the last shop.
    bool pairs = int(s.bench.size()) >= JuryLimits::BENCH_CAPACITY || IsFinal(s);

    Plan best;
    bool found = false;
    int offers = int(s.offer.size());
    for (const std::vector<int>& sells : SaleSets(sellable, pairs)) {
        for (int mask = 0; mask < (1 << offers); ++mask) {
            if (s.mustBuy && mask == 0) continue;
            Plan plan;
            plan.sells = sells;
            for (int slot = 0; slot < offers; ++slot)
                if (mask & (1 << slot)) plan.buys.push_back(slot);
            if (!Rate(s, plan)) continue;
            if (!found || plan.value > best.value) {
                best = std::move(plan);
                found = true;
            }
        }
    }
    if (!found) {
        best = Plan{};
        Rate(s, best);
    }
    return best;
}

bool ShopPlanner::Rate(const Situation& s, Plan& plan) {
    JuryOrderSearch::Jury bench;
    for (int seat = 0; seat < int(s.bench.size()); ++seat)
        if (std::find(plan.sells.begin(), plan.sells.end(), seat) == plan.sells.end())
            bench.push_back(s.bench[size_t(seat)]);
    int cash = s.cash + s.sellPrice * int(plan.sells.size());
    for (int slot : plan.buys) {
        const JurorData* bought = s.offer[size_t(slot)];
        cash -= bought->cost();
        // A clone takes the type of the juror sitting leftmost when it arrives.
        bench.push_back(bought->JoinsAs(bench.empty() ? nullptr : bench.front()));
    }
    if (cash < 0 || int(bench.size()) > JuryLimits::BENCH_CAPACITY) return false;

    JuryOrderSearch::Outcome now = search.BestOutcome(bench, s.counted);
    int required = Requirement(s, s.round);
    bool win = now.votes >= required;
    int steps = int(plan.sells.size() + plan.buys.size());
    if (IsFinal(s)) {
        plan.goalMet = win;
        plan.value = FINAL_WIN_VALUE * win + now.votes - STEP_COST * steps;
        return true;
    }
    JuryOrderSearch::Jury lasting = LastingJury(bench);
    int chanceDeaths = int(std::count_if(lasting.begin(), lasting.end(),
                                         [](const JurorData* j) { return j->special == SpecialTrait::Dies; }));
    double lastingVotes = search.BestOutcome(lasting, s.counted).votes - CHANCE_DEATH_PENALTY * chanceDeaths;
    int goal = HighestRequirementAhead(s) + SPARE_VOTES;
    int cashLater = cash + now.cash + (win ? Economy::Get().bonusPayment : 0);
    plan.goalMet = lastingVotes >= goal;
    plan.value = WIN_VALUE * win + VOTE_VALUE * std::min(lastingVotes, double(goal)) + CASH_VALUE * cashLater -
                 STEP_COST * steps;
    return true;
}

// The jury the next round starts with: without those that always die after
// a trial, and with the skeletons their summoners bring while there is room.
JuryOrderSearch::Jury ShopPlanner::LastingJury(const JuryOrderSearch::Jury& bench) const {
    JuryOrderSearch::Jury lasting;
    std::vector<const JurorData*> summoned;
    for (const JurorData* juror : bench) {
        if (juror->special != SpecialTrait::DiesAlways) lasting.push_back(juror);
        if (juror->special == SpecialTrait::SummonSkeleton)
            if (const JurorData* skeleton = JurorRosterModule::FindType(juror->skeleton)) summoned.push_back(skeleton);
    }
    for (const JurorData* skeleton : summoned)
        if (int(lasting.size()) < JuryLimits::BENCH_CAPACITY) lasting.push_back(skeleton);
    return lasting;
}

bool ShopPlanner::ShouldReroll(const Situation& s, const Plan& current) {
    if (!s.canReroll || s.cash < Economy::Get().reroll) return false;
    if (IsFinal(s))
        return std::any_of(s.mayAppear.begin(), s.mayAppear.end(),
                           [&](const JurorData* candidate) { return WouldImprove(s, current, candidate); });
    if (s.rerolls >= MAX_REROLLS || current.goalMet) return false;
    // Before the last shop a reroll leaves at least a common juror's price to buy with.
    if (s.cash - Economy::Get().reroll < Economy::Get().commonPrice) return false;
    // A new offer is of use only if a juror can join the bench.
    if (int(s.bench.size()) < JuryLimits::BENCH_CAPACITY) return true;
    return s.canSell && std::any_of(s.bench.begin(), s.bench.end(),
                                    [](const JurorData* j) { return j->CanBeSold(); });
}

bool ShopPlanner::WouldImprove(const Situation& s, const Plan& current, const JurorData* candidate) {
    Situation rerolled = s;
    rerolled.cash -= Economy::Get().reroll;
    rerolled.offer = {candidate};
    rerolled.mustBuy = false;
    return BestPlan(rerolled).value > current.value + REAL_GAIN;
}

ShopPlanner::Move ShopPlanner::NextSeating(const Situation& s) {
    JuryOrderSearch::Seating seating = search.Best(s.bench, s.counted);
    for (size_t seat = 0; seat < s.bench.size(); ++seat) {
        if (s.bench[seat] == seating.order[seat]) continue;
        for (size_t from = seat + 1; from < s.bench.size(); ++from)
            if (s.bench[from] == seating.order[seat]) return {Move::Kind::Reorder, int(from), int(seat)};
    }
    return {Move::Kind::End};
}
