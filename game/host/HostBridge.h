#pragma once
// The one way into the host application. On the desktop there is no host:
// the current activity is null and every call does nothing (callers log
// their trace line first, so a desktop run still shows what was asked).
// A host, or a test, installs its activity with SetCurrentActivity.
#include <string_view>

class HostActivity;

class HostBridge {
public:
    static HostActivity* CurrentActivity() { return currentActivity; }
    // Not owned; pass null before the activity dies.
    static void SetCurrentActivity(HostActivity* activity) { currentActivity = activity; }

    static void Call(std::string_view method);
    static void Call(std::string_view method, std::string_view objectName, std::string_view answerMethod,
                     std::string_view value);

    // The host's answer: the named method of the components of the active
    // object with that name. True when a receiver took it.
    static bool SendAnswer(std::string_view objectName, std::string_view method, std::string_view value);

private:
    static inline HostActivity* currentActivity = nullptr;
};
