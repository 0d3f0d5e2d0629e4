#pragma once
// The window a run opens: its size and whether it starts in full screen.
// --window and --fullscreen decide for the run they are given to (and what
// they decide is not saved); otherwise the size the player left the window
// at, else a 1920 x 1080 window where the desktop has room for one (the
// picture at its own scale, the small card text crisp), else the default.
// Never smaller than the smallest window (Screen::MIN_WIDTH x MIN_HEIGHT).
struct EngineConfig;
struct PlayerSettings;

struct WindowPlan {
    int width = 0, height = 0;
    bool fullscreen = false;
    bool fromCommandLine = false;  // --window's size: this run's only
    bool operator==(const WindowPlan&) const = default;
};

// `usableWidth` x `usableHeight`: the desktop's room for a window, 0 when unknown.
WindowPlan PlanWindow(const EngineConfig& config, const PlayerSettings& saved, int usableWidth, int usableHeight);
