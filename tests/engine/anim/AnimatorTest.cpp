#include "engine/anim/Animator.h"
#include <string>
#include <vector>
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorControllers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/TestGame.h"

namespace {
Sprite frames[8];

AnimationEvent Event(int frame, const char* method, const char* argument = "") { return {frame, method, argument}; }

AnimatorState State(const char* name, int firstFrame, int count, float rate, bool loop, int next = -1,
                    std::vector<AnimationEvent> events = {}) {
    AnimatorState s;
    s.name = name;
    for (int i = 0; i < count; ++i) s.frames.push_back(&frames[firstFrame + i]);
    s.frameRate = rate;
    s.loop = loop;
    s.next = next;
    s.events = std::move(events);
    return s;
}

// idle (0, 1) loops at 10 fps; vote (2, 3, 4) plays once at 10 fps then idles;
// drag (5) loops while "dragging" is set; hop (6, 7) plays once and holds.
const AnimatorController* TestController() {
    AnimatorController c;
    c.name = "test_juror";
    c.states = {State("idle", 0, 2, 10, true, -1, {Event(0, "OnIdleStep")}),
                State("vote", 2, 3, 10, false, 0, {Event(1, "SendMessageUp", "OnVoteCast"), Event(2, "OnVoteEnd")}),
                State("drag", 5, 1, 10, true), State("hop", 6, 2, 10, false)};
    c.parameters = {{"vote", AnimatorParameterType::Trigger, false},
                    {"dragging", AnimatorParameterType::Bool, false},
                    {"hop", AnimatorParameterType::Trigger, false}};
    c.transitions = {{AnimatorTransition::ANY_STATE, 1, 0, true, -1},
                     {AnimatorTransition::ANY_STATE, 2, 1, true, -1},
                     {2, 0, 1, false, -1},
                     {0, 3, 2, true, -1}};
    return AnimatorControllers::Add(c);
}

// Records the keyframe messages and events its object receives.
class MessageLog : public Component, public AnimationEventReceiver {
public:
    COMPONENT_TYPE(MessageLog)
    std::vector<std::string> calls;
    void OnAnimationEvent(const AnimationEvent& e) override { calls.push_back(e.method + "(" + e.argument + ")"); }
};

class PlainListener : public Component {
public:
    COMPONENT_TYPE(PlainListener)
    std::vector<std::string> calls;
    bool OnMessage(std::string_view method) override {
        calls.emplace_back(method);
        return true;
    }
};

class AnimatorTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        GameObject* o = World::CreateObject("Juror");
        renderer = o->AddComponent<SpriteRenderer>();
        log = o->AddComponent<MessageLog>();
        plain = o->AddComponent<PlainListener>();
        animator = o->AddComponent<Animator>();
        animator->SetController(TestController());
    }
    int Shown() const { return int(renderer->sprite - frames); }
    // The frame shown after each of the next n frames.
    std::vector<int> ShownOver(int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            Frame();
            shown.push_back(Shown());
        }
        return shown;
    }
    SpriteRenderer* renderer = nullptr;
    MessageLog* log = nullptr;
    PlainListener* plain = nullptr;
    Animator* animator = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, DefaultStateLoopsItsFramesAtItsRate) {
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_EQ(Shown(), 0);
    Time::SetTimeScale(3);  // 0.05 s a frame: half a frame at 10 fps
    EXPECT_EQ(ShownOver(8), (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0}));
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, TriggerPlaysAOneShotThatReturnsAndFiresItsEvents) {
    log->calls.clear();
    plain->calls.clear();
    animator->SetTrigger("vote");
    Time::SetTimeScale(6);  // 0.1 s a frame: one animation frame each
    EXPECT_EQ(ShownOver(5), (std::vector<int>{3, 4, 0, 1, 0}));
    Time::SetTimeScale(1);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    // The vote state's events, then idle's first frame each time it comes round.
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"SendMessageUp(OnVoteCast)", "OnVoteEnd()", "OnIdleStep()", "OnIdleStep()"}));
    EXPECT_EQ(plain->calls, (std::vector<std::string>{"SendMessageUp", "OnVoteEnd", "OnIdleStep", "OnIdleStep"}));
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionTakesThem) {
    animator->SetTrigger("hop");
    animator->SetBool("dragging", true);  // any-state drag comes first
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "drag");
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "drag");  // a held bool does not restart its state
    animator->SetBool("dragging", false);
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "hop");  // the trigger was kept until idle could take it
    Advance(1);
    EXPECT_EQ(animator->CurrentStateName(), "hop");  // no next state: it holds its last frame
    EXPECT_EQ(Shown(), 7);

    animator->Play("idle");
    animator->SetTrigger("hop");
    animator->ResetTrigger("hop");
    Frame();
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTimeAndUnknownNamesAreIgnored) {
    animator->Play("vote", 0, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "vote");
    EXPECT_EQ(Shown(), 3);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6);
    animator->Play("no_such_state");
    animator->SetTrigger("no_such_trigger");
    animator->SetBool("vote", true);  // a trigger, not a bool
    EXPECT_FALSE(animator->GetBool("vote"));
    EXPECT_EQ(animator->CurrentStateName(), "vote");

    animator->speed = 0;
    Advance(1);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(AnimatorTest, ALongStepReportsEveryFramePassed) {
    log->calls.clear();
    animator->Play("vote");
    log->calls.clear();
    Time::SetTimeScale(6 * 3);  // 0.3 s in one frame: through the whole vote
    Frame();
    Time::SetTimeScale(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"SendMessageUp(OnVoteCast)", "OnVoteEnd()", "OnIdleStep()"}));
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}
