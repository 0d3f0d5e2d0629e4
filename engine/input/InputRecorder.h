#pragma once
// --record FILE: writes every input event the run applies, in the --input
// script format, on the input clock and with the pointer in world units (by
// the main camera of the frame), so that the same options with
// `--headless --seed N --input FILE` replay the session frame for frame.
// Moves are kept once per frame: only where the pointer ends up in a frame
// matters to the game, and presses carry their own position.
#include <cstdio>
#include <string>
#include <vector>
#include "engine/input/Input.h"

class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    ~InputRecorder() { Close(); }

    // False when the file cannot be written.
    bool Open(const std::string& path);
    // Comment lines.
    void WriteHeader(const std::vector<std::string>& lines);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    // Why a write or flush failed (a full disk, say); empty while all worked.
    // After a failure nothing more is written.
    const std::string& Error() const { return error; }
    // The events applied at this frame's start, at input time `time`.
    void RecordFrame(double time, const std::vector<AppliedInput>& events);
    // One script line for one event (no newline); empty for events the
    // script format has no words for (buttons other than the primary).
    static std::string Line(double time, const AppliedInput& event);

private:
    // Writes one line; false (and Error set) when it did not reach the file.
    bool Write(const std::string& line);
    bool Flushed();
    std::FILE* file = nullptr;
    std::string error;
};
