/*
 * Settles the window size in one pass: the command line first, then the saved size, then the large
 * or the configured size, and last a clamp that covers every branch.
 */
#include "engine/render/WindowPlan.h"
#include <algorithm>
#include "engine/base/EngineConfig.h"
#include "engine/storage/Settings.h"
#include "engine/render/Screen.h"

namespace {
constexpr int LARGE_WINDOW_WIDTH = 1920, LARGE_WINDOW_HEIGHT = 1080;
// Room left for the title bar.
constexpr int WINDOW_DECORATION_ALLOWANCE = 60;
}  // namespace

WindowPlan PlanWindow(const EngineConfig& config, const PlayerSettings& saved, int usableWidth, int usableHeight) {
    WindowPlan plan{config.windowWidth, config.windowHeight, false, config.windowGiven};
    plan.fullscreen = config.fullscreen || (!config.windowGiven && saved.fullscreen);
    if (!config.windowGiven && saved.windowWidth > 0) {
        plan.width = saved.windowWidth;
        plan.height = saved.windowHeight;
    } else if (!config.windowGiven && usableWidth >= LARGE_WINDOW_WIDTH &&
               usableHeight >= LARGE_WINDOW_HEIGHT + WINDOW_DECORATION_ALLOWANCE) {
        // The height test needs 1080 + 60 = 1140, so a usable area of 1920 x 1080 keeps the
        // configured size, as does unknown room passed as 0.
        plan.width = LARGE_WINDOW_WIDTH;
        plan.height = LARGE_WINDOW_HEIGHT;
    }
    plan.width = std::max(plan.width, Screen::MIN_WIDTH);
    plan.height = std::max(plan.height, Screen::MIN_HEIGHT);
    return plan;
}
