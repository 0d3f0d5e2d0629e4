/*
 * Keeps one shared list of lines, filled only while visible; it grows until Clear is called.
 */
#include "engine/render/DebugLines.h"

namespace {
bool visible = false;
std::vector<DebugLines::Line>& Store() {
    static std::vector<DebugLines::Line> lines;
    return lines;
}
}  // namespace

void DebugLines::Add(Vec2 from, Vec2 to, Color color) {
    if (visible) Store().push_back({from, to, color});
}

void DebugLines::SetVisible(bool on) {
    visible = on;
    // Lines already stored must not reappear when shown again.
    if (!on) Clear();
}

bool DebugLines::Visible() { return visible; }
const std::vector<DebugLines::Line>& DebugLines::Lines() { return Store(); }
void DebugLines::Clear() { Store().clear(); }
