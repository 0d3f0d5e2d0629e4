#pragma once
// The host of the desktop game. There is no publisher here: asked about the
// support address and the publisher's links, it answers "-1", the host's own
// word for "hide it", so links that lead nowhere are not shown. Answers
// arrive like a real host's, as messages delivered at the start of the next
// frame (before that frame is drawn). Every other call does nothing.
#include <string>
#include <string_view>
#include <vector>
#include "game/host/HostActivity.h"

class DesktopHost : public HostActivity {
public:
    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
              std::string_view value) override;
    // Sends the answers asked for since the last call.
    void DeliverAnswers();

private:
    struct Answer {
        std::string objectName, method;
    };
    std::vector<Answer> pending;
};
