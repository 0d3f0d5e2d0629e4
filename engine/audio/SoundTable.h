#pragma once
// Every sound a game plays, stated once (content/audio/sounds.toml): for each
// sound id its bus, the volume it is played with and its variations (the
// clips one play picks from), and the mix level of each bus. The game plays
// by id and reads the volume from here; the loudness tool judges each clip
// at the volume and by the rules of its bus.
//
//   [buses]                 mix level of each bus, linear (music, ambience, effects, voices)
//   music = 0.5
//
//   [sounds.whoosh]
//   variations = 3          the clips whoosh#1 .. whoosh#3 (or a list of clip names)
//   volume = 1              0 < volume <= 1 (default 1)
//   bus = "effects"         effects (default), voices, music or ambience
//   no_repeat = true        a play never picks the variation the last one did (default)
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/audio/Mixer.h"

struct SoundEntry {
    std::string id;
    AudioBus bus = AudioBus::Effects;
    float volume = 1;
    // One clip name, or the variations in order (a play draws 1..n).
    std::vector<std::string> clips;
    bool noRepeat = true;
    std::string place;  // "file:line:column" of the entry, for messages
};

class SoundTable {
public:
    static constexpr const char* FILE = "audio/sounds.toml";

    static std::variant<SoundTable, ContentError> Load(const std::filesystem::path& file);
    static std::variant<SoundTable, ContentError> Parse(const toml::table& table);

    // Exact id.
    const SoundEntry* Find(std::string_view id) const;
    // The entry whose clips hold `clipName`; with several, the first by id.
    const SoundEntry* OfClip(std::string_view clipName) const;
    const std::map<std::string, SoundEntry, std::less<>>& Entries() const { return entries; }
    float BusLevel(AudioBus bus) const { return busLevels[static_cast<size_t>(bus)]; }

    static const char* BusName(AudioBus bus);

private:
    std::map<std::string, SoundEntry, std::less<>> entries;
    std::array<float, Mixer::BUS_COUNT> busLevels{1, 1, 1, 1};
};
