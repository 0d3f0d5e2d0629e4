// loudness: measures rendered clips and, with the sound table, checks them
// against the game's level limits.
//   loudness [--levels content/audio/sounds.toml] PATH...     (WAV files or folders of them)
//   loudness --mix FILE.wav [--mix-limits]
// Prints one line per clip: length, peak, true peak, loudest 400 ms and integrated
// loudness at the volume the game plays it with, DC offset and the silence
// at its end. Exits 1 when a clip breaks a limit or cannot be read, 2 on bad arguments.
// --mix measures a recording of the game's whole mix (jurybox --audio-out):
// integrated loudness, loudness range, true peak and the share of the time
// the limiter took more than 1 dB; --mix-limits fails (exit 1) outside the
// game's mix limits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavReader.h"
#include "tools/loudness/LevelRules.h"
#include "tools/loudness/MixMeter.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> WavFiles(const std::vector<std::string>& paths) {
    std::vector<fs::path> files;
    for (const std::string& path : paths) {
        if (!fs::is_directory(path)) {
            files.emplace_back(path);
            continue;
        }
        std::vector<fs::path> folder;
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.path().extension() == ".wav") folder.push_back(entry.path());
        }
        std::sort(folder.begin(), folder.end());
        files.insert(files.end(), folder.begin(), folder.end());
    }
    return files;
}

int MeasureMix(const std::string& path, bool checkLimits) {
    MixFigures mix;
    std::string error;
    if (!MeasureMixFile(path, mix, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const std::string limited =
        mix.limitedShare ? fmt::format("{:.3f} %", *mix.limitedShare * 100) : std::string("unknown (not a game recording)");
    fmt::print("{}: {:.1f} s, integrated {:.1f} LUFS, range {:.1f} LU, true peak {:.1f} dBTP, limited over {} dB {}\n",
               path, mix.seconds, mix.integrated, mix.range, mix.truePeakDb, Mixer::LIMITED_DB, limited);
    if (!checkLimits) return 0;
    const LevelLimits limits;
    std::vector<std::string> failures;
    if (std::abs(mix.integrated - limits.mixIntegrated) > limits.mixIntegratedTolerance)
        failures.push_back(fmt::format("integrated {:.1f} LUFS, outside {} +-{}", mix.integrated, limits.mixIntegrated,
                                       limits.mixIntegratedTolerance));
    if (mix.truePeakDb > limits.truePeakDb)
        failures.push_back(fmt::format("true peak {:.2f} dBTP, above {}", mix.truePeakDb, limits.truePeakDb));
    if (!mix.limitedShare || *mix.limitedShare > limits.mixLimitedShare)
        failures.push_back(fmt::format("limited over {} dB: {}, more than {} %", Mixer::LIMITED_DB, limited,
                                       limits.mixLimitedShare * 100));
    for (const std::string& failure : failures) fmt::print("FAIL mix: {}\n", failure);
    if (failures.empty()) fmt::print("the mix is within its limits\n");
    return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures rendered clips and checks them against the game's level limits."};
    std::string levelsPath;
    std::vector<std::string> paths;
    app.add_option("--levels", levelsPath,
                   "the sound table: every clip's bus and play volume; enables the checks")
        ->check(CLI::ExistingFile);
    std::string mixPath;
    bool mixLimits = false;
    app.add_option("paths", paths, "WAV files or folders of them");
    app.add_option("--mix", mixPath, "a recording of the whole mix (jurybox --audio-out) to measure")
        ->check(CLI::ExistingFile);
    app.add_flag("--mix-limits", mixLimits, "with --mix: fail outside the game's mix limits");
    CLI11_PARSE(app, argc, argv);
    if (!mixPath.empty()) return MeasureMix(mixPath, mixLimits);
    if (paths.empty()) {
        std::fprintf(stderr, "give WAV files or folders, or --mix FILE.wav (see --help)\n");
        return 2;
    }

    LevelRules rules;
    try {
        if (!levelsPath.empty()) rules = LevelRules::Load(levelsPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    bool unreadable = false;
    std::vector<MeasuredClip> clips;
    fmt::print("{:<22} {:<8} {:>6} {:>7} {:>7} {:>7} {:>8} {:>8} {:>8} {:>6}\n", "clip", "kind", "volume", "length",
               "peak", "tpeak", "loud400", "integr", "dc", "tail");
    for (const fs::path& file : WavFiles(paths)) {
        std::string error;
        const auto clip = WavReader::Load(file.string(), file.stem().string(), error);
        if (!clip) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
            unreadable = true;
            continue;
        }
        MeasuredClip measured{clip->Name(), rules.PlaybackOf(clip->Name()), {}};
        const std::vector<float> samples(clip->Data(), clip->Data() + clip->Frames() * clip->Channels());
        measured.levels = Loudness::Measure(samples, clip->Channels(), clip->SampleRate());
        const double gainDb = 20 * std::log10(measured.playback.volume);
        measured.levels.loudestBlock += gainDb;
        measured.levels.integrated += gainDb;
        const ClipLevels& l = measured.levels;
        fmt::print("{:<22} {:<8} {:>6.2f} {:>6.2f}s {:>7.1f} {:>7.1f} {:>8.1f} {:>8.1f} {:>8.4f} {:>5.2f}s\n",
                   measured.name, KindName(measured.playback.kind), measured.playback.volume, l.seconds, l.peakDb,
                   l.truePeakDb, l.loudestBlock, l.integrated, l.dcOffset, l.trailingSilence);
        clips.push_back(std::move(measured));
    }
    if (levelsPath.empty()) return unreadable ? 1 : 0;

    const std::vector<std::string> failures = rules.Check(clips);
    std::fflush(stdout);
    for (const std::string& failure : failures) fmt::print("FAIL {}\n", failure);
    if (failures.empty() && !unreadable) fmt::print("all {} clips within the level limits\n", clips.size());
    return failures.empty() && !unreadable ? 0 : 1;
}
