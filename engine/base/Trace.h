#pragma once
// The JSON Lines trace of what happens, for tests and outside checks.
// Every event carries t (scaled game time), f (frame) and ev (its kind).
// Usage: TraceEvent("pick").Str("item", id).Int("index", 2).Str("colour", "Red");
// The line is written when the TraceEvent goes out of scope. When no trace
// is open nothing is formatted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Trace {
// Opens the trace: a file path, or "-" for standard output. False if it cannot be opened.
bool Open(const std::string& path);
void Close();
// Writes out what is buffered; "" when every line reached the file, else why
// not (a full disk, say).
std::string Flush();
bool Enabled();
// Stop request after the first event of this kind (--until).
void SetUntil(std::string kind);
bool UntilReached();
// Extra listeners (tests) see every event line.
void SetListener(std::function<void(std::string_view kind, std::string_view line)> listener);
std::string Quote(std::string_view text);
}  // namespace Trace

class TraceEvent {
public:
    explicit TraceEvent(std::string_view kind);
    ~TraceEvent();
    TraceEvent(const TraceEvent&) = delete;

    TraceEvent& Str(std::string_view key, std::string_view value);
    TraceEvent& Int(std::string_view key, long long value);
    TraceEvent& Num(std::string_view key, double value);
    TraceEvent& Bool(std::string_view key, bool value);
    TraceEvent& StrList(std::string_view key, const std::vector<std::string>& values);
    // A value that is already JSON (an array of objects, say).
    TraceEvent& Raw(std::string_view key, std::string_view json);

private:
    void Key(std::string_view key);
    bool on;
    std::string kind;
    std::string line;
};
