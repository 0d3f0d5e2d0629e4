/*
 * Keeps the profile in static state and converts it to and from TOML text. Load fills the data,
 * the event methods change it and mark it dirty, and Save writes the whole text when something has
 * changed. Format and Parse must be kept in step: a key added to one needs its counterpart in the
 * other. What Parse rejects makes Load start again from empty data.
 */
#include "game/save/Profile.h"
#include <algorithm>
#include <set>
#include <toml++/toml.h>
#include "game/save/TomlText.h"
#include <fmt/format.h>
#include "engine/base/Log.h"
#include "engine/storage/FileStore.h"

namespace {
// Keeps the narrowing to int in range and leaves room for further increments.
constexpr int64_t MAX_COUNT = 1000000000;

// An absent key is accepted and leaves out at its default, so callers need not test for it. The
// is_integer check is needed because value() alone would also convert a boolean or a float such as
// 2.0. The error is set only when false is returned.
bool Count(const toml::node* node, const std::string& fileName, const std::string& key, int& out, std::string& error) {
    if (!node) return true;
    const auto value = node->value<int64_t>();
    if (node->is_integer() && value && *value >= 0 && *value <= MAX_COUNT) {
        out = int(*value);
        return true;
    }
    error = TomlText::At(fileName, node, key + " must be a whole number, 0 or more");
    return false;
}
}  // namespace

namespace ProfileCodec {

std::string Format(const ProfileData& p) {
    std::string best;
    for (int rounds : p.bestRounds) best += fmt::format("{}{}", best.empty() ? "" : ", ", rounds);
    std::string text = fmt::format(
        "# What the game remembers across runs, written by the game.\n"
        "version = {}\nruns_started = {}\ndefendants_won = {}\ndefendants_lost = {}\nbest_rounds = [{}]\n",
        ProfileData::VERSION, p.runsStarted, p.defendantsWon, p.defendantsLost, best);
    if (!p.storiesSeen.empty()) {
        std::string stories;
        for (const std::string& scene : p.storiesSeen)
            stories += fmt::format("{}{}", stories.empty() ? "" : ", ", TomlText::Quoted(scene));
        text += fmt::format("stories_seen = [{}]\n", stories);
    }
    text += fmt::format("appeal_open = {}\nappeals_won = {}\nappeal_furthest = [{}, {}]\n", p.appealOpen,
                        p.appealsWon, p.appealFurthestDocket, p.appealFurthestDefendant);
    // Tables come after the plain keys because in TOML a key below a [header] belongs to that
    // table. A new top-level key must therefore be written above this point. The maps are sorted,
    // so equal data gives equal text.
    for (const auto& [id, juror] : p.jurors)
        text += fmt::format("\n[jurors.{}]\nbought = {}\ncases_won = {}\n", TomlText::Quoted(id), juror.bought,
                            juror.casesWon);
    if (!p.daily.empty()) text += "\n[daily]\n";
    for (const auto& [date, won] : p.daily)
        text += fmt::format("{} = \"{}\"\n", TomlText::Quoted(date), won ? "won" : "lost");
    return text;
}

// Builds the result in a local and moves it to out only at the end, so a failure at any key leaves
// out untouched.
bool Parse(const std::string& text, const std::string& fileName, ProfileData& out, std::string& error) {
    const std::optional<toml::table> parsed = TomlText::Parse(text, fileName, error);
    if (!parsed) return false;
    const toml::table& table = *parsed;
    ProfileData p;
    // A missing version passes Count but stays 0, and so fails the comparison with VERSION.
    int version = 0;
    if (!Count(table.get("version"), fileName, "version", version, error)) return false;
    if (version != ProfileData::VERSION) {
        error = fmt::format("{}: version must be {}", fileName, ProfileData::VERSION);
        return false;
    }
    if (!Count(table.get("runs_started"), fileName, "runs_started", p.runsStarted, error) ||
        !Count(table.get("defendants_won"), fileName, "defendants_won", p.defendantsWon, error) ||
        !Count(table.get("defendants_lost"), fileName, "defendants_lost", p.defendantsLost, error))
        return false;
    if (const toml::node* best = table.get("best_rounds")) {
        const toml::array* list = best->as_array();
        if (!list) {
            error = TomlText::At(fileName, best, "best_rounds must be a list of whole numbers");
            return false;
        }
        // The position in the list is the defendant index, so values are appended in file order,
        // zeros included.
        for (const toml::node& rounds : *list) {
            int value = 0;
            if (!Count(&rounds, fileName, "best_rounds", value, error)) return false;
            p.bestRounds.push_back(value);
        }
    }
    if (const toml::node* stories = table.get("stories_seen")) {
        const toml::array* list = stories->as_array();
        if (!list) {
            error = TomlText::At(fileName, stories, "stories_seen must be a list of scene names");
            return false;
        }
        for (const toml::node& scene : *list) {
            const std::optional<std::string> name = scene.value<std::string>();
            if (!scene.is_string() || !name) {
                error = TomlText::At(fileName, &scene, "stories_seen must be a list of scene names");
                return false;
            }
            // A repeated name is dropped and the first one keeps its place, which holds the list
            // to the same rule as StorySeen.
            if (std::find(p.storiesSeen.begin(), p.storiesSeen.end(), *name) == p.storiesSeen.end())
                p.storiesSeen.push_back(*name);
        }
    }
    if (const toml::node* open = table.get("appeal_open")) {
        if (!open->is_boolean()) {
            error = TomlText::At(fileName, open, "appeal_open must be true or false");
            return false;
        }
        p.appealOpen = open->value_or(false);
    }
    if (!Count(table.get("appeals_won"), fileName, "appeals_won", p.appealsWon, error)) return false;
    if (const toml::node* furthest = table.get("appeal_furthest")) {
        const toml::array* pair = furthest->as_array();
        // The size is checked first because Count takes a null node for an absent key and would
        // let a short list through.
        if (!pair || pair->size() != 2) {
            error = TomlText::At(fileName, furthest, "appeal_furthest must be [docket, defendant]");
            return false;
        }
        if (!Count(pair->get(0), fileName, "appeal_furthest", p.appealFurthestDocket, error) ||
            !Count(pair->get(1), fileName, "appeal_furthest", p.appealFurthestDefendant, error))
            return false;
    }
    if (const toml::node* daily = table.get("daily")) {
        const toml::table* dates = daily->as_table();
        if (!dates) {
            error = TomlText::At(fileName, daily, "daily must be a table of dates");
            return false;
        }
        for (const auto& [date, result] : *dates) {
            const std::optional<std::string> word = result.value<std::string>();
            // The tests run left to right, so word is read only once it is known to hold a string.
            if (!Dockets::IsDate(std::string(date.str())) || !word || (*word != "won" && *word != "lost")) {
                error = TomlText::At(fileName, &result, "a daily result is \"YYYY-MM-DD\" = \"won\" or \"lost\"");
                return false;
            }
            p.daily[std::string(date.str())] = *word == "won";
        }
    }
    if (const toml::node* jurors = table.get("jurors")) {
        const toml::table* types = jurors->as_table();
        if (!types) {
            error = TomlText::At(fileName, jurors, "jurors must be a table of juror types");
            return false;
        }
        for (const auto& [id, entry] : *types) {
            const toml::table* fields = entry.as_table();
            ProfileData::Juror juror;
            if (!fields) {
                error = TomlText::At(fileName, &entry, "a juror entry must be a table");
                return false;
            }
            if (!Count(fields->get("bought"), fileName, "bought", juror.bought, error) ||
                !Count(fields->get("cases_won"), fileName, "cases_won", juror.casesWon, error))
                return false;
            // A type this content no longer has keeps its counts: it may come back.
            p.jurors[std::string(id.str())] = juror;
        }
    }
    out = std::move(p);
    return true;
}

}  // namespace ProfileCodec

// Resets the static state first, so it can be called again for another folder and the unwritable
// warning can appear once more. A missing file is no error: the folder is kept and a later Save
// creates the file.
void Profile::Load(std::optional<std::string> profileFolder) {
    folder = std::move(profileFolder);
    data = {};
    dirty = false;
    warnedUnwritable = false;
    if (!folder) return;
    const std::string path = *folder + "/" + FILE_NAME;
    std::string text, error;
    switch (FileStore::ReadBounded(path, MAX_FILE_BYTES, text, error)) {
        case FileStore::ReadResult::Missing: return;
        case FileStore::ReadResult::Read:
            if (ProfileCodec::Parse(text, path, data, error)) return;
            break;
        case FileStore::ReadResult::Refused: break;
    }
    data = {};
    std::string aside, asideError;
    if (FileStore::SetAside(path, aside, asideError))
        Log::Warningf("{}; a new profile is started (the file is kept as {})", error, aside);
    else
        Log::Warningf("{}; a new profile is kept in memory ({})", error, asideError);
    if (!asideError.empty()) folder.reset();  // never overwrite what could not be kept aside
}

// True also when there was nothing to write or no folder to write to. After a failed write dirty
// stays set, so the next call tries again; the warning is logged once per Load.
bool Profile::Save() {
    if (!folder || !dirty) return true;
    std::string error;
    if (FileStore::MakeFolders(*folder, error) &&
        FileStore::WriteWhole(*folder + "/" + FILE_NAME, ProfileCodec::Format(data), error)) {
        dirty = false;
        return true;
    }
    if (!warnedUnwritable) Log::Warningf("{}; the profile is not saved", error);
    warnedUnwritable = true;
    return false;
}

void Profile::Changed() { dirty = true; }

void Profile::RunStarted() {
    ++data.runsStarted;
    Changed();
    Save();
}

// Only marks the change; it reaches the file with the next Save. The map creates a zeroed entry
// for a type not met before.
void Profile::JurorBought(const std::string& id) {
    ++data.jurors[id].bought;
    Changed();
}

void Profile::CaseEnded(int defendant, bool won, int roundsWon, const std::vector<std::string>& bench) {
    (won ? data.defendantsWon : data.defendantsLost) += 1;
    // A negative index counts toward the totals above but has no best case to record.
    if (defendant >= 0) {
        // Earlier defendants without a result are filled with 0: index 2 on an empty list gives
        // three entries, and the third then takes roundsWon if it is higher.
        if (int(data.bestRounds.size()) <= defendant) data.bestRounds.resize(size_t(defendant) + 1, 0);
        data.bestRounds[size_t(defendant)] = std::max(data.bestRounds[size_t(defendant)], roundsWon);
    }
    // Going through a set counts a type once per case: a bench of A, A and B adds one win to A and
    // one to B.
    if (won)
        for (const std::string& id : std::set<std::string>(bench.begin(), bench.end())) ++data.jurors[id].casesWon;
    Changed();
    Save();
}

// Returns before Changed for a known scene, so replaying a story causes no write.
void Profile::StorySeen(const std::string& scene) {
    if (HasSeenStory(scene)) return;
    data.storiesSeen.push_back(scene);
    Changed();
    Save();
}

bool Profile::HasSeenStory(const std::string& scene) {
    return std::find(data.storiesSeen.begin(), data.storiesSeen.end(), scene) != data.storiesSeen.end();
}

// Changes the data without saving, so a call before CaseEnded puts both into one write.
void Profile::DocketCaseEnded(const Docket& docket, int defendant, bool won, bool lastDefendant) {
    switch (docket.kind) {
        case Docket::Kind::Regular:
            if (won && lastDefendant) data.appealOpen = true;
            break;
        case Docket::Kind::Appeal:
            // Pairs compare by docket first, then by defendant: docket 2 with defendant 0 is
            // further than docket 1 with defendant 5. A shorter run never lowers the record.
            if (std::pair(docket.level, defendant) > std::pair(data.appealFurthestDocket, data.appealFurthestDefendant)) {
                data.appealFurthestDocket = docket.level;
                data.appealFurthestDefendant = defendant;
            }
            // Takes the maximum, so winning a lower docket again does not reduce it.
            if (won && lastDefendant) data.appealsWon = std::max(data.appealsWon, docket.level);
            break;
        case Docket::Kind::Daily:
            // The day's first case is its result.
            data.daily.emplace(docket.date, won);
            break;
    }
    Changed();
}
