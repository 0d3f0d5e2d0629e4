#pragma once
// Scripted pointer and key input, played back on the input clock
// (Time::InputTime: game time, running on while paused): the --input file,
// tests, the monkey test and the built-in players queue presses, releases,
// moves and keys at world positions. Each event is injected at the start of
// the first frame whose input clock has reached its time; world positions are
// turned into screen pixels with the main camera of that frame.
//
// File format, one event a line ('#' starts a comment; blank lines are fine):
//   T press X Y      T release X Y      T move X Y      T key NAME down|up
// T in seconds of game time (never decreasing from line to line), X Y in
// world units, NAME one of space, f, escape, return, or a letter.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"
#include "engine/input/Input.h"

struct ScriptedInput {
    enum class Kind { Press, Release, Move, Key };
    double time = 0;
    Kind kind = Kind::Move;
    Vec2 world;                // Press, Release, Move
    ::Key key = ::Key::Other;  // Key
    bool down = false;         // Key
    bool operator==(const ScriptedInput&) const = default;
};

class InputScript : public InputSource {
public:
    // Parses a whole script. On the first bad line returns false with
    // `error` = "file:line:column: reason" and leaves `out` as it was.
    static bool Parse(std::string_view text, std::string_view fileName, std::vector<ScriptedInput>& out,
                      std::string& error);

    // Adds the events of a script file; false with `error` set when it cannot
    // be read or has a bad line (then nothing is added).
    bool LoadFile(const std::string& path, std::string& error);

    // Queue events; equal times keep the order they were added in.
    void Add(const ScriptedInput& event);
    void Press(double time, Vec2 world);
    void Release(double time, Vec2 world);
    void Move(double time, Vec2 world);
    void Key(double time, ::Key key, bool down);
    // A press and a release at one place (the release lands a frame later).
    void Click(double time, Vec2 world);
    // Press at `from`, move in a straight line for `duration` seconds, release at `to`.
    void Drag(double time, Vec2 from, Vec2 to, double duration);

    size_t Pending() const { return events.size() - next; }
    bool Finished() const { return Pending() == 0; }
    void Clear();

    // Injects the events that are due (called by Input at each frame start).
    void Poll() override;

    // Moves of a Drag are this far apart in game time (one frame at 60 Hz).
    static constexpr double DRAG_STEP = 1.0 / 60.0;

private:
    void Inject(const ScriptedInput& event);
    std::vector<ScriptedInput> events;  // sorted by time
    size_t next = 0;                    // the first event not injected yet
};
