// The dockets: what --docket takes, what an appeal asks of each round and
// when its powers strike, and the daily case every player gets on a date.
#include <gtest/gtest.h>
#include <set>
#include "game/docket/Docket.h"
#include "game/flow/Defendant.h"

namespace {
// Parse gives either a docket or an error text, never both or neither. A bare "appeal" means level
// 1; a level of 0, a word or trailing characters refuse the whole text. The regular docket cannot
// be asked for: both "regular" and the empty text are refused, though its own Name is empty.
TEST(DocketTest, TheCommandLineTakesAppealItsLevelAndDaily) {
    const struct {
        const char* text;
        std::optional<Docket> docket;
    } cases[] = {
        {"appeal", Docket::Appeal(1)}, {"appeal:3", Docket::Appeal(3)}, {"daily", Docket::Daily({})},
        {"appeal:0", std::nullopt},    {"appeal:x", std::nullopt},      {"appeal:2x", std::nullopt},
        {"regular", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Docket::Parse(c.text, error), c.docket) << c.text;
        EXPECT_EQ(error.empty(), c.docket.has_value()) << c.text << ": " << error;
    }
    EXPECT_EQ(Docket::Appeal(2).Name(), "appeal:2");
    EXPECT_EQ(Docket{}.Name(), "");
}

TEST(DocketTest, AnAppealRaisesEachRoundPerLevelAndStrikesARoundEarlier) {
    Defendant d;
    d.guiltPhases = {1, 3, 4, 6, 90};
    d.appealRaise = {0, 1, 2, 1, 5};
    d.power.kind = PowerKind::Assassinate;
    d.power.rounds = {2, 4};
    EXPECT_EQ(Dockets::Requirements(d, {}), d.guiltPhases);
    EXPECT_EQ(Dockets::Requirements(d, Docket::Daily("2027-01-02")), d.guiltPhases);
    // Level 1 adds each round's raise once: 3 + 1, 4 + 2, 6 + 1 and 90 + 5. Level 2 adds it twice,
    // and the last round's 90 + 10 is cut to the maximum.
    EXPECT_EQ(Dockets::Requirements(d, Docket::Appeal(1)), (std::vector<int>{1, 4, 6, 7, 95}));
    // Docket 2 raises again; no requirement passes the highest a bench can meet.
    EXPECT_EQ(Dockets::Requirements(d, Docket::Appeal(2)), (std::vector<int>{1, 5, 8, 8, Defendant::MAX_REQUIREMENT}));
    std::vector<int> regular, appeal;
    // Rounds count from 0. An appeal moves the strikes from 2 and 4 to 1 and 3: one round earlier
    // even at level 2, not one per level.
    for (int round = 0; round < Defendant::ROUNDS; ++round) {
        if (Dockets::PowerStrikesIn(d, round, {})) regular.push_back(round);
        if (Dockets::PowerStrikesIn(d, round, Docket::Appeal(2))) appeal.push_back(round);
    }
    EXPECT_EQ(regular, (std::vector<int>{2, 4}));
    EXPECT_EQ(appeal, (std::vector<int>{1, 3}));
    EXPECT_TRUE(Dockets::Teaches({}));
    EXPECT_FALSE(Dockets::Teaches(Docket::Appeal(1)));
    EXPECT_FALSE(Dockets::Teaches(Docket::Daily("2027-01-02")));
}

TEST(DocketTest, EveryPlayerGetsTheSameDailyCaseOnADateAndTheDaysDiffer) {
    for (const char* date : {"2027-01-02", "2028-02-29", "2000-12-31"}) EXPECT_TRUE(Dockets::IsDate(date)) << date;
    // Besides days that do not exist, such as 29 February in a common year, this refuses a month
    // of one digit, a trailing character and the year 1999, while 2000 is taken above.
    for (const char* date : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-02", "1999-01-01", "2027-01-02x", ""})
        EXPECT_FALSE(Dockets::IsDate(date)) << date;
    EXPECT_TRUE(Dockets::IsDate(Dockets::LocalDate())) << Dockets::LocalDate();

    // Fixed numbers: the same case on every machine, this build or the next.
    EXPECT_EQ(Dockets::DailySeed("2027-01-02"), 0xd9619ffd2843d913ull);
    EXPECT_EQ(Dockets::DailyDefendant("2027-01-02", 4), 1);
    EXPECT_NE(Dockets::DailySeed("2027-01-02"), Dockets::DailySeed("2027-01-03"));
    std::set<int> defendants;
    for (int day = 1; day <= 28; ++day) {
        // The day is padded to two digits, the form IsDate asks for; all 28 days exist in February
        // 2027.
        const std::string date = "2027-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        // An index into the four defendants, so it must stay from 0 to 3.
        const int k = Dockets::DailyDefendant(date, 4);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 4);
        defendants.insert(k);
    }
    EXPECT_EQ(defendants.size(), 4u) << "four weeks meet every defendant";
}
}  // namespace
