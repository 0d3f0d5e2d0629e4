#pragma once
// What the courtroom explains, and where: a juror's disposition bubble, the
// action badge of a bench card, the keywords of a card's rules (默认,
// 投票后, 审判后, 购买时, 不能卖出) and the cash. Each explanation is a text
// of the strings table; `subject` is the rectangle it explains, which the
// plate must leave uncovered.
#include <optional>
#include <string_view>
#include "engine/physics/Rect.h"

class Component;
class GameObject;

struct Tip {
    Rect subject;
    std::string_view text;  // lives until the next query
    // Which thing it is (the same juror's bubble and badge differ by part).
    const GameObject* owner = nullptr;
    int part = 0;
    bool SameSubject(const Tip& other) const { return owner == other.owner && part == other.part; }
};

namespace TipTopics {
// What a pointer resting at `world` points at; a badge or a keyword before
// the bubble behind it.
std::optional<Tip> At(Vec2 world);
// What the keyboard focus on `focused` explains: a juror (on the bench, or
// on offer through its buy button) has its bubble, badge and card words
// explained together, since the focus cannot reach them one by one.
std::optional<Tip> ForFocus(const Component* focused);
}  // namespace TipTopics
