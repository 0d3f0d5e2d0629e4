/*
 * Checks delayed actions, flicker sequences and condition waits by stepping the game's clock and
 * recording which callbacks have run. Delayed work hangs on a runner object found by name in the
 * world, which ties it to the current scene: a scene load drops what is pending, and the next
 * request gets a new runner.
 */
#include "game/core/CustomCoroutine.h"
#include "support/TestGame.h"

using CustomCoroutineTest = TestGame;

TEST_F(CustomCoroutineTest, ZeroWaitRunsAtTheEndOfTheFrame) {
    int runs = 0;
    CustomCoroutine::WaitThenExecute(0, [&] { ++runs; });
    // A negative delay behaves like zero: it is deferred to the end of the frame, not run inside
    // the call.
    CustomCoroutine::WaitThenExecute(-1, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 2);
    EXPECT_NE(World::FindObject("CustomCoroutineRunner"), nullptr);
}

TEST_F(CustomCoroutineTest, UnscaledWaitRunsWhileTimeStands) {
    bool real = false, scaled = false;
    Time::SetTimeScale(0);
    CustomCoroutine::WaitThenExecute(
        0.5f, [&] { real = true; }, true);
    CustomCoroutine::WaitThenExecute(0.5f, [&] { scaled = true; });
    // At sixty frames a second, 31 frames last just over the half second waited for. Scaled time
    // stands still meanwhile, so the other wait makes no progress.
    Frames(31);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
}

struct FlickerCase {
    bool startOn, endOn;
    int iterations;
    std::string expected;  // one letter per call, at 0.1 s steps, then "C" for completion
    double endTime;
};

class FlickerTest : public TestGame, public ::testing::WithParamInterface<FlickerCase> {};

TEST_P(FlickerTest, FollowsItsTimeline) {
    const FlickerCase& c = GetParam();
    std::string calls;
    std::vector<double> times;
    auto record = [&](char ch) {
        calls += ch;
        times.push_back(Time::GameTime());
    };
    CustomCoroutine::FlickerSequence([&] { record('1'); }, [&] { record('0'); }, c.startOn, c.endOn, 0.1f, c.iterations,
                                     [&] { record('C'); });
    Advance(1.5);
    EXPECT_EQ(calls, c.expected);
    // The last entry is the completion call. Four iterations of two 0.1 s steps put it at 0.8 s,
    // right after the closing call that sets the end state. The tolerance is one frame, because
    // waits are only noticed as finished on a frame.
    EXPECT_NEAR(times.back(), c.endTime, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Timelines, FlickerTest,
                         ::testing::Values(FlickerCase{false, true, 4, "010101011C", 0.8},
                                           FlickerCase{true, false, 3, "1010100C", 0.6},
                                           FlickerCase{true, true, 0, "1C", 0.0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CustomCoroutineTest, ZeroIterationsFinishBeforeReturning) {
    std::string calls;
    // The off action may be null here, since with no iterations only the on action for the end
    // state is called.
    CustomCoroutine::FlickerSequence([&] { calls += '1'; }, nullptr, true, true, 0.1f, 0, [&] { calls += 'C'; });
    EXPECT_EQ(calls, "1C");
}

TEST_F(CustomCoroutineTest, WaitOnConditionAlreadyFalseIsComplete) {
    auto handle = CustomCoroutine::WaitOnCondition([] { return false; });
    EXPECT_TRUE(handle.Done());
    bool holding = true;
    // The wait lasts as long as the condition is true, and notices a change on the next frame.
    auto waiting = CustomCoroutine::WaitOnCondition([&] { return holding; });
    Frames(3);
    EXPECT_TRUE(waiting.Running());
    holding = false;
    Frame();
    EXPECT_TRUE(waiting.Done());
}

TEST_F(CustomCoroutineTest, ActionsDeferredBeforeASceneLoadNeverRun) {
    LoadContent();
    LoadScene("Start");
    bool ran = false;
    CustomCoroutine::WaitThenExecute(0.2f, [&] { ran = true; });
    // Kept only to compare addresses later; it must not be dereferenced after the scene load.
    GameObject* oldRunner = World::FindObject("CustomCoroutineRunner");
    LoadScene("Title");
    Advance(0.5);
    EXPECT_FALSE(ran);
    bool fresh = false;
    CustomCoroutine::WaitThenExecute(0.1f, [&] { fresh = true; });
    GameObject* newRunner = World::FindObject("CustomCoroutineRunner");
    EXPECT_NE(newRunner, nullptr);
    EXPECT_NE(newRunner, oldRunner);
    Advance(0.2);
    EXPECT_TRUE(fresh);
}
