#include "engine/input/InputRecorder.h"
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include "engine/render/Camera.h"

namespace {
// Uses the main camera as it stands at the time of recording; without one, the screen pixels are
// written unchanged.
Vec2 ToWorld(Vec2 screen) {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(Vec3(screen)).XY() : screen;
}

// Keys without a name of their own are read back from any other letter.
std::string_view KeyWord(int code) {
    const Key key = Key(code);
    return key == Key::Other ? std::string_view("x") : Input::KeyName(key);
}
}  // namespace

bool InputRecorder::Open(const std::string& path) {
    Close();
    error.clear();
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

bool InputRecorder::Write(const std::string& line) {
    if (!file || !error.empty()) return false;
    if (std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF) return true;
    error = std::strerror(errno);
    return false;
}

bool InputRecorder::Flushed() {
    if (!file || !error.empty()) return false;
    if (std::fflush(file) == 0) return true;
    error = std::strerror(errno);
    return false;
}

void InputRecorder::WriteHeader(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Write("# " + line);
    Flushed();
}

void InputRecorder::Close() {
    // A full disk may show only when the last bytes go out.
    if (file && std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
    file = nullptr;
}

std::string InputRecorder::Line(double time, const AppliedInput& e) {
    // Shortest round-trip forms, so a replay reads back the very same numbers.
    using Kind = AppliedInput::Kind;
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
        return fmt::format("{} key {} {}", time, KeyWord(e.code), e.kind == Kind::KeyDown ? "down" : "up");
    // Only the primary button is recorded; an empty line tells RecordFrame to write nothing.
    if (e.kind != Kind::Move && e.code != 0) return {};
    const Vec2 world = ToWorld(e.position);
    const char* verb = e.kind == Kind::Move ? "move" : e.kind == Kind::Press ? "press" : "release";
    return fmt::format("{} {} {} {}", time, verb, world.x, world.y);
}

void InputRecorder::RecordFrame(double time, const std::vector<AppliedInput>& events) {
    if (!file || events.empty()) return;
    const AppliedInput* lastMove = nullptr;
    bool wrote = false;
    auto write = [&](const AppliedInput& e) {
        const std::string line = Line(time, e);
        if (line.empty()) return;
        wrote = Write(line) || wrote;
    };
    for (const AppliedInput& e : events) {
        if (e.kind == AppliedInput::Kind::Move) {
            lastMove = &e;
            continue;
        }
        // A press or release places the pointer itself: an earlier move is moot.
        if (e.kind != AppliedInput::Kind::KeyDown && e.kind != AppliedInput::Kind::KeyUp && e.code == 0)
            lastMove = nullptr;
        write(e);
    }
    if (lastMove) write(*lastMove);
    if (wrote) Flushed();
}
