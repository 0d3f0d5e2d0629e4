/*
 * Drives the courtroom as a chain of awaited sequences. Start prepares bench and figures, then
 * runs either the intro with the full set of rounds or, for a continued run, the rounds from the
 * saved board on. RoundsSequence keeps the round number and the latest trial result in members,
 * which the round, the sentencing and the summary read. A trial's result reaches the round board
 * one round later, so the final one is added to the totals separately, and it alone decides the
 * case. The defendant index and the retry request are static because they must outlive the scene
 * load that ends the sentencing.
 */
#include "game/flow/GameFlowManager.h"
#include <algorithm>
#include "engine/anim/Animator.h"
#include "engine/base/Trace.h"
#include "engine/assets/Languages.h"
#include "engine/assets/Templates.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/SceneMusic.h"
#include "game/docket/Docket.h"
#include "game/flow/BuyPhaseSequencer.h"
#include "game/flow/FlowEffects.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MetaPhaseSequencer.h"
#include "game/flow/TrialSequencer.h"
#include "game/interaction/Interactable.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/Economy.h"
#include "game/jury/JurorInteractable.h"
#include "game/jury/JurorRosterModule.h"
#include "game/save/Profile.h"
#include "game/save/RunSaves.h"
#include "game/core/SceneTransition.h"

REGISTER_COMPONENT(GameFlowManager);

namespace {
// Below the view, where the bench and the dock wait for the intro.
constexpr float BELOW_VIEW_Y = -14;

// Only the curve's address is handed to the tween, so pass a lasting curve such as those from
// Curves, not a temporary.
void MoveTo(GameObject* target, Vec3 position, float duration, const AnimationCurve& curve) {
    Tween::Move(target, position, duration, {.curve = &curve});
}

// Fades go through the scene's transition when it has one.
void FadeOut() {
    // Without a transition in the scene nothing fades, but the callers still sit out their wait
    // before loading the next scene.
    if (SceneTransition* t = SceneTransition::instance.Get()) t->Transition(false);
}

const TextKey DEFENDANT_LABEL{"courtroom.defendant"};
const TextKey FINAL_VERDICT_LABEL{"verdict.final"};
const TextKey CASE_WON_STAMP{"verdict.caseWon"};
const TextKey CASE_LOST_STAMP{"verdict.caseLost"};
// How long a won case's stamp stays before the fade, and the white flash of a sentence carried out.
constexpr float WON_HOLD = 1.6f;
constexpr float FLASH_SECONDS = 0.1f;
// The two names are the placeholders FinalTally fills; both places must use the same spelling.
const TextKey FINAL_TALLY{"verdict.finalTally", {"count", "required"}};
const TextKey RETRY_LABEL{"verdict.retry"};
const TextKey SUMMARY_ROUNDS{"summary.rounds"};
const TextKey SUMMARY_BONUS{"summary.bonus"};
const TextKey SUMMARY_GO_ON{"summary.goOn"};

// Entry k names round k. The pointers lead into a static array, so they stay valid across the
// board's waits.
std::vector<const TextKey*> TrialNames() {
    std::vector<const TextKey*> names;
    for (const TextKey& name : GameFlowManager::PHASE_TRIAL_NAMES) names.push_back(&name);
    return names;
}
}  // namespace

// The strings are the names a scene uses to set these members, and HasSceneReferences logs the
// same names when one is unset.
void GameFlowManager::Reflect(Reflector& r) {
    r.Field("trialSequencer", trialSequencer);
    r.Field("buyPhaseSequencer", buyPhaseSequencer);
    r.Field("metaPhaseSequencer", metaPhaseSequencer);
    r.Field("benchParent", benchParent);
    r.Field("defendantStand", defendantStand);
    r.Field("buyPhaseBenchPos", buyPhaseBenchPos);
    r.Field("trialPhaseBenchPos", trialPhaseBenchPos);
    r.Field("trialDefendantPos", trialDefendantPos);
    r.Field("defendantText", defendantText);
    r.Field("finalVerdictText", finalVerdictText);
    r.Field("crossHairs", crossHairs);
    r.Field("ending", ending);
    r.Field("endingText", endingText);
    r.Field("flash", flash);
    r.Field("lossReasonText", lossReasonText);
    r.Field("retryButton", retryButton);
    r.Field("summaryText", summaryText);
    r.RequiredList("defendants", defendants, "at least one defendant");
    r.Field("openingStory", openingStory);
    r.Field("debugDefendantIndex", debugDefendantIndex);
}

void GameFlowManager::ManagedInitialize() {
    instance = this;
    // Copied before it is cleared; the other way round a retry would look like a fresh visit.
    retrying = retryRequested;
    retryRequested = false;
}

void GameFlowManager::Start() {
    // Every player of that date gets the same draws, from the title or the command line.
    if (Dockets::Current().IsDaily()) Random::Seed(Dockets::DailySeed(Dockets::Current().date));
    std::optional<RunState> continued = RunSaves::TakePending();
    // A saved state without a round has no board to go on from, so it is dropped and the run
    // starts fresh, with the intro and the --bench jurors.
    if (continued && !continued->round) continued.reset();
    ReplaceBench(continued ? continued->bench : benchOverride);
    if (retryButton) {
        retryButton->gameObject().SetActive(false);
        if (Transform* label = retryButton->transform().Find("RetryLabel"))
            if (auto* text = label->gameObject().GetComponent<TextRenderer>())
                text->Compose([] { return RETRY_LABEL.Get(); });
        // The callback holds a Ref instead of a bare this, so a press heard after the manager is
        // gone does nothing.
        Ref<GameFlowManager> self(this);
        retryButton->CursorSelectStarted.Add([self](Interactable*) {
            if (self) self->retryChosen = true;
        });
    }
    // Every figure is hidden first; the intro or PlaceAfterIntro switches on the current
    // defendant's alone.
    for (Defendant& d : defendants)
        if (d.anim) d.anim->gameObject().SetActive(false);
    // The sequences and PlaceAfterIntro use these references without testing them, so nothing may
    // start before this check has passed.
    if (!HasSceneReferences()) return;
    if (!continued) {
        StartSequence(GameSequence());
        return;
    }
    PlaceAfterIntro(*continued->round);
    if (CashManager* cash = CashManager::instance.Get()) cash->SetCash(continued->cash);
    // The earlier rounds' results must be back before the first board, which keeps them and writes
    // only the latest one itself. Without them the older rounds would be marked as lost.
    metaPhaseSequencer->roundsWon = continued->roundsWon;
    StartSequence(ContinuedSequence(*continued));
}

Sequence GameFlowManager::ContinuedSequence(RunState continued) {
    // A frame later, once every juror made for the bench has started: from
    // here the draws go on as they would have in the unbroken run.
    co_await NextFrame();
    RunSaves::RestoreDraws(continued);
    // The round is present because Start dropped any state without one. The state is taken by
    // value, so it lives as long as this sequence does.
    co_await RoundsSequence(*continued.round, continued.lastTrialWon);
}

// Sets at once what DefendantIntroSequence reaches step by step: dressing on, figure on and calm,
// dock at its trial place, label hidden. A change to the intro's final state belongs here too.
void GameFlowManager::PlaceAfterIntro(int round) {
    Defendant& d = *CurrentDefendant();
    for (auto& dressing : d.ActiveOnStart(Dockets::Current().IsAppeal()))
        if (dressing) dressing->SetActive(true);
    // Before the first board the bench waits below the view; after a trial it stays where it voted.
    if (round == 0)
        benchParent->transform().SetPosition({buyPhaseBenchPos.x, BELOW_VIEW_Y, 0});
    else
        benchParent->transform().SetPosition({trialPhaseBenchPos.x, trialPhaseBenchPos.y, 0});
    defendantStand->transform().SetPosition({trialDefendantPos.x, trialDefendantPos.y, 0});
    if (d.anim) d.anim->gameObject().SetActive(true);
    ShowDefendantFear(false);
    defendantText->gameObject().SetActive(false);
}

bool GameFlowManager::HasSceneReferences() const {
    // Missing fields are collected first so that one start logs all of them, not just the first.
    // The sequencers are asked only when all three are known to be set.
    std::vector<std::string_view> missing;
    if (!trialSequencer) missing.push_back("trialSequencer");
    if (!buyPhaseSequencer) missing.push_back("buyPhaseSequencer");
    if (!metaPhaseSequencer) missing.push_back("metaPhaseSequencer");
    if (!benchParent) missing.push_back("benchParent");
    if (!defendantStand) missing.push_back("defendantStand");
    if (!defendantText) missing.push_back("defendantText");
    if (!finalVerdictText) missing.push_back("finalVerdictText");
    if (!crossHairs) missing.push_back("crossHairs");
    if (defendants.empty()) missing.push_back("defendants");
    for (std::string_view field : missing)
        Log::Warningf("GameFlowManager: the scene sets no {}; the run does not start", field);
    if (!missing.empty()) return false;
    return trialSequencer->HasSceneReferences() && buyPhaseSequencer->HasSceneReferences() &&
           metaPhaseSequencer->HasSceneReferences();
}

// Old jurors are destroyed and their entries cleared before the new ones spawn, so the
// replacements start from an empty list. Ids are spawned in the given order; one that is unknown
// or finds the bench full is logged and skipped, and the loop goes on with the rest.
void GameFlowManager::ReplaceBench(const std::vector<std::string>& ids) {
    BenchArea* bench = BenchArea::instance.Get();
    if (ids.empty() || !bench) return;
    for (auto& juror : bench->Jurors())
        if (juror) World::Destroy(&juror->gameObject());
    bench->Jurors().clear();
    for (const std::string& id : ids) {
        if (bench->IsFull()) {
            Log::Warningf("--bench: the bench is full; {} is left out", id);
            continue;
        }
        TemplateRef templ = JurorRosterModule::TemplateOf(id);
        if (!templ) {
            Log::Warningf("--bench: no juror template Juror_{}", id);
            continue;
        }
        bench->SpawnJuror(templ);
    }
}

const Defendant* GameFlowManager::Current() {
    GameFlowManager* flow = instance.Get();
    return flow ? flow->CurrentDefendant() : nullptr;
}

// False also when no courtroom is loaded or the scene lists no defendants, so callers then treat
// the case as one that counts guilty votes.
bool GameFlowManager::ProveInnocence() {
    const Defendant* d = Current();
    return d && d->CountsInnocent();
}

Defendant* GameFlowManager::CurrentDefendant() {
    if (defendants.empty()) return nullptr;
    // With three defendants, index 3 (the step after the last win) gives entry 2 and a negative
    // index gives entry 0.
    return &defendants[std::clamp(defendantIndex, 0, int(defendants.size()) - 1)];
}

void GameFlowManager::ShowDefendantFear(bool fear) {
    Defendant* d = CurrentDefendant();
    if (d && d->anim) d->anim->SetBool("fear", fear);
}

// The text must not be null; optional ones are tested by the callers. What compose captures should
// be a copy or a Ref, as in the calls here, since it can be held after the calling sequence has
// ended.
void GameFlowManager::ShowText(TextRenderer* text, std::function<std::string()> compose) {
    text->gameObject().SetActive(true);
    text->Compose(std::move(compose));
}

Sequence GameFlowManager::GameSequence() {
    co_await DefendantIntroSequence();
    co_await DefendantSequence();
}

Sequence GameFlowManager::DefendantIntroSequence() {
    Defendant& d = *CurrentDefendant();
    for (auto& dressing : d.ActiveOnStart(Dockets::Current().IsAppeal()))
        if (dressing) dressing->SetActive(true);
    benchParent->transform().SetPosition({buyPhaseBenchPos.x, BELOW_VIEW_Y, 0});
    // The dock starts centred below the view, rises to its height in the middle, then slides
    // sideways to its trial place.
    defendantStand->transform().SetPosition({0, BELOW_VIEW_Y, 0});
    if (d.anim) d.anim->gameObject().SetActive(true);
    ShowDefendantFear(true);
    co_await Wait(1.5f);

    ShowText(defendantText.Get(), [name = d.name, docket = Dockets::Current()] {
        return Dockets::Label(docket) + DEFENDANT_LABEL.Get() + Languages::Localize(name);
    });
    FlowEffects::PlaySound(Sounds::HORN);
    co_await Wait(0.5f);

    FlowEffects::PlaySound(Sounds::WHOOSH);
    MoveTo(defendantStand.Get(), {0, trialDefendantPos.y, 0}, 1, Curves::StrongEaseOut());
    co_await Wait(2);

    FlowEffects::PlaySound(Sounds::WHOOSH);
    MoveTo(defendantStand.Get(), {trialDefendantPos.x, trialDefendantPos.y, 0}, 1, Curves::StrongEaseOut());
    // Half the length of the slide just started: the label goes and the first board begins while
    // the dock is still settling.
    co_await Wait(0.5f);

    ShowDefendantFear(false);
    defendantText->gameObject().SetActive(false);
    FlowEffects::PlaySound(Sounds::HORN);
}

Sequence GameFlowManager::BenchMoveSequence(Vec2 position) {
    MoveTo(benchParent.Get(), {position.x, position.y, 0}, 0.25f, Curves::EaseInOut());
    FlowEffects::PlaySound(Sounds::WHOOSH, AudioParams::Pitch(0.5f));
    // A little longer than the 0.25 second move, so the bench has arrived before the shop or the
    // trial begins.
    co_await Wait(0.35f);
}

Sequence GameFlowManager::DefendantSequence() { co_await RoundsSequence(0, false); }

Sequence GameFlowManager::RoundsSequence(int firstRound, bool lastTrialWon) {
    // Worked out once for the whole visit; entry i is the requirement of round i, so the list must
    // cover every round played.
    guiltReqs = Dockets::Requirements(*CurrentDefendant(), Dockets::Current());
    numRounds = Defendant::ROUNDS;
    // Seeds the result the first board reports: false for a fresh run, where round 0 ignores it,
    // and the saved result for a continued one.
    trialSucceeded = lastTrialWon;
    i = firstRound;
    for (;;) {
        // Each board is a point the run can be continued from.
        RunSaves::SaveAtRound(defendantIndex, i, trialSucceeded);
        // The round's shop music begins with its round board.
        SceneMusic::ShopBegins(i);
        // The board for round i reports the trial of round i - 1, which is why trialSucceeded is
        // passed before this round's trial overwrites it.
        co_await metaPhaseSequencer->MetaPhase(i, guiltReqs, TrialNames(), trialSucceeded);
        co_await RoundSequence();
        i = i + 1;
        // After the fifth round i is 5 and the loop ends before another save or board, so the last
        // trial's result goes straight to the sentencing.
        if (i >= numRounds) break;
    }
    co_await SentencingSequence(trialSucceeded);
}

// Shop, then trial, of round i.
Sequence GameFlowManager::RoundSequence() {
    co_await Wait(0.1f);
    co_await BenchMoveSequence(buyPhaseBenchPos);
    co_await buyPhaseSequencer->BuySequence(i, guiltReqs[i], PHASE_TRIAL_NAMES[size_t(i)]);
    co_await Wait(0.1f);
    SceneMusic::TrialBegins(i);
    co_await BenchMoveSequence(trialPhaseBenchPos);
    Ref<GameFlowManager> self(this);
    // The first argument marks the final trial: with five rounds it is true only for i = 4. The
    // result comes through the callback and must be stored before the loop goes on, because the
    // next board or the sentencing reads it.
    co_await trialSequencer->TrialSequence(i + 1 == numRounds, guiltReqs[i], [self](bool success) {
        if (self) self->trialSucceeded = success;
    });
}

Sequence GameFlowManager::SentencingSequence(bool succeeded) {
    TraceEvent("sentencing").Int("defendant", defendantIndex).Bool("succeeded", succeeded);
    // Must come before defendantIndex moves on further down, or the case would be recorded for the
    // next defendant.
    RememberCase(succeeded);
    SceneMusic::SentencingBegins(succeeded);
    FlowEffects::PlaySound(Sounds::WHOOSH);
    MoveTo(defendantStand.Get(), {0, trialDefendantPos.y, 0}, 1, Curves::StrongEaseOut());
    ShowDefendantFear(true);
    co_await Wait(2);

    bool innocentWanted = ProveInnocence();
    // Success means the wanted verdict was reached. Wanted guilty and won gives guilty, wanted
    // innocent and won gives innocent, and a loss turns either one around.
    bool guiltyVerdict = innocentWanted ? !succeeded : succeeded;
    ShowText(finalVerdictText.Get(),
             [guiltyVerdict] { return FINAL_VERDICT_LABEL.Get() + FlowTexts::Verdict(guiltyVerdict); });
    // A lost case gets no fanfare.
    FlowEffects::PlaySound(succeeded ? Sounds::HORN : Sounds::HORN_LOSE);
    // Shown without the hint on how to go on; SummaryPressSequence later replaces it with the same
    // summary plus the hint, once a press counts.
    if (succeeded) {
        if (summaryText)
            ShowText(summaryText.Get(), [self = Ref<GameFlowManager>(this)] { return self ? self->Summary() : ""; });
    }

    if (!succeeded) {
        co_await Failure();
        if (retryChosen) {
            // The index has not moved and Failure has set retryRequested, so the courtroom loaded
            // here runs the same defendant as a retry.
            SceneManager::LoadScene("Main");
            co_return;
        }
    } else {
        if (innocentWanted) {
            co_await Wait(2);
            co_await SummaryPressSequence();
        } else {
            crossHairs->SetActive(true);
            crossHairs->transform().SetPosition({10, 10, 0});
            // The dock's one second move to the centre ended during the two second wait above, so
            // its position is final and the crosshair lands half a unit above it.
            MoveTo(crossHairs.Get(), defendantStand->transform().Position() + Vec3{0, 0.5f, 0}, 2,
                   Curves::StrongEaseOut());
            co_await Wait(3);
            co_await SummaryPressSequence();
            // The sentence is carried out in a white flash, not a cut to black.
            FlowEffects::PlaySound(Sounds::EXPLODE);
            if (flash) flash->SetActive(true);
            crossHairs->SetActive(false);
            co_await Wait(FLASH_SECONDS);
            if (flash) flash->SetActive(false);
        }
        co_await ShowEnding(true);
        FlowEffects::PlaySound(Sounds::WHOOSH);
        FadeOut();
        // Gives the fade time to cover the view before the scene is replaced.
        co_await Wait(0.6f);
        // Has to happen before StoryAfterSentencing, which steps back by one after a win. The
        // daily case leaves the index alone, as it is reset below.
        if (!Dockets::Current().IsDaily()) defendantIndex = defendantIndex + 1;
    }
    // Wins and losses both arrive here; a chosen retry has already returned above, and the daily
    // case never offers one.
    if (Dockets::Current().IsDaily()) {
        // The day's one case is over, won or lost.
        Dockets::Start({});
        defendantIndex = 0;
        SceneManager::LoadScene("Title");
        co_return;
    }
    SceneManager::LoadScene(StoryAfterSentencing(succeeded));
}

std::string GameFlowManager::StoryAfterSentencing(bool succeeded) const {
    // Winning defendant 0 leaves the index at 1, so before is 0 and story 0 follows. Losing to
    // defendant 2 gives before 2 and won 1, so story 1 plays again. Losing to defendant 0 gives
    // -1, which means the opening story.
    int before = defendantIndex - (succeeded ? 1 : 0);
    int last = int(defendants.size()) - 1;
    int won = succeeded ? before : before - 1;
    if (won < 0) return openingStory;
    // An index past the roster falls back to the last defendant's story, matching the clamp in
    // CurrentDefendant.
    return defendants[size_t(std::min(won, last))].story;
}

Sequence GameFlowManager::ShowEnding(bool won) {
    if (endingText) endingText->SetText(won ? CASE_WON_STAMP.Get() : CASE_LOST_STAMP.Get());
    if (ending) ending->SetActive(true);
    FlowEffects::PlaySound(won ? Sounds::CASE_WON : Sounds::CASE_LOST);
    // Only a win waits here; after a loss Failure goes on to its own short pause and then waits
    // for the press.
    if (won) co_await Wait(WON_HOLD);
}

void GameFlowManager::RememberCase(bool succeeded) const {
    // The board knows only the rounds before the last, since no board follows the final trial. Two
    // wins on the board plus a won final trial make three.
    int roundsWon = succeeded ? 1 : 0;
    if (const MetaPhaseSequencer* board = metaPhaseSequencer.Get())
        roundsWon += int(std::count(board->roundsWon.begin(), board->roundsWon.end(), true));
    std::vector<std::string> bench;
    if (BenchArea* area = BenchArea::instance.Get())
        for (const auto& juror : area->Jurors())
            if (juror) bench.push_back(juror->Data().id);
    // The last argument tells whether this was the roster's last defendant: with three defendants
    // it is true from index 2 on.
    Profile::DocketCaseEnded(Dockets::Current(), defendantIndex, succeeded,
                             defendantIndex + 1 >= int(defendants.size()));
    Profile::CaseEnded(defendantIndex, succeeded, roundsWon, bench);
}

std::string GameFlowManager::FinalTally() const {
    const TrialSequencer* trial = trialSequencer.Get();
    int counted = trial ? trial->lastCounted : 0;
    int required = trial ? trial->lastRequired : 0;
    return FINAL_TALLY.Format({{"count", std::to_string(counted)}, {"required", std::to_string(required)}});
}

// Counts the final trial from trialSucceeded and the earlier rounds from the board. The bonus adds
// up board rounds only, since a bonus is paid on the board after a won round: two earlier wins and
// a won final trial show 3 rounds but two bonuses.
std::string GameFlowManager::Summary() const {
    const MetaPhaseSequencer* board = metaPhaseSequencer.Get();
    int won = trialSucceeded ? 1 : 0;
    int bonus = 0;
    if (board)
        for (bool round : board->roundsWon)
            if (round) ++won, bonus += Economy::Get().bonusPayment;
    return SUMMARY_ROUNDS.Get() + std::to_string(won) + "/" + std::to_string(numRounds) + "\n" + SUMMARY_BONUS.Get() +
           std::to_string(bonus) + "\n" + FinalTally();
}

Sequence GameFlowManager::SummaryPressSequence() {
    if (summaryText)
        ShowText(summaryText.Get(), [self = Ref<GameFlowManager>(this)] {
            return self ? self->Summary() + "\n" + SUMMARY_GO_ON.Get() : "";
        });
    // True only during the wait, so AwaitingSummaryPress tells others exactly when a press will be
    // taken.
    awaitingSummaryPress = true;
    co_await WaitUntil([] {
        return Input::GetMouseButtonDown(0) || Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space);
    });
    awaitingSummaryPress = false;
}

// The reason and the retry come with the prompt; a press on the retry
// button retries this defendant, any other press restarts from its story
// (today's case has no retry: the press goes back to the title).
Sequence GameFlowManager::Failure() {
    ShowDefendantFear(false);
    co_await Wait(1.5f);
    const bool daily = Dockets::Current().IsDaily();
    // Reuses the verdict's text for the prompt, so the verdict itself has been readable only for
    // the wait above.
    finalVerdictText->Compose([daily] { return (daily ? FlowTexts::DAILY_OVER : FlowTexts::GAME_OVER).Get(); });
    if (lossReasonText)
        ShowText(lossReasonText.Get(), [self = Ref<GameFlowManager>(this)] { return self ? self->FinalTally() : ""; });
    // The daily case is played once.
    if (retryButton && !daily) retryButton->gameObject().SetActive(true);
    // Cleared before the wait so that only a press made on this screen can count as a retry.
    retryChosen = false;
    co_await ShowEnding(false);
    co_await Wait(0.25f);
    Ref<GameFlowManager> self(this);
    // A press on the button also satisfies the plain mouse test, so the wait can end before the
    // button has set retryChosen.
    co_await WaitUntil([self] { return Input::GetMouseButton(0) || (self && self->retryChosen); });
    // The button hears its press during the frame; the choice is read after it.
    co_await EndOfFrame();
    // Carries the choice over the scene load, where the next ManagedInitialize picks it up; the
    // member itself goes with the scene.
    retryRequested = retryChosen;
    FlowEffects::PlaySound(Sounds::WHOOSH);
    FadeOut();
    co_await Wait(0.6f);
}
