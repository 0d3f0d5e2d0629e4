#pragma once
// The level limits of the game's sounds, checked at the volume the game plays
// each clip with. The sound table (content/audio/sounds.toml) gives every
// clip's bus and volume: music and ambience are judged by integrated
// loudness, effects and voices by their loudest 400 ms. A clip the table
// does not name is an effect at volume 1; a numbered variation "id#n" the
// table does not name is played like "id".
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
    double truePeakDb = -1;                       // dBTP, in the file; also the whole mix's
    double mixIntegrated = -16, mixIntegratedTolerance = 1;  // LUFS, a whole game's mix
    double mixLimitedShare = 0.005;                          // of the time, the limiter taking more than 1 dB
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
    // Reads a sound table; throws std::runtime_error naming the file, place and reason.
    static LevelRules Load(const std::string& path);

    ClipPlayback PlaybackOf(const std::string& clipName) const;
    // One line per broken limit, "clip: reason"; empty when all hold.
    std::vector<std::string> Check(const std::vector<MeasuredClip>& clips) const;

    LevelLimits limits;

private:
    std::map<std::string, ClipPlayback> playback;
};

const char* KindName(ClipKind kind);
