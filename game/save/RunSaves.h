#pragma once
// The run's save, run.toml in the save folder: written at every story scene
// and every round's board, offered by the title as 继续, taken up by the
// courtroom or the story when the run continues, and removed when the run is
// over. A damaged or stale save is set aside as run.toml.bad with one warning
// line and the game goes on without it. With no save folder (a headless run
// without --save-dir) nothing is read or written.
#include <optional>
#include <string>
#include "game/save/RunState.h"

class RunSaves {
public:
    static constexpr const char* FILE_NAME = "run.toml";
    // A save is a few hundred bytes; anything far larger is not one.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    // The folder saves live in; none switches saving off.
    static void Configure(std::optional<std::string> folder, RunLimits limits);
    static bool Enabled() { return folder.has_value(); }
    static std::string Path();
    // What this content accepts (its defendants, rounds and bench).
    static const RunLimits& Limits() { return limits; }

    // The saved run; none when there is none or it was set aside.
    static std::optional<RunState> Read();
    static bool Write(const RunState& state);
    static void Remove();

    // Called by the story scene and the courtroom at their save points.
    static void SaveAtStory(int defendant);
    static void SaveAtRound(int defendant, int round, bool lastTrialWon);

    // Puts the random source and the sounds' last variations back as `state`
    // saved them, so the continued run draws what the unbroken one would.
    static void RestoreDraws(const RunState& state);

    // Makes `state` the run that goes on and names the scene it goes on in:
    // its story, or the courtroom at its round's board.
    static std::string Continue(const RunState& state);
    // The courtroom or story takes up the continued run once, when it starts.
    static std::optional<RunState> TakePending();

private:
    static inline std::optional<std::string> folder;
    static inline RunLimits limits;
    static inline std::optional<RunState> pending;
    static inline bool warnedUnwritable = false;
};
