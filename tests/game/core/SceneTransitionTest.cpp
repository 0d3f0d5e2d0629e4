/*
 * Steps a scene transition frame by frame and reads the cutoff of its sprite mask, which runs
 * between 0 (revealed) and 1 (covered). The fixture builds a transition that starts fading in by
 * itself; the tests then call Transition or BlackOut and compare the cutoff with a count of steps.
 * A new fade takes its first step at the call, so after n frames it has made n + 1 steps. The last
 * test checks how a scene's name is taken from its path.
 */
#include "game/core/SceneTransition.h"
#include "engine/render/SpriteMask.h"
#include "game/scenes/SceneReference.h"
#include "support/TestGame.h"

namespace {

// The full range of 1 takes 30 of these steps, which is the 0.5 s the tests wait for.
constexpr float STEP = 2.f / 60.f;  // the cutoff's move per 60 Hz frame

class SceneTransitionTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        // Run before the transition exists, so this frame takes no step of its fade.
        Frame();  // clocks at the fixed step
        transition = Make("Transition");
    }

    // As a scene builds it: the mask is in place before the transition wakes.
    static SceneTransition* Make(const char* name) {
        World::BeginBuild();
        GameObject* o = World::CreateObject(name);
        auto* mask = World::CreateObject("Mask", &o->transform())->AddComponent<SpriteMask>();
        auto* t = o->AddComponent<SceneTransition>();
        t->mask = Ref<SpriteMask>(mask);
        World::EndBuild();
        return t;
    }
    float MaskCutoff() const { return transition->mask->alphaCutoff; }

    SceneTransition* transition = nullptr;
};

}  // namespace

TEST_F(SceneTransitionTest, FadesInByItselfAtTwoUnitsPerSecond) {
    EXPECT_EQ(SceneTransition::instance.Get(), transition);
    // The first step runs at once; each end of frame takes one more.
    EXPECT_NEAR(MaskCutoff(), 1 - STEP, 1e-5);
    Frames(14);
    EXPECT_NEAR(MaskCutoff(), 1 - 15 * STEP, 1e-4);
    Frames(15);
    // 1 + 14 + 15 = 30 steps.
    EXPECT_EQ(MaskCutoff(), 0);  // exactly, after 0.5 s of game time
    EXPECT_EQ(transition->Cutoff(), 0);
}

TEST_F(SceneTransitionTest, FadeOutMidFadeInGoesOnFromWhereItStands) {
    Frames(14);
    // 15 steps from 1 leave the cutoff at about 0.5.
    float half = MaskCutoff();
    transition->Transition(false);
    EXPECT_NEAR(MaskCutoff(), half + STEP, 1e-4);
    Frames(5);
    EXPECT_NEAR(MaskCutoff(), half + 6 * STEP, 1e-4);
    // From about 0.7, 30 more steps would reach 1.7, so the cutoff has to stop at 1.
    Frames(30);
    EXPECT_EQ(MaskCutoff(), 1);
}

TEST_F(SceneTransitionTest, FadeInWhileCoveredRevealsOverHalfASecond) {
    transition->Transition(false);
    Frames(40);
    ASSERT_EQ(MaskCutoff(), 1);
    transition->Transition(true);
    EXPECT_NEAR(MaskCutoff(), 1 - STEP, 1e-5);
    Advance(0.5);
    EXPECT_EQ(MaskCutoff(), 0);
}

TEST_F(SceneTransitionTest, BlackOutDuringAFadeInJumpsToBlackAndTheFadeGoesOn) {
    Frames(20);
    transition->BlackOut();
    EXPECT_EQ(MaskCutoff(), 1);
    // BlackOut moves the cutoff only: the running fade takes its next step from 1.
    Frame();
    EXPECT_NEAR(MaskCutoff(), 1 - STEP, 1e-5);
    Advance(0.5);
    EXPECT_EQ(MaskCutoff(), 0);
}

TEST_F(SceneTransitionTest, NoProgressWhileTimeStands) {
    Frames(10);
    float at = MaskCutoff();
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(MaskCutoff(), at);
    Time::SetTimeScale(2.5f);
    Frame();
    // A scale of 2.5 makes one frame worth two and a half steps.
    EXPECT_NEAR(MaskCutoff(), at - 2.5f * STEP, 1e-4);
    Time::SetTimeScale(1);
}

TEST_F(SceneTransitionTest, TheNewestTransitionIsTheInstance) {
    SceneTransition* second = Make("Second");
    EXPECT_EQ(SceneTransition::instance.Get(), second);
    World::Destroy(&second->gameObject());
    // The first transition is still alive, but the instance does not fall back to it.
    EXPECT_FALSE(SceneTransition::instance);
}

TEST(SceneReferenceTest, SceneNameIsTheFileNameWithoutTheSceneExtension) {
    struct Case {
        std::string path, name;
    };
    // Both extensions of "x.toml.toml" go, and a path ending in a slash has an empty name.
    const Case cases[] = {
        {"Assets/Scenes/Story_1.toml", "Story_1"},
        {"scenes/Main.toml", "Main"},
        {"Title", "Title"},
        {"a/b/", ""},
        {"", ""},
        {"x.toml.toml", "x"},
    };
    for (const Case& c : cases) {
        SceneReference reference;
        reference.SetScenePath(c.path);
        EXPECT_EQ(reference.SceneName(), c.name) << c.path;
        EXPECT_EQ(std::string(reference), c.path);
    }
}
