#pragma once
// Which docket the court sits: the regular one (the four defendants with
// their stories, the first teaching), an appeal docket (the same defendants
// and stories after the regular one is won, each round asking more and each
// power striking a round earlier; docket N raises the requirements N times),
// or the daily docket (one defendant, chosen with the seed made from a date,
// played once that day).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Defendant;

struct Docket {
    enum class Kind { Regular, Appeal, Daily };
    Kind kind = Kind::Regular;
    int level = 0;     // an appeal docket's: 1, 2, ...
    std::string date;  // the daily docket's, YYYY-MM-DD

    static Docket Appeal(int level) { return {Kind::Appeal, level, {}}; }
    static Docket Daily(std::string date) { return {Kind::Daily, 0, std::move(date)}; }
    bool IsAppeal() const { return kind == Kind::Appeal; }
    bool IsDaily() const { return kind == Kind::Daily; }
    // "appeal:2", "daily:2027-01-02"; empty for the regular docket.
    std::string Name() const;
    // "appeal", "appeal:N", "daily" (the date is set apart); none, with
    // `error`, for anything else.
    static std::optional<Docket> Parse(const std::string& text, std::string& error);
    bool operator==(const Docket&) const = default;
};

namespace Dockets {
// The docket of the run being played; the regular one until another starts.
const Docket& Current();
void Start(Docket docket);

// Each round's requirement in this docket (an appeal adds `appealRaise` per level).
std::vector<int> Requirements(const Defendant& defendant, const Docket& docket);
// Whether the defendant's power acts at the end of this round's board.
bool PowerStrikesIn(const Defendant& defendant, int round, const Docket& docket);
// What the courtroom's intro says before the defendant's name: "上诉审 2　",
// "今日案件　"; nothing for the regular docket.
std::string Label(const Docket& docket);
// Only the regular docket teaches; a player on another has won it before.
bool Teaches(const Docket& docket);

// "YYYY-MM-DD" of a real calendar day (years 2000-2999), or none.
bool IsDate(const std::string& text);
// Today's date on the player's clock.
std::string LocalDate();
// The seed every player gets on that date, and the defendant it picks of `count`.
uint64_t DailySeed(const std::string& date);
int DailyDefendant(const std::string& date, int count);
}  // namespace Dockets
