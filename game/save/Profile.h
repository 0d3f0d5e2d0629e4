#pragma once
// What the game remembers across runs, in profile.toml beside the run's
// save: runs started, defendants won and lost, each defendant's best case
// (the most rounds won in one), per juror type how often it was bought and
// how many cases it helped win from the bench, how far the appeal dockets
// went, each daily case's result by date, and the story scenes played
// through (they offer a skip). Written whole whenever a
// case ends and when the game ends; a damaged profile is set aside as
// profile.toml.bad with one warning and a new one started.
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "game/docket/Docket.h"

struct ProfileData {
    static constexpr int VERSION = 1;
    struct Juror {
        int bought = 0;
        int casesWon = 0;
        bool operator==(const Juror&) const = default;
    };
    int runsStarted = 0;
    int defendantsWon = 0;
    int defendantsLost = 0;
    std::vector<int> bestRounds;  // by defendant index; rounds won in its best case
    std::map<std::string, Juror> jurors;
    std::vector<std::string> storiesSeen;  // scene names, in the order first seen
    // The regular docket was won: the title offers the appeal.
    bool appealOpen = false;
    int appealsWon = 0;  // the highest appeal docket won
    // The furthest appeal case sat: its docket and defendant index.
    int appealFurthestDocket = 0, appealFurthestDefendant = 0;
    std::map<std::string, bool> daily;  // date (YYYY-MM-DD) -> won
    bool operator==(const ProfileData&) const = default;
};

namespace ProfileCodec {
std::string Format(const ProfileData& profile);
bool Parse(const std::string& text, const std::string& fileName, ProfileData& out, std::string& error);
}  // namespace ProfileCodec

class Profile {
public:
    static constexpr const char* FILE_NAME = "profile.toml";
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    // Reads the profile from `folder` (none: kept in memory only, never written).
    static void Load(std::optional<std::string> folder);
    static const ProfileData& Current() { return data; }
    static bool Save();

    static void RunStarted();
    static void JurorBought(const std::string& id);
    // A case is over: its result, the rounds won in it, the types on the bench.
    static void CaseEnded(int defendant, bool won, int roundsWon, const std::vector<std::string>& bench);
    // A story scene played to its end (or skipped).
    static void StorySeen(const std::string& scene);
    static bool HasSeenStory(const std::string& scene);
    // The same case's place in its docket: how far the appeal went, the
    // day's result. Kept with the next write (CaseEnded's).
    static void DocketCaseEnded(const Docket& docket, int defendant, bool won, bool lastDefendant);

private:
    static void Changed();
    static inline ProfileData data;
    static inline std::optional<std::string> folder;
    static inline bool dirty = false;
    static inline bool warnedUnwritable = false;
};
