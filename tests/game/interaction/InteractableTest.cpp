/*
 * Checks the interactable itself: switching its collider, ordering against another one, and the
 * calls made when the cursor selects or leaves it. A subclass writes its hook calls to a log that
 * event listeners also write to, so one list shows the order of both.
 */
#include <algorithm>
#include <climits>
#include "InteractionTestGame.h"

namespace {
struct Recording : Interactable {
    // The hooks use this unchecked, so a test sets it right after Make, before anything can call
    // them.
    std::vector<std::string>* log = nullptr;
    bool canEnable = true;
    bool CanEnable() override { return canEnable; }
    void OnInteractionEnabled() override { log->push_back("enabled"); }
    void OnInteractionDisabled() override { log->push_back("disabled"); }
    void OnCursorSelectStart() override { log->push_back("OnCursorSelectStart"); }
    void OnCursorExit() override { log->push_back("OnCursorExit"); }
};
}  // namespace

using InteractableTest = InteractionTestGame;

TEST_F(InteractableTest, SetCollisionEnabledSwitchesTheColliderAndCallsTheMatchingHook) {
    std::vector<std::string> log;
    auto* refused = Make<Recording>("refused", {0, 0});
    refused->log = &log;
    // Switched on the collider directly, which runs no hook and leaves the log empty.
    refused->Collider()->SetEnabled(false);
    refused->canEnable = false;
    refused->SetCollisionEnabled(true);  // refused: nothing at all
    EXPECT_FALSE(refused->CollisionEnabled());
    EXPECT_TRUE(log.empty());
    // Turning off does not ask CanEnable, and the hook runs although the collider was off already.
    refused->SetCollisionEnabled(false);
    EXPECT_EQ(log, std::vector<std::string>{"disabled"});

    log.clear();
    auto* bare = Make<Recording>("bare", {0, 0}, {0, 0});  // no collider
    bare->log = &log;
    bare->SetCollisionEnabled(false);
    bare->SetCollisionEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"disabled", "enabled"}));
    EXPECT_FALSE(bare->CollisionEnabled());
}

TEST_F(InteractableTest, SortOrderComparisonPutsTheHighestFirst) {
    auto* a = Make<Interactable>("a", {0, 0});
    auto* b = Make<Interactable>("b", {0, 0});
    struct Case {
        int baseA, adjA, baseB, adjB, expected;
    };
    // The result is the other's sum minus this one's: 5 - 3 = 2, 1 - 4 = -3, 2 - 2 = 0. The last
    // difference is far beyond an int and stops at INT_MAX.
    for (auto c : {Case{0, 3, 0, 5, 2}, Case{4, 0, 0, 1, -3}, Case{2, 0, 1, 1, 0},
                   Case{INT_MIN, 0, INT_MAX, 1, INT_MAX}})  // content extremes saturate, never overflow
    {
        a->baseSortOrder = c.baseA;
        a->SetSortOrderAdjustment(c.adjA);
        b->baseSortOrder = c.baseB;
        b->SetSortOrderAdjustment(c.adjB);
        EXPECT_EQ(a->CompareInteractionSortOrder(*b), c.expected) << c.baseA << "+" << c.adjA;
    }
    a->baseSortOrder = b->baseSortOrder = 0;
    a->SetSortOrderAdjustment(3);
    b->SetSortOrderAdjustment(5);
    std::vector<Interactable*> list{a, b};
    // Negative puts x first: for b against a it is 3 - 5 = -2, so b leads.
    std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->CompareInteractionSortOrder(*y) < 0; });
    EXPECT_EQ(list.front(), b);
}

TEST_F(InteractableTest, CallbacksRunBeforeTheHookAndExitClearsHovering) {
    std::vector<std::string> log;
    auto* i = Make<Recording>("i", {0, 0});
    i->log = &log;
    i->CursorSelectStarted += [&](Interactable* who) { log.push_back(who == i ? "listener" : "wrong"); };
    i->CursorExited += [&](Interactable*) { log.push_back("exited"); };
    PressAt({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"listener", "OnCursorSelectStart"}));

    log.clear();
    // Sets the hovering flag first, so that the exit below has something to clear.
    i->CursorStay();
    EXPECT_TRUE(i->CursorHovering());
    i->CursorExit();
    EXPECT_FALSE(i->CursorHovering());
    EXPECT_EQ(log, (std::vector<std::string>{"exited", "OnCursorExit"}));
}
