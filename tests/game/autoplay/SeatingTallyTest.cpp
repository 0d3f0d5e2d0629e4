#include "game/autoplay/SeatingTally.h"
#include <random>
#include "AutoplayTestGame.h"
#include "game/jury/JurorRoster.h"
#include "game/jury/RulesJury.h"

namespace {
class SeatingTallyTest : public AutoplayTestGame {};

SeatingTally::Tally ByTheRulesJury(const std::vector<const JurorData*>& order, Disposition counted) {
    int cash = 0;
    RulesJury jury({.adjustCash = [&cash](int amount) { cash += amount; }});
    for (const JurorData* type : order) jury.AddJuror(*type);
    jury.RunVotingPass();
    return {jury.CountVotes(counted), cash};
}
}  // namespace

// One tally walks thousands of benches of every juror type in a row, each
// sharing a start of random length with the one before (the way a search
// moves): every tally must be the rules jury's, counting either kind.
TEST_F(SeatingTallyTest, AgreesWithTheRulesJuryOnEveryBench) {
    std::vector<const JurorData*> types;
    for (const JurorData& type : JurorRosterModule::Roster()->Types()) types.push_back(&type);
    ASSERT_GT(types.size(), 10u);
    std::mt19937 random(29);
    auto pick = [&](size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(random); };
    SeatingTally tally;
    std::vector<const JurorData*> order;
    for (int bench = 0; bench < 4000; ++bench) {
        // A full bench and one more (only the seats count), down to an empty one.
        order.resize(std::min(order.size(), pick(order.size() + 1)));
        const size_t size = pick(size_t(JuryLimits::BENCH_CAPACITY) + 2);
        while (order.size() < size) order.push_back(types[pick(types.size())]);
        order.resize(size);
        for (Disposition counted : {Disposition::Guilty, Disposition::Innocent}) {
            SeatingTally::Tally expected = ByTheRulesJury(order, counted), got = tally.Of(order, counted);
            std::string ids;
            for (const JurorData* type : order) ids += type->id + " ";
            ASSERT_EQ(got.votes, expected.votes) << ids << "counting " << int(counted);
            ASSERT_EQ(got.cash, expected.cash) << ids;
        }
    }
}
