/*
 * Plays the shop by fixed likes and one simple seating rule. Each PlayShop call asks for one act
 * at most, tried in the order buy, reroll, reseat, end the phase, and the next call decides again
 * from a new view. Only the round and whether it was rerolled are kept between calls.
 */
#include "game/autoplay/NovicePlayer.h"
#include <algorithm>
#include "game/autoplay/ShopView.h"
#include "game/jury/Economy.h"
#include "game/jury/JuryLimits.h"

namespace {
constexpr int LIKES_OWN_VOTE = 2;
constexpr int LIKES_FOLLOWER = 1;
constexpr int LIKES_SECOND_VOTE = 1;

bool Follows(const JurorData& type) {
    return type.disposition == Disposition::Uncertain &&
           (type.decisionMethod == DecisionMethod::SameAsLeft || type.decisionMethod == DecisionMethod::WithMajority);
}

// Seats from left to right: own votes that count, followers, everyone else.
int Rank(const JurorData& type, Disposition counted) {
    if (type.disposition == counted) return 0;
    return Follows(type) ? 1 : 2;
}

std::vector<const JurorData*> Types(const std::vector<ShopView::Seat>& seats) {
    std::vector<const JurorData*> types;
    for (const ShopView::Seat& seat : seats) types.push_back(seat.type);
    return types;
}
}  // namespace

int NovicePlayer::Liking(const JurorData& type, Disposition counted) {
    int liking = type.disposition == counted ? LIKES_OWN_VOTE : Follows(type) ? LIKES_FOLLOWER : 0;
    // An own vote cast twice gives 2 + 1 = 3 and such a follower 1 + 1 = 2; the rest stay at 0,
    // which ChooseBuy skips.
    if (liking > 0 && type.afterVoteAction == AfterVoteAction::ExtraVote) liking += LIKES_SECOND_VOTE;
    return liking;
}

int NovicePlayer::ChooseBuy(const Jury& offer, int cash, Disposition counted) {
    int best = -1;
    for (int slot = 0; slot < int(offer.size()); ++slot) {
        const JurorData& type = *offer[size_t(slot)];
        if (type.cost() > cash || Liking(type, counted) == 0) continue;
        if (best < 0) {
            best = slot;
            continue;
        }
        const JurorData& chosen = *offer[size_t(best)];
        int liking = Liking(type, counted), chosenLiking = Liking(chosen, counted);
        // Liking 3 at cost 6 beats liking 2 at cost 4; at equal liking the lower cost wins, and a
        // full tie keeps the earlier slot.
        if (liking > chosenLiking || (liking == chosenLiking && type.cost() < chosen.cost())) best = slot;
    }
    return best;
}

NovicePlayer::Jury NovicePlayer::PlainOrder(Jury bench, Disposition counted) {
    // The sort must be stable: SeatNext works this order out again after each move, and equal
    // ranks trading places would cause needless drags.
    std::stable_sort(bench.begin(), bench.end(), [counted](const JurorData* a, const JurorData* b) {
        return Rank(*a, counted) < Rank(*b, counted);
    });
    return bench;
}

void NovicePlayer::OnSceneStarted() {
    shopRound = -1;
    rerolled = false;
}

void NovicePlayer::NoticeNewShop(const ShopView& view) {
    if (view.round == shopRound) return;
    shopRound = view.round;
    rerolled = false;
}

int NovicePlayer::ChoosePromptedBuy(const ShopView& view) {
    int slot = ChooseBuy(Types(view.offer), view.cash, view.counted);
    return slot >= 0 ? slot : FirstAffordable(view);
}

void NovicePlayer::PlayShop(const ShopView& view) {
    NoticeNewShop(view);
    bool room = int(view.bench.size()) < JuryLimits::BENCH_CAPACITY;
    if (room) {
        if (int slot = ChooseBuy(Types(view.offer), view.cash, view.counted); slot >= 0) {
            Buy(view, slot);
            return;
        }
        // Something to buy with after the reroll, or it is not worth it.
        if (!rerolled && view.reroll && view.cash - Economy::Get().reroll >= Economy::Get().commonPrice) {
            // One reroll per shop. With a reroll at 2 and a common juror at 5, cash 7 is enough
            // and 6 is not.
            rerolled = true;
            Reroll(view);
            return;
        }
    }
    if (!SeatNext(view)) EndPhase(view);
}

bool NovicePlayer::SeatNext(const ShopView& view) {
    Jury now = Types(view.bench);
    Jury wanted = PlainOrder(now, view.counted);
    for (size_t seat = 0; seat < now.size(); ++seat) {
        if (now[seat] == wanted[seat]) continue;
        // Seats to the left already match, so the wanted juror sits further right. From C A B
        // towards A B C, this call moves A, giving A C B, and the next moves B.
        for (size_t from = seat + 1; from < now.size(); ++from)
            if (now[from] == wanted[seat]) {
                Reorder(view, int(from), int(seat));
                return true;
            }
    }
    return false;
}
