/*
 * Runs tweens on world objects by moving time and checks the values, callbacks and lifetimes that
 * result. A tween follows an AnimationCurve from 0 to 1 and writes a position or scale as time
 * advances. Each belongs to its object, where a new one of the same kind takes over from the old,
 * at once or when its delay ends.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/AnimationCurve.h"
#include "support/TestGame.h"

using TweenTest = TestGame;

TEST_F(TweenTest, CurvesPassThroughTheirKeys) {
    for (const AnimationCurve* c : {&Curves::StrongEaseOut(), &Curves::StrongEaseIn(), &Curves::EaseIn(),
                                    &Curves::EaseOut(), &Curves::EaseInOut()}) {
        for (const CurveKey& k : c->Keys()) EXPECT_NEAR(c->Evaluate(k.time), k.value, 1e-5);
        // Each of these curves must run from 0 to 1, otherwise a tween would start with a jump or
        // miss its goal.
        EXPECT_NEAR(c->Evaluate(0), 0, 1e-6);
        EXPECT_NEAR(c->Evaluate(1), 1, 1e-6);
    }
    EXPECT_NEAR(Curves::EaseInOut().Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_LT(Curves::StrongEaseIn().Evaluate(0.5f), 0.1f);
    EXPECT_GT(Curves::StrongEaseOut().Evaluate(0.5f), 0.9f);
}

TEST_F(TweenTest, MoveReachesItsEndAndCallsBack) {
    GameObject* o = World::CreateObject("o");
    int completed = 0, started = 0;
    Tween::MoveLocal(o, {2, 0, 0}, 0.5f, {.onStart = [&] { ++started; }, .onComplete = [&] { ++completed; }});
    // onStart fires inside the MoveLocal call, before a frame has passed.
    EXPECT_EQ(started, 1);
    Advance(0.25);
    EXPECT_NEAR(o->transform().LocalPosition().x, 1.0f, 0.05f);
    Advance(0.3);
    EXPECT_EQ(o->transform().LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsAnimating(o));
}

TEST_F(TweenTest, UndelayedTweenStopsTheRunningOneOfTheSameKindWhereItStands) {
    GameObject* o = World::CreateObject("o");
    bool firstCompleted = false;
    Tween::MoveLocal(o, {10, 0, 0}, 1.f, {.onComplete = [&] { firstCompleted = true; }});
    Tween::Scale(o, {2, 2, 1}, 1.f);  // another kind keeps running
    Advance(0.5);
    float x = o->transform().LocalPosition().x;
    // The goal keeps the current x, so if the old tween were still running it would pull x on
    // towards 10 and fail the check.
    Tween::MoveLocal(o, {x, 5, 0}, 1.f);
    Advance(1.1);
    EXPECT_FALSE(firstCompleted);
    EXPECT_NEAR(o->transform().LocalPosition().x, x, 1e-4);
    EXPECT_EQ(o->transform().LocalScale(), Vec3(2, 2, 1));
}

TEST_F(TweenTest, DelayedTweenTakesOverWhenItsDelayEnds) {
    GameObject* o = World::CreateObject("o");
    Tween::MoveLocal(o, {10, 0, 0}, 1.f);
    Tween::MoveLocal(o, {0, 0, 0}, 0.5f, {.delay = 0.5f});
    Advance(0.5);
    float atTakeOver = o->transform().LocalPosition().x;
    // Until the delay ends the first tween runs on, which takes it half of the way to 10 after 0.5
    // of its 1 s.
    EXPECT_NEAR(atTakeOver, 5, 0.2);
    Advance(0.55);
    EXPECT_EQ(o->transform().LocalPosition().x, 0);
}

TEST_F(TweenTest, CancelRestoresStartStopLeavesInPlace) {
    GameObject* a = World::CreateObject("a");
    GameObject* b = World::CreateObject("b");
    bool called = false;
    Tween::MoveLocal(a, {4, 0, 0}, 1.f, {.onComplete = [&] { called = true; }});
    Tween::MoveLocal(b, {4, 0, 0}, 1.f, {.onComplete = [&] { called = true; }});
    Advance(0.5);
    Tween::Cancel(a);
    Tween::Stop(b);
    // Cancel puts back the x of 0 from before the tween; Stop leaves b about halfway to 4.
    EXPECT_EQ(a->transform().LocalPosition().x, 0);
    EXPECT_NEAR(b->transform().LocalPosition().x, 2, 0.1);
    Advance(1);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, PingPongSwapsEndsUntilStopped) {
    GameObject* o = World::CreateObject("o");
    Tween::MoveLocal(o, {1, 0, 0}, 0.5f, {.pingPong = true});
    // The duration is that of one leg: 0.5 s out, then 0.5 s back.
    Advance(0.5);
    EXPECT_NEAR(o->transform().LocalPosition().x, 1, 1e-4);
    Advance(0.5);
    EXPECT_NEAR(o->transform().LocalPosition().x, 0, 1e-4);
    Advance(0.25);
    EXPECT_NEAR(o->transform().LocalPosition().x, 0.5, 0.05);
    EXPECT_TRUE(Tween::IsAnimating(o));
    Tween::Stop(o);
    EXPECT_FALSE(Tween::IsAnimating(o));
}

TEST_F(TweenTest, ShakeStaysWithinItsShrinkingBoundsAndEndsOnTheBase) {
    GameObject* cam = World::CreateObject("cam");
    cam->transform().SetLocalPosition({0.3f, 0.2f, -10});
    Tween::Shake(cam, {0, 0, -10}, {0.04f, 0.04f, 0}, 0.2f);
    // 11 frames of 1/60 s are 0.183 s, still inside the 0.2 s shake; the two frames after the loop
    // pass its end. The bounds lie around the base given to Shake, not the (0.3, 0.2) where the
    // camera started.
    for (int i = 0; i < 11; ++i) {
        Frame();
        Vec3 p = cam->transform().LocalPosition();
        EXPECT_LE(std::abs(p.x), 0.04f + 1e-6);
        EXPECT_LE(std::abs(p.y), 0.04f + 1e-6);
        EXPECT_EQ(p.z, -10);
    }
    Frames(2);
    EXPECT_EQ(cam->transform().LocalPosition(), Vec3(0, 0, -10));
}

TEST_F(TweenTest, OvershootingCurveAndDestroyedTargets) {
    // Static because the tween is given only its address, so the curve has to outlive the tween.
    // At time 0.5 it reaches 1.5, beyond the final value of 1.
    static const AnimationCurve overshoot({{0, 0, 0, 4}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    GameObject* o = World::CreateObject("o");
    Tween::MoveLocal(o, {1, 0, 0}, 1.f, {.curve = &overshoot});
    Advance(0.5);
    EXPECT_GT(o->transform().LocalPosition().x, 1.2f);
    World::Destroy(o);
    Frame();
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}
