#include "game/collection/CollectionText.h"
#include "engine/assets/StringTable.h"
#include "game/flow/Defendant.h"

namespace {
const TextKey BOUGHT{"collection.bought"};
const TextKey CASES_WON{"collection.casesWon"};
const TextKey RUNS_STARTED{"collection.runsStarted"};
const TextKey DEFENDANTS_WON{"collection.defendantsWon"};
const TextKey DEFENDANTS_LOST{"collection.defendantsLost"};
const TextKey BEST_BEFORE{"collection.bestBefore"};
const TextKey BEST_AFTER{"collection.bestAfter"};
const TextKey NOT_TRIED{"collection.notTried"};
const TextKey APPEAL_BEFORE{"collection.appealBefore"};
const TextKey APPEAL_MIDDLE{"collection.appealMiddle"};
const TextKey APPEAL_AFTER{"collection.appealAfter"};
const TextKey DAILY_WON{"collection.dailyWon"};
const TextKey DAILY_LOST{"collection.dailyLost"};
}  // namespace

namespace CollectionText {

std::string Counts(const ProfileData::Juror& juror) {
    return BOUGHT.Get() + std::to_string(juror.bought) + "    " + CASES_WON.Get() + std::to_string(juror.casesWon);
}

std::string Statistics(const ProfileData& profile, int defendants) {
    std::string text = RUNS_STARTED.Get() + std::to_string(profile.runsStarted) + "\n" + DEFENDANTS_WON.Get() +
                       std::to_string(profile.defendantsWon) + "    " + DEFENDANTS_LOST.Get() +
                       std::to_string(profile.defendantsLost) + "\n";
    for (int k = 0; k < defendants; ++k) {
        const bool tried = size_t(k) < profile.bestRounds.size();
        text += "\n" + BEST_BEFORE.Get() + std::to_string(k + 1) + BEST_AFTER.Get();
        text += tried ? std::to_string(profile.bestRounds[size_t(k)]) + " / " + std::to_string(Defendant::ROUNDS)
                      : NOT_TRIED.Get();
    }
    if (profile.appealFurthestDocket > 0)
        text += "\n\n" + APPEAL_BEFORE.Get() + std::to_string(profile.appealFurthestDocket) + APPEAL_MIDDLE.Get() +
                std::to_string(profile.appealFurthestDefendant + 1) + APPEAL_AFTER.Get();
    if (!profile.daily.empty()) {
        int won = 0;
        for (const auto& [date, result] : profile.daily) won += result ? 1 : 0;
        text += "\n" + DAILY_WON.Get() + std::to_string(won) + DAILY_LOST.Get() +
                std::to_string(int(profile.daily.size()) - won);
    }
    return text;
}

}  // namespace CollectionText
