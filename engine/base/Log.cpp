/*
 * Sends log lines to the trace, with a copy on stderr for each warning and, when echo is on, for
 * debug lines; Detail drops its line unless switched on.
 */
#include "engine/base/Log.h"
#include <cstdio>
#include "engine/base/Trace.h"

namespace {
bool echo = false;
bool detail = false;
}

namespace Log {
void SetEcho(bool toStderr) { echo = toStderr; }

void SetDetail(bool kept) { detail = kept; }

void Debug(std::string_view line) {
    TraceEvent("log").Str("text", line);
    // The explicit length is needed because a string_view may lack a terminating zero.
    if (echo) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Detail(std::string_view line) {
    if (detail) Debug(line);
}

void Warning(std::string_view line) {
    TraceEvent("log").Str("text", line);
    std::fprintf(stderr, "warning: %.*s\n", int(line.size()), line.data());
}
}  // namespace Log
