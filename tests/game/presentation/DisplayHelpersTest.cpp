/*
 * Checks display components by what they write to the objects around them: line points, sprites,
 * sorting, colours, scales and messages. A test builds a small hierarchy, sets the components'
 * fields, then calls a method or runs frames and reads the result from the renderer or transform.
 * Listener records the messages that reach its object, and CountingBar counts the fill hooks of
 * the bar it derives from.
 */
#include <string>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "game/presentation/AnimKeyframeMethods.h"
#include "game/presentation/CircularLineRenderer.h"
#include "game/presentation/ProgressBarUI.h"
#include "game/presentation/RotatedSpriteDisplayer.h"
#include "game/presentation/SetMaterialColorOnStart.h"
#include "game/presentation/SetSortingLayer.h"
#include "support/TestGame.h"

namespace {
class Listener : public Component {
public:
    COMPONENT_TYPE(Listener)
    std::vector<std::string> heard;
    bool OnMessage(std::string_view method) override {
        // Returning true does not end the upward walk: in the keyframe test both Judge and
        // Courtroom hear the same message.
        heard.emplace_back(method);
        return true;
    }
};

class CountingBar : public ProgressBarUI {
public:
    COMPONENT_TYPE(CountingBar)
    int starts = 0, ends = 0;
    void OnFillStart() override { ++starts; }
    void OnFillEnd() override { ++ends; }
};

using DisplayHelpersTest = TestGame;
}  // namespace

TEST_F(DisplayHelpersTest, CircleOfFourSegmentsIsADiamondFromTheTopClockwise) {
    GameObject* o = World::CreateObject("Ring");
    auto* line = o->AddComponent<LineRenderer>();
    auto* circle = o->AddComponent<CircularLineRenderer>();
    // Four segments need five points, because the last repeats the first to close the ring. Point
    // i lies i * 90 degrees clockwise from the top, with x = 2 sin and y = 1 cos, so point 1 is
    // (2, 0).
    circle->segments = 4;
    circle->radii = {2, 1};
    circle->width = 0.04f;
    Frame();
    ASSERT_EQ(line->positions.size(), 5u);
    const Vec3 expected[] = {{0, 1, 0}, {2, 0, 0}, {0, -1, 0}, {-2, 0, 0}, {0, 1, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(line->positions[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(line->positions[i].y, expected[i].y, 1e-5) << i;
    }
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->width, 0.04f);

    circle->segments = 0;
    circle->DrawCircle();
    EXPECT_TRUE(line->positions.empty());
}

TEST_F(DisplayHelpersTest, RotatedSpriteShowsTheNearestFrameAndTurnsByTheRest) {
    Sprite frames[16];
    GameObject* o = World::CreateObject("Gavel");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto* display = o->AddComponent<RotatedSpriteDisplayer>();
    for (Sprite& f : frames) display->rotationFrames.push_back(&f);
    display->spriteRenderer = renderer;
    struct Case {
        float rotation;
        int frame;
        float turn;
    };
    // Step 22.5: 11.25 is exactly half a step and rounds to the even frame 0;
    // 33.75 (a step and a half) to frame 2; past the last frame it wraps.
    const Case cases[] = {{30, 1, -7.5f}, {11.25f, 0, -11.25f}, {33.75f, 2, 11.25f}, {0, 0, 0}, {350, 0, 10}};
    // The turn is the frame's own angle minus the rotation. 30 / 22.5 = 1.33 gives frame 1 at
    // 22.5, leaving -7.5; 350 / 22.5 = 15.56 rounds to 16, which wraps to frame 0 at 360, leaving
    // 10.
    for (const Case& c : cases) {
        display->SetRotation(c.rotation);
        EXPECT_EQ(renderer->sprite, &frames[c.frame]) << c.rotation;
        EXPECT_NEAR(o->transform().LocalEulerAngles().z, c.turn, 1e-4) << c.rotation;
    }
}

TEST_F(DisplayHelpersTest, SortingAndMaterialColourGoToTheRenderer) {
    GameObject* o = World::CreateObject("Token");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto* sorting = o->AddComponent<SetSortingLayer>();
    sorting->sortingOrder = 5;
    sorting->ApplySorting("Foreground", 2);
    EXPECT_EQ(renderer->sortingLayerName, "Foreground");
    EXPECT_EQ(renderer->sortingOrder, 2);
    EXPECT_EQ(sorting->sortingOrder, 5);
    // The addition starts from the component's own order, 5, and not from the 2 last applied: 5 +
    // 3 = 8.
    sorting->SetAdditiveSortingOrder(3);
    EXPECT_EQ(renderer->sortingOrder, 8);

    auto* tint = o->AddComponent<SetMaterialColorOnStart>();
    tint->coloredRenderer = renderer;
    tint->color = {1, 0, 0, 1};
    tint->materialColorId = "_Color";
    Frame();
    EXPECT_EQ(renderer->GetMaterial().GetColor("_Color"), Color(1, 0, 0, 1));
}

TEST_F(DisplayHelpersTest, KeyframeMessagesGoUpTheHierarchyAndDestroyTakesTheParent) {
    GameObject* root = World::CreateObject("Courtroom");
    auto* rootListener = root->AddComponent<Listener>();
    GameObject* judge = World::CreateObject("Judge", &root->transform());
    auto* judgeListener = judge->AddComponent<Listener>();
    GameObject* arm = World::CreateObject("Arm", &judge->transform());
    arm->AddComponent<SpriteRenderer>();
    auto* keyframes = arm->AddComponent<AnimKeyframeMethods>();
    GameObject* sibling = World::CreateObject("Desk", &root->transform());
    auto* siblingListener = sibling->AddComponent<Listener>();

    // As an animation event with an argument, through the Animator.
    Sprite frame;
    AnimatorState strike;
    strike.name = "strike";
    strike.frames = {&frame, &frame};
    strike.events = {{1, "SendMessageUp", "OnCameraShakeKeyframe"}};
    AnimatorController c;
    c.name = "test_strike";
    c.states = {strike};
    arm->AddComponent<Animator>()->SetController(AnimatorControllers::Add(c));
    Advance(1.0 / 12 + 0.01);
    EXPECT_EQ(judgeListener->heard, std::vector<std::string>{"OnCameraShakeKeyframe"});
    EXPECT_EQ(rootListener->heard, std::vector<std::string>{"OnCameraShakeKeyframe"});
    EXPECT_TRUE(siblingListener->heard.empty());

    keyframes->Destroy();  // marked at once, freed at the end of the frame
    // Arm goes with Judge as its child. Both pointers can still be read because no frame has ended
    // since Destroy; a Frame() before these checks would leave them dangling.
    EXPECT_FALSE(judge->Alive());
    EXPECT_FALSE(arm->Alive());
    EXPECT_TRUE(root->Alive());

    GameObject* orphan = World::CreateObject("Orphan");
    orphan->AddComponent<AnimKeyframeMethods>()->Destroy();  // no parent: nothing to destroy
    EXPECT_TRUE(orphan->Alive());
}

TEST_F(DisplayHelpersTest, ProgressFillsOverTimeOrAtOnce) {
    GameObject* o = World::CreateObject("Progress");
    GameObject* barObject = World::CreateObject("Bar", &o->transform());
    // Only y shows progress. The fill keeps x at 3 and sets z to 0, so the check after it expects
    // (3, 1, 0).
    barObject->transform().SetLocalScale({3, 0, 1});
    auto* bar = o->AddComponent<CountingBar>();
    bar->bar = barObject;
    bar->fullBarScale = 2;
    auto scaleY = [&] { return barObject->transform().LocalScale().y; };

    int called = 0;
    // Progress 0.5 of a full scale of 2 takes y from 0 to 1. That lasts half a second, so y is
    // near 0.5 after 0.25 s and the callback has run by 0.51 s.
    bar->ShowProgress(0.5f, false, [&] { ++called; });
    EXPECT_EQ(bar->CurrentProgressNormalized(), 0.5f);  // at once, before the fill ends
    EXPECT_EQ(bar->starts, 1);
    Advance(0.25);
    EXPECT_EQ(called, 0);
    EXPECT_NEAR(scaleY(), 0.5f, 0.05f);
    Advance(0.26);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(bar->ends, 1);
    EXPECT_FLOAT_EQ(scaleY(), 1);
    EXPECT_EQ(barObject->transform().LocalScale(), Vec3(3, 1, 0));

    // Down again, at the same speed.
    bar->ShowProgress(0.25f, false);
    // Duration follows distance: 0.5 down to 0.25 is a quarter of the bar and takes a quarter of a
    // second, ending at 0.25 * 2 = 0.5.
    Advance(0.26);
    EXPECT_FLOAT_EQ(scaleY(), 0.5f);

    struct Case {
        float progress;
        float scale;
    };
    // The scale is clamped, 1.5 giving 2 and -1 giving 0, while CurrentProgressNormalized keeps
    // the value as passed. No frame runs here, so the callback has to fire inside the call.
    for (Case c : {Case{1.5f, 2}, Case{-1, 0}, Case{0.75f, 1.5f}}) {
        called = 0;
        bar->ShowProgress(c.progress, true, [&] { ++called; });
        EXPECT_EQ(called, 1) << c.progress;
        EXPECT_FLOAT_EQ(scaleY(), c.scale) << c.progress;
        EXPECT_EQ(bar->CurrentProgressNormalized(), c.progress);
    }

    // A hidden bar is set at once.
    barObject->SetActive(false);
    called = 0;
    // Animation is asked for, yet scale and callback are both settled before the call returns: 0.1
    // * 2 = 0.2.
    bar->ShowProgress(0.1f, false, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(scaleY(), 0.2f);
}
