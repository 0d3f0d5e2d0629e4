#pragma once
// The host application's current activity, as the bridge reaches it on a
// phone. Method names are the bridge's own constants; the three strings of
// the second form are: the object that should receive the answer, the
// answer method, and a value. A host may throw from either call: the bridge
// catches everything, as no host call reports a result to its caller.
#include <string_view>

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void Call(std::string_view method) = 0;
    virtual void Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
                      std::string_view value) = 0;
};
