// The clocks while the pause menu is open: game time and real time stand
// still, the input clock runs on, and a frame is wholly one or the other.
#include <gtest/gtest.h>
#include "engine/time/Time.h"

namespace {
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, APauseStopsGameAndRealTimeButNotTheInputClock) {
    Time::SetTimeScale(2);
    Time::BeginFrame(0.25);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::InputTime(), 0.5);

    Time::BeginFrame(0.25);
    Time::SetPaused(true);  // at the frame's start: the frame is redone as paused
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::RealTime(), 0.25);
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0);
    EXPECT_EQ(Time::FrameStep(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::InputTime(), 1.0);  // taken when the frame began

    for (int i = 0; i < 4; ++i) Time::BeginFrame(0.25);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
    EXPECT_DOUBLE_EQ(Time::InputTime(), 2.0);  // real speed while paused

    Time::BeginFrame(0.25);
    Time::SetPaused(false);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::RealTime(), 0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_EQ(Time::FrameCount(), 7);
}
}  // namespace
