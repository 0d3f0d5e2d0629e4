#pragma once
// Debug lines in world space, drawn one pixel wide over every camera's
// picture of the frame they were added in. Only when shown (--verbose);
// otherwise adding one does nothing, so shipped calls cost nothing.
#include <vector>
#include "engine/base/Math.h"

class DebugLines {
public:
    struct Line {
        Vec2 from, to;
        Color color;
    };
    static void Add(Vec2 from, Vec2 to, Color color);
    static void SetVisible(bool on);
    static bool Visible();
    static const std::vector<Line>& Lines();
    static void Clear();
};
