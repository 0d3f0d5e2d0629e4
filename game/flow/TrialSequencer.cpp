/*
 * Plays a trial as one timed coroutine: TrialSequence runs VotingPass, DiscardPass and CountPass
 * in that order and waits for each, with pauses that let the tweens and sounds play out. Start has
 * to run before it, since it records the on-screen heights that the judge's stand and the
 * requirement text later move back to. The running count is shared by CountPass, the delayed text
 * updates and the final verdict. The result leaves through the callback, after lastCounted and
 * lastRequired have been set.
 */
#include "game/flow/TrialSequencer.h"
#include <fmt/format.h>
#include <string>
#include "engine/anim/Animator.h"
#include "engine/base/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"
#include "game/flow/FlowEffects.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/GameFlowManager.h"
#include "game/jury/BenchArea.h"
#include "game/jury/JurorInteractable.h"

REGISTER_COMPONENT(TrialSequencer);

namespace {
const TextKey TALLY{"verdict.tally", {"count", "required", "counted"}};

void ShowFear(bool fear) {
    if (GameFlowManager* flow = GameFlowManager::instance.Get()) flow->ShowDefendantFear(fear);
}

// Without a flow manager the round reads as 0; only the trace uses this value.
int CurrentRound() {
    GameFlowManager* flow = GameFlowManager::instance.Get();
    return flow ? flow->i : 0;
}
}  // namespace

void TrialSequencer::Reflect(Reflector& r) {
    r.Field("bench", bench);
    r.Field("judgeStand", judgeStand);
    r.Field("judgeAnim", judgeAnim);
    r.Field("requirementTextParent", requirementTextParent);
    r.Field("requirementText", requirementText);
    r.Field("cam", cam);
}

// TrialSequence uses the bench, the judge's animator and the requirement text without checking
// them, so this must hold before a trial starts.
bool TrialSequencer::HasSceneReferences() const {
    bool complete = bench && judgeStand && judgeAnim && requirementTextParent && requirementText && cam;
    if (!complete)
        Log::Warning("TrialSequencer: the scene leaves a field unset (bench, judge, requirement text or camera)");
    return complete;
}

// The scene's own placement is the on-screen position. Each height is read before the object is
// moved away; the other way round, the off-screen height would be stored and the later move would
// go nowhere.
void TrialSequencer::Start() {
    if (requirementTextParent) {
        textOnScreenY = requirementTextParent->transform().Position().y;
        SetY(requirementTextParent.Get(), REQ_TEXT_OFFSCREEN_Y);
    }
    if (judgeStand) {
        standOnScreenY = judgeStand->transform().Position().y;
        SetY(judgeStand.Get(), STAND_OFFSCREEN_Y);
    }
}

// Returns true just for the one name handled here, so the caller can tell that other messages were
// not taken.
bool TrialSequencer::OnMessage(std::string_view method) {
    if (method != "OnCameraShakeKeyframe") return false;
    OnCameraShakeKeyframe();
    return true;
}

void TrialSequencer::OnCameraShakeKeyframe() {
    FlowEffects::PlaySound(Sounds::GAVEL_HIT, AudioParams::Pitch(AudioParams::Pitch::Variation::VerySmall), std::nullopt,
                           JudgePlace());
    FlowEffects::CamShake(cam.Get());
}

std::optional<Vec3> TrialSequencer::JudgePlace() const {
    if (!judgeStand) return std::nullopt;
    return judgeStand->transform().Position();
}

// The numbers and the mode are captured by value, so the composing function needs neither this
// object nor the arguments when it runs.
void TrialSequencer::UpdateReqText(int required, int numVotes) {
    requirementText->Compose([innocence = GameFlowManager::ProveInnocence(), required, numVotes] {
        return TALLY.Format({{"count", std::to_string(numVotes)},
                             {"required", std::to_string(required)},
                             {"counted", FlowTexts::CountedWord(innocence)}});
    });
}

// Shrinks the text for 0.1 s, runs the callback at the smallest point so that the words change
// there, then grows it back for another 0.1 s. The callback therefore runs after this method has
// returned, and whatever it captures must last that long or be checked. The parent is held as a
// Ref and tested again for the same reason.
void TrialSequencer::PunchReqText(Action impactCallback) {
    Ref<GameObject> parent = requirementTextParent;
    Tween::Scale(parent.Get(), {0.9f, 0.9f, 0}, 0.1f,
                 {.curve = &Curves::EaseInOut(), .onComplete = [parent, impactCallback] {
                      if (impactCallback) impactCallback();
                      if (parent) Tween::Scale(parent.Get(), {1, 1, 0}, 0.1f, {.curve = &Curves::EaseInOut()});
                  }});
}

void TrialSequencer::SetY(GameObject* object, float y) {
    Vec3 p = object->transform().Position();
    object->transform().SetPosition({p.x, y, 0});
}

// Only the height is meant to change: x is taken when the move starts and z is set to 0.
void TrialSequencer::MoveY(GameObject* object, float y, float duration, const AnimationCurve& curve) {
    Vec3 p = object->transform().Position();
    Tween::Move(object, {p.x, y, 0}, duration, {.curve = &curve});
}

Sequence TrialSequencer::TrialSequence(bool lastTrial, int requiredVotes, std::function<void(bool)> completedCallback) {
    auto numVotes = std::make_shared<int>(0);
    UpdateReqText(requiredVotes, 0);
    MoveY(judgeStand.Get(), standOnScreenY, 3, Curves::StrongEaseOut());
    FlowEffects::ShakeCamera(cam.Get(), 0.05f, 3);
    FlowEffects::PlaySound(Sounds::WEIRD_POWER, AudioParams::Pitch(0.7f));
    // Half a second shorter than the stand's 3 s rise, so the text starts to drop in while the
    // judge is still settling.
    co_await Wait(2.5f);

    MoveY(requirementTextParent.Get(), textOnScreenY, 1, Curves::StrongEaseOut());
    co_await Wait(1);

    // The final trial's piece plays on through the count and the verdict; the sentencing's takes over from it.
    if (lastTrial) FlowEffects::PlayMusic(Sounds::BOSS_MUSIC);
    FlowEffects::PlaySound(Sounds::JUDGE_ORDER, std::nullopt, std::nullopt, JudgePlace());
    judgeAnim->SetTrigger("order");

    for (auto& juror : bench->Jurors())
        if (juror) juror->SetCollisionEnabled(false);
    co_await Wait(2);

    co_await VotingPass();
    // Taken between voting and the two passes that call CleanupVotes, so the trace records what
    // each juror held before anything is removed.
    std::string holdings = DescribeHoldings();

    // The goal decides which outcome counts. When proving innocence, Guilty votes are discarded
    // and Innocent ones tallied; otherwise it is the reverse.
    bool proveInnocence = GameFlowManager::ProveInnocence();
    Disposition successDisp = proveInnocence ? Disposition::Innocent : Disposition::Guilty;
    Disposition failureDisp = proveInnocence ? Disposition::Guilty : Disposition::Innocent;

    co_await DiscardPass(failureDisp);
    co_await Wait(1);
    co_await CountPass(successDisp, requiredVotes, numVotes);

    co_await Wait(0.25f);
    judgeAnim->SetTrigger("verdict");
    co_await Wait(0.9f);

    // Reaching the requirement exactly is enough: 5 votes of 5 win.
    bool success = *numVotes >= requiredVotes;
    // Winning and a guilty verdict are different things. When proving innocence, 4 votes of 5 make
    // success false and so guilty true; without that goal, the same count gives not guilty.
    bool guilty = proveInnocence ? !success : success;
    Ref<TextRenderer> text = requirementText;
    PunchReqText([text, guilty] {
        if (text) text->Compose([guilty] { return FlowTexts::Verdict(guilty); });
    });
    FlowEffects::PlaySound(guilty ? Sounds::JUDGE_GUILTY : Sounds::JUDGE_INNOCENT, std::nullopt, std::nullopt, JudgePlace());
    co_await Wait(1);

    if (success) ShowFear(true);
    MoveY(judgeStand.Get(), STAND_OFFSCREEN_Y, 2, Curves::EaseIn());
    FlowEffects::ShakeCamera(cam.Get(), 0.03f, 2);
    MoveY(requirementTextParent.Get(), REQ_TEXT_OFFSCREEN_Y, 1, Curves::EaseIn());
    FlowEffects::PlaySound(Sounds::WEIRD_POWER, AudioParams::Pitch(0.8f));
    co_await Wait(2);

    // Skipped after the last trial. The size is read again at each step, so the index stays in
    // range if OnTrialEnded changes the bench.
    if (!lastTrial)
        for (size_t k = 0; k < bench->Jurors().size(); ++k)
            if (JurorInteractable* juror = bench->Jurors()[k].Get()) juror->OnTrialEnded();
    ShowFear(false);
    TraceTrial(lastTrial, requiredVotes, holdings, *numVotes, success);
    // Stored before the callback runs, so that code started from it already reads this trial's
    // numbers.
    lastCounted = *numVotes;
    lastRequired = requiredVotes;
    if (completedCallback) completedCallback(success);
}

// Each juror's turn runs on the juror itself, so a juror that is gone ends its own turn.
Sequence TrialSequencer::VotingPass() {
    // The coroutine is suspended between jurors and the bench may change meanwhile, so it goes by
    // index and rereads the size instead of holding an iterator.
    for (size_t k = 0; k < bench->Jurors().size(); ++k) {
        JurorInteractable* juror = bench->Jurors()[k].Get();
        if (!juror) continue;
        SequenceHandle turn = juror->StartSequence(juror->VoteSequence());
        co_await turn;
        co_await Wait(0.4f);
    }
}

// Clears just the jurors whose outcome works against the player; the others keep their votes for
// CountPass.
Sequence TrialSequencer::DiscardPass(Disposition failureDisp) {
    for (size_t k = 0; k < bench->Jurors().size(); ++k) {
        JurorInteractable* juror = bench->Jurors()[k].Get();
        if (!juror || juror->VoteOutcome() != failureDisp) continue;
        juror->CleanupVotes();
        co_await Wait(0.01f);
    }
}

Sequence TrialSequencer::CountPass(Disposition successDisp, int requiredVotes, std::shared_ptr<int> numVotes) {
    for (size_t k = 0; k < bench->Jurors().size(); ++k) {
        JurorInteractable* juror = bench->Jurors()[k].Get();
        if (!juror || juror->VoteOutcome() != successDisp) continue;
        *numVotes += juror->NumVotes();
        // The punch calls back 0.1 s later, when this object may be gone, so the callback holds a
        // checked Ref instead of a bare pointer.
        Ref<TrialSequencer> self(this);
        PunchReqText([self, requiredVotes, numVotes] {
            if (self) self->UpdateReqText(requiredVotes, *numVotes);
        });
        // The votes have been added to the total by now, so they can go. The half-second pause
        // after this outlasts the punch, so each subtotal appears before the next is added: jurors
        // with 2 and 3 votes show 2, then 5.
        juror->CleanupVotes();
        co_await Wait(0.5f);
    }
}

// Builds a JSON array by hand, one object per juror present, or returns an empty string when
// tracing is off.
std::string TrialSequencer::DescribeHoldings() const {
    if (!Trace::Enabled()) return {};
    std::string json = "[";
    for (auto& juror : bench->Jurors()) {
        if (!juror) continue;
        // A length above 1 means an entry already follows the opening bracket, so a comma is due.
        if (json.size() > 1) json += ",";
        json += fmt::format("{{\"juror\":{},\"outcome\":{},\"votes\":{}}}", Trace::Quote(juror->Data().id),
                            Trace::Quote(EnumName(juror->VoteOutcome())), juror->NumVotes());
    }
    return json + "]";
}

// Empty holdings are written as an empty array, because the raw field needs valid JSON.
void TrialSequencer::TraceTrial(bool lastTrial, int requiredVotes, const std::string& holdings, int counted,
                                bool success) const {
    TraceEvent("trial")
        .Int("round", CurrentRound())
        .Bool("lastTrial", lastTrial)
        .Int("required", requiredVotes)
        .Raw("holdings", holdings.empty() ? "[]" : holdings)
        .Int("counted", counted)
        .Bool("success", success);
}
