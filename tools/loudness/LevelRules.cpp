/*
 * Builds a lookup from clip name to kind and volume out of a sound table, and judges measured
 * clips against numeric limits. Load fills the lookup and leaves the limits at their defaults, and
 * PlaybackOf answers from it. Check never consults the lookup: it trusts the kind carried in each
 * clip, whose levels must already be scaled to the playback volume.
 */
#include "tools/loudness/LevelRules.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "engine/audio/SoundTable.h"

namespace {

// Cuts at the first '#', so "door#2" gives "door"; without one, find returns npos and the whole
// name comes back.
std::string Stem(const std::string& clipName) { return clipName.substr(0, clipName.find('#')); }

}  // namespace

// Effect leaves the switch for the final return, so a value outside the enum also reads "effect".
const char* KindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Music: return "music";
        case ClipKind::Ambience: return "ambience";
        case ClipKind::Effect: break;
    }
    return "effect";
}

LevelRules LevelRules::Load(const std::string& path) {
    auto loaded = SoundTable::Load(path);
    // Must come before the std::get below, which would otherwise throw bad_variant_access and lose
    // the message.
    if (auto* error = std::get_if<ContentError>(&loaded)) throw std::runtime_error(error->message);
    LevelRules rules;
    for (const auto& [id, entry] : std::get<SoundTable>(loaded).Entries()) {
        const ClipKind kind = entry.bus == AudioBus::Music      ? ClipKind::Music
                              : entry.bus == AudioBus::Ambience ? ClipKind::Ambience
                                                                : ClipKind::Effect;
        // emplace keeps the first entry met, so a clip listed under two entries is not overwritten
        // by the later one.
        for (const std::string& clip : entry.clips) rules.playback.emplace(clip, ClipPlayback{kind, entry.volume});
    }
    return rules;
}

ClipPlayback LevelRules::PlaybackOf(const std::string& clipName) const {
    // The exact name goes first, so a variation listed by itself keeps its own volume instead of
    // its stem's.
    auto found = playback.find(clipName);
    if (found == playback.end()) found = playback.find(Stem(clipName));
    return found == playback.end() ? ClipPlayback{} : found->second;
}

// Failures follow the order of the clips, with the music span last; one clip can add several
// lines.
std::vector<std::string> LevelRules::Check(const std::vector<MeasuredClip>& clips) const {
    std::vector<std::string> failures;
    auto fail = [&failures](const MeasuredClip& clip, std::string reason) {
        failures.push_back(clip.name + ": " + reason);
    };
    auto outside = [](double value, double min, double max) { return value < min || value > max; };
    // Starting values beyond any real level, so the first music clip replaces both.
    double quietestMusic = 1e9, loudestMusic = -1e9;
    std::string quietestName, loudestName;
    for (const MeasuredClip& clip : clips) {
        const ClipLevels& l = clip.levels;
        switch (clip.playback.kind) {
            case ClipKind::Effect:
                if (outside(l.loudestBlock, limits.effectMin, limits.effectMax)) {
                    fail(clip, fmt::format("loudest 400 ms {:.1f} LUFS, outside {} to {}", l.loudestBlock,
                                           limits.effectMin, limits.effectMax));
                }
                break;
            case ClipKind::Music:
                if (outside(l.integrated, limits.musicMin, limits.musicMax)) {
                    fail(clip, fmt::format("integrated {:.1f} LUFS, outside {} to {}", l.integrated, limits.musicMin,
                                           limits.musicMax));
                }
                if (l.integrated < quietestMusic) {
                    quietestMusic = l.integrated;
                    quietestName = clip.name;
                }
                if (l.integrated > loudestMusic) {
                    loudestMusic = l.integrated;
                    loudestName = clip.name;
                }
                break;
            case ClipKind::Ambience:
                if (outside(l.integrated, limits.ambienceMin, limits.ambienceMax)) {
                    fail(clip, fmt::format("integrated {:.1f} LUFS, outside {} to {}", l.integrated, limits.ambienceMin,
                                           limits.ambienceMax));
                }
                break;
        }
        // Outside the switch, so it holds for every kind: an effect at -11 breaks both its own
        // range and this ceiling, giving two lines.
        if (l.loudestBlock > limits.loudest)
            fail(clip, fmt::format("loudest 400 ms {:.1f} LUFS, above {}", l.loudestBlock, limits.loudest));
        if (l.peakDb > limits.peakDb) fail(clip, fmt::format("peak {:.2f} dBFS, above {}", l.peakDb, limits.peakDb));
        if (l.truePeakDb > limits.truePeakDb)
            fail(clip, fmt::format("true peak {:.2f} dBTP, above {}", l.truePeakDb, limits.truePeakDb));
        // The offset is signed, hence abs: -0.006 fails against 0.005. Unlike the other limits, a
        // value exactly on this one fails too.
        if (std::abs(l.dcOffset) >= limits.dcOffset)
            fail(clip, fmt::format("DC offset {:.4f}, not below {}", l.dcOffset, limits.dcOffset));
        if (l.trailingSilence > limits.trailingSilence) {
            fail(clip, fmt::format("{:.2f} s of silence at the end, more than {}", l.trailingSilence,
                                   limits.trailingSilence));
        }
    }
    // Pieces at -16.2 and -19.5 are 3.3 apart and fail a span of 3. One piece gives 0, and none
    // gives a hugely negative difference, so neither fails.
    if (loudestMusic - quietestMusic > limits.musicSpan) {
        failures.push_back(fmt::format("music: {} ({:.1f} LUFS) and {} ({:.1f} LUFS) are more than {} LU apart",
                                       loudestName, loudestMusic, quietestName, quietestMusic, limits.musicSpan));
    }
    return failures;
}
