/*
 * Drives sprite and texture animations through their frames and checks which frame is shown, in
 * what order and when. Most tests build an inactive object, configure it, activate it (which shows
 * the first frame at once) and then call the firing method by hand; one test lets the real timer
 * run. Each frame change is appended to a shared record, and the renderer is asked separately
 * which sprite it holds. Both views matter, because an animation can report frames without having
 * a renderer.
 */
#include <string>
#include <vector>
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimatingSprite.h"
#include "game/core/FrameAnimatingTexture.h"
#include "support/TestGame.h"

namespace {
// The sprites have no content; their addresses identify them, and the position in this array is
// the frame number.
Sprite frames[4];

class FrameAnimationTest : public TestGame {
protected:
    // On an inactive object, so the settings are in place before it initialises.
    AnimatingSprite* MakeAnimation(int frameCount = 4, bool withRenderer = true) {
        GameObject* o = World::CreateObject("Lamp");
        o->SetActive(false);
        // `renderer` refers to the latest animation made with one. An animation made without a
        // renderer leaves the older pointer in place, so Showing() then says nothing about it.
        if (withRenderer) renderer = o->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<AnimatingSprite>();
        for (int i = 0; i < frameCount; ++i) a->frames.push_back(&frames[i]);
        // Subscribed before activation, so the record includes the frame shown on activation.
        a->FrameChanged += [this](int f) { shown.push_back(f); };
        return a;
    }
    static AnimatingSprite* Activate(AnimatingSprite* a) {
        a->gameObject().SetActive(true);
        return a;
    }
    // The frames told over `firings` more firings.
    std::vector<int> Fire(AnimatingSprite* a, int firings) {
        // Ends early once the animation has stopped, so asking for too many firings does no harm.
        for (int i = 0; i < firings && a->Animating(); ++i) a->OnTimerReached();
        // This is the whole record since it was last cleared, with the activation frame at its
        // front, not just the frames of this call.
        return shown;
    }
    // The pointer difference is valid because the sprites handed out come from `frames`; -1 stands
    // for no sprite.
    int Showing() const { return renderer->sprite ? int(renderer->sprite - frames) : -1; }
    SpriteRenderer* renderer = nullptr;
    std::vector<int> shown;
};
}  // namespace

TEST_F(FrameAnimationTest, PassesLoopPingPongAndStopAsConfigured) {
    struct Case {
        const char* name;
        bool pingpong, single, reversed;
        std::vector<int> expected;
    };
    // Ping-pong shows each end twice (3, 3 and 0, 0), a single pass repeats its last frame before
    // stopping, and a reversed animation still opens on frame 0 before jumping to 3.
    const Case cases[] = {
        {"loop", false, false, false, {0, 1, 2, 3, 0, 1}},
        {"pingpong", true, false, false, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
        {"single pass", false, true, false, {0, 1, 2, 3, 3}},
        {"reversed", false, false, true, {0, 3, 2, 1, 0, 3}},
    };
    for (const Case& c : cases) {
        Reset();
        // The record belongs to the fixture, so it is emptied separately from the world.
        shown.clear();
        AnimatingSprite* a = MakeAnimation();
        a->pingpong = c.pingpong;
        a->stopAfterSingleIteration = c.single;
        a->SetReversed(c.reversed);
        Activate(a);
        // The first expected frame comes from activation, so the list needs one firing fewer than
        // its length: six entries, five firings. The single pass asks for three more, which must
        // add nothing.
        EXPECT_EQ(Fire(a, int(c.expected.size()) - 1 + (c.single ? 3 : 0)), c.expected) << c.name;
        EXPECT_EQ(Showing(), c.expected.back()) << c.name;
        EXPECT_EQ(a->Animating(), !c.single) << c.name;
    }
}

TEST_F(FrameAnimationTest, StopAnimatingStopsAtTheNextFiringAndResumeContinues) {
    AnimatingSprite* a = Activate(MakeAnimation());
    Fire(a, 2);  // 0, 1, 2
    // Only a request: the next firing carries it out by showing frame 0 and ending the animation.
    // The position is kept, so after Resume the firing goes on from 2 to 3.
    a->StopAnimating();
    a->OnTimerReached();
    EXPECT_FALSE(a->Animating());
    EXPECT_EQ(Showing(), 0);
    a->Resume();
    a->OnTimerReached();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 3}));

    // Unlike StopAnimating, this shows frame 0 at once, without a firing.
    a->Stop();
    EXPECT_EQ(Showing(), 0);
    a->StartFromBeginning();
    a->OnTimerReached();
    EXPECT_EQ(Showing(), 1);
    a->SkipToEnd();
    EXPECT_EQ(Showing(), 3);
    a->SetFrame(2);
    EXPECT_EQ(Showing(), 2);
    a->OnTimerReached();  // SetFrame did not move the animation: 3 wraps to 0
    EXPECT_EQ(Showing(), 0);
}

TEST_F(FrameAnimationTest, TimerDrivesFramesAndWaitsBetweenLoops) {
    AnimatingSprite* a = MakeAnimation(2);
    a->originalFrequency = 0.1f;
    // Equal bounds take the randomness out of the wait.
    a->waitBetweenLoopsMin = a->waitBetweenLoopsMax = 0.5f;
    std::vector<double> at;
    a->FrameChanged += [&](int) { at.push_back(Time::GameTime()); };
    Activate(a);
    // From here at[i] belongs to shown[i + 1], because `shown` keeps the activation frame.
    at.clear();  // the first frame, shown at once
    Advance(2);
    // The start waits 0.5 s, then 0.1 s a frame, and each wrap waits 0.5 s more;
    // each firing comes at the first frame past its time.
    auto within = [](double interval, double expected) {
        // Allows a rounding error below and one and a half frames above.
        return interval >= expected - 1e-6 && interval <= expected + 1.5 / 60;
    };
    ASSERT_GE(at.size(), 4u);
    EXPECT_TRUE(within(at[0], 0.6)) << at[0];
    EXPECT_TRUE(within(at[1] - at[0], 0.1)) << at[1] - at[0];
    EXPECT_TRUE(within(at[2] - at[1], 0.6)) << at[2] - at[1];
    EXPECT_TRUE(within(at[3] - at[2], 0.1)) << at[3] - at[2];
    // The range is valid because the check above guarantees four changes, and `shown` holds the
    // activation frame as well.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(FrameAnimationTest, RandomFramesNeverRepeatWithNoRepeat) {
    AnimatingSprite* a = MakeAnimation();
    a->randomizeFrames = true;
    a->noRepeat = true;
    Fire(Activate(a), 200);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << i;
    // With 200 draws from four frames, a frame that never turns up points to a broken choice
    // rather than bad luck.
    for (int f = 0; f < 4; ++f) EXPECT_NE(std::find(shown.begin(), shown.end(), f), shown.end()) << f;
}

TEST_F(FrameAnimationTest, OddFrameListsAndMissingRenderersDoNotBreakIt) {
    AnimatingSprite* single = MakeAnimation(1);
    single->randomizeFrames = true;
    single->noRepeat = true;
    Fire(Activate(single), 3);  // one frame has no other to pick: it repeats
    EXPECT_EQ(Showing(), 0);

    AnimatingSprite* empty = Activate(MakeAnimation(0));
    Fire(empty, 3);
    empty->SkipToEnd();
    // No frames means that no sprite was ever set, neither by firings nor by SkipToEnd.
    EXPECT_EQ(Showing(), -1);

    // The two animations above wrote to the same record.
    shown.clear();
    AnimatingSprite* blind = Activate(MakeAnimation(4, false));
    Fire(blind, 2);
    // Without a renderer the frames still advance and are reported through the event, so the
    // record is checked instead of Showing().
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));

    AnimatingSprite* offset = MakeAnimation(3);
    offset->frameOffset = 2;
    Activate(offset);
    EXPECT_EQ(Showing(), 2);
}

TEST_F(FrameAnimationTest, TextureFramesGoToTheMaterialProperty) {
    GameObject* o = World::CreateObject("Screen");
    auto* r = o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<FrameAnimatingTexture>();
    a->frames = {&frames[0], &frames[1]};
    a->FindRendererComponent();
    // Frame 0 counts as the starting point, so the first firing puts the second texture into the
    // material.
    a->OnTimerReached();
    EXPECT_EQ(r->GetMaterial().GetTexture("_MainTex"), &frames[1]);
    a->Clear();
    EXPECT_EQ(r->GetMaterial().GetTexture("_MainTex"), nullptr);
}
