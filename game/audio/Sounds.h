#pragma once
// The sounds the code plays, one typed constant each: the key of the sound
// table (content/audio/sounds.toml), which says their bus, volume and
// variations. Play them with AudioController::Play.
#include <string_view>

struct SoundId {
    std::string_view key;
};

namespace Sounds {
// Effects.
inline constexpr SoundId PAPER_SHORT{"paper_short"};  // a token is cast or flips
inline constexpr SoundId VOTE_CRUNCH{"vote_crunch"};  // a token is crumpled and dropped
inline constexpr SoundId WHOOSH{"whoosh"};
inline constexpr SoundId JUROR_DIE{"juror_die"};
inline constexpr SoundId TOCK{"negate_4"};  // neutral wooden tock: buy, reroll, shakes, spawns
inline constexpr SoundId HORN{"horn_1"};    // the fanfare of a good outcome
inline constexpr SoundId WEIRD_POWER{"weird_power"};
inline constexpr SoundId JUDGE_ORDER{"judge_order"};
inline constexpr SoundId JUDGE_GUILTY{"judge_guilty"};
inline constexpr SoundId JUDGE_INNOCENT{"judge_innocent"};
inline constexpr SoundId GAVEL_HIT{"gavel_hit"};
inline constexpr SoundId EXPLODE{"explode"};
inline constexpr SoundId CASE_WON{"case_won"};    // the ending of a won case
inline constexpr SoundId CASE_LOST{"case_lost"};  // the ending of a lost case
inline constexpr SoundId METAL_TAP{"metal_tap"};
inline constexpr SoundId HORN_LOSE{"horn_lose"};    // the verdict of a lost case
inline constexpr SoundId CASH_EARN{"cash_earn"};    // money comes in
inline constexpr SoundId CASH_SPEND{"cash_spend"};  // money goes out
// Voices: the blips that speak.
inline constexpr SoundId REFUSE{"negate_1"};  // "uh-uh": not allowed
inline constexpr SoundId DEATH_BLIP{"negate_3"};
inline constexpr SoundId BLIP{"negate"};  // one of three, for a line of text or a prompt
// Music played by id.
inline constexpr SoundId INTRO_MUSIC{"intromusic"};
inline constexpr SoundId WAITING_MUSIC{"waitingmusic"};
inline constexpr SoundId BOSS_MUSIC{"bossmusic"};
}  // namespace Sounds
