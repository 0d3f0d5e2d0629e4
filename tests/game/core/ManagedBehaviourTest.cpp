/*
 * Checks the life cycle shared by managed components: one initialization, update hooks that a
 * global pause holds back, and singletons looked up in the world. The pause is a set of holder
 * objects and stays in force while a live one is in it, so whoever adds a holder has to remove or
 * destroy it.
 */
#include "game/core/ManagedBehaviour.h"
#include "game/core/Singleton.h"
#include "support/TestGame.h"

namespace {
struct Counter : ManagedBehaviour {
    int init = 0, update = 0, fixed = 0, late = 0;
    bool exempt = false;
    bool UpdateWhenPaused() const override { return exempt; }
    void ManagedInitialize() override {
        ++init;
        Initialize();  // re-entry from inside the hook does nothing
    }
    void ManagedUpdate() override { ++update; }
    void ManagedFixedUpdate() override { ++fixed; }
    void ManagedLateUpdate() override { ++late; }
};

// Each instantiation of a class template has its own static members, so these two types keep their
// lookups apart.
struct Lonely : Singleton<Lonely> {};
struct Quitter : Singleton<Quitter> {};
}  // namespace

using ManagedBehaviourTest = TestGame;

TEST_F(ManagedBehaviourTest, InitializeRunsExactlyOnceWhicheverComesFirst) {
    auto* a = World::CreateObject("a")->AddComponent<Counter>();
    a->Initialize();
    EXPECT_EQ(a->init, 1);

    // Inside a build the creation callback is held back until the end, which lets the explicit
    // calls come first. Outside one, as above, it has no such delay.
    World::BeginBuild();
    auto* b = World::CreateObject("b")->AddComponent<Counter>();
    b->Initialize();
    b->Initialize();
    World::EndBuild();  // the platform's creation callback comes after
    EXPECT_EQ(b->init, 1);
}

TEST_F(ManagedBehaviourTest, PauseHoldsBackAllButExemptComponents) {
    auto* normal = World::CreateObject("n")->AddComponent<Counter>();
    auto* exempt = World::CreateObject("e")->AddComponent<Counter>();
    exempt->exempt = true;
    GameObject* holder = World::CreateObject("holder");

    ManagedBehaviour::PauseAll().Add(holder);
    Frames(6);
    EXPECT_EQ(normal->update + normal->fixed + normal->late, 0);
    EXPECT_EQ(exempt->update, 6);
    EXPECT_EQ(exempt->late, 6);
    // Fixed updates follow their own time step and need not match the frame count, so only their
    // presence is checked.
    EXPECT_GT(exempt->fixed, 0);

    ManagedBehaviour::PauseAll().Remove(holder);
    Frame();
    EXPECT_EQ(normal->update, 1);
    EXPECT_EQ(normal->late, 1);
}

TEST_F(ManagedBehaviourTest, ReferenceSetToggleIsASetOfLiveHolders) {
    ReferenceSetToggle toggle;
    GameObject* h = World::CreateObject("h");
    toggle.Add(h);
    toggle.Add(h);
    toggle.Remove(h);
    // Holders are not counted: one removal undoes two additions of the same object.
    EXPECT_FALSE(toggle.True());

    toggle.Add(nullptr);
    EXPECT_FALSE(toggle.True());

    toggle.Add(h);
    EXPECT_TRUE(toggle.True());
    World::Destroy(h);  // a destroyed holder no longer counts
    EXPECT_FALSE(toggle.True());
}

TEST_F(ManagedBehaviourTest, SingletonFindsOnDemandAndRefindsAfterDeath) {
    EXPECT_EQ(Lonely::Instance(), nullptr);
    auto* first = World::CreateObject("one")->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), first);
    auto* second = World::CreateObject("two")->AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), first);  // kept while it lives
    World::Destroy(&first->gameObject());
    // The remembered instance is dropped once its object is destroyed, and the next request
    // searches the world again and finds the second one.
    EXPECT_EQ(Lonely::Instance(), second);
}

TEST_F(ManagedBehaviourTest, SingletonAnswersNullOnceQuitting) {
    World::CreateObject("q")->AddComponent<Quitter>();
    // Stops the test if the lookup fails, so that the null after quitting can be put down to the
    // quit and not to a missing object.
    ASSERT_NE(Quitter::Instance(), nullptr);
    World::RunApplicationQuit();
    EXPECT_EQ(Quitter::Instance(), nullptr);
}
