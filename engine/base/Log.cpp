/*
 * Writes each line to the trace, then to standard error if it is a warning or the echo is on.
 */
#include "engine/base/Log.h"
#include <cstdio>
#include "engine/app/Trace.h"

namespace {
bool echo = false;
}

namespace Log {
void SetEcho(bool toStderr) { echo = toStderr; }

void Debug(std::string_view line) {
    TraceEvent("log").Str("text", line);
    // A view need not end in a null, so its length bounds the print.
    if (echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Warning(std::string_view line) {
    TraceEvent("log").Str("text", line);
    std::fprintf(stderr, "warning: %.*s\n", int(line.size()), line.data());
}
}  // namespace Log
