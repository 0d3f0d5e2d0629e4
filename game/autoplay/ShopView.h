#pragma once
// What a player sees of the shop at one moment, read off the courtroom: the
// jurors for sale and on the bench with their types (their cards say what
// they do) and the points to press, the cash, the rounds and their
// requirements on the board, which controls can be used and which tutorial
// prompt is up, and who else the shop can offer.
#include <optional>
#include <vector>
#include "engine/base/Math.h"
#include "game/jury/JurorData.h"

struct Defendant;

struct ShopView {
    struct Seat {
        const JurorData* type = nullptr;
        Vec2 point;  // where to press: a shop juror's buy button, a bench juror's body
    };

    std::vector<Seat> offer;  // still for sale, in slot order
    std::vector<Seat> bench;  // left to right
    // Every type a new offer can bring: a player soon learns the shop's pools.
    std::vector<const JurorData*> mayAppear;
    int cash = 0;
    int round = 0;
    std::vector<int> requirements;  // one per round
    Disposition counted = Disposition::Guilty;
    int sellPrice = 1;
    std::optional<Vec2> reroll;    // the reroll button, while it can be pressed
    std::optional<Vec2> endPhase;  // the end-phase button, while it can be pressed
    std::optional<Vec2> sellArea;  // the middle of the sell area, while it is shown
    int prompt = -1;               // the tutorial prompt shown, -1 for none
    int promptedLead = -1;         // the bench seat of the juror a prompt names, -1 for none

    // The shop as it stands; nothing while no shop is open, while an offer
    // is arriving or leaving, or while the interface or a shop juror moves.
    static std::optional<ShopView> Look();
    // Every type the shop's offers draw from for this defendant, each once.
    static std::vector<const JurorData*> TypesOnOffer(const Defendant& defendant);
};
