// The shop's forecast of the vote, read from the bench as it stands, against
// what the courtroom's trial then counts on the same bench: seat for seat and
// in total, for chosen benches and for random ones.
#include <memory>
#include <random>
#include <regex>
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/TrialSequencer.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/VoteForecast.h"
#include "game/jury/JurorAnimController.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/text/TextRenderer.h"
#include "game/interaction/DraggableInteractable.h"
#include "tests/game/flow/CourtroomTest.h"

namespace {
// "juror:outcome:votes " per seat, left to right, and the count.
struct Tally {
    // Both sides build this text in the same format, so a single comparison covers the order of
    // the jurors, their outcomes and their votes.
    std::string seats;
    // Starts at -1 so that a trial which recorded no count can't pass for one that counted 0.
    int counted = -1;
    bool operator==(const Tally&) const = default;
};

// Lets a failed comparison print both tallies in readable form.
std::ostream& operator<<(std::ostream& out, const Tally& t) { return out << t.seats << "| counted " << t.counted; }

// Passed to the trials run here. The tallies hold the votes counted and not the verdict, so this
// number doesn't enter the comparison.
constexpr int REQUIRED = 4;

class VoteForecastTest : public CourtroomTest {
protected:
    void SetUp() override {
        CourtroomTest::SetUp();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        Input::AddSource(&script);
    }
    void TearDown() override {
        GameFlowManager::benchOverride.clear();
        Input::Reset();
        DraggableInteractable::ResetStatics();
        CourtroomTest::TearDown();
    }
    InputScript script;

    // At the trial of defendant 3 the innocent votes count, at the others the guilty ones; the
    // forecast has to be told which.
    static Disposition Counted(int defendant) { return defendant == 3 ? Disposition::Innocent : Disposition::Guilty; }

    static Tally Forecast(int defendant) {
        VoteForecast::Result f = VoteForecast::Of(Bench().Jurors(), Counted(defendant));
        Tally t;
        // The forecast's seats follow the bench from left to right, so index k names the same
        // juror in both lists.
        for (std::size_t k = 0; k < f.seats.size(); ++k)
            t.seats += Bench().Jurors()[k]->Data().id + ":" + std::string(EnumName(f.seats[k].outcome)) + ":" +
                       std::to_string(f.seats[k].votes) + " ";
        t.counted = f.counted;
        return t;
    }

    Tally Trial() {
        TrialSequencer* trial = GameFlowManager::instance->trialSequencer.Get();
        // Shared with the callback that the sequence keeps, so the flag outlives this call if the
        // wait runs out first.
        auto done = std::make_shared<bool>(false);
        // Drops earlier records, so the tally is made from this trial alone.
        events.clear();
        trial->StartSequence(trial->TrialSequence(false, REQUIRED, [done](bool) { *done = true; }));
        EXPECT_TRUE(RunUntil([done] { return *done; }, 200));
        Tally t;
        for (const Recorded* e : Events("trial")) {
            // Relies on the record's key order and on there being no spaces. A match with juror
            // auditor, outcome Innocent and votes 1 becomes "auditor:Innocent:1 ".
            static const std::regex holding(R"re(\{"juror":"([^"]+)","outcome":"(\w+)","votes":(\d+)\})re");
            static const std::regex counted(R"re("counted":(\d+))re");
            // Goes through the matches in the order of the line, which has to be the order of the
            // seats to agree with the forecast.
            for (std::sregex_iterator it(e->line.begin(), e->line.end(), holding), end; it != end; ++it)
                t.seats += (*it)[1].str() + ":" + (*it)[2].str() + ":" + (*it)[3].str() + " ";
            std::smatch m;
            if (std::regex_search(e->line, m, counted)) t.counted = std::stoi(m[1].str());
        }
        return t;
    }

    void ExpectForecastIsTheCount(const std::vector<std::string>& bench, int defendant) {
        GameFlowManager::benchOverride = bench;
        OpenForPhase(defendant);
        Frame();
        // The forecast is taken first, from the untouched bench, because running the trial may
        // change what it would read.
        Tally forecast = Forecast(defendant);
        EXPECT_EQ(Trial(), forecast);
    }
};

TEST_F(VoteForecastTest, TheForecastIsWhatTheTrialCounts) {
    struct Case {
        const char* name;
        std::vector<std::string> bench;
        int defendant = 0;
    };
    // The cases for every action and every decision method fill all seven seats, so the jurors
    // also affect one another. The one for defendant 3 counts innocent votes, and the empty bench
    // must give an empty tally on both sides.
    const Case cases[] = {
        {"a fence-sitter and a detective at the far left", {"detective", "sheep", "farmer"}},
        {"a mole flips the farmer to its left", {"farmer", "priest", "nun"}},
        {"every action", {"farmer", "priest", "boxer", "lawyer", "banker", "sheriff", "conductor"}},
        {"every decision method", {"nun", "contrarian", "sheep", "detective", "rebel", "copycat", "loudmouth"}},
        {"nested re-runs", {"banker", "conductor", "lawyer", "conductor"}},
        {"a copycat with nobody to copy", {"copycat", "farmer"}},
        {"innocent votes counted", {"nun", "boxer", "cowboy", "lawyer", "priest"}, 3},
        {"an empty bench", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectForecastIsTheCount(c.bench, c.defendant);
    }
}

TEST_F(VoteForecastTest, RandomBenchesForecastTheirTrial) {
    std::vector<std::string> ids;
    for (const JurorData& type : JurorRosterModule::Roster()->Types()) ids.push_back(type.id);
    // A fixed seed, so repeated runs of the same build try the same benches.
    std::mt19937 random(28);
    for (int run = 0; run < 16; ++run) {
        std::vector<std::string> bench;
        // At least one juror, since the empty bench has its own case above. Types are drawn
        // independently, so a bench may hold the same one twice.
        int size = std::uniform_int_distribution<int>(1, JuryLimits::BENCH_CAPACITY)(random);
        for (int k = 0; k < size; ++k)
            bench.push_back(ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)]);
        int defendant = std::uniform_int_distribution<int>(0, 3)(random);
        std::string name;
        for (const std::string& id : bench) name += id + " ";
        // Names the whole bench and the defendant, enough to replay a failing draw as a fixed case
        // above.
        SCOPED_TRACE(name + "defendant " + std::to_string(defendant));
        ExpectForecastIsTheCount(bench, defendant);
    }
}

// The shop shows the forecast beside the requirement and on every bench
// juror, and follows a juror dragged to another seat.
TEST_F(VoteForecastTest, TheShopShowsTheForecastAndFollowsADrag) {
    GameFlowManager::benchOverride = {"farmer", "priest"};
    OpenForPhase(1);
    BuyPhaseSequencer* shop = GameFlowManager::instance->buyPhaseSequencer.Get();
    // The 2 is the requirement that shows up behind the slash in the forecast text.
    shop->StartSequence(shop->BuySequence(3, 2, GameFlowManager::PHASE_TRIAL_NAMES[3]));
    Advance(2.5);
    // The priest turns the farmer innocent: nothing counts.
    EXPECT_EQ(Texts("TrialForecast").back(), "预计 0/需要 2");
    // Finds the juror by its present seat, 0 being the far left.
    auto label = [](int seat) {
        return Bench().Jurors()[seat]->Anim()->forecastText->text;
    };
    EXPECT_EQ(label(0), "无罪×1");
    EXPECT_EQ(label(1), "无罪×1");

    // Hold the priest left of the farmer: the farmer keeps its guilty vote.
    Vec2 grip = Bench().Jurors()[1]->transform().Position().XY() + Vec2{0, 0.8f};
    // Worked out before the press, while both jurors still stand in their seats.
    Vec2 leftOfFarmer = Bench().Jurors()[0]->transform().Position().XY() + Vec2{-1.5f, 0.8f};
    script.Move(Time::GameTime(), grip);
    Frame();
    script.Press(Time::GameTime(), grip);
    Frame();
    script.Move(Time::GameTime(), leftOfFarmer);
    Frames(3);
    // The pointer is still down here: the forecast and the bench order must follow the held juror
    // before it is let go. With the priest at the far left nobody sits to its left, so the
    // farmer's one guilty vote counts.
    EXPECT_EQ(Texts("TrialForecast").back(), "预计 1/需要 2");
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"priest", "farmer"}));
    script.Release(Time::GameTime(), leftOfFarmer);
    Frames(2);

    // Closes the shop through its flag; the jurors stay on the bench, but their forecast labels
    // must go with the shop.
    shop->endedPhase = true;
    Advance(3);
    for (auto& juror : Bench().Jurors()) EXPECT_FALSE(juror->Anim()->forecastText->gameObject().ActiveSelf());
}
}  // namespace
