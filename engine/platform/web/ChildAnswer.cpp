#include "engine/platform/ChildAnswer.h"

#include <utility>

// A page cannot start a process: no question is ever asked, so callers take
// the answer "none" (the page is always drawn by our own blitter).
ChildAnswer ChildAnswer::Ask(Question) { return {}; }

ChildAnswer::ChildAnswer(ChildAnswer&& other) noexcept
    : child(std::exchange(other.child, -1)), answerFd(std::exchange(other.answerFd, -1)) {}

ChildAnswer& ChildAnswer::operator=(ChildAnswer&& other) noexcept {
    child = std::exchange(other.child, -1);
    answerFd = std::exchange(other.answerFd, -1);
    return *this;
}

ChildAnswer::~ChildAnswer() = default;

void ChildAnswer::Abandon() {}

bool ChildAnswer::Ready() const { return true; }

std::optional<std::string> ChildAnswer::Wait(std::chrono::milliseconds) { return std::nullopt; }
