/*
 * Plays the board between rounds: it drops in, marks the round just played, pays the player and
 * leaves, after which the defendant's special power may strike the bench. Per-round lists share
 * one index, the round number, and may be shorter than the run, so each use checks its range.
 * Between these phases the player can call the same board back with a button. Two flags keep the
 * uses apart: inMetaPhase while the sequence owns the board, boardBack while the player has it
 * out.
 */
#include "game/flow/MetaPhaseSequencer.h"
#include <string>
#include "engine/assets/Languages.h"
#include "engine/assets/StringTable.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/docket/Docket.h"
#include "game/presentation/BlinkGameObjectActive.h"
#include "game/flow/FlowEffects.h"
#include "game/flow/GameFlowManager.h"
#include "game/interaction/Interactable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/Economy.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/JurorNotice.h"

REGISTER_COMPONENT(MetaPhaseSequencer);

namespace {
// Followed by the amount from the economy table.
const TextKey BASE_PAY_LABEL{"courtroom.basePay"};
const TextKey BONUS_PAY_LABEL{"courtroom.bonusPay"};
const TextKey FRESH_START{"courtroom.freshStart"};
const TextKey ASSASSINATED{"notice.assassinated"};
const TextKey BOARD_BUTTON{"board.open"};
constexpr float BOARD_BACK_DURATION = 0.4f;
constexpr float BOARD_AWAY_DURATION = 0.3f;
// Ten units up is the resting place out of sight; each showing moves the board down to height 2
// and later back here.
constexpr Vec3 BOARD_HIDDEN_POS{0, 10, 0};
constexpr Vec3 BOARD_SHOWN_POS{0, 2, 0};

// Without a cash manager the payment is dropped, while the board still shows its text.
void AdjustCash(int amount) {
    if (CashManager* cash = CashManager::instance.Get()) cash->AdjustCash(amount);
}

// A scene without a bench counts as empty, which keeps the assassination from starting.
int BenchCount() {
    BenchArea* bench = BenchArea::instance.Get();
    return bench ? int(bench->Jurors().size()) : 0;
}

bool BenchIsFull() {
    BenchArea* bench = BenchArea::instance.Get();
    return bench && bench->IsFull();
}
}  // namespace

void MetaPhaseSequencer::Reflect(Reflector& r) {
    r.Field("cam", cam);
    r.Field("trialTexts", trialTexts);
    r.Field("guiltTexts", guiltTexts);
    r.Field("fills", fills);
    r.Field("blinkers", blinkers);
    r.Field("basePaymentText", basePaymentText);
    r.Field("bonusPaymentText", bonusPaymentText);
    r.Field("defendantPowerText", defendantPowerText);
    r.Field("crossHairs", crossHairs);
    r.Field("marks", marks);
    r.Field("wonMarkSprite", wonMarkSprite);
    r.Field("lostMarkSprite", lostMarkSprite);
    r.Field("freshStartNote", freshStartNote);
    r.Field("freshStartText", freshStartText);
    r.Field("boardButton", boardButton);
    r.Field("boardButtonText", boardButtonText);
    r.Field("boardCover", boardCover);
}

void MetaPhaseSequencer::ManagedInitialize() {
    // Without a roster the forced juror stays unset, and HasSceneReferences then keeps the run
    // from starting.
    if (const JurorRoster* roster = JurorRosterModule::Roster())
        mickeyHorsePrefab = JurorRosterModule::TemplateOf(roster->GetPools().forced);
}

bool MetaPhaseSequencer::HasSceneReferences() const {
    // Only what the power sequences use without a test is required; the other fields are tested
    // where they are used and may stay unset.
    bool complete = defendantPowerText && crossHairs && mickeyHorsePrefab;
    if (!complete) Log::Warning("MetaPhaseSequencer: a field is unset (power text, crosshair or forced juror)");
    return complete;
}

void MetaPhaseSequencer::Start() {
    transform().SetPosition(BOARD_HIDDEN_POS);
    if (basePaymentText)
        basePaymentText->Compose([] { return BASE_PAY_LABEL.Get() + std::to_string(Economy::Get().basePayment); });
    if (bonusPaymentText)
        bonusPaymentText->Compose([] { return BONUS_PAY_LABEL.Get() + std::to_string(Economy::Get().bonusPayment); });
    // The markers rest until a meta phase picks the current round.
    for (auto& blinker : blinkers)
        if (blinker) blinker->SetEnabled(false);
    if (boardButtonText) boardButtonText->Compose([] { return BOARD_BUTTON.Get(); });
    Ref<MetaPhaseSequencer> self(this);
    if (boardButton)
        boardButton->CursorSelectStarted.Add([self](Interactable*) {
            if (self) self->ToggleBoard();
        });
    if (boardCover)
        boardCover->CursorSelectStarted.Add([self](Interactable*) {
            // The cover reacts only while the player has the board out, so a press during a meta
            // phase does not send it away.
            if (self && self->boardBack) self->SendBoardAway();
        });
}

void MetaPhaseSequencer::ToggleBoard() {
    // During a meta phase the sequence moves the board itself; a second move from the button would
    // work against it.
    if (inMetaPhase) return;
    if (boardBack) {
        SendBoardAway();
        return;
    }
    boardBack = true;
    // MetaPhase switches on a trial's name only when its round is about to begin. Calling the
    // board back switches on all of them, including rounds still to come.
    for (auto& name : trialTexts)
        if (name) SetShown(&name->gameObject(), true);
    Tween::Move(&gameObject(), BOARD_SHOWN_POS, BOARD_BACK_DURATION, {.curve = &Curves::StrongEaseOut()});
    FlowEffects::PlaySound(Sounds::WHOOSH, AudioParams::Pitch(0.8f));
}

void MetaPhaseSequencer::SendBoardAway() {
    // Makes a repeated call harmless: no second move and no second sound.
    if (!boardBack) return;
    boardBack = false;
    Tween::Move(&gameObject(), BOARD_HIDDEN_POS, BOARD_AWAY_DURATION, {.curve = &Curves::EaseIn()});
    FlowEffects::PlaySound(Sounds::METAL_TAP);
}

void MetaPhaseSequencer::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void MetaPhaseSequencer::MarkPlayed(int k) {
    if (k < 0 || k >= int(fills.size())) return;
    SetShown(fills[k].Get(), true);
    // A round without a stored result counts as lost.
    bool won = k < int(roundsWon.size()) && roundsWon[k];
    if (k < int(marks.size()) && marks[k]) {
        const Sprite* mark = won ? wonMarkSprite : lostMarkSprite;
        // With no sprite set for the outcome the mark keeps the one it has.
        if (mark) marks[k]->sprite = mark;
    }
}

void MetaPhaseSequencer::SetBlinking(int round, bool blinking) {
    if (round >= 0 && round < int(blinkers.size()) && blinkers[round]) blinkers[round]->SetEnabled(blinking);
}

void MetaPhaseSequencer::CamShake() {
    FlowEffects::PlaySound(Sounds::TOCK);
    FlowEffects::CamShake(cam.Get());
}

// The lists are taken by value because the sequence outlasts many frames. won is the result of
// round index - 1 and means nothing when index is 0.
Sequence MetaPhaseSequencer::MetaPhase(int index, std::vector<int> guiltReqs, std::vector<const TextKey*> trialNames,
                                       bool won) {
    inMetaPhase = true;
    // The player may still have the board out from the shop; the flag is dropped here and the
    // board is put back at its hidden place before it drops in.
    boardBack = false;
    if (basePaymentText) SetShown(&basePaymentText->gameObject(), false);
    if (bonusPaymentText) SetShown(&bonusPaymentText->gameObject(), false);
    for (size_t k = 0; k < trialTexts.size() && k < trialNames.size(); ++k)
        if (trialTexts[k] && trialNames[k]) trialTexts[k]->Compose([name = trialNames[k]] { return name->Get(); });
    for (size_t k = 0; k < guiltTexts.size() && k < guiltReqs.size(); ++k)
        if (guiltTexts[k]) guiltTexts[k]->SetText(std::to_string(guiltReqs[k]));
    // The previous round's result arrives with this phase.
    if (index == 0) roundsWon.clear();
    if (index > 0) {
        // For index 3 the list is cut or grown to three entries and entry 2 takes the new result,
        // while entries 0 and 1 stay as they were. That holds for a continued run too, whose list
        // was filled before this phase.
        roundsWon.resize(std::size_t(index), false);
        roundsWon[std::size_t(index - 1)] = won;
    }
    // Older rounds are marked before the board appears. For index 3 these are 0 and 1; round 2 is
    // left out so its mark can land in view with a shake. For index 0 or 1 nothing is marked here.
    for (int k = 0; k <= index - 2 && k < int(fills.size()); ++k) MarkPlayed(k);

    transform().SetPosition(BOARD_HIDDEN_POS);
    Tween::Move(&gameObject(), BOARD_SHOWN_POS, 1, {.curve = &Curves::StrongEaseOut()});
    FlowEffects::PlaySound(Sounds::WHOOSH, AudioParams::Pitch(0.8f));
    // As long as the move, so the board is at rest before anything lands on it.
    co_await Wait(1);

    if (index == 0) {
        SetBlinking(0, true);
        if (freshStartText) freshStartText->Compose([] { return FRESH_START.Get(); });
        if (freshStartNote) {
            SetShown(freshStartNote.Get(), true);
            FlowEffects::PlaySound(Sounds::BLIP);
        }
        co_await Wait(1);
    } else {
        co_await Wait(0.5f);
        MarkPlayed(index - 1);
        CamShake();
        SetBlinking(index, true);
        co_await Wait(1);
    }

    // The first board has no trial behind it and pays nothing. Later ones pay the base amount
    // whatever the result and the bonus only after a win, each adjusting the cash as its text
    // appears.
    if (index != 0) {
        CamShake();
        if (basePaymentText) SetShown(&basePaymentText->gameObject(), true);
        AdjustCash(Economy::Get().basePayment);
        if (won) {
            co_await Wait(1);
            CamShake();
            if (bonusPaymentText) SetShown(&bonusPaymentText->gameObject(), true);
            AdjustCash(Economy::Get().bonusPayment);
        }
    }
    co_await Wait(2);

    SetBlinking(index, false);
    SetShown(freshStartNote.Get(), false);
    // Switched on as the board leaves, so the name of the round about to be played shows on the
    // boards after it.
    if (index < int(trialTexts.size()) && trialTexts[index]) SetShown(&trialTexts[index]->gameObject(), true);
    FlowEffects::PlaySound(Sounds::METAL_TAP);
    Tween::Move(&gameObject(), BOARD_HIDDEN_POS, 0.5f, {.curve = &Curves::EaseIn()});
    co_await Wait(0.5f);
    // Cleared once the board is out of sight but before the power strikes, so the button works
    // again during the power sequence.
    inMetaPhase = false;

    // Awaited here, so the caller opens the shop only after the bench has its final jurors.
    co_await JurorPowerSequence(index);
}

Sequence MetaPhaseSequencer::JurorPowerSequence(int roundIndex) {
    const Defendant* defendant = GameFlowManager::Current();
    if (!defendant || !Dockets::PowerStrikesIn(*defendant, roundIndex, Dockets::Current())) co_return;
    const DefendantPower& power = defendant->power;
    // An assassination needs a juror to hit and a forced juror needs a free seat; otherwise the
    // power passes without text or delay.
    if (power.kind == PowerKind::Assassinate && BenchCount() >= 1)
        co_await AssassinationSequence(power.text);
    else if (power.kind == PowerKind::ForceJuror && !BenchIsFull())
        co_await AllAboardSequence(power.text);
}

Sequence MetaPhaseSequencer::AssassinationSequence(std::string text) {
    defendantPowerText->gameObject().SetActive(true);
    defendantPowerText->Compose([text] { return Languages::Localize(text); });
    FlowEffects::PlaySound(Sounds::REFUSE);
    co_await Wait(1.5f);

    // Whoever is leftmost when the crosshair sets off.
    if (BenchArea* bench = BenchArea::instance.Get(); bench && !bench->Jurors().empty())
        target = bench->Jurors().front();
    crossHairs->SetActive(true);
    crossHairs->transform().SetPosition({10, 10, 0});
    // The target is looked up again after the text's pause, as the bench may have changed since
    // the check. With nobody left the crosshair stays where it was placed.
    if (target)
        Tween::Move(crossHairs.Get(), target->transform().Position() + Vec3{0, 0.5f, 0}, 2,
                    {.curve = &Curves::StrongEaseOut()});
    co_await Wait(3);

    FlowEffects::PlaySound(Sounds::EXPLODE);
    FlowEffects::PlaySound(Sounds::JUROR_DIE);
    // Tested again because the juror may have gone during the three second wait. The notice comes
    // first, since it reads the position and name of the juror about to be destroyed.
    if (target) {
        JurorNotice::Show(target->transform().Position(),
                          Languages::Localize(target->Data().nameText) + ASSASSINATED.Get());
        World::Destroy(&target->gameObject());
    }
    crossHairs->SetActive(false);
    CamShake();
    co_await Wait(1.5f);

    defendantPowerText->gameObject().SetActive(false);
    // The target is a member, so it is emptied here; otherwise a later strike that finds no juror
    // could start with the old reference.
    target.Reset();
}

Sequence MetaPhaseSequencer::AllAboardSequence(std::string text) {
    defendantPowerText->gameObject().SetActive(true);
    defendantPowerText->Compose([text] { return Languages::Localize(text); });
    FlowEffects::PlaySound(Sounds::REFUSE);
    co_await Wait(1.5f);

    FlowEffects::PlaySound(Sounds::REFUSE);
    CamShake();
    // The seat was checked before the text appeared, and the template was made sure of by
    // HasSceneReferences before the run began.
    if (BenchArea* bench = BenchArea::instance.Get()) bench->SpawnJuror(mickeyHorsePrefab);
    co_await Wait(1.5f);

    defendantPowerText->gameObject().SetActive(false);
}
