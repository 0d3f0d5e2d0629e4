// loudness: measures rendered clips and, with a levels file, checks them
// against the game's level limits.
//   loudness [--levels FILE] PATH...     (WAV files or folders of them)
// Prints one line per clip: length, peak, loudest 400 ms and integrated
// loudness at the volume the game plays it with, DC offset and the silence
// at its end. Exits 1 when a clip breaks a limit or cannot be read, 2 on bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/audio/WavReader.h"
#include "tools/loudness/LevelRules.h"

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures rendered clips and checks them against the game's level limits."};
    std::string levelsPath;
    std::vector<std::string> paths;
    app.add_option("--levels", levelsPath,
                   "levels file: which clips are music or ambience, and their play volumes; enables the checks")
        ->check(CLI::ExistingFile);
    app.add_option("paths", paths, "WAV files or folders of them")->required();
    CLI11_PARSE(app, argc, argv);

    LevelRules rules;
    try {
        if (!levelsPath.empty()) rules = LevelRules::Load(levelsPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    bool unreadable = false;
    std::vector<MeasuredClip> clips;
    fmt::print("{:<22} {:<8} {:>6} {:>7} {:>7} {:>8} {:>8} {:>8} {:>6}\n", "clip", "kind", "volume", "length", "peak",
               "loud400", "integr", "dc", "tail");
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
        fmt::print("{:<22} {:<8} {:>6.2f} {:>6.2f}s {:>7.1f} {:>8.1f} {:>8.1f} {:>8.4f} {:>5.2f}s\n", measured.name,
                   KindName(measured.playback.kind), measured.playback.volume, l.seconds, l.peakDb, l.loudestBlock,
                   l.integrated, l.dcOffset, l.trailingSilence);
        clips.push_back(std::move(measured));
    }
    if (levelsPath.empty()) return unreadable ? 1 : 0;

    const std::vector<std::string> failures = rules.Check(clips);
    std::fflush(stdout);
    for (const std::string& failure : failures) fmt::print("FAIL {}\n", failure);
    if (failures.empty() && !unreadable) fmt::print("all {} clips within the level limits\n", clips.size());
    return failures.empty() && !unreadable ? 0 : 1;
}
