#pragma once
// Texts of the courtroom run that more than one piece of the game shows or
// looks for (content/strings.toml).
#include "engine/assets/StringTable.h"

namespace FlowTexts {
inline const TextKey VERDICT_GUILTY{"verdict.guilty"};
inline const TextKey VERDICT_INNOCENT{"verdict.innocent"};
inline const TextKey COUNTED_GUILTY{"verdict.countedGuilty"};
inline const TextKey COUNTED_INNOCENT{"verdict.countedInnocent"};
inline const TextKey GAME_OVER{"verdict.gameOver"};
// Today's case lost: it is not played again, the press goes back to the title.
inline const TextKey DAILY_OVER{"verdict.dailyOver"};

inline const std::string& Verdict(bool guilty) { return (guilty ? VERDICT_GUILTY : VERDICT_INNOCENT).Get(); }
// The kind of vote the current defendant's trials count, padded for the tally.
inline const std::string& CountedWord(bool innocentWanted) {
    return (innocentWanted ? COUNTED_INNOCENT : COUNTED_GUILTY).Get();
}
}  // namespace FlowTexts
