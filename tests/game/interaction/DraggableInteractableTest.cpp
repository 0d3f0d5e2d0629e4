/*
 * Drives draggable objects through scripted presses, moves and releases, frame by frame, and
 * checks where they end up and which drag events and hooks fire. Input goes from the script
 * through the cursor to the object under the pointer, which follows until something ends the drag;
 * a bounds area may then pull it back or hold it. The current draggable and two of the events are
 * static, so objects share them and the fixture resets them around each test.
 */
#include "InteractionTestGame.h"
#include "engine/tween/Tween.h"

namespace {
struct CountingDraggable : DraggableInteractable {
    int starts = 0, ends = 0;
    void OnDragStart() override { ++starts; }
    void OnDragEnd() override { ++ends; }
};

using Behaviour = DraggableBoundsArea::OutOfBoundsBehaviourType;
}  // namespace

class DraggableTest : public InteractionTestGame {
protected:
    DraggableBoundsArea* Area(Behaviour behaviour, Vec2 center, Vec2 extents) {
        auto* area = World::CreateObject("Area")->AddComponent<DraggableBoundsArea>();
        area->transform().SetPosition(center);
        area->outOfBoundsBehaviour = behaviour;
        area->extents = extents;
        return area;
    }
    // Presses at `from`, then moves to `to` (one frame each).
    void Grab(Vec2 from, Vec2 to) {
        MoveTo(from);
        PressAt(from);
        MoveTo(to);
    }
};

TEST_F(DraggableTest, TheGrabOffsetIsKeptUnlessSnappingToTheCursorCentre) {
    for (bool snap : {false, true}) {
        auto* juror = Make<CountingDraggable>("Juror", {0, 0});
        juror->snapToCursorCenter = snap;
        Grab({0.4f, -0.3f}, {2.4f, 1.7f});  // grabbed near its corner
        EXPECT_TRUE(juror->BeingDragged());
        EXPECT_EQ(juror->DragState(), DraggableInteractable::State::Dragging);
        // The press at (0.4, -0.3) leaves an offset of (-0.4, 0.3) from cursor to object, so (2.4,
        // 1.7) gives (2, 2); with snapping the offset is dropped. Dragged positions are rounded to
        // steps of 0.01, hence a tolerance just over half a step.
        ExpectNear(At(juror), snap ? Vec2{2.4f, 1.7f} : Vec2{2, 2}, 0.0051f);
        ReleaseAt({2.4f, 1.7f});
        EXPECT_FALSE(juror->BeingDragged());
        World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(DraggableTest, TheReleaseFrameMovesTheObjectThenEndsTheDrag) {
    auto* juror = Make<CountingDraggable>("Juror", {0, 0});
    Vec2 atEnd;
    // Taken inside the event: had the drag ended before the last move, this would read (1, 0) and
    // not (3, 1).
    juror->DragEnded += [&] { atEnd = At(juror); };
    std::vector<DraggableInteractable*> started, ended;
    // Static events outlive the juror and these lambdas refer to local vectors, so the listeners
    // must be gone before the vectors are; ResetStatics below removes them.
    DraggableInteractable::CurrentDraggableStarted += [&](DraggableInteractable* d) { started.push_back(d); };
    DraggableInteractable::CurrentDraggableEnded += [&](DraggableInteractable* d) { ended.push_back(d); };

    Grab({0, 0}, {1, 0});
    ReleaseAt({3, 1});  // moved and released in one step
    ExpectNear(atEnd, {3, 1}, 0.0051f);
    EXPECT_EQ(juror->starts, 1);
    EXPECT_EQ(juror->ends, 1);
    EXPECT_EQ(started, std::vector<DraggableInteractable*>{juror});
    EXPECT_EQ(ended, std::vector<DraggableInteractable*>{juror});
    EXPECT_EQ(DraggableInteractable::CurrentDraggable(), nullptr);

    MoveTo({-3, -3});  // no longer follows
    ExpectNear(At(juror), {3, 1}, 0.0051f);

    DraggableInteractable::ResetStatics();
    Grab({3, 1}, {0, 0});
    EXPECT_EQ(started.size(), 1u);  // the static listeners are gone
}

TEST_F(DraggableTest, DisabledInputOrADisabledColliderEndsTheDragAsAReleaseDoes) {
    GameObject* blocker = World::CreateObject("Blocker");
    struct Case {
        const char* name;
        bool viaInput;
    };
    for (auto [name, viaInput] : {Case{"input", true}, Case{"collider", false}}) {
        auto* juror = Make<CountingDraggable>("Juror", {0, 0});
        Grab({0, 0}, {1, 0});
        ASSERT_TRUE(juror->BeingDragged()) << name;
        if (viaInput)
            cursor->DisableInput.Add(blocker);
        else
            juror->SetCollisionEnabled(false);  // as the trial does, between two updates
        script.Move(Time::GameTime(), {2, 0});
        Frame();  // the next update: it follows once more, then ends
        EXPECT_EQ(juror->DragState(), DraggableInteractable::State::Idle) << name;
        EXPECT_EQ(juror->ends, 1) << name;
        EXPECT_FALSE(juror->BeingDragged()) << name;
        ExpectNear(At(juror), {2, 0}, 0.0051f);
        // Input must be back on before the release, since a swallowed release would leave the
        // press current into the next case. In the collider case the blocker was never added and
        // this changes nothing.
        cursor->DisableInput.Remove(blocker);
        ReleaseAt({2, 0});
        World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(DraggableTest, ADisabledDraggableIsSelectedButNotDragged) {
    auto* juror = Make<CountingDraggable>("Juror", {0, 0});
    juror->SetDraggingDisabled(true);
    int selected = 0;
    juror->CursorSelectStarted += [&](Interactable*) { ++selected; };
    Grab({0, 0}, {2, 0});
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(juror->starts, 0);
    EXPECT_EQ(At(juror), Vec2(0, 0));
}

TEST_F(DraggableTest, DroppedOutsideATweenReturnAreaItGlidesBackAndANewPressStopsTheGlide) {
    Area(Behaviour::TweenReturn, {0, 0}, {4, 2});  // x -2..2, y -1..1
    auto* juror = Make<CountingDraggable>("Juror", {0, 0});
    juror->SetBoundsArea(World::FindObjectOfType<DraggableBoundsArea>());
    Grab({0, 0}, {5, 0.5f});
    ReleaseAt({5, 0.5f});
    const double droppedAt = Time::GameTime();
    EXPECT_TRUE(Tween::IsAnimating(&juror->gameObject()));
    Advance(0.25);
    EXPECT_GT(At(juror).x, 2);  // still on its way
    EXPECT_LT(At(juror).x, 5);
    // Advances only by what is left of the 0.5 second glide, counted from the drop, whatever the
    // step above really took.
    Advance(0.5 - (Time::GameTime() - droppedAt));
    ExpectNear(At(juror), {2, 0.5f});  // the nearest point of the area
    EXPECT_FALSE(Tween::IsAnimating(&juror->gameObject()));

    Grab({2, 0.5f}, {6, 0.5f});
    ReleaseAt({6, 0.5f});
    Advance(0.1);
    const Vec2 caught = At(juror);
    PressAt(caught);  // caught mid-glide: it stops and follows the cursor
    EXPECT_FALSE(Tween::IsAnimating(&juror->gameObject()));
    // The press was on the object's centre, so it should land 3 below; a glide still running would
    // pull x back towards 2.
    MoveTo(caught + Vec2{0, -3});
    ExpectNear(At(juror), caught + Vec2{0, -3}, 0.0051f);
}

TEST_F(DraggableTest, ALockedWithinAreaHoldsItOnTheEdgeEveryFrame) {
    // Edges at x +-0.125 and y +-0.375: rounding to the pixel grid breaks ties to even.
    auto* area = Area(Behaviour::LockedWithin, {0, 0}, {0.25f, 0.75f});
    auto* juror = Make<CountingDraggable>("Juror", {0, 0});
    juror->SetBoundsArea(area);
    Grab({0, 0}, {3, 3});
    // In steps of 0.01 the edges are 12.5 and 37.5, which go to the even 12 and 38.
    EXPECT_EQ(At(juror), Vec2(0.12f, 0.38f));
    MoveTo({-3, -3});
    EXPECT_EQ(At(juror), Vec2(-0.12f, -0.38f));
    ReleaseAt({-3, -3});

    // No drag is active here, so the area must clamp in the plain update too, not just while the
    // object follows the cursor.
    juror->transform().SetPosition({0, 9, 0});  // moved by something else
    Frame();
    EXPECT_EQ(At(juror), Vec2(0, 0.38f));
}

TEST_F(DraggableTest, WithoutAnAreaOrWithNoneItStaysWhereDropped) {
    for (bool withArea : {false, true}) {
        auto* juror = Make<CountingDraggable>("Juror", {0, 0});
        if (withArea) juror->SetBoundsArea(Area(Behaviour::None, {0, 0}, {1, 1}));
        Grab({0, 0}, {4, 4});
        ReleaseAt({4, 4});
        Advance(1);
        ExpectNear(At(juror), {4, 4}, 0.0051f);
        World::Destroy(&juror->gameObject());
    }
}

TEST_F(DraggableTest, AColliderOffsetIsWhatTheAreaBounds) {
    auto* area = Area(Behaviour::TweenReturn, {0, 0}, {2, 2});
    auto* juror = Make<CountingDraggable>("Juror", {0, 0});
    juror->Collider()->offset = {0, 1};  // the body's box sits above its feet
    juror->SetBoundsArea(area);
    ExpectNear(juror->GetPositionForBounds(), {0, 1});
    // The offset comes back negated: added to a bounded box centre it gives the object's position.
    // Below, the box centre at y 4 is brought to 1, and 1 - 1 puts the feet at 0.
    ExpectNear(juror->GetColliderOffset(), {0, -1});

    Grab({0, 1}, {0, 4});  // box centre at y 4, feet at y 3
    ReleaseAt({0, 4});
    Advance(0.6);
    ExpectNear(At(juror), {0, 0});  // box centre back on the top edge (y 1)
}

TEST_F(DraggableTest, AtMostOneObjectIsBeingDragged) {
    auto* left = Make<CountingDraggable>("Left", {-2, 0});
    auto* right = Make<CountingDraggable>("Right", {2, 0});
    Ref<CountingDraggable> leftRef = left, rightRef = right;  // one dies below
    // A Ref tests false once its object is destroyed, so the check before each call keeps this
    // usable after the kill below.
    auto dragged = [&] { return int(leftRef && leftRef->BeingDragged()) + int(rightRef && rightRef->BeingDragged()); };
    EXPECT_EQ(dragged(), 0);
    Grab({-2, 0}, {-1, 0});
    EXPECT_EQ(dragged(), 1);
    // The pointer is at (-1, 0) and this object at (2, 0), so the offset kept is (3, 0) and the
    // release at (0, 0) leaves it at (3, 0).
    right->StartDrag();  // a second drag started by code ends the first
    EXPECT_EQ(left->ends, 1);
    EXPECT_EQ(left->DragState(), DraggableInteractable::State::Idle);
    EXPECT_TRUE(right->BeingDragged());
    EXPECT_EQ(dragged(), 1);
    ReleaseAt({0, 0});
    EXPECT_EQ(dragged(), 0);

    Grab({3, 0}, {1, 1});  // where the code-started drag left it
    ASSERT_TRUE(right->BeingDragged());
    // The current draggable must be cleared at once, before another frame runs; the frame after it
    // checks that the held button does not bring the drag back.
    World::Destroy(&right->gameObject());  // killed while held
    EXPECT_EQ(DraggableInteractable::CurrentDraggable(), nullptr);
    Frame();
    EXPECT_EQ(dragged(), 0);
}
