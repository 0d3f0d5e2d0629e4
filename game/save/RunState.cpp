/*
 * Turns a RunState into the TOML text of a save and back again. Format leaves out docket and round
 * when the run has no appeal docket or stands at a story, and Parse takes their absence the same
 * way. Parse checks the values against RunLimits and gathers them in a local RunState, so the
 * caller's copy changes only once the whole save has passed. The first fault ends the parse and
 * its message goes to the caller's error.
 */
#include "game/save/RunState.h"
#include <algorithm>
#include <charconv>
#include <toml++/toml.h>
#include "game/save/TomlText.h"
#include <fmt/format.h>

namespace {
constexpr int MAX_CASH = 1000000;
constexpr int MAX_VARIATION = 999;

// Reads the save's keys one by one; the first fault is kept with its place.
class Reader {
public:
    Reader(const toml::table& table, const std::string& fileName) : table(table), fileName(fileName) {}

    // An absent optional key counts as success and leaves out untouched, so the caller's starting
    // value tells that it was absent. A missing key has no node, and its message carries just the
    // file name.
    bool Int(const char* key, int low, int high, int& out, bool required = true) {
        const toml::node* node = table.get(key);
        if (!node) return !required || Fail(nullptr, fmt::format("{} is missing", key));
        const auto value = node->value<int64_t>();
        // value() converts loosely and would take 3.0 as 3; is_integer turns such floats away. The
        // range check comes before the cast to int, so the cast can't lose digits.
        if (!node->is_integer() || !value || *value < low || *value > high)
            return Fail(node, fmt::format("{} must be a whole number from {} to {}", key, low, high));
        out = int(*value);
        return true;
    }

    bool Bool(const char* key, bool& out) {
        const toml::node* node = table.get(key);
        if (!node || !node->is_boolean()) return Fail(node, fmt::format("{} must be true or false", key));
        out = *node->value<bool>();
        return true;
    }

    const toml::array* Strings(const char* key) {
        const toml::node* node = table.get(key);
        const toml::array* list = node ? node->as_array() : nullptr;
        // is_homogeneous is false for an empty array, so an empty list needs its own way through:
        // a bench with no jurors is valid. Callers may then read each item as a string without
        // checking.
        if (!list || !list->is_homogeneous(toml::node_type::string)) {
            if (!list || !list->empty()) {
                Fail(node, fmt::format("{} must be a list of strings", key));
                return nullptr;
            }
        }
        return list;
    }

    // Overwrites an earlier message, so the first fault stays only because callers stop at the
    // first false.
    bool Fail(const toml::node* node, const std::string& reason) {
        error = TomlText::At(fileName, node, reason);
        return false;
    }

    std::string error;

private:
    const toml::table& table;
    const std::string& fileName;
};

// Takes 1 to 16 hex digits with no 0x prefix and nothing after them: "1f" gives 31, while "0x1f"
// stops at the x and fails. out may already hold the partly read number when this returns false.
bool ParseHex(std::string_view text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return !text.empty() && text.size() <= 16 && ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

namespace RunStateCodec {

std::string Format(const RunState& s) {
    std::string bench;
    for (const std::string& id : s.bench) bench += fmt::format("{}{}", bench.empty() ? "" : ", ", TomlText::Quoted(id));
    std::string text = fmt::format(
        "# A run in progress, written by the game at each story and each round's board.\n"
        "version = {}\ndefendant = {}\n",
        RunState::VERSION, s.defendant);
    if (s.docket.IsAppeal()) text += fmt::format("docket = \"{}\"\n", s.docket.Name());
    if (s.round) text += fmt::format("round = {}\n", *s.round);
    std::string won;
    for (bool round : s.roundsWon) won += fmt::format("{}{}", won.empty() ? "" : ", ", round);
    text += fmt::format("last_trial_won = {}\nrounds_won = [{}]\ncash = {}\nbench = [{}]\n", s.lastTrialWon, won,
                        s.cash, bench);
    // Strings, because a TOML integer is signed and 64 bits wide: a state word with its top bit
    // set would not fit.
    text += fmt::format("random = [\"{:016x}\", \"{:016x}\", \"{:016x}\", \"{:016x}\"]\n", s.random[0], s.random[1],
                        s.random[2], s.random[3]);
    std::string variations;
    for (const auto& [id, k] : s.soundVariations)
        variations += fmt::format("{}{} = {}", variations.empty() ? "" : ", ", TomlText::Quoted(id), k);
    text += fmt::format("sound_variations = {{ {} }}\n", variations);
    return text;
}

bool Parse(const std::string& text, const std::string& fileName, const RunLimits& limits, RunState& out,
           std::string& error) {
    const std::optional<toml::table> table = TomlText::Parse(text, fileName, error);
    if (!table) return false;
    Reader read(*table, fileName);
    auto fail = [&](const toml::node* node, const std::string& reason) {
        if (!reason.empty()) read.Fail(node, reason);
        error = read.error;
        return false;
    };
    // Checked first, since with no defendants the range below would run from 0 to -1.
    if (limits.defendants <= 0) return fail(nullptr, "this content has no defendant to continue with");
    RunState state;
    int version = 0, round = -1;
    // The && chain stops at the first fault, and version leads so that a save of another version
    // is reported as that and not by some later key.
    const bool scalarsRead =
        read.Int("version", RunState::VERSION, RunState::VERSION, version) &&
        read.Int("defendant", 0, limits.defendants - 1, state.defendant) &&
        read.Int("round", 0, std::max(0, limits.rounds - 1), round, false) &&
        read.Bool("last_trial_won", state.lastTrialWon) && read.Int("cash", 0, MAX_CASH, state.cash);
    if (!scalarsRead) return fail(nullptr, "");
    // round still holds -1 when the key was absent, which leaves the run at its story.
    if (round >= 0) state.round = round;
    if (const toml::node* docketNode = table->get("docket")) {
        const std::optional<std::string> name = docketNode->value<std::string>();
        std::string reason;
        const std::optional<Docket> docket = name ? Docket::Parse(*name, reason) : std::nullopt;
        if (!docket || !docket->IsAppeal())
            return fail(docketNode, "docket must be \"appeal:N\" (a run of the regular docket has none)");
        state.docket = *docket;
    }

    // The last round's result is kept apart in last_trial_won, so this list is shorter than the
    // number of rounds: with 3 rounds it holds at most 2 entries. A save without the key gets an
    // empty list.
    if (const toml::node* wonNode = table->get("rounds_won")) {
        const toml::array* won = wonNode->as_array();
        if (!won || (!won->empty() && !won->is_homogeneous(toml::node_type::boolean)) ||
            int(won->size()) >= std::max(1, limits.rounds))
            return fail(wonNode, "rounds_won must be a list of true or false, one per round played");
        for (const toml::node& round : *won) state.roundsWon.push_back(*round.value<bool>());
    }

    const toml::array* bench = read.Strings("bench");
    if (!bench) return fail(nullptr, "");
    if (int(bench->size()) > limits.benchCapacity)
        return fail(table->get("bench"), fmt::format("bench holds more than {} jurors", limits.benchCapacity));
    for (const toml::node& item : *bench) {
        const std::string id = *item.value<std::string>();
        // knownJuror must be set once the bench names anyone, as calling an empty std::function
        // throws.
        if (!limits.knownJuror(id)) return fail(&item, fmt::format("no juror type \"{}\" in this game", id));
        state.bench.push_back(id);
    }

    const toml::array* random = read.Strings("random");
    if (!random) return fail(nullptr, "");
    constexpr const char* RANDOM_FORM = "random must hold four hexadecimal numbers, not all zero";
    if (random->size() != state.random.size()) return fail(table->get("random"), RANDOM_FORM);
    for (size_t k = 0; k < state.random.size(); ++k)
        if (!ParseHex(*(*random)[k].value<std::string>(), state.random[k])) return fail(&(*random)[k], RANDOM_FORM);
    if (state.random == Random::State{}) return fail(table->get("random"), RANDOM_FORM);

    const toml::node* variationsNode = table->get("sound_variations");
    const toml::table* variations = variationsNode ? variationsNode->as_table() : nullptr;
    if (variationsNode && !variations) return fail(variationsNode, "sound_variations must be a table of numbers");
    if (variations)
        for (const auto& [id, value] : *variations) {
            const auto k = value.value<int64_t>();
            if (!value.is_integer() || !k || *k < 1 || *k > MAX_VARIATION)
                return fail(&value, fmt::format("a sound variation is a whole number from 1 to {}", MAX_VARIATION));
            state.soundVariations[std::string(id.str())] = int(*k);
        }
    out = state;
    return true;
}

}  // namespace RunStateCodec
