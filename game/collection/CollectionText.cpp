/*
 * Composes the collection's texts by joining translated words with numbers from the profile.
 * Nothing is kept between calls, so a text follows a change of language or profile only when it is
 * composed again. Statistics builds its text from top to bottom and leaves out the appeal and
 * daily lines while the profile has nothing for them.
 */
#include "game/collection/CollectionText.h"
#include "engine/assets/StringTable.h"
#include "game/flow/Defendant.h"

namespace {
const TextKey BOUGHT{"collection.bought"};
const TextKey CASES_WON{"collection.casesWon"};
const TextKey RUNS_STARTED{"collection.runsStarted"};
const TextKey DEFENDANTS_WON{"collection.defendantsWon"};
const TextKey DEFENDANTS_LOST{"collection.defendantsLost"};
// The names in braces are the ones the Format calls below fill in, so both have to change
// together.
const TextKey BEST{"collection.best", {"number", "won", "rounds"}};
const TextKey NOT_TRIED{"collection.notTried", {"number"}};
const TextKey APPEAL_FURTHEST{"collection.appealFurthest", {"docket", "number"}};
const TextKey DAILY{"collection.daily", {"won", "lost"}};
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
        // bestRounds may be shorter than the number of defendants: with two entries and five
        // defendants, the first two get their best case and the other three the line for not
        // tried. The test also guards the index, since only the chosen branch is evaluated.
        const bool tried = size_t(k) < profile.bestRounds.size();
        const std::string number = std::to_string(k + 1);
        text += "\n" + (tried ? BEST.Format({{"number", number},
                                             {"won", std::to_string(profile.bestRounds[size_t(k)])},
                                             {"rounds", std::to_string(Defendant::ROUNDS)}})
                              : NOT_TRIED.Format({{"number", number}}));
    }
    // A docket of 0 means no appeal case has been reached. The defendant is stored counting from
    // 0, so a stored 2 is shown as 3.
    if (profile.appealFurthestDocket > 0)
        text += "\n\n" + APPEAL_FURTHEST.Format({{"docket", std::to_string(profile.appealFurthestDocket)},
                                                 {"number", std::to_string(profile.appealFurthestDefendant + 1)}});
    if (!profile.daily.empty()) {
        int won = 0;
        // Every entry in daily counts, and the lost cases are the rest: 7 entries with 4 won give
        // 3 lost.
        for (const auto& [date, result] : profile.daily) won += result ? 1 : 0;
        text += "\n" + DAILY.Format({{"won", std::to_string(won)},
                                     {"lost", std::to_string(int(profile.daily.size()) - won)}});
    }
    return text;
}

}  // namespace CollectionText
