/*
 * Drives the cursor with scripted moves, presses and releases and checks what it selects, raises,
 * logs and shows. A press searches under the pointer, makes the interactable it finds current and
 * raises enter and then start; a release raises end and clears it. The picture follows the pointer
 * and changes size with the button. Events from several interactables go into one list of strings,
 * so their order across objects can be compared.
 */
#include <algorithm>
#include "InteractionTestGame.h"
#include "engine/tween/Tween.h"

namespace {
// Every event the cursor raises on an interactable, in order.
void Record(Interactable* i, std::vector<std::string>& log) {
    // The handlers keep a reference to log, so the list must outlive the events they listen to.
    i->CursorEntered += [&log](Interactable* who) { log.push_back("enter " + who->gameObject().Name()); };
    i->CursorExited += [&log](Interactable* who) { log.push_back("exit " + who->gameObject().Name()); };
    i->CursorSelectStarted += [&log](Interactable* who) { log.push_back("start " + who->gameObject().Name()); };
    i->CursorSelectEnded += [&log](Interactable* who) { log.push_back("end " + who->gameObject().Name()); };
}

bool Contains(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
}
}  // namespace

using GameCursorTest = InteractionTestGame;

TEST_F(GameCursorTest, PressAndReleaseRaiseEnterSelectStartSelectEndAndNoExit) {
    std::vector<std::string> log;
    auto* button = Make<Interactable>("Button", {1, 1});
    Record(button, log);
    PressAt({1.2f, 0.9f});
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "start Button"}));
    EXPECT_EQ(cursor->CurrentInteractable(), button);
    EXPECT_EQ(cursor->cursorDownInteractable.Get(), button);
    EXPECT_TRUE(Contains(logLines, "Hit object: Button Hit point: (1.20, 0.90)"));

    // The end event goes to the interactable that was pressed, although the pointer is now away
    // from it. No exit is raised with it.
    ReleaseAt({3, 3});  // the release ends the press wherever it happens
    EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "start Button", "end Button"}));
    EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
    EXPECT_FALSE(cursor->cursorDownInteractable);
    EXPECT_TRUE(Contains(logLines, GameCursor::RELEASE_LOG_LINE));
}

TEST_F(GameCursorTest, WithoutVerboseAPressLeavesNoHitOrReleaseLine) {
    Log::SetDetail(false);
    auto* button = Make<Interactable>("Button", {1, 1});
    PressAt({1.2f, 0.9f});
    EXPECT_EQ(cursor->CurrentInteractable(), button);
    ReleaseAt({1.2f, 0.9f});
    EXPECT_FALSE(Contains(logLines, "Hit object"));
    EXPECT_FALSE(Contains(logLines, GameCursor::RELEASE_LOG_LINE));
}

TEST_F(GameCursorTest, PressesThatFindNoInteractableLeaveTheCursorIdle) {
    std::vector<std::string> log;
    Record(Make<Interactable>("Far", {4, 0}), log);
    World::CreateObject("Wall")->AddComponent<BoxCollider2D>();  // a collider without an interactable at (0, 0)
    // The first point is empty space; the second hits the wall, which has a collider but nothing
    // to select. Neither press may start anything, so neither release has anything to log.
    for (Vec2 p : {Vec2{-3, -3}, Vec2{0, 0}}) {
        logLines.clear();
        PressAt(p);
        EXPECT_EQ(cursor->CurrentInteractable(), nullptr);
        ReleaseAt(p);
        EXPECT_FALSE(Contains(logLines, GameCursor::RELEASE_LOG_LINE)) << p.x;
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(GameCursorTest, DisabledInputIgnoresPressesAndAReleaseItSwallowsExitsOnTheNextPress) {
    std::vector<std::string> log;
    auto* first = Make<Interactable>("First", {-2, 0});
    auto* second = Make<Interactable>("Second", {2, 0});
    Record(first, log);
    Record(second, log);
    GameObject* blocker = World::CreateObject("Blocker");

    // Input stays off while an object is in DisableInput, so the same object must be removed to
    // turn it on again.
    cursor->DisableInput.Add(blocker);
    PressAt({-2, 0});
    ReleaseAt({-2, 0});
    EXPECT_TRUE(log.empty());
    cursor->DisableInput.Remove(blocker);

    PressAt({-2, 0});
    cursor->DisableInput.Add(blocker);
    ReleaseAt({-2, 0});  // swallowed: the press stays current
    // The cursor never saw the release, so First is still its current interactable although the
    // button is up.
    EXPECT_EQ(cursor->CurrentInteractable(), first);
    cursor->DisableInput.Remove(blocker);

    log.clear();
    PressAt({2, 0});
    // First leaves with an exit and without an end, because its press was never finished. The exit
    // comes before the new press's events.
    EXPECT_EQ(log, (std::vector<std::string>{"exit First", "enter Second", "start Second"}));
}

TEST_F(GameCursorTest, ExcludedLayersAreLeftOutOfThePressRayCast) {
    auto* top = Make<Interactable>("Top", {0, 0});
    top->gameObject().SetLayer(5);
    auto* below = Make<Interactable>("Below", {0, 0});
    MoveTo({0, 0});
    EXPECT_EQ(cursor->UpdateCurrentInteractable(nullptr, {}), top);  // the first created wins a tie
    // Layers are excluded by name, and layer 5 goes by its number as text. Without Top the ray
    // finds Below; with Default excluded too, nothing is left.
    EXPECT_EQ(cursor->UpdateCurrentInteractable(nullptr, {"5"}), below);
    EXPECT_EQ(cursor->UpdateCurrentInteractable(nullptr, {"Default", "5"}), nullptr);
}

TEST_F(GameCursorTest, RaycastForInteractablePicksTheHighestSortOrder) {
    auto* low = Make<Interactable>("Low", {0, 0}, {2, 2});
    auto* high = Make<Interactable>("High", {0.5f, 0}, {2, 2});
    auto* tie = Make<Interactable>("Tie", {0, 0.5f}, {2, 2});
    World::CreateObject("Plain")->AddComponent<BoxCollider2D>();  // hit, skipped: no interactable
    high->baseSortOrder = 2;
    tie->SetSortOrderAdjustment(2);
    // All three boxes cover the origin. High has a base order of 2 and Tie reaches 2 by its
    // adjustment, so both beat Low, and High was created before Tie.
    EXPECT_EQ(cursor->RaycastForInteractable(Physics2D::ALL_LAYERS, {0, 0, 0}), high);  // ties keep hit order
    // This point is inside Low, which reaches to -1 both ways, but High starts at x -0.5 and Tie
    // at y -0.5.
    EXPECT_EQ(cursor->RaycastForInteractable(Physics2D::ALL_LAYERS, {-0.9f, -0.9f, 0}), low);
    EXPECT_EQ(cursor->RaycastForInteractable(Physics2D::ALL_LAYERS, {5, 5, 0}), nullptr);
    // The mask leaves out layer 0, where these objects are, so even a direct hit finds nothing.
    EXPECT_EQ(cursor->RaycastForInteractable(~Physics2D::LayerBit(0), {0, 0, 0}), nullptr);
}

TEST_F(GameCursorTest, ThePictureFollowsThePointerAndAnimatesOnlyWhenTheButtonChanges) {
    GameObject* pic = &picture->gameObject();
    MoveTo({1.5f, -2});
    ExpectNear(At(cursor), {1.5f, -2});
    // The cursor keeps its depth at the camera's near plane while x and y follow the pointer.
    EXPECT_FLOAT_EQ(cursor->transform().Position().z, Camera::Main()->nearClipPlane);
    EXPECT_FALSE(Tween::IsAnimating(pic));

    PressAt({1.5f, -2});
    EXPECT_TRUE(Tween::IsAnimating(pic));
    // A tenth of a second is enough for the picture to shrink to three quarters and for the tween
    // to end.
    Advance(0.1);
    EXPECT_FALSE(Tween::IsAnimating(pic));
    EXPECT_EQ(pic->transform().LocalScale(), Vec3(0.75f, 0.75f, 1));
    MoveTo({0, 0});  // held, moving: no new animation
    // Only a change of the button starts a tween. One started on every held frame would keep the
    // picture animating.
    EXPECT_FALSE(Tween::IsAnimating(pic));

    ReleaseAt({0, 0});
    EXPECT_TRUE(Tween::IsAnimating(pic));
    Advance(0.1);
    EXPECT_EQ(pic->transform().LocalScale(), Vec3(1, 1, 1));
}
