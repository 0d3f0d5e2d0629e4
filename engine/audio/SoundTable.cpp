/*
 * Turns a TOML description of sounds into a lookup table: a level for each bus, and for each sound
 * its clips, volume, bus and no-repeat flag. Load reads a file and passes the parsed table to
 * Parse, which walks the buses and sounds sections and has ParseEntry build each sound. Reading
 * stops at the first mistake and returns it as a ContentError tied to the node at fault, so the
 * caller gets either a complete table or an error. Find and OfClip then search the entries by
 * sound id or by clip name.
 */
#include "engine/audio/SoundTable.h"

#include <fmt/format.h>

namespace {

// BusNamed tries only the buses listed here; one left out could not be named in a content file.
constexpr AudioBus BUSES[] = {AudioBus::Effects, AudioBus::Music, AudioBus::Ambience, AudioBus::Voices};
constexpr int MAX_VARIATIONS = 32;

// Matches against BusName, so the spelling of each bus is kept in one place.
std::optional<AudioBus> BusNamed(std::string_view name) {
    for (AudioBus bus : BUSES)
        if (name == SoundTable::BusName(bus)) return bus;
    return std::nullopt;
}

std::optional<float> Level(const toml::node& node) {
    const std::optional<double> value = node.value<double>();
    // Written as !(value > 0) so that NaN, which fails every comparison, is refused along with
    // zero and negatives; exactly 1 passes.
    if (!value || !(*value > 0) || *value > 1) return std::nullopt;
    return static_cast<float>(*value);
}

std::string Place(const toml::node& node) {
    const toml::source_region& s = node.source();
    return fmt::format("{}:{}:{}", s.path ? *s.path : "<content>", s.begin.line, s.begin.column);
}

std::variant<SoundEntry, ContentError> ParseEntry(const std::string& id, const toml::node& node) {
    const toml::table* fields = node.as_table();
    if (!fields) return ContentErrorAt(node, fmt::format("sound '{}' must be a table", id));
    SoundEntry entry;
    entry.id = id;
    // Without a variations key the sound plays the one clip that shares its id.
    entry.clips = {id};
    entry.place = Place(node);
    for (auto&& [key, value] : *fields) {
        const std::string_view name = key.str();
        if (name == "volume") {
            const std::optional<float> volume = Level(value);
            if (!volume) return ContentErrorAt(value, fmt::format("sound '{}': volume must be above 0 and at most 1", id));
            entry.volume = *volume;
        } else if (name == "bus") {
            const std::optional<std::string_view> text = value.value<std::string_view>();
            // A value that is not a string and a string that names no bus both end up empty here
            // and share one error.
            const std::optional<AudioBus> bus = text ? BusNamed(*text) : std::nullopt;
            if (!bus) return ContentErrorAt(value, fmt::format("sound '{}': bus must be effects, voices, music or ambience", id));
            entry.bus = *bus;
        } else if (name == "no_repeat") {
            const std::optional<bool> flag = value.value<bool>();
            if (!flag) return ContentErrorAt(value, fmt::format("sound '{}': no_repeat must be true or false", id));
            entry.noRepeat = *flag;
        } else if (name == "variations") {
            // Drops the default clip, so the plain id is a variation only if the list names it.
            entry.clips.clear();
            if (const std::optional<int64_t> count = value.value<int64_t>()) {
                if (*count < 1 || *count > MAX_VARIATIONS)
                    return ContentErrorAt(value, fmt::format("sound '{}': variations must be 1 to {}", id, MAX_VARIATIONS));
                // Numbered from 1: a count of 3 for "step" gives step#1, step#2 and step#3.
                for (int64_t k = 1; k <= *count; ++k) entry.clips.push_back(fmt::format("{}#{}", id, k));
            } else if (const toml::array* list = value.as_array(); list && !list->empty()) {
                for (const toml::node& clip : *list) {
                    const std::optional<std::string> clipName = clip.value<std::string>();
                    if (!clipName || clipName->empty())
                        return ContentErrorAt(clip, fmt::format("sound '{}': a variation is a clip name", id));
                    entry.clips.push_back(*clipName);
                }
            } else {
                return ContentErrorAt(value, fmt::format("sound '{}': variations is a count or a list of clip names", id));
            }
        } else {
            return ContentErrorAt(key, fmt::format("sound '{}': unknown key '{}' (volume, bus, variations, no_repeat)", id, name));
        }
    }
    return entry;
}

}  // namespace

const char* SoundTable::BusName(AudioBus bus) {
    switch (bus) {
        case AudioBus::Music: return "music";
        case AudioBus::Ambience: return "ambience";
        case AudioBus::Voices: return "voices";
        case AudioBus::Effects: break;
    }
    return "effects";
}

std::variant<SoundTable, ContentError> SoundTable::Load(const std::filesystem::path& file) {
    auto parsed = ParseContentFile(file);
    if (auto* error = std::get_if<ContentError>(&parsed)) return *error;
    return Parse(std::get<toml::table>(parsed));
}

std::variant<SoundTable, ContentError> SoundTable::Parse(const toml::table& table) {
    SoundTable result;
    // A bus the content does not mention keeps level 1, which leaves its sounds unchanged.
    result.busLevels.fill(1);
    for (auto&& [key, node] : table) {
        const toml::table* section = node.as_table();
        if (key.str() == "buses" && section) {
            for (auto&& [busKey, level] : *section) {
                const std::optional<AudioBus> bus = BusNamed(busKey.str());
                if (!bus) return ContentErrorAt(busKey, fmt::format("unknown bus '{}' (effects, voices, music, ambience)", busKey.str()));
                const std::optional<float> value = Level(level);
                if (!value) return ContentErrorAt(level, fmt::format("bus '{}': level must be above 0 and at most 1", busKey.str()));
                // The enum's value is the index, so Effects is 0 and Voices is 3.
                result.busLevels[static_cast<size_t>(*bus)] = *value;
            }
        } else if (key.str() == "sounds" && section) {
            for (auto&& [id, entryNode] : *section) {
                auto entry = ParseEntry(std::string(id.str()), entryNode);
                if (auto* error = std::get_if<ContentError>(&entry)) return *error;
                result.entries.emplace(std::string(id.str()), std::move(std::get<SoundEntry>(entry)));
            }
        } else {
            return ContentErrorAt(key, fmt::format("unknown section '{}' (buses or sounds)", key.str()));
        }
    }
    return result;
}

// The pointer leads into this table's own entries and must not outlive them; an unknown id gives
// null.
const SoundEntry* SoundTable::Find(std::string_view id) const {
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

// Scans the clips of the entries one by one; if two sounds share a clip, the first in the
// container's order wins.
const SoundEntry* SoundTable::OfClip(std::string_view clipName) const {
    for (const auto& [id, entry] : entries)
        for (const std::string& clip : entry.clips)
            if (clip == clipName) return &entry;
    return nullptr;
}
