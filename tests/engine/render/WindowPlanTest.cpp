// The window a run opens, from the command line, the saved settings and the desktop.
#include <gtest/gtest.h>
#include "engine/base/EngineConfig.h"
#include "engine/storage/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowPlan.h"

TEST(WindowPlanTest, TheCommandLineWinsForItsRunAndNothingIsSmallerThanTheMinimum) {
    // A saved size of 0 by 0 stands for no saved size. The expected plan lists width, height,
    // fullscreen and fromCommandLine in that order.
    struct Case {
        const char* name;
        int givenW, givenH;  // --window, 0 for none
        bool givenFull;      // --fullscreen
        int savedW, savedH;
        bool savedFull;
        int usableW, usableH;
        WindowPlan plan;
    };
    // Each side is raised to the minimum on its own: 1600x600 becomes 1600x720, and 800x800
    // becomes 1280x800. The last flag is true only in rows with --window; --fullscreen alone turns
    // full screen on, keeps the saved 1600x900 and leaves that flag false.
    const Case cases[] = {
        {"defaults on a small desktop", 0, 0, false, 0, 0, false, 1366, 768, {1280, 720, false, false}},
        {"a large desktop", 0, 0, false, 0, 0, false, 2560, 1440, {1920, 1080, false, false}},
        {"the saved size", 0, 0, false, 1600, 900, false, 2560, 1440, {1600, 900, false, false}},
        {"a saved size below the minimum", 0, 0, false, 320, 240, false, 0, 0, {1280, 720, false, false}},
        {"a saved size too low only", 0, 0, false, 1600, 600, false, 0, 0, {1600, 720, false, false}},
        {"saved full screen", 0, 0, false, 1600, 900, true, 0, 0, {1600, 900, true, false}},
        {"--window beats saved full screen and size", 1300, 800, false, 1600, 900, true, 0, 0, {1300, 800, false, true}},
        {"--window below the minimum", 640, 360, false, 0, 0, false, 0, 0, {1280, 720, false, true}},
        {"--window too narrow only", 800, 800, false, 0, 0, false, 0, 0, {1280, 800, false, true}},
        {"--fullscreen over a windowed setting", 0, 0, true, 1600, 900, false, 0, 0, {1600, 900, true, false}},
        {"--window with --fullscreen", 1280, 720, true, 0, 0, false, 0, 0, {1280, 720, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config;
        // Without --window the config keeps its own default size, so the plan has to go by this
        // flag and not by the width and height it finds there.
        config.windowGiven = c.givenW > 0;
        if (config.windowGiven) {
            config.windowWidth = c.givenW;
            config.windowHeight = c.givenH;
        }
        config.fullscreen = c.givenFull;
        PlayerSettings saved;
        saved.windowWidth = c.savedW;
        saved.windowHeight = c.savedH;
        saved.fullscreen = c.savedFull;
        const WindowPlan plan = PlanWindow(config, saved, c.usableW, c.usableH);
        EXPECT_EQ(plan.width, c.plan.width);
        EXPECT_EQ(plan.height, c.plan.height);
        EXPECT_EQ(plan.fullscreen, c.plan.fullscreen);
        EXPECT_EQ(plan.fromCommandLine, c.plan.fromCommandLine);
        // These two checks use the constants instead of the table, so a raised minimum fails here
        // even if a row's expected size was not updated.
        EXPECT_GE(plan.width, Screen::MIN_WIDTH);
        EXPECT_GE(plan.height, Screen::MIN_HEIGHT);
    }
}
