/*
 * Reads timed input events from text or from calls, queues them by time and injects them into
 * Input once the clock reaches them. Parse splits each line into tokens and has a LineParser check
 * them; LoadFile and helpers such as Press and Drag put their events in through Add, which keeps
 * the pending part of the queue sorted. Poll walks the queue from `next`, the boundary between
 * injected and pending events, and empties it when the end is reached. A script with a bad line
 * adds nothing.
 */
#include "engine/input/InputScript.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <fmt/format.h>
#include "engine/base/DecimalText.h"
#include "engine/base/PrintableLine.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace {

// Game time that has reached an event's time despite float drift in the
// frame steps (sixty steps of 1/60 s must reach 1 s).
constexpr double TIME_TOLERANCE = 1e-6;

struct Token {
    std::string_view text;
    unsigned column;  // 1-based
};

struct Line {
    std::vector<Token> tokens;
    unsigned endColumn;  // just past the last token: where a missing one belongs
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line at blanks, ignoring what follows a '#'. The tokens are views into the caller's
// text, which must outlive them. "1 key f down" gives tokens at columns 1, 3, 7 and 9, and
// endColumn 13.
Line Tokenize(std::string_view line) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    Line out{{}, 1};
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Trailing blanks bring `start` to the end of the line, where there is no token to store.
        if (i > start) {
            out.tokens.push_back({line.substr(start, i - start), unsigned(start + 1)});
            out.endColumn = unsigned(i + 1);
        }
    }
    return out;
}

bool ParseNumber(std::string_view text, double& out) {
    return ReadDecimal(text, out);
}

bool ParseCoordinate(std::string_view text, float& out) {
    double v = 0;
    // The bound keeps the value well inside float's range, so the narrowing below cannot overflow.
    // On failure `out` is left alone.
    if (!ParseNumber(text, v) || std::fabs(v) > 1e30) return false;
    out = float(v);
    return true;
}

// Changes ASCII letters only, whatever the locale; other bytes pass through.
std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The named keys Input knows, or any single letter (those without a key of
// their own count as Key::Other, which is enough for "any key").
bool ParseKeyName(std::string_view text, Key& out) {
    std::string name = Lower(text);
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        Key k = Input::KeyFromName(name);
        out = k == Key::Count ? Key::Other : k;
        return true;
    }
    Key k = Input::KeyFromName(name);
    // A longer word must name a real key: one that maps to Key::Other is refused like an unknown
    // one, as only single letters may stand for it.
    if (k == Key::Count || k == Key::Other) return false;
    out = k;
    return true;
}

// Checks the tokens of one line and fills in an event. Each check that fails has already written
// `error` through Fail, so the && and || chains stop at the first problem and report just that
// one. It keeps references to the line and the error string, so it must not outlive them.
class LineParser {
public:
    LineParser(std::string_view fileName, unsigned lineNumber, const Line& line, std::string& error)
        : fileName(fileName), lineNumber(lineNumber), line(line), error(error) {}

    // Token 0 is the time, token 1 the event, and tokens 2 and 3 its arguments. On failure `out`
    // may be half filled, so the caller must drop it.
    bool Parse(double previousTime, ScriptedInput& out) {
        if (!ParseTime(previousTime, out.time)) return false;
        const Token* kind = At(1);
        if (!kind) return Fail(line.endColumn, "expected an event: press, release, move or key");
        if (kind->text == "press" || kind->text == "release" || kind->text == "move") {
            out.kind = kind->text == "press"     ? ScriptedInput::Kind::Press
                       : kind->text == "release" ? ScriptedInput::Kind::Release
                                                 : ScriptedInput::Kind::Move;
            if (!Coordinate(2, "x", out.world.x) || !Coordinate(3, "y", out.world.y)) return false;
            return NothingAfter(4);
        }
        if (kind->text == "key") {
            out.kind = ScriptedInput::Kind::Key;
            return KeyName(out.key) && KeyState(out.down) && NothingAfter(4);
        }
        return Fail(kind->column,
                    fmt::format("unknown event \"{}\" (expected press, release, move or key)", kind->text));
    }

private:
    // Null stands for a missing token; callers then report the error at endColumn, where the token
    // should have been.
    const Token* At(size_t i) const { return i < line.tokens.size() ? &line.tokens[i] : nullptr; }

    // Returns false in every case, so a check can report and leave in one statement.
    bool Fail(unsigned column, std::string_view reason) {
        // The reason quotes the bad token, which may be anything of any length.
        error = PrintableErrorLine(fmt::format("{}:{}:{}: {}", fileName, lineNumber, column, reason));
        return false;
    }

    bool ParseTime(double previousTime, double& time) {
        // Needs at least one token; InputScript::Parse skips empty lines before it gets here.
        const Token& t = line.tokens[0];
        if (!ParseNumber(t.text, time))
            return Fail(t.column, fmt::format("expected a time in seconds, not \"{}\"", t.text));
        if (time < 0) return Fail(t.column, "a time cannot be negative");
        // Equal times pass, so several events may share a moment and play in file order.
        if (time < previousTime)
            return Fail(t.column, fmt::format("time {} is before the previous event's time {}", t.text, previousTime));
        return true;
    }

    bool Coordinate(size_t index, std::string_view axis, float& out) {
        const Token* t = At(index);
        if (!t) return Fail(line.endColumn, fmt::format("expected the {} position in world units", axis));
        if (!ParseCoordinate(t->text, out))
            return Fail(t->column, fmt::format("expected the {} position as a number, not \"{}\"", axis, t->text));
        return true;
    }

    bool KeyName(Key& key) {
        const Token* t = At(2);
        if (!t) return Fail(line.endColumn, "expected a key name: space, f, escape, return or a letter");
        if (!ParseKeyName(t->text, key))
            return Fail(t->column,
                        fmt::format("unknown key \"{}\" (expected space, f, escape, return or a letter)", t->text));
        return true;
    }

    bool KeyState(bool& down) {
        const Token* t = At(3);
        if (!t) return Fail(line.endColumn, "expected down or up");
        if (t->text != "down" && t->text != "up")
            return Fail(t->column, fmt::format("expected down or up, not \"{}\"", t->text));
        down = t->text == "down";
        return true;
    }

    bool NothingAfter(size_t index) {
        const Token* t = At(index);
        return !t || Fail(t->column, fmt::format("unexpected \"{}\" after the event", t->text));
    }

    std::string_view fileName;
    unsigned lineNumber;
    const Line& line;
    std::string& error;
};

}  // namespace

// Events gather in `parsed` and reach `out` only after the last line has passed, which is what
// keeps `out` unchanged on an error.
bool InputScript::Parse(std::string_view text, std::string_view fileName, std::vector<ScriptedInput>& out,
                        std::string& error) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    std::vector<ScriptedInput> parsed;
    double previousTime = 0;
    unsigned lineNumber = 0;
    size_t start = 0;
    // The <= lets a last line without a newline, or an empty one after it, be handled once. For
    // "a\nb", `start` goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        Line line = Tokenize(text.substr(start, end - start));
        // Moves on before the blank-line check below, whose `continue` would otherwise repeat the
        // same line forever. Blank and comment lines are still counted, so error positions match
        // the file.
        start = end + 1;
        if (line.tokens.empty()) continue;
        ScriptedInput event;
        if (!LineParser(fileName, lineNumber, line, error).Parse(previousTime, event)) return false;
        previousTime = event.time;
        parsed.push_back(event);
    }
    out.insert(out.end(), parsed.begin(), parsed.end());
    return true;
}

// Merges the file's events into those already queued; it does not clear them first.
bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ScriptedInput> parsed;
    if (!Parse(text, path, parsed, error)) return false;
    for (const ScriptedInput& e : parsed) Add(e);
    return true;
}

void InputScript::Add(const ScriptedInput& event) {
    // The search starts at `next`, so an event whose time has already passed still lands among the
    // pending ones and plays at the next Poll. upper_bound places it after equal times: adding 2
    // to pending 1, 2, 3 gives 1, 2, new 2, 3.
    auto at = std::upper_bound(events.begin() + long(next), events.end(), event.time,
                               [](double t, const ScriptedInput& e) { return t < e.time; });
    events.insert(at, event);
}

void InputScript::Press(double time, Vec2 world) { Add({time, ScriptedInput::Kind::Press, world}); }
void InputScript::Release(double time, Vec2 world) { Add({time, ScriptedInput::Kind::Release, world}); }
void InputScript::Move(double time, Vec2 world) { Add({time, ScriptedInput::Kind::Move, world}); }
void InputScript::Key(double time, ::Key key, bool down) { Add({time, ScriptedInput::Kind::Key, {}, key, down}); }

void InputScript::Click(double time, Vec2 world) {
    Press(time, world);
    Release(time, world);
}

void InputScript::Drag(double time, Vec2 from, Vec2 to, double duration) {
    Press(time, from);
    // The small subtraction stops rounding from adding a step: 0.1 s is 6 steps even if the
    // division gives slightly more than 6. A duration of 0 still makes one move, straight to `to`.
    int steps = std::max(1, int(std::ceil(duration / DRAG_STEP - TIME_TOLERANCE)));
    for (int i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        Move(time + duration * f, from + (to - from) * f);
    }
    // The last move has the same time as this release, and being added first it also plays first,
    // so the pointer has arrived before it lets go.
    Release(time + duration, to);
}

// Both fields must be reset together, since Pending subtracts `next` from the size and would wrap
// around if `next` were larger.
void InputScript::Clear() {
    events.clear();
    next = 0;
}

void InputScript::Poll() {
    const double now = Time::InputTime() + TIME_TOLERANCE;
    while (next < events.size() && events[next].time <= now) Inject(events[next++]);
    // Played events stay in the vector until all are done, then go in one sweep, which avoids
    // erasing from the front on each frame.
    if (next == events.size()) Clear();
}

void InputScript::Inject(const ScriptedInput& e) {
    // Keys have no position, so they are handled before the camera is looked up.
    if (e.kind == ScriptedInput::Kind::Key) {
        Input::InjectKey(e.key, e.down);
        return;
    }
    // Without a camera there is no way to place the pointer: it stays put.
    Camera* camera = Camera::Main();
    Vec2 screen = camera ? camera->WorldToScreenPoint(Vec3(e.world)).XY() : Input::MousePosition();
    switch (e.kind) {
        case ScriptedInput::Kind::Press: Input::InjectPress(screen); break;
        case ScriptedInput::Kind::Release: Input::InjectRelease(screen); break;
        // Only Move can arrive here, as Key has returned above.
        default: Input::InjectMove(screen); break;
    }
}
