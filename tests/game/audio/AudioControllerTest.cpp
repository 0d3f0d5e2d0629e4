/*
 * Drives AudioController through its public calls and judges the result by the state of the
 * sources, by the trace lines and, for panning, by rendered samples. The fixture builds one
 * controller with two loop sources and short generated clips, and records trace lines in vectors.
 * Tests then start sounds or fades, let time pass with Advance or Frame, and compare. The
 * controller is found through a shared Instance and the trace listener is global, so setup and
 * teardown matter to the tests that follow.
 */
#include "game/audio/AudioController.h"

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/assets/ObjectTree.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "support/TestGame.h"

namespace {

// A mono clip at 8000 samples per second; two seconds make 16000 samples. They all have the same
// value, so in rendered output the ratio of the channels depends on their gains alone.
ClipRef Clip(std::string name, double seconds) {
    return std::make_shared<const AudioClip>(std::move(name), 8000, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * 8000), 0.25f));
}

bool Contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// Finds a quoted value by its key in a trace line: from "id":"pop#1" it takes pop#1. The result is
// empty if the key is missing or its value has no quotes, as with numbers. The value ends at the
// next quote, escaped or not.
std::string Field(std::string_view line, const std::string& key) {
    const std::string start = "\"" + key + "\":\"";
    const size_t at = line.find(start);
    if (at == std::string_view::npos) return "";
    const size_t from = at + start.size();
    return std::string(line.substr(from, line.find('"', from) - from));
}

class AudioControllerTest : public TestGame {
protected:
    // The listener is installed before the controller exists, so its first sounds would be
    // recorded too. A sound line goes into both sounds and starts, a soundstop line into starts
    // alone.
    void SetUp() override {
        TestGame::SetUp();
        Trace::SetListener([this](std::string_view kind, std::string_view line) {
            if (kind == "sound") sounds.emplace_back(line);
            if (kind == "log") logs.emplace_back(line);
            if (kind == "sound" || kind == "soundstop")
                starts.emplace_back(std::string(kind) + " " + Field(line, "id") +
                                    (Contains(std::string(line), R"("loop":true)") ? " loop" : ""));
        });
        GameObject* object = World::CreateObject("Audio");
        controller = object->AddComponent<AudioController>();
        for (const char* name : {"Loop0", "Loop1"}) {
            auto* source = World::CreateObject(name, &object->transform())->AddComponent<AudioSource>();
            // Keeps the loop sources silent until a test starts one.
            source->SetPlayOnAwake(false);
            controller->loopSources.emplace_back(source);
        }
        // A number after # marks a variation: "pop" has three to draw from, "solo" has one.
        controller->sfx = {Clip("Gavel_Hit", 0.5), Clip("long", 2),    Clip("pop#1", 0.1),
                           Clip("pop#2", 0.1),     Clip("pop#3", 0.1), Clip("solo#1", 0.1)};
        // Ten seconds each, so a fraction of the clip times ten is its position in seconds.
        controller->loops = {Clip("A", 10), Clip("B", 10), Clip("Court", 10)};
    }
    // The listener refers to the fixture's vectors and must not outlive them.
    void TearDown() override {
        Trace::SetListener(nullptr);
        TestGame::TearDown();
    }

    AudioSource* Loop(int index) { return controller->GetLoopSource(index); }

    AudioController* controller = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> logs;
    // "sound ID [loop]" and "soundstop ID", in order.
    std::vector<std::string> starts;
};

}  // namespace

TEST_F(AudioControllerTest, FirstControllerStaysAndLaterOnesRemoveThemselves) {
    EXPECT_EQ(AudioController::Instance(), controller);
    EXPECT_TRUE(controller->gameObject().Persistent());
    GameObject* second = World::CreateObject("Audio2");
    second->AddComponent<AudioController>();
    // The whole second object is gone, not just its component, and this holds right after
    // AddComponent, without a frame in between.
    EXPECT_FALSE(second->Alive());
    EXPECT_EQ(AudioController::Instance(), controller);
}

TEST_F(AudioControllerTest, SceneContentSetsUpTheLoopSources) {
    World::Clear();  // drop the fixture's controller: the scene's is the first
    std::vector<std::string> errors;
    // The controller names its two loop sources before they are declared, so Build has to resolve
    // these paths when the objects exist.
    auto tree = ObjectTree::Parse("scene", "scene.toml", R"([[object]]
path = "Audio"
[[object.component]]
type = "AudioController"
loopSources = ["Audio/Loop0", "Audio/Loop1"]
[[object]]
path = "Audio/Loop0"
[[object.component]]
type = "AudioSource"
loop = true
playOnAwake = false
[[object]]
path = "Audio/Loop1"
[[object.component]]
type = "AudioSource"
loop = true
playOnAwake = false
)",
                                  false, errors);
    ASSERT_TRUE(tree) << errors.front();
    tree->Build(nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    AudioController* built = AudioController::Instance();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->loopSources.size(), 2u);
    EXPECT_TRUE(built->GetLoopSource(1)->Loop());
    EXPECT_FALSE(built->GetLoopSource(0)->IsPlaying());
}

TEST_F(AudioControllerTest, EffectIdsIgnoreCaseButLoopNamesDoNot) {
    AudioSource* source = controller->PlaySound2D("gavel_HIT");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Clip()->Name(), "Gavel_Hit");
    // The object is named after the clip found, not after the spelling of the request.
    EXPECT_EQ(source->gameObject().Name(), "Audio_Gavel_Hit");
    EXPECT_TRUE(source->IsPlaying());

    // GetLoop compares names exactly, while GetLoopClip ignores case. CrossFadeLoop follows the
    // exact comparison: for "court" it sets no clip and starts no fade.
    EXPECT_FALSE(controller->GetLoop("court"));
    EXPECT_TRUE(controller->GetLoop("Court"));
    EXPECT_TRUE(controller->GetLoopClip("COURT"));
    controller->CrossFadeLoop("court", 1);
    EXPECT_FALSE(Loop(0)->Clip());
    EXPECT_FALSE(controller->Fading);
}

TEST_F(AudioControllerTest, EmptyOrUnknownIdsPlayNothingAndTraceNotFound) {
    EXPECT_FALSE(controller->PlaySound2D(""));
    EXPECT_FALSE(controller->PlaySound2D("nothing_here", 0.5f));
    // The empty id is traced as well, so the unknown one is the second line.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(Contains(sounds[1], R"("id":"nothing_here")"));
    EXPECT_TRUE(Contains(sounds[1], R"("volume":0.5)"));
    EXPECT_TRUE(Contains(sounds[1], R"("found":false)"));
    EXPECT_TRUE(controller->ActiveSFXSources().empty());
}

TEST_F(AudioControllerTest, TraceNamesTheVariationActuallyPlayed) {
    controller->PlaySound2D("pop", 0.8f, 0, AudioParams::Pitch(1.25f), std::nullopt, AudioParams::Randomization());
    ASSERT_EQ(sounds.size(), 1u);
    // The request was for "pop"; the # shows that the trace was written after a variation had been
    // drawn. A found field appears for failures and is absent here.
    EXPECT_TRUE(Contains(sounds[0], R"("id":"pop#)")) << sounds[0];
    EXPECT_TRUE(Contains(sounds[0], R"("pitch":1.25)")) << sounds[0];
    EXPECT_FALSE(Contains(sounds[0], "found")) << sounds[0];
}

TEST_F(AudioControllerTest, VariationsNeverRepeatBackToBack) {
    std::set<std::string> seen;
    std::string previous;
    // With 200 draws from three variations, a missing one or an unguarded repeat would be all but
    // certain to show.
    for (int i = 0; i < 200; ++i) {
        const std::string id = controller->GetRandomVariationOfSound("pop", true);
        EXPECT_NE(id, previous);
        seen.insert(id);
        previous = id;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"pop#1", "pop#2", "pop#3"}));
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(controller->GetRandomVariationOfSound("none", true), "none") << "no variations: the id itself";
    EXPECT_EQ(controller->GetRandomVariationOfSound("", true), "");
}

TEST_F(AudioControllerTest, ASingleVariationGivesUpRedrawingAndSaysSo) {
    // This first call stores solo#1 as the last variation. Each of the three plays below then
    // finds nothing else to draw, logs that it gave up and plays the clip anyway.
    EXPECT_EQ(controller->GetRandomVariationOfSound("solo", true), "solo#1");
    EXPECT_TRUE(logs.empty()) << "nothing stored yet, so nothing to avoid";
    for (int i = 0; i < 3; ++i) {
        AudioSource* source =
            controller->PlaySound2D("solo", 1, 0, std::nullopt, std::nullopt, AudioParams::Randomization());
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Clip()->Name(), "solo#1");
    }
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_TRUE(Contains(logs[0], "Broke out of infinite loop! AudioController.PlayRandomSound."));
}

TEST_F(AudioControllerTest, RepetitionLimitCountsRealTimeOnly) {
    for (float timeScale : {1.0f, 0.25f}) {
        // The clock goes back to 0, so the play times noted in the previous round would lie in the
        // future; that is why the list of limited sounds is cleared with it.
        Time::Reset();
        Time::SetTimeScale(timeScale);
        controller->limitedFrequencySounds.clear();
        std::vector<bool> played;
        for (int i = 0; i < 5; ++i) {
            if (i > 0) Time::BeginFrame(0.03);
            played.push_back(controller->PlaySound2D("long", 1, 0, std::nullopt, AudioParams::Repetition(0.05f)) !=
                             nullptr);
        }
        // Requests come at 0, 0.03, 0.06, 0.09 and 0.12 seconds. The one at 0.03 is too early,
        // 0.06 plays, 0.09 is 0.03 after that and is refused, and 0.12 plays. At time scale 0.25
        // game time would reach just 0.03 in total, so counting it would refuse all but the first.
        EXPECT_EQ(played, (std::vector<bool>{true, false, true, false, true})) << "time scale " << timeScale;
    }
    // Three plays in each of the two rounds.
    EXPECT_EQ(sounds.size(), 6u) << "rejected requests leave no trace";
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("long", 0.05f, "other entry")) << "entry ids limit separately";
    // The check also records the request, so asking is not free of effects: the first call passes
    // and makes the second one too early.
    EXPECT_FALSE(controller->RepetitionIsTooFrequent("missing_clip", 0.05f));
    EXPECT_TRUE(controller->RepetitionIsTooFrequent("missing_clip", 0.05f)) << "a missing clip still counts as played";
}

TEST_F(AudioControllerTest, SkipToTimeIsAFractionOfTheClip) {
    AudioSource* source = controller->PlaySound2D("long", 1, 0.5f);
    ASSERT_TRUE(source);
    // Half of the two-second clip is one second.
    EXPECT_NEAR(source->PlaybackTime(), 1.0, 1e-3);
}

TEST_F(AudioControllerTest, OneShotObjectsGoAfterThreeClipLengthsAndLoopingOnesStay) {
    controller->PlaySound3D("Gavel_Hit", {1, 2, 0});
    controller->PlaySound3D("long", {0, 0, 0}, 1, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
    // The hit lasts 0.5 seconds, so its object goes at 1.5: still there at 1.45, gone at 1.55.
    // Without looping, the two-second clip would go at 6 seconds, well within the time advanced
    // below.
    Advance(1.45);
    EXPECT_TRUE(World::FindObject("Audio_Gavel_Hit"));
    Advance(0.1);
    EXPECT_FALSE(World::FindObject("Audio_Gavel_Hit"));
    Advance(10);
    EXPECT_TRUE(World::FindObject("Audio_long"));
    EXPECT_EQ(controller->ActiveSFXSources().size(), 1u);
}

TEST_F(AudioControllerTest, FlatEffectsOutliveTheSceneAndPositionedOnesDoNot) {
    AudioSource* flat = controller->PlaySound2D("long");
    AudioSource* positioned = controller->PlaySound3D("long", {3, 0, 0});
    EXPECT_EQ(flat->SpatialBlend(), 0.0f);
    EXPECT_EQ(positioned->SpatialBlend(), AudioController::DEFAULT_SPATIAL_BLEND);
    EXPECT_EQ(positioned->transform().Position(), Vec3(3, 0, 0));
    // Removes what belongs to the scene. The flat effect and the controller are kept, while the
    // effect placed in the world goes with it.
    World::DestroySceneObjects();
    EXPECT_TRUE(flat->Alive());
    EXPECT_FALSE(positioned->Alive());
    EXPECT_TRUE(controller->Alive());
}

TEST_F(AudioControllerTest, MuffleAttachesA300HzFilterAndUnmuffleRemovesIt) {
    AudioParams::Distortion distortion;
    distortion.muffled = true;
    AudioSource* source = controller->PlaySound2D("long", 1, 0, std::nullopt, std::nullopt, std::nullopt, distortion);
    ASSERT_TRUE(source);
    auto* filter = source->GetComponent<AudioLowPassFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->CutoffFrequency(), 300.0f);
    // The filter is gone as soon as the call returns; no frame has to pass.
    controller->UnMuffleSource(source);
    EXPECT_FALSE(source->GetComponent<AudioLowPassFilter>());
}

TEST_F(AudioControllerTest, PausingEffectsAndFadingGoneSourcesIsSafe) {
    AudioSource* source = controller->PlaySound2D("long");
    controller->SetAllSoundsPaused(true);
    EXPECT_FALSE(source->IsPlaying());
    controller->SetAllSoundsPaused(false);
    EXPECT_TRUE(source->IsPlaying());

    controller->FadeSourceVolume(nullptr, 0, 1);
    World::Destroy(&source->gameObject());
    // The source has been destroyed by now. Both calls must leave it alone, and the Advance below
    // would run a fade that had been started all the same.
    controller->FadeSourceVolume(source, 0, 1);
    controller->MuffleSource(source);
    Advance(0.1);
    EXPECT_TRUE(controller->ActiveSFXSources().empty());
}

TEST_F(AudioControllerTest, SetLoopTimeNormalizedClampsInsideTheClip) {
    controller->SetLoopTimeNormalized(0.5f);  // no clip yet: nothing happens
    controller->SetLoopAndPlay("A");
    struct Case {
        float normalized;
        double seconds;
    };
    // Positions are fractions of a ten-second clip. 1 and 3 both end at 9.9 seconds, short of the
    // clip's end, and -1 ends at 0.
    for (const Case c : {Case{1, 9.9}, Case{-1, 0}, Case{0.5f, 5}, Case{3, 9.9}}) {
        controller->SetLoopTimeNormalized(c.normalized);
        EXPECT_NEAR(Loop(0)->PlaybackTime(), c.seconds, 1e-3) << c.normalized;
    }
}

TEST_F(AudioControllerTest, CrossFadeFadesBothOutThenTheNewLoopIn) {
    controller->SetLoopAndPlay("A");
    // The second source gets a loop of its own, to show that a cross-fade silences it along with
    // the first.
    Loop(1)->SetClip(controller->GetLoop("Court"));
    Loop(1)->Play();
    controller->CrossFadeLoop("B", 2);
    EXPECT_TRUE(controller->Fading);

    Advance(0.5);
    // The first of the two seconds fades out, so after half a second both volumes are halfway down
    // and the old clip is still in place.
    EXPECT_NEAR(Loop(0)->Volume(), 0.5f, 0.03f);
    EXPECT_NEAR(Loop(1)->Volume(), 0.5f, 0.03f);
    EXPECT_EQ(Loop(0)->Clip()->Name(), "A");

    Advance(0.5);
    // The clip is swapped at the halfway point, when the volume has reached 0. B starts from its
    // beginning on source 0, and source 1 stays silent.
    EXPECT_EQ(Loop(0)->Clip()->Name(), "B");
    EXPECT_TRUE(Loop(0)->IsPlaying());
    EXPECT_LT(Loop(0)->PlaybackTime(), 0.1);
    EXPECT_LT(Loop(0)->Volume(), 0.01f);
    EXPECT_EQ(Loop(1)->Volume(), 0.0f);

    Advance(0.5);
    EXPECT_NEAR(Loop(0)->Volume(), 0.5f, 0.03f);
    Advance(0.5);
    // The second half raised the new loop to full volume, and Fading is cleared when that is done.
    EXPECT_FLOAT_EQ(Loop(0)->Volume(), 1.0f);
    EXPECT_FALSE(controller->Fading);
}

TEST_F(AudioControllerTest, CrossFadeStartsTheNewLoopAtItsStartFraction) {
    controller->CrossFadeLoop("B", 1, 0.8f, 0.25f);  // nothing plays yet: B starts at once
    EXPECT_EQ(Loop(0)->Clip()->Name(), "B");
    // A quarter of the ten-second clip.
    EXPECT_NEAR(Loop(0)->PlaybackTime(), 2.5, 1e-3);
    // The fade-in takes half of the one second; the extra 0.05 leaves room for the last frame.
    Advance(0.55);
    EXPECT_FLOAT_EQ(Loop(0)->Volume(), 0.8f);
}

TEST_F(AudioControllerTest, CrossFadeToTheCurrentLoopChangesNothing) {
    controller->SetLoopAndPlay("A");
    Advance(0.5);
    controller->CrossFadeLoop("A", 2);
    EXPECT_FALSE(controller->Fading);
    Advance(0.5);
    EXPECT_EQ(Loop(0)->Volume(), 1.0f);
    // Two advances of half a second each. A restart by the second call would leave the position
    // near 0.5.
    EXPECT_NEAR(Loop(0)->PlaybackTime(), 1.0, 0.05) << "not restarted";
}

TEST_F(AudioControllerTest, FadeOutLoopWithoutIndicesFadesOnlyTheBaseLoop) {
    controller->SetLoopAndPlay("A", 0);
    controller->SetLoopAndPlay("B", 1, true, false);
    // No indices are given, so source 0 fades and source 1 keeps its volume.
    controller->FadeOutLoop(1);
    Advance(1.05);
    EXPECT_EQ(Loop(0)->Volume(), 0.0f);
    EXPECT_EQ(Loop(1)->Volume(), 1.0f);

    // With indices, both sources end at 0.6, although one starts from 0 and the other from 1.
    controller->FadeInLoop(0.5f, 0.6f, {0, 1});
    Advance(0.55);
    EXPECT_FLOAT_EQ(Loop(0)->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Loop(1)->Volume(), 0.6f);
}

TEST_F(AudioControllerTest, CancelFadesPutsLoopsBackAndClearsFading) {
    controller->SetLoopAndPlay("A");
    controller->SetLoopVolume(0, 2);
    Advance(1);
    EXPECT_LT(Loop(0)->Volume(), 0.9f);
    // Halfway through the fade to 0, cancelling puts the volume back to 1 instead of leaving it
    // where it was.
    controller->CancelFades();
    EXPECT_FALSE(controller->Fading);
    EXPECT_EQ(Loop(0)->Volume(), 1.0f);
    // Longer than the rest of the fade, so one that was still running would show in the volume.
    Advance(2);
    EXPECT_EQ(Loop(0)->Volume(), 1.0f);
}

TEST_F(AudioControllerTest, LoopIndicesOutOfRangeAreIgnored) {
    // There are two sources, so 5, -1 and 9 are all outside. Advance gives a fade wrongly started
    // by these calls the chance to run.
    controller->SetLoopAndPlay("A", 5);
    controller->StopLoop(-1);
    controller->SetLoopVolume(0.5f, 0.1f, 9);
    Advance(0.2);
    EXPECT_EQ(controller->GetLoopSource(5), nullptr);
}

TEST_F(AudioControllerTest, VolumeFromOptionsInDecibels) {
    struct Case {
        int volume, maxVolume;
        float decibels;
    };
    // The scale is not linear: half the volume is about -10 decibels and a tenth about -30. A
    // volume of 0 and a maximum of 0 both give the floor of -80, not the infinity of a logarithm
    // or division by zero.
    for (const Case c :
         {Case{10, 10, 0}, Case{5, 10, -10.36f}, Case{1, 10, -29.52f}, Case{0, 10, -80}, Case{3, 0, -80}}) {
        EXPECT_NEAR(AudioController::GetVolumeFromOptions(c.volume, c.maxVolume), c.decibels, 0.01f)
            << c.volume << "/" << c.maxVolume;
    }
}

TEST_F(AudioControllerTest, LoopsTraceTheirStartAndTheirStopOrFadeOut) {
    controller->SetLoopAndPlay("A");
    Frame();
    controller->CrossFadeLoop("B", 2);
    Advance(1.1);  // A has faded out, B has started
    controller->SetLoopPaused(true);
    Advance(0.1);  // pausing is not stopping
    controller->SetLoopPaused(false);
    controller->StopLoop(0);
    Frame();
    // The stop of A comes before the start of B, as the swap happens when A is silent. Pausing and
    // resuming add no entries.
    EXPECT_EQ(starts, (std::vector<std::string>{"sound A loop", "soundstop A", "sound B loop", "soundstop B"}));
}

TEST_F(AudioControllerTest, MusicAndLoopingEffectsTraceTheirStopAndFadedLoopsGo) {
    // The list is matched without regard to case. An effect named in it loops although the call
    // does not ask for that, which is why "sound long loop" is expected below.
    controller->musicIds = {"LONG"};
    AudioSource* plain = controller->PlaySound2D("Gavel_Hit");
    AudioSource* music = controller->PlaySound2D("long", 0.75f);
    // A Ref turns false once its source is gone, so it can be tested after the removal. The final
    // true asks for looping.
    Ref<AudioSource> held(controller->PlaySound2D("pop#1", 1, 0, {}, {}, {}, {}, true));
    Frame();
    // The music fades for 0.5 seconds and the effect for 0.2, so the effect's stop is recorded
    // first even though its fade was requested second.
    controller->FadeSourceVolume(music, 0, 0.5f);
    controller->FadeSourceVolume(held.Get(), 0, 0.2f);
    Advance(0.6);
    // Gavel_Hit has no stop entry: it neither loops nor counts as music. Its object is still alive
    // at 0.6 seconds, since it stays for three clip lengths, 1.5 seconds.
    EXPECT_EQ(starts, (std::vector<std::string>{"sound Gavel_Hit", "sound long loop", "sound pop#1 loop",
                                                "soundstop pop#1", "soundstop long"}));
    EXPECT_TRUE(plain->Alive());
    EXPECT_FALSE(held) << "a looping effect faded to silence is removed";
}

// A placed effect is panned by where the main camera sees it, at most 0.6 of
// the way at the screen's edges: rendered, the left edge is louder on the
// left by the constant-power law; a flat effect and one in the middle are centred.
TEST_F(AudioControllerTest, PlacedEffectsArePannedByTheirScreenPosition) {
    Screen::SetSize(1600, 900);
    GameObject* cam = World::CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 4.5f;  // 16 x 9 world units
    struct Case {
        float x;
        bool placed;
        float pan;
    };
    // Half the screen is 8 units wide, so x = 4 gives 0.6 * 4 / 8 = 0.3. At -20 the source is
    // outside the screen and the pan stays at -0.6, the value of the edge. The flat effect has no
    // position, and its x is ignored.
    for (const Case c : {Case{-8, true, -0.6f}, Case{-20, true, -0.6f}, Case{4, true, 0.3f}, Case{0, true, 0},
                         Case{-8, false, 0}}) {
        AudioSource* source = c.placed ? controller->PlaySound3D("long", {c.x, 0, 0}) : controller->PlaySound2D("long");
        ASSERT_TRUE(source);
        EXPECT_NEAR(source->Pan(), c.pan, 1e-3) << "x " << c.x;
        AudioDevice& device = AudioModule::Device();
        device.SetCapture(true);
        Frames(6);
        const std::vector<float>& out = device.Captured();
        // The check below needs one full pair of left and right samples.
        ASSERT_GE(out.size(), 2u);
        // Maps a pan from -1 to 1 onto 0 to 90 degrees. A pan of 0 gives 45 degrees and equal
        // channels; -0.6 gives 18 degrees, where cosine over sine is about 3.08.
        const double angle = (c.pan + 1) * std::numbers::pi / 4;
        // Samples alternate left and right, so the last two are one stereo pair. The clip's level
        // is constant and cancels out in the ratio.
        EXPECT_NEAR(out[out.size() - 2] / out.back(), std::cos(angle) / std::sin(angle), 0.02) << "x " << c.x;
        device.SetCapture(false);
        // Removed, with two frames to take effect, so that this source is not mixed into the next
        // case.
        World::Destroy(&source->gameObject());
        Frames(2);
    }
}
