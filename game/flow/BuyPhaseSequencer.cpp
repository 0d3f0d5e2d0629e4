/*
 * Runs the shop before a trial. BuySequence slides the interface in, has SpawnJurors fill the
 * offer, waits for the end press and clears up, while button handlers deal with purchases and
 * rerolls beside it. buyableJurors and buyableJurorCards are parallel lists, filled by SpawnJuror
 * and emptied by ClearJurors, so an index means the same slot in both. ManagedUpdate keeps the
 * vote forecast in step with the bench as long as forecasting is set. HasSceneReferences should
 * hold before BuySequence, which uses trialDetailText untested.
 */
#include "game/flow/BuyPhaseSequencer.h"
#include <algorithm>
#include <string>
#include "engine/base/Trace.h"
#include "engine/assets/Languages.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioParams.h"
#include "game/core/CustomCoroutine.h"
#include "game/docket/Docket.h"
#include "game/flow/FlowEffects.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/GameFlowManager.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/flow/TutorialManager.h"
#include "game/save/Profile.h"
#include "game/interaction/Interactable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/BenchSeatCounter.h"
#include "game/jury/CashManager.h"
#include "game/jury/Economy.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JuryLimits.h"
#include "game/jury/SellArea.h"
#include "game/jury/VoteForecast.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"

REGISTER_COMPONENT(BuyPhaseSequencer);

namespace {
const TextKey REQUIREMENT{"shop.requirement", {"round", "count", "counted"}};
const TextKey REFUSED_BENCH_FULL{"refusal.benchFull"};
const TextKey REFUSED_NO_CASH{"refusal.noCash"};
const TextKey LEAD_PROMPT{"tutorial.lead", {"name"}};
const TextKey LEAD_PROMPT_KEEP{"tutorial.leadKeep"};
const TextKey FORECAST_TALLY{"forecast.tally", {"count", "required"}};
// Shop jurors arrive from this far to the right and leave this far to the left.
constexpr float ARRIVAL_OFFSET_X = 10;
// Cards are made far away; each takes its juror's x on its first update.
constexpr float CARD_SPAWN_X = 100;

// Points into the bench itself, so fetch it again after a wait instead of keeping it.
BenchArea::JurorList* BenchJurors() {
    BenchArea* bench = BenchArea::instance.Get();
    return bench ? &bench->Jurors() : nullptr;
}

int BenchCount() {
    auto* jurors = BenchJurors();
    return jurors ? int(jurors->size()) : 0;
}

JurorInteractable* FirstBenchJuror() {
    auto* jurors = BenchJurors();
    return jurors && !jurors->empty() ? jurors->front().Get() : nullptr;
}

TutorialManager* Tutorial() { return TutorialManager::instance.Get(); }

void ShowTutorial(int index) {
    if (TutorialManager* t = Tutorial()) t->ShowTutorial(index);
}

void HideTutorial() {
    if (TutorialManager* t = Tutorial()) t->HideCurrentTutorial();
}

AudioParams::Pitch SlightPitch() { return AudioParams::Pitch(0.9f, 1.1f); }
}  // namespace

void BuyPhaseSequencer::Reflect(Reflector& r) {
    r.Field("jurorCardPrefab", jurorCardPrefab);
    r.Field("leftAnchor", leftAnchor);
    r.Field("jurorSpacing", jurorSpacing);
    r.Field("cardsY", cardsY);
    r.Field("cam", cam);
    r.Field("uiParent", uiParent);
    r.Field("rerollButton", rerollButton);
    r.Field("endPhaseButton", endPhaseButton);
    r.Field("trialDetailText", trialDetailText);
    r.Field("fullBenchText", fullBenchText);
    r.Field("refusalText", refusalText);
    r.Field("leadPromptText", leadPromptText);
    r.Field("trialForecastText", trialForecastText);
}

void BuyPhaseSequencer::ManagedInitialize() {
    const JurorRoster* roster = JurorRosterModule::Roster();
    // Without a roster the pools stay empty, which HasSceneReferences then reports.
    if (!roster) return;
    const JurorRoster::Pools& pools = roster->GetPools();
    jurorPrefabPool = JurorRosterModule::TemplatesOf(pools.common);
    tutorialJuror = JurorRosterModule::TemplateOf(pools.tutorial);
}

bool BuyPhaseSequencer::HasSceneReferences() const {
    // refusalText, leadPromptText and trialForecastText are not required, since the code that
    // writes them tests them first.
    bool complete = tutorialJuror && jurorCardPrefab && uiParent && rerollButton && endPhaseButton && trialDetailText &&
                    fullBenchText && !jurorPrefabPool.empty();
    if (!complete)
        Log::Warning(
            "BuyPhaseSequencer: a field is unset (pools, tutorial juror, card, interface, "
            "buttons or texts)");
    return complete;
}

void BuyPhaseSequencer::Start() {
    // The handlers hold a Ref, not a bare this, so a press after the component is gone does
    // nothing.
    Ref<BuyPhaseSequencer> self(this);
    if (endPhaseButton)
        endPhaseButton->CursorSelectStarted.Add([self](Interactable*) {
            // Just sets a flag; BuySequence polls it and does the actual closing.
            if (self) self->endedPhase = true;
        });
    if (rerollButton)
        rerollButton->CursorSelectStarted.Add([self](Interactable*) {
            if (self) self->OnRerollPressed();
        });
    if (uiParent) uiParent->transform().SetLocalPosition({OFFSCREEN_UI_POS.x, OFFSCREEN_UI_POS.y, 0});
    SetButtonShown(endPhaseButton.Get(), false);
}

void BuyPhaseSequencer::ManagedUpdate() {
    // Asked on each update, so purchases, sales and reorders show up without having to report
    // themselves. ForecastInputsUnchanged keeps the idle case cheap.
    if (forecasting) ShowForecast();
    // The press that was refused is not the next one.
    if (refusalShown && Time::FrameCount() > refusalFrame && Input::GetMouseButtonDown(0)) HideRefusal();
}

void BuyPhaseSequencer::ShowRefusal(const TextKey& why) {
    // The key is captured by reference and has to outlast the text's use of it; the callers here
    // pass constants of this file.
    if (TextRenderer* text = refusalText.Get()) text->Compose([&why] { return why.Get(); });
    refusalShown = true;
    // Remembered so ManagedUpdate, which may run later in this same frame, does not take the
    // refused press for a dismissal.
    refusalFrame = Time::FrameCount();
    Ref<GameObject> notice = fullBenchText;
    // Flickers in, then stays.
    refusalFlicker.Stop();
    refusalFlicker = CustomCoroutine::FlickerSequence(
        [notice] {
            if (notice) notice->SetActive(true);
        },
        [notice] {
            if (notice) notice->SetActive(false);
        },
        true, true, 0.1f, 3);
}

void BuyPhaseSequencer::HideRefusal() {
    refusalShown = false;
    // Stopped before the notice is switched off, or a flicker still running could bring it back.
    refusalFlicker.Stop();
    if (fullBenchText) fullBenchText->SetActive(false);
}

void BuyPhaseSequencer::ShowForecast() {
    BenchArea::JurorList* jurors = BenchJurors();
    if (!jurors) return;
    // The forecast counts votes for the side the player has to prove, which is innocence in some
    // cases and guilt in others.
    Disposition counted = GameFlowManager::ProveInnocence() ? Disposition::Innocent : Disposition::Guilty;
    if (ForecastInputsUnchanged(*jurors, int(counted))) return;
    VoteForecast::Result forecast = VoteForecast::Of(*jurors, counted);
    // Seats and jurors are matched by index; the double bound covers a forecast with fewer seats
    // than the bench has jurors.
    for (std::size_t k = 0; k < jurors->size() && k < forecast.seats.size(); ++k)
        if (JurorInteractable* juror = (*jurors)[k].Get())
            if (JurorAnimController* anim = juror->Anim())
                anim->ShowForecast(forecast.seats[k].outcome, forecast.seats[k].votes);
    if (TextRenderer* text = trialForecastText.Get()) {
        text->gameObject().SetActive(true);
        // Copies the two numbers, because the forecast is a local that ends with this call.
        text->Compose([counted = forecast.counted, required = forecastRequired] {
            return FORECAST_TALLY.Format({{"count", std::to_string(counted)}, {"required", std::to_string(required)}});
        });
    }
}

// Compares and records in one go: each call stores the inputs it was given, so after a false the
// caller must redraw, as the next call with the same bench says true. Order counts too, since
// swapping the first two jurors changes the list.
bool BuyPhaseSequencer::ForecastInputsUnchanged(const std::vector<Ref<JurorInteractable>>& jurors, int counted) {
    forecastScratch.clear();
    for (const Ref<JurorInteractable>& element : jurors) {
        const JurorInteractable* juror = element.Get();
        forecastScratch.push_back({juror, juror ? &juror->Data() : nullptr, juror ? int(juror->disposition) : 0});
    }
    const bool same = forecastShown && forecastScratch == forecastSeats && counted == forecastCounted &&
                      forecastRequired == forecastShownRequired;
    // Swapped after the comparison, which still needs the old seats. The old list becomes the next
    // scratch buffer, so its storage is reused from update to update.
    std::swap(forecastSeats, forecastScratch);
    forecastCounted = counted;
    forecastShownRequired = forecastRequired;
    forecastShown = true;
    return same;
}

void BuyPhaseSequencer::HideForecast() {
    forecasting = false;
    // Makes the next ShowForecast draw again even if the bench has not changed since.
    forecastShown = false;
    if (BenchArea::JurorList* jurors = BenchJurors())
        for (auto& juror : *jurors)
            if (JurorAnimController* anim = juror ? juror->Anim() : nullptr) anim->HideForecast();
}

void BuyPhaseSequencer::SetButtonShown(Interactable* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void BuyPhaseSequencer::SetRerollPressable(bool pressable) {
    // Switches off collision and not the object, so the button stays in view while it can't be
    // pressed.
    if (rerollButton) rerollButton->SetCollisionEnabled(pressable);
}

void BuyPhaseSequencer::CamShake() { FlowEffects::CamShake(cam.Get()); }

// trialName is held by reference in a sequence that spans many frames, so the caller must keep the
// key alive.
Sequence BuyPhaseSequencer::BuySequence(int trialIndex, int guiltNeeded, const TextKey& trialName) {
    // A retried defendant is played without its tutorial, and so is any docket but the regular one.
    const Defendant* defendant = GameFlowManager::Current();
    bool firstDefendant =
        defendant && defendant->tutorial && !GameFlowManager::retrying && Dockets::Teaches(Dockets::Current());
    bool tutorial1 = firstDefendant && trialIndex == 0;
    bool tutorial2 = firstDefendant && trialIndex == 1;
    bool tutorial3 = firstDefendant && trialIndex == 2;

    // The first two tutorial rounds hide reroll, selling and the end button; the third has them
    // all and adds a hint.
    bool fullInterface = !tutorial1 && !tutorial2;
    SetButtonShown(rerollButton.Get(), fullInterface);
    if (SellArea* sell = SellArea::instance.Get()) sell->gameObject().SetActive(fullInterface);
    // The first offer must arrive before a reroll may clear it.
    SetRerollPressable(false);

    trialDetailText->Compose([&trialName, guiltNeeded, innocence = GameFlowManager::ProveInnocence()] {
        return REQUIREMENT.Format({{"round", trialName.Get()},
                                   {"count", std::to_string(guiltNeeded)},
                                   {"counted", FlowTexts::CountedWord(innocence)}});
    });
    // A press left over from the last phase would otherwise end this one at once.
    endedPhase = false;
    forecastRequired = guiltNeeded;
    forecasting = true;
    // Needs the requirement set above, as the tally shows it. Drawn now, the forecast does not
    // wait for the next update.
    ShowForecast();

    FlowEffects::ShakeCamera(cam.Get(), 0.04f, 1.5f);
    Tween::MoveLocal(uiParent.Get(), {0, 0, 0}, 1.5f, {.curve = &Curves::StrongEaseOut()});
    FlowEffects::PlaySound(Sounds::WEIRD_POWER);
    co_await Wait(1.5f);

    // In the first two tutorial rounds the button stays hidden until their own sequence shows it.
    SetButtonShown(endPhaseButton.Get(), fullInterface);
    co_await Wait(0.1f);

    co_await SpawnJurors(tutorial1);
    SetRerollPressable(true);

    // These are awaited, so the wait for the end press begins once the lesson is over.
    if (tutorial1) {
        co_await TutorialBuySequence();
    } else if (tutorial2) {
        co_await TutorialReorderSequence(guiltNeeded);
    } else if (tutorial3) {
        ShowTutorial(4);
    }

    Ref<BuyPhaseSequencer> self(this);
    // The end button is already out while the jurors arrive. A press in that time stays in the
    // flag and ends the phase as soon as this wait begins.
    co_await WaitUntil([self] { return !self || self->endedPhase; });

    HideForecast();
    HideRefusal();
    if (GameFlowManager* flow = GameFlowManager::instance.Get(); flow && flow->metaPhaseSequencer)
        flow->metaPhaseSequencer->SendBoardAway();
    HideTutorial();
    CamShake();
    FlowEffects::PlaySound(Sounds::HORN);
    co_await Wait(0.1f);

    SetButtonShown(endPhaseButton.Get(), false);
    // Locked before the clearing, whose pauses would otherwise let a reroll start on the same
    // lists.
    SetRerollPressable(false);
    co_await ClearJurors();
    co_await Wait(0.2f);

    FlowEffects::ShakeCamera(cam.Get(), 0.04f, 1.5f);
    Tween::MoveLocal(uiParent.Get(), {OFFSCREEN_UI_POS.x, OFFSCREEN_UI_POS.y, 0}, 1.5f, {.curve = &Curves::EaseIn()});
    FlowEffects::PlaySound(Sounds::WEIRD_POWER, AudioParams::Pitch(0.9f));
    // Shorter than the 1.5 s slide, so the sequence hands over about 0.15 s before the interface
    // has left.
    co_await Wait(1.35f);
}

// First round: buy the one juror, then end the phase.
Sequence BuyPhaseSequencer::TutorialBuySequence() {
    ShowTutorial(0);
    co_await WaitUntil([] { return BenchCount() >= 1; });
    HideTutorial();
    co_await Wait(0.5f);
    ShowTutorial(1);
    // BuySequence left this button hidden; without showing it here the round could not be ended.
    // The second hint stays until the phase ends.
    SetButtonShown(endPhaseButton.Get(), true);
}

// Second round: buy two, then put a different juror first. The prompt names
// a juror whose place at the far left keeps the round winnable (a copycat
// there would have nobody to copy) and waits for that one. When no juror
// there would, but the bench wins as it sits, the prompt asks for no move;
// when nothing wins, any other juror first will do.
Sequence BuyPhaseSequencer::TutorialReorderSequence(int guiltNeeded) {
    ShowTutorial(2);
    co_await WaitUntil([] { return BenchCount() >= 2; });
    HideTutorial();
    co_await Wait(0.5f);
    // Noted before the prompt, as the wait below has to tell a new leader from this one.
    Ref<JurorInteractable> firstJuror(FirstBenchJuror());
    Disposition counted = GameFlowManager::ProveInnocence() ? Disposition::Innocent : Disposition::Guilty;
    BenchArea::JurorList* jurors = BenchJurors();
    bool winsAsItSits = jurors && VoteForecast::Of(*jurors, counted).counted >= guiltNeeded;
    JurorInteractable* lead = JurorToLead(guiltNeeded, counted);
    // JurorToLead does not try the juror already in front, so null can mean that the present order
    // wins or that nothing does. winsAsItSits tells the two apart.
    if (!lead && winsAsItSits) {
        if (leadPromptText) leadPromptText->Compose([] { return LEAD_PROMPT_KEEP.Get(); });
        ShowTutorial(3);
        SetButtonShown(endPhaseButton.Get(), true);
        co_return;  // the prompt goes when the phase ends
    }
    // Nothing wins, so the prompt names the second seat, a juror who is not in front yet.
    if (!lead && jurors && jurors->size() >= 2) lead = (*jurors)[1].Get();
    promptedLead = lead;
    if (leadPromptText && lead)
        leadPromptText->Compose([name = lead->Data().nameText] {
            return LEAD_PROMPT.Format({{"name", Languages::Localize(name)}});
        });
    ShowTutorial(3);
    Ref<BuyPhaseSequencer> self(this);
    // Two things must hold: the front juror has changed, and it is the prompted one. If the
    // prompted juror no longer exists, any change of the front will do.
    co_await WaitUntil([self, firstJuror] {
        JurorInteractable* first = FirstBenchJuror();
        if (!first || first == firstJuror.Get()) return false;
        return !self || !self->promptedLead || first == self->promptedLead.Get();
    });
    promptedLead.Reset();
    SetButtonShown(endPhaseButton.Get(), true);
    HideTutorial();
}

// Tries each juror behind the first at the far left and returns the earliest in seat order whose
// move reaches the requirement, or null.
JurorInteractable* BuyPhaseSequencer::JurorToLead(int guiltNeeded, Disposition counted) const {
    BenchArea::JurorList* jurors = BenchJurors();
    if (!jurors) return nullptr;
    for (std::size_t k = 1; k < jurors->size(); ++k) {
        // Works on a copy, so the real bench keeps its order.
        BenchArea::JurorList order = *jurors;
        // Moves juror k to the front and shifts those before it one place right: with k = 2, A B C
        // D becomes C A B D, as when the player moves it there.
        std::rotate(order.begin(), order.begin() + std::ptrdiff_t(k), order.begin() + std::ptrdiff_t(k) + 1);
        if (VoteForecast::Of(order, counted).counted >= guiltNeeded) return (*jurors)[k].Get();
    }
    return nullptr;
}

// Erases what it picks from the caller's list, so one entry can't be drawn twice in an offer. An
// empty pool gives an empty reference, which SpawnJurors tests for.
TemplateRef BuyPhaseSequencer::TakeRandom(std::vector<TemplateRef>& pool) {
    if (pool.empty()) return {};
    int index = Random::Range(0, int(pool.size()));
    TemplateRef picked = pool[index];
    pool.erase(pool.begin() + index);
    return picked;
}

Sequence BuyPhaseSequencer::SpawnJurors(bool tutorial) {
    if (tutorial) {
        // The lesson's single juror stands in the second slot and does not draw from the pools.
        SpawnJuror(tutorialJuror, 1);
        TraceOffer();
        co_return;
    }
    const Defendant* defendant = GameFlowManager::Current();
    const bool teaches = Dockets::Teaches(Dockets::Current());
    // Fresh copies for each offer: drawing empties them, but a reroll starts from full pools and
    // may show the same jurors again. Without a defendant the common pool is used and nothing is
    // rare.
    std::vector<TemplateRef> remainingPool =
        defendant ? JurorRosterModule::TemplatesOf(defendant->OfferPool(teaches)) : jurorPrefabPool;
    std::vector<TemplateRef> rarePool =
        defendant ? JurorRosterModule::TemplatesOf(defendant->RarePool(teaches)) : std::vector<TemplateRef>{};
    bool rareDraws = !rarePool.empty();

    for (int i = 0; i < JuryLimits::OFFER_SIZE; ++i) {
        // The random value is drawn before rareDraws is tested, so a slot uses one even without a
        // rare pool. Swapping the two would shift the later draws of a seeded run.
        bool rare = Random::Value() > RARE_THRESHOLD && rareDraws;
        std::vector<TemplateRef>& pool = rare ? rarePool : remainingPool;
        // A drained pool gives way to the other rather than leaving a hole.
        TemplateRef templ = TakeRandom(pool.empty() ? (rare ? remainingPool : rarePool) : pool);
        // With both pools drained the slot stays empty, but its pause is kept.
        if (templ) SpawnJuror(templ, i);
        co_await Wait(0.25f);
    }
    TraceOffer();
}

void BuyPhaseSequencer::TraceOffer() const {
    std::vector<std::string> ids;
    // A juror bought while others were still arriving is switched off but still listed, so it
    // counts as offered.
    for (const auto& juror : buyableJurors)
        if (juror) ids.push_back(juror->Data().id);
    TraceEvent("shop").StrList("offers", ids);
}

void BuyPhaseSequencer::SpawnJuror(TemplateRef templ, int index) {
    GameObject* object = Instantiate(templ, &transform());
    JurorInteractable* juror = object ? object->GetComponent<JurorInteractable>() : nullptr;
    if (!juror) {
        Log::Warningf("BuyPhaseSequencer: template {} makes no juror", templ.Name());
        if (object) World::Destroy(object);
        return;
    }
    // With an anchor x of -3 and a spacing of 2, index 2 stands at 1; the juror starts at 11 and
    // slides there.
    Vec2 slot = leftAnchor + Vec2{jurorSpacing * float(index), 0};
    object->transform().SetPosition({slot.x + ARRIVAL_OFFSET_X, slot.y, 0});
    Tween::Move(object, {slot.x, slot.y, 0}, 1, {.curve = &Curves::StrongEaseOut()});
    FlowEffects::PlaySound(Sounds::WHOOSH, SlightPitch());

    Ref<BuyPhaseSequencer> self(this);
    juror->ConfigureForBuyPhase([self](JurorInteractable* bought) {
        if (self) self->OnJurorBuyButtonPressed(bought);
    });
    // A purchase spawns a new juror from this template instead of moving the shop's own to the
    // bench.
    juror->SetPrefab(templ);

    GameObject* cardObject = Instantiate(jurorCardPrefab, Vec3{CARD_SPAWN_X, cardsY, 0}, &transform());
    JurorCard* card = cardObject ? cardObject->GetComponent<JurorCard>() : nullptr;
    if (card) card->juror = juror;

    buyableJurors.emplace_back(juror);
    // Added even when the card is null, to keep the two lists the same length.
    buyableJurorCards.emplace_back(card);
}

void BuyPhaseSequencer::OnJurorBuyButtonPressed(JurorInteractable* juror) {
    BenchArea* bench = BenchArea::instance.Get();
    CashManager* cash = CashManager::instance.Get();
    if (!juror || !bench || !cash) return;
    // Tested before the cash, so a player with a full bench and too little money is told about the
    // bench.
    if (bench->IsFull()) {
        FlowEffects::PlaySound(Sounds::REFUSE);
        CamShake();
        ShowRefusal(REFUSED_BENCH_FULL);
        if (BenchSeatCounter* seats = BenchSeatCounter::instance.Get()) seats->Flash();
        return;
    }
    int cost = juror->Data().cost();
    // Having exactly the price is enough: 3 cash buys a juror that costs 3 and leaves 0.
    if (cash->Cash() < cost) {
        FlowEffects::PlaySound(Sounds::REFUSE);
        CamShake();
        cash->BlinkCash();
        ShowRefusal(REFUSED_NO_CASH);
        return;
    }
    HideRefusal();
    FlowEffects::PlaySound(Sounds::TOCK);

    auto it = std::find(buyableJurors.begin(), buyableJurors.end(), Ref<JurorInteractable>(juror));
    if (it != buyableJurors.end()) {
        size_t k = size_t(it - buyableJurors.begin());
        // Switched off and not erased, so the other slots keep their indexes; ClearJurors destroys
        // it later.
        juror->gameObject().SetActive(false);
        if (k < buyableJurorCards.size() && buyableJurorCards[k]) buyableJurorCards[k]->gameObject().SetActive(false);
    }

    TemplateRef templ = juror->Prefab();
    // Read before the bench spawns anyone, since the new juror could change who is leftmost.
    JurorInteractable* leftmost = FirstBenchJuror();
    // JoinsAs is compared by address: any record other than the juror's own means it joins as a
    // copy of the leftmost, so that one's template is spawned. On an empty bench it joins as
    // itself.
    if (leftmost && juror->Data().JoinsAs(&leftmost->Data()) != &juror->Data()) templ = leftmost->Prefab();
    bench->SpawnJuror(templ);
    CamShake();
    cash->AdjustCash(-cost);
    // The collection counts the type bought, whatever a clone turns into.
    Profile::JurorBought(juror->Data().id);
}

void BuyPhaseSequencer::OnRerollPressed() {
    FlowEffects::PlaySound(Sounds::TOCK);
    CashManager* cash = CashManager::instance.Get();
    int price = Economy::Get().reroll;
    if (!cash || cash->Cash() < price) {
        CamShake();
        if (cash) cash->BlinkCash();
        ShowRefusal(REFUSED_NO_CASH);
        return;
    }
    // Runs beside BuySequence, which goes on waiting for the end press.
    StartSequence(RerollSequence());
    CamShake();
    cash->AdjustCash(-price);
}

Sequence BuyPhaseSequencer::RerollSequence() {
    if (rerollButton) rerollButton->SetCollisionEnabled(false);
    // An end press now would have BuySequence clear the lists while SpawnJurors is still adding to
    // them.
    if (endPhaseButton) endPhaseButton->SetCollisionEnabled(false);
    co_await ClearJurors();
    co_await Wait(0.2f);
    co_await SpawnJurors(false);
    if (rerollButton) rerollButton->SetCollisionEnabled(true);
    if (endPhaseButton) endPhaseButton->SetCollisionEnabled(true);
}

Sequence BuyPhaseSequencer::ClearJurors() {
    for (size_t k = 0; k < buyableJurors.size(); ++k) {
        // Looked up again on each pass, because a juror can vanish during the pause between two of
        // them.
        JurorInteractable* juror = buyableJurors[k].Get();
        if (!juror) continue;
        GameObject* object = &juror->gameObject();
        Tween::Move(object, object->transform().Position() + Vec3{-ARRIVAL_OFFSET_X, 0, 0}, 0.5f,
                    {.curve = &Curves::EaseIn()});
        FlowEffects::PlaySound(Sounds::WHOOSH, SlightPitch(), AudioParams::Repetition(0.05f, ""));
        // Delayed by the length of the slide, so the juror has left its place before it is
        // destroyed. Bought jurors, still in the list but switched off, go the same way.
        World::Destroy(object, 0.5f);
        co_await Wait(0.05f);
    }
    // Emptied after the loop, which still indexes the list between its pauses.
    buyableJurors.clear();
    buyableJurorCards.clear();
}
