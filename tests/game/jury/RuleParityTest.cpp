// The courtroom's trial, played headless with its timing and animations, and
// the instant rules jury the smart player predicts with reach the same votes,
// holdings, cash and bench for every action and trait.
#include <memory>
#include <regex>
#include "game/flow/TrialSequencer.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/RulesJury.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
// What one trial leaves behind, in a form both sides can fill, so that a single comparison covers
// it.
struct Outcome {
    std::string holdings;  // "juror:outcome:votes " left to right
    int counted = 0;
    bool success = false;
    int cash = 0;
    std::vector<std::string> benchAfter;

    // Compares each member, so a field added here joins the parity check and has to be filled by
    // both InCourtroom and InRulesJury.
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << o.holdings << "| counted " << o.counted << (o.success ? " won" : " lost") << ", cash " << o.cash
        << ", bench";
    for (const std::string& id : o.benchAfter) out << " " << id;
    return out;
}

constexpr int START_CASH = 3;
constexpr int REQUIRED = 3;

// InCourtroom and InRulesJury play the same bench with the same starting cash and the same
// required votes, and each reduces its trial to an Outcome.
class RuleParityTest : public CourtroomTest {
protected:
    void TearDown() override {
        // The override is static and would outlast this fixture into the next test.
        GameFlowManager::benchOverride.clear();
        CourtroomTest::TearDown();
    }

    Outcome InCourtroom(const std::vector<std::string>& ids, int defendant) {
        GameFlowManager::benchOverride = ids;
        OpenForPhase(defendant);
        CashManager::instance->SetCash(START_CASH);
        TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
        // Shared ownership, because after a timeout the sequence may still hold the callback when
        // this function has returned.
        auto done = std::make_shared<bool>(false);
        trial->StartSequence(trial->TrialSequence(false, REQUIRED, [done](bool) { *done = true; }));
        // A timeout is a non-fatal failure: ASSERT needs a void function, and this one goes on to
        // return whatever was traced by then.
        EXPECT_TRUE(RunUntil([done] { return *done; }, 200));
        Advance(0.3);  // the dead leave, the summoned arrive

        Outcome o;
        // The result is read back from the trace: an entry with juror nun, outcome Innocent and
        // votes 1 becomes "nun:Innocent:1 ". Holdings pile up over the trial events, while counted
        // and success come from the last tally. Both patterns depend on this key order without
        // spaces, so a change to the trace format must be repeated here.
        for (const Recorded& e : events) {
            if (e.kind != "trial") continue;
            static const std::regex holding(R"re(\{"juror":"([^"]+)","outcome":"(\w+)","votes":(\d+)\})re");
            static const std::regex tally(R"re("counted":(\d+),"success":(true|false))re");
            for (std::sregex_iterator it(e.line.begin(), e.line.end(), holding), end; it != end; ++it)
                o.holdings += (*it)[1].str() + ":" + (*it)[2].str() + ":" + (*it)[3].str() + " ";
            std::smatch m;
            if (std::regex_search(e.line, m, tally)) {
                o.counted = std::stoi(m[1].str());
                o.success = m[2].str() == "true";
            }
        }
        o.cash = CashManager::instance->Cash();
        o.benchAfter = BenchIds();
        return o;
    }

    static Outcome InRulesJury(const std::vector<std::string>& ids, int defendant) {
        Outcome o;
        o.cash = START_CASH;
        // Designated initializers must follow the order of the members in the hooks struct.
        RulesJury jury({.adjustCash = [&o](int amount) { o.cash += amount; },
                        .findJurorType = [](const std::string& id) { return JurorRosterModule::FindType(id); }});
        // FindType's result is dereferenced unchecked, so bench ids must exist in the content.
        // AddJuror's answer is dropped; the benches below hold at most the seven jurors that fit.
        for (const std::string& id : ids) jury.AddJuror(*JurorRosterModule::FindType(id));
        // The courtroom is given just the defendant's number, so this mapping has to agree with
        // the vote it counts for that defendant.
        Disposition counted = defendant == 3 ? Disposition::Innocent : Disposition::Guilty;
        RulesJury::TrialResult result = jury.RunTrial(REQUIRED, counted, false);
        // The trailing space belongs to the format, since the two strings are compared exactly.
        for (const RulesJury::Holding& h : result.holdings)
            o.holdings += h.juror + ":" + std::string(EnumName(h.outcome)) + ":" + std::to_string(h.votes) + " ";
        o.counted = result.counted;
        o.success = result.success;
        for (const RulesJuror& juror : jury.jurors) o.benchAfter.push_back(juror.Data().id);
        return o;
    }
};

TEST_F(RuleParityTest, TheCourtroomAndTheRulesJuryAgree) {
    struct Case {
        const char* name;
        std::vector<std::string> bench;
        int defendant = 0;
    };
    const Case cases[] = {
        {"every action", {"farmer", "priest", "boxer", "lawyer", "banker", "sheriff", "conductor"}},
        {"every decision method", {"nun", "contrarian", "sheep", "detective", "rebel", "copycat", "loudmouth"}},
        {"nested DoubleActivate", {"banker", "conductor", "lawyer", "conductor"}},
        {"SwitchAll under DoubleActivate", {"farmer", "nun", "cowboy", "chef", "conductor"}},
        {"ForceNeighbourVote at the left end and after a non-voter", {"sheriff", "farmer", "conductor", "sheriff"}},
        {"every trait", {"witch", "intern", "grandpa", "salesman", "mime", "plant", "gambler"}},
        {"a summoner with room", {"witch", "priest", "boxer"}},
        {"innocent votes counted", {"nun", "boxer", "cowboy", "lawyer", "priest"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome rules = InRulesJury(c.bench, c.defendant);
        Outcome courtroom = InCourtroom(c.bench, c.defendant);
        // Whether a gambler survives is a toss of each jury's own random source.
        for (Outcome* o : {&rules, &courtroom}) std::erase(o->benchAfter, "gambler");
        // The gambler is dropped only from the bench afterwards; its vote is still compared in the
        // holdings and the count.
        EXPECT_EQ(courtroom, rules);
    }
}
}  // namespace
