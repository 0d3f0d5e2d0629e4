#include "game/shell/DesktopHost.h"
#include <algorithm>
#include <array>
#include "game/host/HostBridge.h"

namespace {
// The publisher's screens, none of which exists on the desktop.
constexpr std::array<std::string_view, 4> PUBLISHER_QUERIES = {"SetEmail", "SetMoreGame", "SetPolicy", "SetZhuxiao"};
constexpr std::string_view HIDE = "-1";
}  // namespace

void DesktopHost::Call(std::string_view) {}

void DesktopHost::Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
                       std::string_view) {
    if (std::find(PUBLISHER_QUERIES.begin(), PUBLISHER_QUERIES.end(), method) == PUBLISHER_QUERIES.end()) return;
    pending.push_back({std::string(objectName), std::string(answerMethod)});
}

void DesktopHost::DeliverAnswers() {
    std::vector<Answer> answers;
    answers.swap(pending);  // an answer may make another manager ask again
    for (const Answer& a : answers) HostBridge::SendAnswer(a.objectName, a.method, HIDE);
}
