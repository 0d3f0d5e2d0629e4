#include "engine/scene/World.h"
#include <functional>
#include "engine/scene/ComponentRegistry.h"
#include "support/TestGame.h"

namespace {
struct Probe : Component {
    COMPONENT_TYPE(Probe)
    std::vector<std::string>* log = nullptr;
    void Say(const char* what) {
        if (log) log->push_back(std::string(Name()) + ":" + what);
    }
    void Awake() override { Say("awake"); }
    void OnEnable() override { Say("enable"); }
    void OnDisable() override { Say("disable"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
    void OnDestroy() override { Say("destroy"); }
};
// Turns other objects on as it starts.
struct Switcher : Component {
    COMPONENT_TYPE(Switcher)
    std::vector<GameObject*> targets;
    void Start() override {
        for (GameObject* target : targets) target->SetActive(true);
    }
};

// Only the starts from a log, with the frames between them.
std::vector<std::string> Starts(const std::vector<std::string>& log) {
    std::vector<std::string> starts;
    for (const std::string& line : log)
        if (line == "frame" || line.ends_with(":start")) starts.push_back(line);
    return starts;
}
}  // namespace

using WorldTest = TestGame;

// A component starts in the first frame its object is active, however long
// it waited, in the order the components were made: one that a start turns
// on starts that same frame if it comes later in that order, else the next.
TEST_F(WorldTest, AComponentStartsInTheFirstFrameItsObjectIsActive) {
    std::vector<std::string> log;
    auto probe = [&](const char* name) {
        GameObject* o = World::CreateObject(name);
        o->SetActive(false);
        o->AddComponent<Probe>()->log = &log;
        return o;
    };
    GameObject* early = probe("early");
    auto* switcher = World::CreateObject("switcher")->AddComponent<Switcher>();
    switcher->SetEnabled(false);
    GameObject* late = probe("late");
    GameObject* sleeper = probe("sleeper");
    switcher->targets = {early, late};
    auto frame = [&] {
        log.push_back("frame");
        Frame();
    };
    frame();
    frame();
    switcher->SetEnabled(true);
    frame();
    frame();
    sleeper->SetActive(true);
    frame();
    frame();
    for (GameObject* o : {early, late, sleeper}) World::Destroy(o);  // before the log they write to goes
    EXPECT_EQ(Starts(log), (std::vector<std::string>{"frame", "frame", "frame", "late:start", "frame", "early:start",
                                                     "frame", "sleeper:start", "frame"}));
}

TEST_F(WorldTest, DestroyedObjectsReadAsGoneAtOnceAndAreFreedAtTheFlush) {
    GameObject* parent = World::CreateObject("parent");
    GameObject* child = World::CreateObject("child", &parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    World::Destroy(parent);
    // No flush has run yet, so both handles must go empty from Destroy alone, the child's through
    // its parent.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(World::FindObject("child"), nullptr);
    World::Flush();
    // A new object may reuse the slot; the old handle must not see it.
    GameObject* reborn = World::CreateObject("reborn");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(Ref<GameObject>(reborn));
}

TEST_F(WorldTest, CallbackOrderAcrossActivation) {
    std::vector<std::string> log;
    GameObject* o = World::CreateObject("o");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    // Set before activation, or the awake and enable lines would be lost.
    p->log = &log;
    EXPECT_TRUE(log.empty());  // an inactive object's component waits for Awake
    o->SetActive(true);
    Frame();
    p->SetEnabled(false);
    Frame();
    World::Destroy(o);
    // One update only, because the second Frame runs with the probe disabled. Destroy adds no
    // second disable, since SetEnabled(false) has already sent it.
    EXPECT_EQ(log, (std::vector<std::string>{"o:awake", "o:enable", "o:start", "o:update", "o:disable", "o:destroy"}));
}

TEST_F(WorldTest, ChildActiveInHierarchyFollowsItsParent) {
    GameObject* a = World::CreateObject("a");
    GameObject* b = World::CreateObject("b", &a->transform());
    a->SetActive(false);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(WorldTest, TransformsComposeAndInvert) {
    GameObject* a = World::CreateObject("a");
    a->transform().SetLocalPosition({1, 2, 0});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = World::CreateObject("b", &a->transform());
    b->transform().SetLocalPosition({1, 0, 0});
    // b's local (1, 0) is scaled to (2, 0), turned 90 degrees to (0, 2), then moved by (1, 2),
    // which gives (1, 4). Moving first would give another point.
    Vec3 p = b->transform().Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    b->transform().SetPosition({5, 5, 0});
    Vec3 q = b->transform().Position();
    EXPECT_NEAR(q.x, 5, 1e-5);
    EXPECT_NEAR(q.y, 5, 1e-5);
    // Re-parenting keeps the world position.
    b->transform().SetParent(nullptr);
    EXPECT_NEAR(b->transform().Position().x, 5, 1e-5);
}

TEST_F(WorldTest, DelayedDestroyFollowsScaledTime) {
    GameObject* o = World::CreateObject("o");
    Ref<GameObject> ref(o);
    World::Destroy(o, 0.5f);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 and passes
    // it.
    Advance(0.45);
    EXPECT_TRUE(ref);
    Advance(0.1);
    EXPECT_FALSE(ref);
}

// The frame loop reads a kept flag, not the hierarchy: every change that can
// start or stop a component's callbacks must reach it, including a change
// made while a template is being built.
TEST_F(WorldTest, ActiveAndEnabledFollowsEveryChange) {
    GameObject* root = World::CreateObject("root");
    GameObject* other = World::CreateObject("other");
    GameObject* o = World::CreateObject("o", &root->transform());
    auto* p = o->AddComponent<Probe>();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool expected;
    };
    // The steps build on each other, so their order matters: "parent back on" is true only because
    // the step before it enabled the probe while its parent was off.
    const Step steps[] = {
        {"awake on an active object", [] {}, true},
        {"disabled", [&] { p->SetEnabled(false); }, false},
        {"parent off while disabled", [&] { root->SetActive(false); }, false},
        {"enabled under an inactive parent", [&] { p->SetEnabled(true); }, false},
        {"parent back on", [&] { root->SetActive(true); }, true},
        {"moved under an inactive object",
         [&] {
             other->SetActive(false);
             o->transform().SetParent(&other->transform(), false);
         },
         false},
        {"parent off during a build",
         [&] {
             other->SetActive(true);
             World::BeginBuild();
             other->SetActive(false);
         },
         false},
        {"back on during the build",
         [&] {
             other->SetActive(true);
             World::EndBuild();
         },
         true},
        {"destroyed", [&] { World::Destroy(o); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        // After the last step p is still read, which relies on its memory staying until a flush.
        EXPECT_EQ(p->IsActiveAndEnabled(), s.expected) << s.name;
    }
}
