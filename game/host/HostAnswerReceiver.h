#pragma once
// A component that takes the host's answers. Each receiver accepts only the
// fixed answer methods it knows; any other name is refused (false), so an
// answer can never reach a method the bridge did not mean to expose.
#include <string_view>

class HostAnswerReceiver {
public:
    virtual ~HostAnswerReceiver() = default;
    virtual bool OnHostAnswer(std::string_view method, std::string_view value) = 0;
};
