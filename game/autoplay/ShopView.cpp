/*
 * Turns the live courtroom into a plain ShopView that a player can decide from. Look first makes
 * sure that the shop, the bench and the cash manager exist and that nothing is moving, then copies
 * numbers and turns each juror or control into a point to press. A control that cannot be used
 * becomes an empty point instead of an error. The juror types in a view are pointers to data held
 * elsewhere, and the points hold only for the moment of the look.
 */
#include "game/autoplay/ShopView.h"
#include <algorithm>
#include <cmath>
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/docket/Docket.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/TutorialManager.h"
#include "game/interaction/Interactable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/SellArea.h"

namespace {
// The interface counts as in place this close to its resting point.
constexpr float RESTING_TOLERANCE = 0.01f;

// Takes null as well as a component without a box collider; both give no point, so callers need
// only test the result.
std::optional<Vec2> CentreOf(const Component* component) {
    const auto* collider = component ? component->GetComponent<BoxCollider2D>() : nullptr;
    if (!collider) return std::nullopt;
    return collider->Bounds().Center();
}

// A button that is shown and takes presses.
std::optional<Vec2> Usable(Interactable* button) {
    if (!button || !button->gameObject().ActiveInHierarchy() || !button->CollisionEnabled()) return std::nullopt;
    return CentreOf(button);
}

// The resting point is a local height of 0: at 0.005 the interface counts as in place, at 0.02 it
// does not, even when no tween is running on it.
bool ShopOpenAndStill(BuyPhaseSequencer& shop) {
    GameObject* ui = shop.uiParent.Get();
    if (!ui || shop.endedPhase || Tween::IsAnimating(ui)) return false;
    if (std::fabs(ui->transform().LocalPosition().y) > RESTING_TOLERANCE) return false;
    // The reroll button takes presses only once an offer has fully arrived.
    Interactable* reroll = shop.rerollButton.Get();
    if (!reroll || !reroll->CollisionEnabled()) return false;
    // Empty entries in the list are skipped, so they do not keep the shop from counting as still.
    for (const auto& juror : shop.buyableJurors)
        if (juror && Tween::IsAnimating(&juror->gameObject())) return false;
    return true;
}

// Gives the index of the first prompt that is active along with its parents; if two were up, the
// lower index would win. Without a tutorial manager the answer is -1, as with no prompt shown.
int PromptShown() {
    TutorialManager* tutorial = TutorialManager::instance.Get();
    if (!tutorial) return -1;
    for (size_t k = 0; k < tutorial->tutorialObjects.size(); ++k)
        if (GameObject* prompt = tutorial->tutorialObjects[k].Get(); prompt && prompt->ActiveInHierarchy())
            return int(k);
    return -1;
}
}  // namespace

std::optional<ShopView> ShopView::Look() {
    GameFlowManager* flow = GameFlowManager::instance.Get();
    BuyPhaseSequencer* shop = flow ? flow->buyPhaseSequencer.Get() : nullptr;
    BenchArea* bench = BenchArea::instance.Get();
    CashManager* cash = CashManager::instance.Get();
    if (!shop || !bench || !cash || !ShopOpenAndStill(*shop)) return std::nullopt;

    ShopView view;
    for (const auto& juror : shop->buyableJurors) {
        // Only jurors with a usable buy button are listed, so an index into view.offer is not one
        // into buyableJurors: with the first of three inactive, offer[0] is the shop's second
        // juror.
        if (!juror || !juror->gameObject().ActiveSelf()) continue;
        if (auto point = Usable(juror->buyButton.Get())) view.offer.push_back({&juror->Data(), *point});
    }
    for (const auto& juror : bench->Jurors())
        if (juror)
            if (auto point = CentreOf(juror.Get())) {
                // Read before the push, so the size is the index this juror is about to get.
                // Counting this way keeps it right when an earlier juror was left out for want of
                // a collider.
                if (juror == shop->promptedLead) view.promptedLead = int(view.bench.size());
                view.bench.push_back({&juror->Data(), *point});
            }
    view.cash = cash->Cash();
    view.round = flow->i;
    view.requirements = flow->guiltReqs;
    view.counted = GameFlowManager::ProveInnocence() ? Disposition::Innocent : Disposition::Guilty;
    view.reroll = Usable(shop->rerollButton.Get());
    view.endPhase = Usable(shop->endPhaseButton.Get());
    // While the sell area is hidden, sellArea stays empty and sellPrice keeps its default of 1.
    if (SellArea* sell = SellArea::instance.Get(); sell && sell->gameObject().ActiveInHierarchy()) {
        view.sellArea = sell->Bounds().Center();
        view.sellPrice = sell->Price();
    }
    view.prompt = PromptShown();
    // Without a current defendant mayAppear stays empty, and the planner then finds no reason to
    // reroll in the last shop.
    if (const Defendant* defendant = GameFlowManager::Current()) view.mayAppear = TypesOnOffer(*defendant);
    return view;
}

// The offer pool comes first, then the rare pool. An id the roster does not know is dropped, and a
// type found in both pools keeps its first place.
std::vector<const JurorData*> ShopView::TypesOnOffer(const Defendant& defendant) {
    std::vector<const JurorData*> types;
    std::vector<std::string> ids = defendant.OfferPool(Dockets::Teaches(Dockets::Current()));
    std::vector<std::string> rare = defendant.RarePool(Dockets::Teaches(Dockets::Current()));
    ids.insert(ids.end(), rare.begin(), rare.end());
    for (const std::string& id : ids)
        if (const JurorData* type = JurorRosterModule::FindType(id);
            type && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    return types;
}
