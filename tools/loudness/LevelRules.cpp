/*
 * Turns a levels file into a table of playback kinds and volumes, then judges measured clips
 * against fixed limits. Load validates and fills the table, PlaybackOf looks a clip up in it, and
 * Check works from the playback stored in each measured clip rather than from the table. The
 * caller therefore looks up the playback, measures the clip and shifts its loudness by the volume
 * before calling Check. Broken limits are collected as text lines, while a bad levels file throws.
 */
#include "tools/loudness/LevelRules.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace {

struct Section {
    const char* name;
    ClipKind kind;
};
// The names accepted as sections in the levels file; the last is plural, unlike the "effect" that
// KindName returns.
constexpr Section SECTIONS[] = {
    {"music", ClipKind::Music}, {"ambience", ClipKind::Ambience}, {"effects", ClipKind::Effect}};

// Cuts a variation number off, so "step#2" gives "step". Without a '#', find returns npos and
// substr keeps the whole name.
std::string Stem(const std::string& clipName) { return clipName.substr(0, clipName.find('#')); }

}  // namespace

const char* KindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Music: return "music";
        case ClipKind::Ambience: return "ambience";
        case ClipKind::Effect: break;
    }
    return "effect";
}

LevelRules LevelRules::Load(const std::string& path) {
    toml::table table;
    try {
        table = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        // Rethrown with path, line and column in the text, so a caller can print what() as it
        // stands.
        throw std::runtime_error(
            fmt::format("{}:{}:{}: {}", path, e.source().begin.line, e.source().begin.column, e.description()));
    }
    LevelRules rules;
    for (auto&& [key, node] : table) {
        const Section* section = nullptr;
        for (const Section& s : SECTIONS) {
            if (key.str() == s.name) section = &s;
        }
        // A misspelt section or a loose top-level value stops the load; skipping it would leave
        // its clips judged as effects at full volume.
        if (!section || !node.is_table()) {
            throw std::runtime_error(fmt::format("{}:{}: unknown section '{}' (music, ambience or effects)", path,
                                                 node.source().begin.line, key.str()));
        }
        for (auto&& [id, value] : *node.as_table()) {
            // Whole numbers convert too, so a volume written as 1 is accepted; text gives an empty
            // optional, which the next test catches before dereferencing it.
            const std::optional<double> volume = value.value<double>();
            // Zero has to be refused because the volume is later turned into decibels, and its
            // logarithm would be minus infinity.
            if (!volume || *volume <= 0 || *volume > 1) {
                throw std::runtime_error(fmt::format("{}:{}: '{}' needs a volume above 0 and at most 1", path,
                                                     value.source().begin.line, id.str()));
            }
            rules.playback[std::string(id.str())] = {section->kind, *volume};
        }
    }
    return rules;
}

ClipPlayback LevelRules::PlaybackOf(const std::string& clipName) const {
    const auto found = playback.find(Stem(clipName));
    // A clip that is not listed gets the defaults, an effect at volume 1.
    return found == playback.end() ? ClipPlayback{} : found->second;
}

std::vector<std::string> LevelRules::Check(const std::vector<MeasuredClip>& clips) const {
    std::vector<std::string> failures;
    auto fail = [&failures](const MeasuredClip& clip, std::string reason) {
        failures.push_back(clip.name + ": " + reason);
    };
    // Both ends belong to the range, so an effect at exactly -14 passes.
    auto outside = [](double value, double min, double max) { return value < min || value > max; };
    // Starting values beyond any real loudness, so the first piece replaces both. With no music
    // the difference below is hugely negative, and with one piece it is 0, so neither reports a
    // span failure.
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
                // Not an else of the test above: the first piece has to become the quietest and
                // the loudest at once.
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
        // From here on the limits apply to each kind of clip. An effect at -11 is thus reported
        // twice, once for its range and once for this ceiling.
        if (l.loudestBlock > limits.loudest)
            fail(clip, fmt::format("loudest 400 ms {:.1f} LUFS, above {}", l.loudestBlock, limits.loudest));
        if (l.peakDb > limits.peakDb) fail(clip, fmt::format("peak {:.2f} dBFS, above {}", l.peakDb, limits.peakDb));
        // The sign is dropped, so -0.006 fails like 0.006, and a value equal to the limit fails
        // too, unlike the other limits.
        if (std::abs(l.dcOffset) >= limits.dcOffset)
            fail(clip, fmt::format("DC offset {:.4f}, not below {}", l.dcOffset, limits.dcOffset));
        if (l.trailingSilence > limits.trailingSilence) {
            fail(clip, fmt::format("{:.2f} s of silence at the end, more than {}", l.trailingSilence,
                                   limits.trailingSilence));
        }
    }
    // Compared after the loop because it needs the extremes of the whole set: -16.2 and -19.5 are
    // 3.3 apart and break a span of 3.
    if (loudestMusic - quietestMusic > limits.musicSpan) {
        failures.push_back(fmt::format("music: {} ({:.1f} LUFS) and {} ({:.1f} LUFS) are more than {} LU apart",
                                       loudestName, loudestMusic, quietestName, quietestMusic, limits.musicSpan));
    }
    return failures;
}
