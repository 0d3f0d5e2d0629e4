/*
 * Names and parses dockets, keeps the one being played, and works out what a docket changes in a
 * run: the requirements, the round a power strikes in, the intro label and the daily case. Apart
 * from Current and Start, the functions work on the docket or date they are handed and leave the
 * shared one alone. A daily date goes through DailySeed to DailyDefendant, so equal dates and
 * counts give equal cases.
 */
#include "game/docket/Docket.h"
#include <algorithm>
#include <charconv>
#include <ctime>
#include <fmt/format.h>
#include "engine/assets/StringTable.h"
#include "game/flow/Defendant.h"

namespace {
const TextKey APPEAL_LABEL{"docket.appeal"};
const TextKey DAILY_LABEL{"docket.daily"};
const TextKey SEPARATOR{"docket.separator"};

// Current returns a reference to this object, so a reference kept across Start reads the new
// docket.
Docket current;

// Gives -1 for empty text, overflow or leftovers: "12x" stops at the x and is refused. A minus
// sign is read, so callers must check the lower bound too.
int ParseWhole(std::string_view text) {
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

// The same bits on every machine, whatever its standard library.
uint64_t Mix(uint64_t x) {
    // Unsigned overflow wraps by definition, which the mixing relies on. Changing a constant or
    // shift would deal the dates anew.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

std::string Docket::Name() const {
    switch (kind) {
        case Kind::Appeal: return fmt::format("appeal:{}", level);
        case Kind::Daily: return "daily:" + date;
        case Kind::Regular: break;
    }
    return {};
}

std::optional<Docket> Docket::Parse(const std::string& text, std::string& error) {
    // A raise is added once per level: past this every requirement is at its highest anyway.
    constexpr int MAX_LEVEL = Defendant::MAX_REQUIREMENT;
    if (text == "appeal") return Appeal(1);
    // The date stays empty here; DocketModule::Startup fills it in.
    if (text == "daily") return Daily({});
    if (text.starts_with("appeal:")) {
        // Skips the seven characters of "appeal:". With nothing after them ParseWhole gives -1,
        // which the range test refuses.
        const int level = ParseWhole(std::string_view(text).substr(7));
        if (level >= 1 && level <= MAX_LEVEL) return Appeal(level);
        error = fmt::format("an appeal docket is appeal:N with N from 1 to {}, not \"{}\"", MAX_LEVEL, text);
        return std::nullopt;
    }
    error = fmt::format("expected appeal, appeal:N or daily, not \"{}\"", text);
    return std::nullopt;
}

namespace Dockets {

const Docket& Current() { return current; }
void Start(Docket docket) { current = std::move(docket); }

std::vector<int> Requirements(const Defendant& defendant, const Docket& docket) {
    std::vector<int> required = defendant.guiltPhases;
    if (!docket.IsAppeal()) return required;
    // A round without an entry in appealRaise keeps its base. On docket 2, a base of 3 with a
    // raise of 1 becomes 5, capped at MAX_REQUIREMENT.
    for (size_t k = 0; k < required.size() && k < defendant.appealRaise.size(); ++k)
        required[k] = std::min(Defendant::MAX_REQUIREMENT, required[k] + docket.level * defendant.appealRaise[k]);
    return required;
}

// The shift is one round whatever the level. Rounds count from 0: a power of round 2 strikes in
// round 1, and round 2 itself asks about round 3.
bool PowerStrikesIn(const Defendant& defendant, int round, const Docket& docket) {
    if (!docket.IsAppeal()) return defendant.power.StrikesIn(round);
    // One round earlier; a power of the first round stays there.
    return defendant.power.StrikesIn(round + 1) || (round == 0 && defendant.power.StrikesIn(0));
}

std::string Label(const Docket& docket) {
    switch (docket.kind) {
        case Docket::Kind::Appeal: return APPEAL_LABEL.Get() + " " + std::to_string(docket.level) + SEPARATOR.Get();
        case Docket::Kind::Daily: return DAILY_LABEL.Get() + SEPARATOR.Get();
        case Docket::Kind::Regular: break;
    }
    return {};
}

bool Teaches(const Docket& docket) { return docket.kind == Docket::Kind::Regular; }

bool IsDate(const std::string& text) {
    // Checked first, so the fixed offsets below lie inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const int year = ParseWhole(std::string_view(text).substr(0, 4));
    const int month = ParseWhole(std::string_view(text).substr(5, 2));
    const int day = ParseWhole(std::string_view(text).substr(8, 2));
    // The month must be in range before it indexes DAYS.
    if (year < 2000 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap when divisible by 400: 2400-02-29 passes, 2100-02-29 does not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

uint64_t DailySeed(const std::string& date) {
    // The date's digits as one number (20270102), mixed so near dates deal far apart.
    uint64_t digits = 0;
    for (char c : date)
        if (c >= '0' && c <= '9') digits = digits * 10 + uint64_t(c - '0');
    return Mix(digits);
}

int DailyDefendant(const std::string& date, int count) {
    // Gives 0 to count - 1, and 0 for an empty roster, where the modulo would divide by zero. A
    // changed count can move a date to another defendant.
    return count > 0 ? int(Mix(DailySeed(date)) % uint64_t(count)) : 0;
}

}  // namespace Dockets
