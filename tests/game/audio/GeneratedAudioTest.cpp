// Checks every clip the build rendered from the sound recipes, since nobody
// listens to them: they exist for every id the game plays and either start
// and end in silence or, for loops, meet themselves cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/WavReader.h"
#include "game/audio/AudioController.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

const fs::path AUDIO = fs::path(JURY_GENERATED_DIR) / "Audio";

// Clips that are meant to loop, so their ends are not silent.
const std::set<std::string> LOOPING_EFFECTS = {"juror_hold", "waitingmusic", "bossmusic"};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Rendered {
    std::string folder;
    std::shared_ptr<const AudioClip> clip;
};

std::vector<Rendered> LoadAll() {
    std::vector<Rendered> all;
    for (const char* folder : {"SFX", "Loops"}) {
        if (!fs::exists(AUDIO / folder)) continue;
        for (const auto& entry : fs::directory_iterator(AUDIO / folder)) {
            std::string error;
            auto clip = WavReader::Load(entry.path().string(), entry.path().stem().string(), error);
            EXPECT_TRUE(clip) << entry.path() << ": " << error;
            if (clip) all.push_back({folder, clip});
        }
    }
    return all;
}

float PeakOf(const AudioClip& clip, long long from, long long to) {
    float peak = 0;
    for (long long i = from * clip.Channels(); i < to * clip.Channels(); ++i)
        peak = std::max(peak, std::abs(clip.Data()[i]));
    return peak;
}

class SoundTablePlayTest : public TestGame {};

}  // namespace

TEST(GeneratedAudioTest, EveryIdTheGamePlaysHasAClip) {
    std::set<std::string> effects, loops;
    for (const Rendered& r : LoadAll()) (r.folder == "SFX" ? effects : loops).insert(Lower(r.clip->Name()));
    for (const char* id : {"juror_die", "negate_1", "negate_2", "negate_3", "negate_4", "horn_1", "weird_power",
                           "judge_order", "judge_guilty", "judge_innocent", "gavel_hit", "explode", "metal_tap",
                           "juror_hold", "intromusic", "waitingmusic", "bossmusic"}) {
        EXPECT_TRUE(effects.count(id)) << id;
    }
    // The most repeated sounds come in three variations, numbered without gaps.
    for (const std::string id : {"paper_short", "vote_crunch", "whoosh"}) {
        for (int n = 1; n <= 3; ++n) EXPECT_TRUE(effects.count(id + "#" + std::to_string(n))) << id << "#" << n;
        EXPECT_FALSE(effects.count(id + "#4")) << id;
    }
    for (const char* id :
         {"court_ambience", "title_theme", "court_shop", "court_shop_tense", "court_trial", "court_trial_tense"})
        EXPECT_TRUE(loops.count(id)) << id;
}

TEST(GeneratedAudioTest, ClipsFitFullScaleAndEndCleanly) {
    for (const Rendered& r : LoadAll()) {
        const AudioClip& clip = *r.clip;
        const std::string what = r.folder + "/" + clip.Name();
        const long long frames = clip.Frames();
        const long long ms = clip.SampleRate() / 1000;

        EXPECT_GE(clip.Length(), 0.05) << what;
        EXPECT_LE(clip.Length(), 120.0) << what;
        // Levels and headroom are the loudness tool's checks (Audio.LevelsWithinLimits).
        const float peak = PeakOf(clip, 0, frames);

        if (r.folder == "Loops" || LOOPING_EFFECTS.count(clip.Name())) {
            // The jump from the last sample back to the first is no bigger than any inside the clip.
            float largestStep = 0;
            for (long long i = 1; i < frames; ++i) {
                largestStep = std::max(
                    largestStep, std::abs(clip.Data()[i * clip.Channels()] - clip.Data()[(i - 1) * clip.Channels()]));
            }
            EXPECT_LE(std::abs(clip.Data()[0] - clip.Data()[(frames - 1) * clip.Channels()]), largestStep)
                << what << " clicks at its seam";
            continue;
        }
        EXPECT_LE(std::abs(clip.Data()[0]), 1e-3f) << what << " starts with a click";
        EXPECT_LE(PeakOf(clip, 0, ms / 4), peak * 0.25f) << what << " starts too abruptly";
        EXPECT_LE(PeakOf(clip, frames - 5 * ms, frames), 0.01f) << what << " does not end in silence";
    }
}

// Every sound of the sound table plays a clip the build rendered: effects and
// music through the controller (no play is traced as not found), loop clips
// on a loop channel.
TEST_F(SoundTablePlayTest, EveryIdOfTheTablePlaysAClip) {
    LoadContent();
    GameObject* object = World::CreateObject("Audio");
    auto* loop = World::CreateObject("Loop0", &object->transform())->AddComponent<AudioSource>();
    loop->SetPlayOnAwake(false);
    AudioController* controller = object->AddComponent<AudioController>();
    controller->loopSources.emplace_back(loop);
    std::vector<std::string> missing;
    Trace::SetListener([&missing](std::string_view kind, std::string_view line) {
        if (kind == "sound" && line.find("\"found\":false") != std::string_view::npos) missing.emplace_back(line);
    });
    const SoundTable& table = AudioModule::Sounds();
    ASSERT_GT(table.Entries().size(), 20u);
    for (const auto& [id, entry] : table.Entries()) {
        const bool isLoop = entry.clips.size() == 1 && controller->GetLoop(entry.clips[0]) &&
                            !controller->GetAudioClip(entry.clips[0]);
        if (isLoop) {
            controller->SetLoopAndPlay(entry.clips[0]);
            EXPECT_TRUE(loop->IsPlaying()) << id;
            continue;
        }
        for (size_t n = 0; n < entry.clips.size() * 3; ++n) {
            AudioSource* source = controller->Play(SoundId{id});
            ASSERT_TRUE(source) << id;
            EXPECT_FLOAT_EQ(source->Volume(), entry.volume) << id;
            EXPECT_EQ(source->Bus(), entry.bus) << id;
        }
    }
    Trace::SetListener(nullptr);
    EXPECT_TRUE(missing.empty()) << missing.front();
}
