/*
 * Runs motion components frame by frame and checks the path they give their object: its range, its
 * start and the way it turns round. Components that need their settings or starting place when
 * they initialise are added to an inactive object, configured, then activated; the others are set
 * up live before the first frame. Time advances in steps of a sixtieth of a second, so some
 * tolerances allow for one frame's movement. Tests that loop over separate cases call Reset before
 * building each one.
 */
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/AnimatorOffset.h"
#include "game/presentation/AutoRotate.h"
#include "game/presentation/BounceWithinBounds.h"
#include "game/presentation/CircularMovement.h"
#include "game/presentation/FixedRotation.h"
#include "game/presentation/JitterPosition.h"
#include "game/presentation/MatchPosition.h"
#include "game/presentation/MatchRotation.h"
#include "game/presentation/NonPhysicsVelocityTracker.h"
#include "game/presentation/ScrollLocalPosition.h"
#include "game/presentation/ScrollingSprite.h"
#include "game/presentation/SineWaveMaskCutoff.h"
#include "game/presentation/SineWaveMovement.h"
#include "support/TestGame.h"

namespace {
class MotionComponentsTest : public TestGame {
protected:
    // An inactive object: components added to it initialise on Activate, with their settings in place.
    GameObject* Inactive(const char* name, Vec3 at = {0, 0, 0}) {
        GameObject* o = World::CreateObject(name);
        o->transform().SetPosition(at);
        o->SetActive(false);
        return o;
    }
    static void Activate(GameObject* o) { o->SetActive(true); }
    Vec3 Local(GameObject* o) { return o->transform().LocalPosition(); }
};
}  // namespace

TEST_F(MotionComponentsTest, SineWaveSwingsFromTheStartUpToTheMagnitudeNeverBelow) {
    GameObject* o = Inactive("Bob", {0, 1, 0});
    auto* wave = o->AddComponent<SineWaveMovement>();
    wave->magnitude = {0, 0.1f, 0};
    wave->speed = 4;
    Activate(o);
    float low = 10, high = -10;
    for (int i = 0; i < 240; ++i) {
        Frame();
        low = std::min(low, Local(o).y);
        high = std::max(high, Local(o).y);
    }
    EXPECT_GE(low, 1 - 1e-6);
    EXPECT_LE(high, 1.1f + 1e-6);
    // The bounds above would also hold for an object standing still; these two checks demand that
    // both ends are reached.
    EXPECT_NEAR(low, 1, 0.002);
    EXPECT_NEAR(high, 1.1f, 0.002);
}

TEST_F(MotionComponentsTest, MaskCutoffsFlickerOutOfStepWithinTheirRange) {
    std::vector<SineWaveMaskCutoff*> waves;
    for (int i = 0; i < 2; ++i) {
        GameObject* o = Inactive("Glow", {float(i), 0, 0});
        auto* mask = o->AddComponent<SpriteMask>();
        auto* wave = o->AddComponent<SineWaveMaskCutoff>();
        wave->mask = mask;
        wave->minValue = 0.2f;
        wave->maxValue = 0.6f;
        wave->speed = 3;
        wave->offset = 1;  // replaced by a random phase
        Activate(o);
        waves.push_back(wave);
    }
    EXPECT_NE(waves[0]->offset, waves[1]->offset);
    bool differed = false;
    for (int i = 0; i < 60; ++i) {
        Frame();
        for (auto* w : waves) {
            EXPECT_GE(w->mask->alphaCutoff, 0.2f - 1e-6);
            EXPECT_LE(w->mask->alphaCutoff, 0.6f + 1e-6);
        }
        differed |= std::fabs(waves[0]->mask->alphaCutoff - waves[1]->mask->alphaCutoff) > 0.01f;
    }
    EXPECT_TRUE(differed);
}

TEST_F(MotionComponentsTest, JitterStaysWithinItsAmountAndDropsSubPixelAmounts) {
    struct Case {
        float amount;
        bool onlyX;
        float maxReach;
    };
    // An amount of 0.005 counts as no jitter, so its reach must be 0; 0.05 is kept.
    for (Case c : {Case{0.005f, false, 0}, Case{0.05f, false, 0.05f}, Case{0.05f, true, 0.05f}}) {
        Reset();
        GameObject* o = Inactive("Nervous", {1, 2, 0.5f});
        auto* jitter = o->AddComponent<JitterPosition>();
        jitter->amount = c.amount;
        jitter->onlyX = c.onlyX;
        Activate(o);
        float reach = 0;
        for (int i = 0; i < 120; ++i) {
            Frame();
            Vec3 p = Local(o);
            // Measured from the start, not from the last frame. Offsets that added up over 120
            // frames could drift beyond the amount.
            reach = std::max(reach, (p.XY() - Vec2(1, 2)).Length());
            if (c.onlyX) {
                EXPECT_EQ(p.y, 2);
            }
            EXPECT_EQ(p.z, 0.5f);
        }
        EXPECT_LE(reach, c.maxReach + 1e-5) << c.amount;
        if (c.maxReach > 0) {
            EXPECT_GT(reach, 0.01f) << c.amount;
        }
        jitter->Stop();
        // Stop returns to the starting x and y but sets z to 0, though z held at 0.5 while
        // jittering. It also disables the component.
        EXPECT_EQ(Local(o), Vec3(1, 2, 0));
        EXPECT_FALSE(jitter->Enabled());
    }
}

TEST_F(MotionComponentsTest, CircleStartsAtTheTopOrWhereItsOffsetSays) {
    for (float offset : {0.f, 0.25f}) {
        Reset();
        GameObject* parent = World::CreateObject("Centre");
        GameObject* o = World::CreateObject("Orbiter", &parent->transform());
        auto* circle = o->AddComponent<CircularMovement>();
        circle->radii = {2, 1};
        // The offset is a fraction of a turn, clockwise from the top: 0.25 is a quarter turn,
        // which puts the orbiter at the right end of the x radius, (2, 0).
        circle->SetPositionOffset(offset);
        Frame();
        Vec3 expected = offset == 0 ? Vec3(0, 1, 0) : Vec3(2, 0, 0);
        EXPECT_NEAR(Local(o).x, expected.x, 0.04f) << offset;
        EXPECT_NEAR(Local(o).y, expected.y, 0.04f) << offset;
        Vec3 before = Local(o);
        Frame();
        // Clockwise: from the top to the right, from the right downwards.
        if (offset == 0) {
            EXPECT_GT(Local(o).x, before.x);
        } else
            EXPECT_LT(Local(o).y, before.y);
    }
}

TEST_F(MotionComponentsTest, RotationFollowersTurnInTheirOwnSpace) {
    GameObject* parent = World::CreateObject("Turntable");
    parent->transform().SetEulerAngles({0, 0, 30});
    GameObject* spinner = World::CreateObject("Spinner", &parent->transform());
    auto* spin = spinner->AddComponent<AutoRotate>();
    spin->rotationSpeed = {0, 0, 60};
    spin->local = true;
    GameObject* upright = World::CreateObject("Upright", &parent->transform());
    auto* fixed = upright->AddComponent<FixedRotation>();
    // World z is held at 0, so under a parent turned by 30 the local angle has to become -30.
    fixed->fixZ = true;
    fixed->zRotation = 0;
    GameObject* mirror = World::CreateObject("Mirror");
    auto* match = mirror->AddComponent<MatchRotation>();
    match->transformToMatch = spinner;
    match->matchZ = true;
    match->inverse = true;
    match->offset = {0, 0, 5};
    Advance(0.5);
    // 60 degrees a second for half a second gives 30 in the parent's space; the world angle would
    // be 60.
    EXPECT_NEAR(spinner->transform().LocalEulerAngles().z, 30, 0.5f);
    EXPECT_NEAR(upright->transform().EulerAngles().z, 0, 1e-3);
    // The local angle is negated first and the offset added after: -30 + 5 = -25. The spinner
    // turns 1 degree a frame, and the tolerance of 1.1 covers a mirror that updates before it and
    // lags by one frame.
    EXPECT_NEAR(mirror->transform().LocalEulerAngles().z, -spinner->transform().LocalEulerAngles().z + 5, 1.1f);
}

TEST_F(MotionComponentsTest, MatchPositionFollowsThenStaysOrGoesWithItsTarget) {
    for (bool destroyIfGone : {false, true}) {
        Reset();
        GameObject* target = World::CreateObject("Juror");
        target->transform().SetPosition({3, 4, 5});
        GameObject* card = World::CreateObject("Card");
        card->transform().SetPosition({0, 0, 1});
        auto* match = card->AddComponent<MatchPosition>();
        match->target = target;
        match->y = false;
        match->offset = {0.5f, -1, 0};
        match->destroyIfTargetNull = destroyIfGone;
        Frame();
        // x is 3 + 0.5 and z is 5 + 0. With y off, the target's 4 plays no part, so y is -1 and
        // not 3.
        EXPECT_EQ(card->transform().Position(), Vec3(3.5f, -1, 5));
        World::Destroy(target);
        // The Ref turns empty once the card is freed, whereas the raw pointer would dangle; card
        // is read below only in the case that keeps it.
        Ref<GameObject> cardRef(card);
        Frame();
        EXPECT_EQ(bool(cardRef), !destroyIfGone);
        if (!destroyIfGone) {
            EXPECT_EQ(card->transform().Position(), Vec3(3.5f, -1, 5));
        }
    }
}

TEST_F(MotionComponentsTest, ScrollerJumpsBackOncePastTheResetPoint) {
    GameObject* cloud = World::CreateObject("Cloud");
    cloud->transform().SetPosition({0, 1, 0});
    auto* scroll = cloud->AddComponent<ScrollLocalPosition>();
    scroll->scrollAmount = {1, 0};
    scroll->startPoint = {-2, 1};
    scroll->resetPoint = {0.5f, -10};  // y moves nowhere: passed at once on that axis
    std::vector<float> xs;
    for (int i = 0; i < 45; ++i) {
        Frame();
        xs.push_back(cloud->transform().Position().x);
    }
    EXPECT_NEAR(xs[10], 11 / 60.f, 1e-4);
    auto jump = std::find(xs.begin(), xs.end(), -2.f);
    ASSERT_NE(jump, xs.end());
    // It jumped in the frame that took it past 0.5.
    EXPECT_LE(*(jump - 1), 0.5f + 1e-4);
    // One more step of 1/60 would have passed 0.5, so the jump came neither early nor late.
    EXPECT_GT(*(jump - 1) + 1 / 60.f, 0.5f);

    scroll->scrollAmount = {0, 0};  // no movement counts as passed: the start point every frame
    cloud->transform().SetPosition({7, 7, 0});
    Frame();
    EXPECT_EQ(cloud->transform().Position(), Vec3(-2, 1, 0));
}

TEST_F(MotionComponentsTest, ScrollingSpriteFeedsTheMaterial) {
    GameObject* o = World::CreateObject("Carpet");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto* scroll = o->AddComponent<ScrollingSprite>();
    scroll->tilingRenderer = renderer;
    scroll->scrollSpeed = {0.25f, -1};
    Frame();
    // x and y travel in the red and green channels, unclamped: -1 arrives as -1.
    EXPECT_EQ(renderer->GetMaterial().GetColor("_ScrollSpeed"), Color(0.25f, -1, 0, 0));
}

TEST_F(MotionComponentsTest, BouncerStaysInsideItsBoundsAndTurnsAtTheEdges) {
    GameObject* low = World::CreateObject("BottomLeft");
    low->transform().SetPosition({-1, -1, 0});
    GameObject* high = World::CreateObject("TopRight");
    high->transform().SetPosition({1, 0.5f, 0});
    GameObject* fly = World::CreateObject("Fly");
    auto* bounce = fly->AddComponent<BounceWithinBounds>();
    bounce->bottomLeftBounds = low;
    bounce->topRightBounds = high;
    bounce->speed = 3;
    bounce->objectRadius = 0.1f;
    int turnsX = 0;
    float lastDirection = bounce->direction.x;
    for (int i = 0; i < 600; ++i) {
        Frame();
        Vec3 p = fly->transform().Position();
        // The centre stays one radius inside the bounds: 1 - 0.1 = 0.9 for the sides and the
        // bottom, 0.5 - 0.1 = 0.4 for the top.
        EXPECT_GE(p.x, -0.9f - 1e-5);
        EXPECT_LE(p.x, 0.9f + 1e-5);
        EXPECT_GE(p.y, -0.9f - 1e-5);
        EXPECT_LE(p.y, 0.4f + 1e-5);
        turnsX += (bounce->direction.x > 0) != (lastDirection > 0);
        lastDirection = bounce->direction.x;
    }
    EXPECT_GE(turnsX, 4);
    EXPECT_GT(std::fabs(bounce->direction.x), 0.5f);
}

TEST_F(MotionComponentsTest, AnimatorOffsetStartsTheStateAtItsPhase) {
    Sprite frames[10];
    AnimatorState idle;
    idle.name = "idle";
    for (Sprite& f : frames) idle.frames.push_back(&f);
    AnimatorController c;
    c.name = "test_offset";
    // The rest state comes first and is what the animator plays until the offset component
    // switches it to idle, as the delayed case shows.
    c.states = {AnimatorState{}, idle};
    c.states[0].name = "rest";
    c.states[0].frames = {&frames[0]};
    const AnimatorController* controller = AnimatorControllers::Add(c);

    struct Case {
        bool random, xBased;
        float delayMax;
        float x;
    };
    for (Case k : {Case{false, true, 0, 1}, Case{false, false, 0, 0}, Case{false, true, 0.5f, -2}}) {
        Reset();
        GameObject* o = Inactive("Juror", {k.x, 0, 0});
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<Animator>()->controller = controller;
        auto* offset = o->AddComponent<AnimatorOffset>();
        offset->initialStateId = "idle";
        offset->xPositionBasedOffset = k.xBased;
        offset->specificOffset = 0.3f;
        offset->randomDelayMin = k.delayMax;
        offset->randomDelayMax = k.delayMax;
        Activate(o);
        Animator* animator = o->GetComponent<Animator>();
        // The phase falls by 0.015 of the cycle for each unit of x to the right, so objects at
        // different x are out of step.
        float expected = k.xBased ? (AnimatorOffset::MAX_X_POS - k.x) * 0.015f : 0.3f;
        if (k.delayMax > 0) {
            EXPECT_EQ(animator->CurrentStateName(), "rest");
            Advance(k.delayMax + 0.02);
        }
        EXPECT_EQ(animator->CurrentStateName(), "idle");
        // Without a delay no frame has run since Activate, so the time is still the starting
        // phase. After a delay, playback may already have moved on.
        if (k.delayMax == 0) {
            EXPECT_NEAR(animator->NormalizedTime(), expected, 1e-5) << k.x;
        }
    }
}

TEST_F(MotionComponentsTest, VelocityTrackerAveragesOverAllItsSlots) {
    GameObject* o = World::CreateObject("Dragged");
    auto* tracker = o->AddComponent<NonPhysicsVelocityTracker>();
    Advance(0.2);  // past the first sampling time, standing still
    EXPECT_EQ(tracker->AverageVelocity(), Vec3(0, 0, 0));
    // Move 0.5 a frame until a sample is taken, then stand still.
    size_t samples = tracker->previousVelocities.size();
    // The loop ends when the list grows, so it must start with free slots: with all ten filled the
    // size would stay the same and it would never end.
    while (tracker->previousVelocities.size() == samples) {
        o->transform().SetPosition(o->transform().Position() + Vec3(0.5f, 0, 0));
        Frame();
    }
    Vec3 sample = tracker->previousVelocities.back();
    // A sample is one frame's movement, 0.5, and not a speed per second, which would be 30.
    EXPECT_NEAR(sample.x, 0.5f, 1e-5);
    Frame();
    // The sum is divided by all ten slots even while fewer are filled, so the average reads low
    // until the list is full.
    EXPECT_NEAR(tracker->AverageVelocity().x, 0.05f, 1e-5);  // one tenth of the one moving sample
    EXPECT_LE(tracker->previousVelocities.size(), 10u);
}
