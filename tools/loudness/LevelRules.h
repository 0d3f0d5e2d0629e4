#pragma once
// The level limits of the game's sounds, checked at the volume the game plays
// each clip with. The levels file (content/audio/levels.toml) says which clips
// are music or ambience and the volumes that differ from full:
//   [music]     id = volume    pieces, judged by integrated loudness
//   [ambience]  id = volume    room tone, judged by integrated loudness
//   [effects]   id = volume    effects played below full volume
// Every other clip is an effect at volume 1, judged by its loudest 400 ms.
// A numbered variation "id#n" is played like "id".
#include <map>
#include <string>
#include <vector>

#include "tools/loudness/Loudness.h"

enum class ClipKind { Effect, Music, Ambience };

struct LevelLimits {
    double effectMin = -22, effectMax = -14;      // loudest 400 ms, LUFS
    double musicMin = -20, musicMax = -16;        // integrated, LUFS
    double musicSpan = 3;                         // LU between the quietest and the loudest piece
    double ambienceMin = -36, ambienceMax = -26;  // integrated, LUFS
    double loudest = -12;                         // no 400 ms of any clip above this, LUFS
    double peakDb = -1;                           // dBFS, in the file
    double dcOffset = 0.005;
    double trailingSilence = 0.1;  // seconds
};

struct ClipPlayback {
    ClipKind kind = ClipKind::Effect;
    double volume = 1;
};

struct MeasuredClip {
    std::string name;
    ClipPlayback playback;
    ClipLevels levels;  // at the playback volume (the peak is the file's own)
};

class LevelRules {
public:
    // Throws std::runtime_error naming the file and the reason.
    static LevelRules Load(const std::string& path);

    ClipPlayback PlaybackOf(const std::string& clipName) const;
    // One line per broken limit, "clip: reason"; empty when all hold.
    std::vector<std::string> Check(const std::vector<MeasuredClip>& clips) const;

    LevelLimits limits;

private:
    std::map<std::string, ClipPlayback> playback;
};

const char* KindName(ClipKind kind);
