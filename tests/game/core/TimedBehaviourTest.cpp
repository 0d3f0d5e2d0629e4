/*
 * Runs timers on the game's clock and checks when they fire. CountingTimer notes the time of each
 * firing, and the tests step time with Advance or Frames and compare the notes with the period,
 * allowing a frame of lateness. Two behaviours with timers of their own are checked by their
 * effects: a blinker by the object it switches and the sounds it traces, a flicker by the alpha it
 * writes. The time scale and the trace listener are global, so the fixture resets them after each
 * test.
 */
#include "game/core/TimedBehaviour.h"
#include <algorithm>
#include <string>
#include <vector>
#include "engine/base/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioController.h"
#include "game/presentation/BlinkGameObjectActive.h"
#include "game/core/SmoothFlickerSpriteAlpha.h"
#include "support/TestGame.h"

namespace {
constexpr double FRAME = 1.0 / 60.0;

class CountingTimer : public TimedBehaviour {
public:
    COMPONENT_TYPE(CountingTimer)
    std::vector<double> firedAt;  // game time (or real time for a real-time timer)
    bool paused = false;
    bool Paused() const override { return paused; }
    // Noted on the clock the timer itself runs on, so differences between entries are its true
    // intervals.
    void OnTimerReached() override { firedAt.push_back(unscaledTime ? Time::RealTime() : Time::GameTime()); }
};

class TimedBehaviourTest : public TestGame {
protected:
    void TearDown() override {
        Time::SetTimeScale(1);
        // The blink test's listener holds a reference to a vector local to the test body, which is
        // gone by now, so it is removed before the base class tears the game down.
        Trace::SetListener(nullptr);
        TestGame::TearDown();
    }
    CountingTimer* MakeTimer(float period, float volatility = 0, bool unscaled = false) {
        auto* t = World::CreateObject("Timer")->AddComponent<CountingTimer>();
        t->originalFrequency = period;
        t->volatility = volatility;
        t->unscaledTime = unscaled;
        return t;
    }
};
}  // namespace

TEST_F(TimedBehaviourTest, FirstIntervalIsExactThenJitteredAndScaledByTheMultiplier) {
    CountingTimer* t = MakeTimer(0.5f, 0.2f);
    // 0.5 s times 2 makes an interval of 1 s; the volatility of 0.2 then lets the later ones lie
    // between 0.8 and 1.2 s.
    t->SetFrequencyMultiplier(2);
    Advance(60);
    // Intervals of at most about 1.22 s fit some 49 times into 60 s, so more than 40 firings must
    // be there.
    ASSERT_GT(t->firedAt.size(), 40u);
    // The timer fires at the first tick past the interval: up to one frame late.
    EXPECT_GE(t->firedAt[0], 1.0 - 1e-6);
    EXPECT_LE(t->firedAt[0], 1.0 + FRAME + 1e-6);
    // Both start outside the possible range, so the first interval replaces them.
    double shortest = 10, longest = 0;
    for (size_t i = 1; i < t->firedAt.size(); ++i) {
        double interval = t->firedAt[i] - t->firedAt[i - 1];
        EXPECT_GE(interval, 0.8 - 1e-6);
        EXPECT_LE(interval, 1.2 + FRAME + 1e-6);
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
    }
    EXPECT_LT(shortest, 0.9);  // the jitter really spreads the intervals
    EXPECT_GT(longest, 1.1);
}

TEST_F(TimedBehaviourTest, RealTimeTimerKeepsFiringWhenGameTimeStops) {
    CountingTimer* scaled = MakeTimer(0.25f);
    CountingTimer* real = MakeTimer(0.25f, 0, true);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(scaled->firedAt.empty());
    // 120 frames are 2 s, or 8 periods of 0.25 s; 7 allows for each firing coming up to a frame
    // late.
    EXPECT_GE(real->firedAt.size(), 7u);

    // The same under the global pause: only the real-time one runs.
    Time::SetTimeScale(1);
    GameObject* holder = World::CreateObject("Pauser");
    ManagedBehaviour::PauseAll().Add(holder);
    // Counted with the pause already on, so that only firings during it can raise the number.
    size_t realBefore = real->firedAt.size();
    Frames(60);
    ManagedBehaviour::PauseAll().Remove(holder);
    EXPECT_TRUE(scaled->firedAt.empty());
    EXPECT_GT(real->firedAt.size(), realBefore);
}

TEST_F(TimedBehaviourTest, TimerEqualToTheTriggerTimeWaitsForTheNextTickThatAddsTime) {
    CountingTimer* t = MakeTimer(0.5f);
    Frame();  // the first tick takes up the interval
    Time::SetTimeScale(0);
    // This puts the timer level with its interval, not past it. Frames at scale 0 add nothing, so
    // it stays level and must not fire; the first frame that adds time takes it past.
    t->SkipToEndOfTimer();
    Frames(3);
    EXPECT_TRUE(t->firedAt.empty());
    Time::SetTimeScale(1);
    Frame();
    EXPECT_EQ(t->firedAt.size(), 1u);
}

TEST_F(TimedBehaviourTest, DelaysPausesAndDisablingHoldTheTimer) {
    CountingTimer* t = MakeTimer(0.5f);
    // The delay adds to the interval: 0.5 + 0.5 = 1 s, so nothing has fired at 0.9 s and one
    // firing has come by 1.1 s.
    t->AddDelay(0.5f);
    Advance(0.9);
    EXPECT_TRUE(t->firedAt.empty());
    Advance(0.2);
    ASSERT_EQ(t->firedAt.size(), 1u);

    t->paused = true;
    Advance(1);
    EXPECT_EQ(t->firedAt.size(), 1u);
    t->paused = false;
    t->SetEnabled(false);
    Advance(1);
    EXPECT_EQ(t->firedAt.size(), 1u);
    t->SetEnabled(true);
    // The 2 s spent paused and disabled would have held four intervals. After them 0.55 s is
    // enough for one firing and too short for a second.
    Advance(0.55);
    EXPECT_EQ(t->firedAt.size(), 2u);

    // SetFrequency changes the interval under way only.
    t->SetFrequency(0.1f);
    double from = Time::GameTime();
    // 0.1 s for the interval under way and 0.5 s for the next make 0.6 s, so 0.8 s holds the third
    // and the fourth firing.
    Advance(0.8);
    ASSERT_GE(t->firedAt.size(), 4u);
    EXPECT_LE(t->firedAt[2] - from, 0.1 + FRAME + 1e-6);
    EXPECT_GE(t->firedAt[3] - t->firedAt[2], 0.5 - 1e-6);
}

TEST_F(TimedBehaviourTest, BlinkSoundPlaysOnlyWhenTheObjectComesOn) {
    World::CreateObject("AudioController")->AddComponent<AudioController>();
    std::vector<std::string> sounds;
    Trace::SetListener([&](std::string_view kind, std::string_view line) {
        if (kind == "sound") sounds.emplace_back(line);
    });
    GameObject* marker = World::CreateObject("RoundMarker");
    auto* blink = World::CreateObject("Blinker")->AddComponent<BlinkGameObjectActive>();
    blink->objectToBlink = marker;
    blink->blinkSound = "metal_tap";
    blink->originalFrequency = 0.2f;
    std::vector<bool> states;
    for (int i = 0; i < 4; ++i) {
        size_t before = sounds.size();
        // Called by hand with no frame in between, so the blinker's own timer adds no firing. The
        // marker starts active, so the first call turns it off and the second turns it on with a
        // sound.
        blink->OnTimerReached();
        states.push_back(marker->ActiveSelf());
        EXPECT_EQ(sounds.size() - before, marker->ActiveSelf() ? 1u : 0u) << i;
    }
    EXPECT_EQ(states, (std::vector<bool>{false, true, false, true}));
    ASSERT_FALSE(sounds.empty());
    EXPECT_NE(sounds[0].find("metal_tap"), std::string::npos) << sounds[0];

    // Disabled, it leaves the object as the last firing left it.
    blink->SetEnabled(false);
    Advance(1);
    EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(TimedBehaviourTest, FlickerDriftsTowardsTargetsInItsRangeAndSetsOnlyAlpha) {
    GameObject* o = World::CreateObject("Candle");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    auto* flicker = o->AddComponent<SmoothFlickerSpriteAlpha>();
    flicker->spriteRenderers = {sprite};
    flicker->baseValue = 0.5f;
    flicker->valueVolatility = 0.25f;
    flicker->valueChangeSpeed = 60;  // x one frame's time: the target in one frame
    flicker->originalFrequency = 0.1f;
    flicker->SetNewIntendedValue();  // the draw made on creation used the default range
    // The volatility only adds to the base here: targets lie between 0.5 and 0.5 + 0.25 = 0.75.
    for (int i = 0; i < 90; ++i) {
        Frame();
        EXPECT_GE(flicker->intendedValue, 0.5f);
        EXPECT_LE(flicker->intendedValue, 0.75f);
        EXPECT_FLOAT_EQ(sprite->color.a, flicker->currentValue);
    }
    // Within one frame of a new target the value has reached it.
    flicker->SetNewIntendedValue();
    float target = flicker->intendedValue;
    Frame();
    EXPECT_NEAR(flicker->currentValue, target, 1e-3);
    EXPECT_EQ(sprite->color.r, 0.2f);
    EXPECT_EQ(sprite->color.g, 0.4f);
    EXPECT_EQ(sprite->color.b, 0.6f);
}
