/*
 * Builds one JSON object per event in a string and sends it out when the event object dies. The
 * constructor asks Enabled once and keeps the answer, the chained calls append fields, and the
 * destructor closes the object, writes it, tells the listener and checks for the awaited kind.
 * Output file, listener, awaited kind and first write error are shared by the whole process,
 * without a lock.
 */
#include "engine/base/Trace.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include "engine/time/Time.h"

namespace {
FILE* out = nullptr;
bool ownsFile = false;
std::string untilKind;
bool untilReached = false;
int writeError = 0;  // errno of the first failed write, 0 while every write worked
std::function<void(std::string_view, std::string_view)> listener;

std::string Number(double v) {
    if (v == double((long long)v) && v < 1e15 && v > -1e15) return fmt::format("{}", (long long)v);
    // Six significant digits turn 0.1234567 into 0.123457. Whole numbers took the branch above, as
    // this form would print 1234567 as 1.23457e+06.
    return fmt::format("{:.6g}", v);
}
}  // namespace

namespace Trace {
bool Open(const std::string& path) {
    // An earlier trace is closed first, or its file handle would be lost.
    Close();
    writeError = 0;
    if (path == "-") {
        out = stdout;
        ownsFile = false;
        return true;
    }
    out = std::fopen(path.c_str(), "w");
    ownsFile = out != nullptr;
    return out != nullptr;
}

void Close() {
    if (out && ownsFile)
        std::fclose(out);
    else if (out)
        std::fflush(out);
    out = nullptr;
    ownsFile = false;
}

std::string Flush() {
    // The first error sticks: a later flush that works still reports it, until the next Open
    // clears it.
    if (out && std::fflush(out) != 0 && writeError == 0) writeError = errno;
    return writeError == 0 ? std::string() : std::strerror(writeError);
}

// A listener or an awaited kind is enough to have events built, even with no output open.
bool Enabled() { return out != nullptr || listener || !untilKind.empty(); }

void SetUntil(std::string kind) {
    untilKind = std::move(kind);
    untilReached = false;
}

bool UntilReached() { return untilReached; }

void SetListener(std::function<void(std::string_view, std::string_view)> l) { listener = std::move(l); }

std::string Quote(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            default:
                if (c < 0x20)
                    s += fmt::format("\\u{:04x}", c);
                else
                    s += char(c);
        }
    }
    s += '"';
    return s;
}
}  // namespace Trace

TraceEvent::TraceEvent(std::string_view k) : on(Trace::Enabled()) {
    if (!on) return;
    kind = k;
    // Doubled braces are fmt's escape for one. The object stays open here; the destructor adds the
    // closing brace.
    line = fmt::format("{{\"t\":{},\"f\":{},\"ev\":{}", Number(Time::GameTime()), Time::FrameCount(), Trace::Quote(k));
}

TraceEvent::~TraceEvent() {
    if (!on) return;
    line += '}';
    if (out && (std::fputs(line.c_str(), out) == EOF || std::fputc('\n', out) == EOF) && writeError == 0)
        writeError = errno;
    if (listener) listener(kind, line);
    if (!untilKind.empty() && kind == untilKind) untilReached = true;
}

void TraceEvent::Key(std::string_view key) {
    // The comma is always right, because the constructor has already written three fields.
    line += ',';
    line += Trace::Quote(key);
    line += ':';
}

TraceEvent& TraceEvent::Str(std::string_view key, std::string_view value) {
    if (on) {
        Key(key);
        line += Trace::Quote(value);
    }
    return *this;
}
TraceEvent& TraceEvent::Int(std::string_view key, long long value) {
    if (on) {
        Key(key);
        line += fmt::format("{}", value);
    }
    return *this;
}
TraceEvent& TraceEvent::Num(std::string_view key, double value) {
    if (on) {
        Key(key);
        line += Number(value);
    }
    return *this;
}
TraceEvent& TraceEvent::Bool(std::string_view key, bool value) {
    if (on) {
        Key(key);
        line += value ? "true" : "false";
    }
    return *this;
}
TraceEvent& TraceEvent::StrList(std::string_view key, const std::vector<std::string>& values) {
    if (!on) return *this;
    Key(key);
    line += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        line += Trace::Quote(values[i]);
    }
    line += ']';
    return *this;
}
TraceEvent& TraceEvent::Raw(std::string_view key, std::string_view json) {
    if (on) {
        Key(key);
        // Goes in unquoted and unchecked, so a malformed fragment spoils the whole line.
        line += json;
    }
    return *this;
}
