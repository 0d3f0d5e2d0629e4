/*
 * Drives audio sources through the game's own clock and compares what they report with what the
 * device mixed. The fixture captures the device's output while a test runs; most tests make a
 * source, advance the game, then read its state and the recent peak. Test tones have an amplitude
 * of 0.5, which the expected levels build on. The last test takes another path and builds a source
 * from content text to check the error's place.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "TestWav.h"
#include "engine/assets/ObjectTree.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioModule.h"
#include "support/TestGame.h"

namespace {

class AudioSourceTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        AudioModule::Device().SetCapture(true);
    }
    void TearDown() override {
        AudioModule::Device().SetCapture(false);
        TestGame::TearDown();
    }

    // Play on awake is off unless asked for, so sound starts only from a test's own Play call.
    static AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false) {
        GameObject* object = World::CreateObject("speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(std::move(clip));
        return source;
    }

    // Peak of the left channel over the last `seconds` rendered.
    static float RecentPeak(double seconds) {
        // The capture interleaves left and right, so a frame is two floats and the loop steps by
        // two. With less captured than asked for, the window starts at 0 instead of letting the
        // unsigned subtraction wrap.
        const auto& captured = AudioModule::Device().Captured();
        const size_t frames = static_cast<size_t>(seconds * AudioDevice::SAMPLE_RATE);
        float peak = 0;
        for (size_t i = captured.size() > frames * 2 ? captured.size() - frames * 2 : 0; i < captured.size(); i += 2) {
            peak = std::max(peak, std::abs(captured[i]));
        }
        return peak;
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysPausesResumesAndStopsOnTheFrameClock) {
    AudioSource* source = MakeSource(testwav::Sine("tone", 440, 2.0));
    source->Play();
    Advance(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 0.02);
    // A tenth of a second holds 44 cycles at 440 Hz, so the window surely contains crests near
    // 0.5.
    EXPECT_GT(RecentPeak(0.1), 0.45f);

    source->Pause();
    Advance(0.5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 0.02);
    // The window covers only the last 0.1 s of the half second paused, so a short fade at the
    // pause does not count.
    EXPECT_EQ(RecentPeak(0.1), 0.0f);

    source->UnPause();
    Advance(0.25);
    // 0.5 s before the pause plus 0.25 s after it; the paused time adds nothing.
    EXPECT_NEAR(source->PlaybackTime(), 0.75, 0.02);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0.0);
}

TEST_F(AudioSourceTest, OneShotEndsAndLoopKeepsGoing) {
    AudioSource* once = MakeSource(testwav::Sine("once", 440, 0.3));
    AudioSource* looped = MakeSource(testwav::Sine("looped", 440, 0.3));
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    Advance(0.5);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    // 0.5 s into a 0.3 s loop is 0.2 s into the second pass.
    EXPECT_NEAR(looped->PlaybackTime(), 0.2, 0.02);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverEnabledAndDisablingStops) {
    AudioSource* held = MakeSource(testwav::Sine("hold", 200, 1.0), true);
    held->SetLoop(true);
    held->SetEnabled(false);
    held->SetEnabled(true);
    Frame();
    EXPECT_TRUE(held->IsPlaying());
    held->SetEnabled(false);
    EXPECT_FALSE(held->IsPlaying());
    held->Play();
    EXPECT_FALSE(held->IsPlaying()) << "a disabled source does not play";
}

TEST_F(AudioSourceTest, VolumeFadeReachesItsTarget) {
    AudioSource* source = MakeSource(testwav::Sine("tone", 440, 3.0));
    source->Play();
    AudioSource::FadeVolume(source, 0.2f, 1.0f);
    Advance(0.5);
    // Halfway from 1 to 0.2 is 0.6.
    EXPECT_NEAR(source->Volume(), 0.6f, 0.03f);
    // This brings the total to 1.1 s, so the last 0.1 s, measured below, lies wholly after the
    // fade.
    Advance(0.6);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_NEAR(RecentPeak(0.1), 0.1f, 0.005f) << "the mix follows: 0.5 x 0.2";
}

TEST_F(AudioSourceTest, LowPassFilterMuffleWhileAttachedAndEnabled) {
    AudioSource* source = MakeSource(testwav::Sine("bright", 4000, 5.0));
    source->Play();
    Advance(0.2);
    const float open = RecentPeak(0.1);

    auto* filter = source->gameObject().AddComponent<AudioLowPassFilter>();
    filter->SetCutoffFrequency(300);
    Advance(0.2);
    EXPECT_LT(RecentPeak(0.1), open * 0.1f) << "-20 dB or more at 4 kHz";

    filter->SetEnabled(false);
    Advance(0.2);
    EXPECT_NEAR(RecentPeak(0.1), open, 0.01f);

    // Switched on again first, so that the open sound below can only come from the removal.
    filter->SetEnabled(true);
    World::Destroy(filter);
    Advance(0.2);
    EXPECT_NEAR(RecentPeak(0.1), open, 0.01f) << "removing the filter unmuffles";
}

TEST_F(AudioSourceTest, ContentNamesAnUnknownClipWithItsPlace) {
    std::vector<std::string> errors;
    auto tree = ObjectTree::Parse("t", "speaker.toml", R"([[object]]
path = "Speaker"
[[object.component]]
type = "AudioSource"
clip = "no_such_clip"
)",
                                  false, errors);
    ASSERT_TRUE(tree);
    tree->Build(nullptr, errors, true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "speaker.toml:5:8: AudioSource.clip: no audio clip named \"no_such_clip\"");
}
