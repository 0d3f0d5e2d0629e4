/*
 * Runs a juror through a trial and prepares it for sale in the shop. VoteSequence settles the
 * vote, waits for the animation, casts a token and passes on to PostVoteActionSequence, which
 * looks up whom the action reaches and applies it to each of them through StepSequence. A step can
 * cast another vote or run another juror's whole action, so these sequences nest. The tokens in
 * votes are the record of what was cast: outcome, count and stacking height come from them. The
 * voted flag keeps the bubble hidden until OnTrialEnded clears it.
 */
#include "game/jury/JurorInteractable.h"
#include <algorithm>
#include <string>
#include "engine/assets/Languages.h"
#include "engine/base/Trace.h"
#include "engine/assets/StringTable.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rect.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioController.h"
#include "game/core/CustomCoroutine.h"
#include "game/jury/BenchArea.h"
#include "game/jury/CashManager.h"
#include "game/jury/JurorDataCodec.h"
#include "game/jury/JurorRosterModule.h"
#include "game/jury/SellArea.h"
#include "game/jury/Vote.h"
#include "game/jury/VotingRules.h"
#include "game/jury/JurorAnimController.h"
#include "game/jury/JurorCard.h"
#include "game/jury/JurorNotice.h"

REGISTER_COMPONENT(JurorInteractable);

namespace {
const TextKey BUY_PRICE_LABEL{"shop.buyPrice"};
const TextKey LEFT_THE_BENCH{"notice.left"};
constexpr float CAST_START_DROP = 1;
constexpr float CAST_RISE_DURATION = 0.2f;
constexpr float CAST_TILT_DURATION = 0.25f;
constexpr float CAST_TILT_DEGREES = 6;
constexpr float CAST_PITCH_MIN = 0.95f;
constexpr float CAST_PITCH_MAX = 1.05f;
constexpr float SOUND_REPEAT_LIMIT = 0.05f;
constexpr float STEP = 0.1f;
constexpr float BADGE_LEAD_IN = 0.5f;
constexpr float GESTURE_WAIT = 0.5f;
constexpr float CASH_GESTURE_WAIT = 0.25f;
constexpr float SUMMON_DELAY = 0.1f;
constexpr const char* SHOP_LAYER = "Foreground";
constexpr int SHOP_ORDER = 5;

// Lets Data() return a reference even when no type is set. The default record leans Guilty and has
// no action or trait.
const JurorData& NoJurorData() {
    static const JurorData none;
    return none;
}

// With no bench the list is empty, so the voting rules can be asked without a check at each call.
const BenchArea::JurorList& Jury() {
    static const BenchArea::JurorList empty;
    return BenchArea::instance ? BenchArea::instance->Jurors() : empty;
}

// Placed where it happens on the screen.
void PlaySound(SoundId sound, Vec3 where) {
    if (auto* audio = AudioController::Instance()) audio->Play(sound, {.position = where});
}

// Another juror's sequence runs on that juror, so it ends cleanly if that
// juror is destroyed while this one waits for it.
SequenceHandle RunOn(JurorInteractable& juror, Sequence sequence) { return juror.StartSequence(std::move(sequence)); }
}  // namespace

void JurorInteractable::Reflect(Reflector& r) {
    DraggableInteractable::Reflect(r);
    r.Field("data", data);
    r.Field("anim", anim);
    r.Field("voteCardPrefab", voteCardPrefab);
    r.Field("buyButton", buyButton);
    r.Field("buyButtonText", buyButtonText);
    r.Field("rareSparkles", rareSparkles);
}

void JurorInteractable::ManagedInitialize() {
    DraggableInteractable::ManagedInitialize();
    // The record is shared by all jurors of its type, so the leaning is copied into the juror
    // itself.
    disposition = Data().disposition;
    skeletonPrefab = JurorRosterModule::TemplateOf(Data().skeleton);
    if (auto* a = Anim()) {
        // The bubble starts hidden without a transition; the first update decides whether to show
        // it.
        a->SetLook(Data().look);
        a->SetDispositionShown(false, true);
    }
}

void JurorInteractable::ManagedUpdate() {
    DraggableInteractable::ManagedUpdate();
    if (auto* a = Anim()) {
        // Set again on each update, so ending a drag or clearing voted brings the bubble back with
        // no further call.
        a->SetDispositionShown(!BeingDragged() && !voted, false);
        a->ShowDispositionType(disposition);
    }
}

const JurorData& JurorInteractable::Data() const { return data ? *data : NoJurorData(); }

JurorAnimController* JurorInteractable::Anim() const { return anim.Get(); }

JurorCard* JurorInteractable::Card() const { return card.Get(); }

void JurorInteractable::SetCard(JurorCard* newCard) { card = newCard; }

// A token that no longer exists counts as None.
Disposition JurorInteractable::VoteOutcome() const {
    return VotingRules::VoteOutcome(votes, [](const Ref<Vote>& v) { return v ? v->Outcome() : Disposition::None; });
}

int JurorInteractable::NumVotes() const { return VotingRules::NumVotes(votes); }

JurorInteractable* JurorInteractable::GetLeftJuror() const { return VotingRules::GetLeftJuror(Jury(), *this); }

Disposition JurorInteractable::GetLeftJurorVote() const { return VotingRules::GetLeftJurorVote(Jury(), *this); }

bool JurorInteractable::MajorityIsInnocent() const { return VotingRules::MajorityIsInnocent(Jury(), *this); }

Disposition JurorInteractable::DetermineUncertainVote() const {
    return VotingRules::DetermineUncertainVote(Jury(), *this);
}

// The vote is settled before the first wait, so changes on the bench during the animation no
// longer affect it. An Uncertain juror that resolves to Innocent plays the deliberating animation
// and casts Innocent.
Sequence JurorInteractable::VoteSequence() {
    bool deliberate = disposition == Disposition::Uncertain;
    Disposition vote = deliberate ? DetermineUncertainVote() : disposition;
    if (auto* a = Anim()) co_await a->VoteAnimationSequence(vote, deliberate);
    voted = true;
    // A vote of None casts no token, yet the after-vote action still runs and is given None.
    if (vote != Disposition::None) co_await CastVote(vote);
    AfterVoteAction action = Data().afterVoteAction;
    if (action != AfterVoteAction::None) co_await PostVoteActionSequence(action, vote);
}

// Callers must not pass None: the token only learns whether the vote is Guilty, so anything else
// becomes an innocent one.
Sequence JurorInteractable::CastVote(Disposition vote) {
    Vec3 here = transform().Position();
    if (auto* audio = AudioController::Instance())
        audio->Play(Sounds::PAPER_SHORT, {.pitch = AudioParams::Pitch(CAST_PITCH_MIN, CAST_PITCH_MAX),
                                          .repetition = AudioParams::Repetition(SOUND_REPEAT_LIMIT, ""),
                                          .position = here});
    GameObject* token = Instantiate(voteCardPrefab, here + Vec3{0, -CAST_START_DROP, 0});
    if (Vote* cast = token ? token->GetComponent<Vote>() : nullptr) {
        cast->Initialize(vote == Disposition::Guilty);
        // Taken before the new token is added: the first rises to VOTE_BASE_HEIGHT, the third to
        // that plus two spacings.
        float height = VOTE_BASE_HEIGHT + VOTE_STACK_SPACING * float(votes.size());
        TweenOptions rise;
        rise.curve = &Curves::StrongEaseOut();
        Tween::Move(token, here + Vec3{0, height, 0}, CAST_RISE_DURATION, rise);
        // A random value of 0 tilts the token by -3 degrees, 0.5 leaves it straight and 1 gives 3
        // degrees.
        Tween::Rotate(token, {0, 0, Random::Value() * CAST_TILT_DEGREES - CAST_TILT_DEGREES / 2}, Space::World,
                      CAST_TILT_DURATION, rise);
        votes.push_back(cast);
        TraceEvent("vote")
            .Str("juror", Data().id)
            .Int("index", VotingRules::IndexOf(Jury(), *this))
            .Str("outcome", EnumName(cast->Outcome()));
    }
    // Shorter than the 0.2 s rise, so the next step begins while the token is still moving. The
    // pause is kept even if no token was made.
    co_await Wait(STEP);
}

// Runs for the juror's own vote, and again when another juror's step performs this action. The
// rule's reach picks the jurors and its effect says what is done to each; the waits pace it on
// screen.
Sequence JurorInteractable::PostVoteActionSequence(AfterVoteAction action, Disposition vote) {
    // A juror the scene placed on the bench may have no card; it acts without the badge.
    if (auto* c = Card()) c->SetActionBadgePulsing(true);
    co_await Wait(BADGE_LEAD_IN);
    RuleTable::ActionRule rule = RuleTable::ActionOf(action);
    switch (rule.reach) {
        case RuleTable::Reach::Self:
            // The cash step comes 0.85 s after the start: 0.5 lead-in, 0.1 step and 0.25 for the
            // gesture.
            if (rule.effect == RuleTable::Effect::GainCash) {
                co_await Wait(STEP);
                Gesture(action);
                co_await Wait(CASH_GESTURE_WAIT);
                co_await StepSequence(*this, rule.effect, vote);
                co_await Wait(CASH_GESTURE_WAIT);
            } else {
                co_await StepSequence(*this, rule.effect, vote);
            }
            co_await Wait(STEP);
            break;
        case RuleTable::Reach::LeftNeighbour:
            Gesture(action);
            co_await Wait(GESTURE_WAIT);
            // Looked up after the gesture, so it is whoever stands to the left by then. With
            // nobody there the pauses still run.
            if (auto* left = GetLeftJuror()) co_await StepSequence(*left, rule.effect, vote);
            co_await Wait(GESTURE_WAIT);
            co_await Wait(STEP);
            break;
        case RuleTable::Reach::EveryoneToTheLeft: {
            Gesture(action);
            co_await Wait(GESTURE_WAIT);
            // A negative index is raised to 0, since converted to size_t it would become a huge
            // position.
            RuleTable::Span reached = RuleTable::Reached(
                rule.reach, std::size_t(std::max<std::ptrdiff_t>(0, VotingRules::IndexOf(Jury(), *this))));
            // The span excludes its last index: 0 to 3 visits 0, 1 and 2. It is fixed before the
            // loop, while the bench can shrink during the waits, so each index is checked against
            // the current size.
            for (std::size_t i = reached.first; i < reached.last; ++i) {
                // A juror that left the bench meanwhile is passed over with its pause.
                if (JurorInteractable* juror = i < Jury().size() ? Jury()[i].Get() : nullptr)
                    co_await StepSequence(*juror, rule.effect, vote);
                co_await Wait(STEP);
            }
            co_await Wait(STEP);
            co_await Wait(STEP);
            break;
        }
        case RuleTable::Reach::Nobody: co_await Wait(STEP); break;
    }
    // The card is fetched again, as it may have gone during the waits.
    if (auto* c = Card()) c->SetActionBadgePulsing(false);
}

// Applies the effect to one juror, which may be this one. StepFor chooses the step from the vote
// passed in and from that juror's own outcome and action.
Sequence JurorInteractable::StepSequence(JurorInteractable& juror, RuleTable::Effect effect, Disposition vote) {
    RuleTable::Step step = RuleTable::StepFor(effect, vote, juror.VoteOutcome(), juror.Data().afterVoteAction);
    switch (step.kind) {
        case RuleTable::Step::Kind::Cast:
            // Its own vote is awaited directly as part of the running sequence; another juror's
            // has to be started on that juror.
            if (&juror == this)
                co_await CastVote(step.value);
            else
                co_await RunOn(juror, juror.CastVote(step.value));
            break;
        // Takes effect at once with no wait of its own, so the caller supplies the pause.
        case RuleTable::Step::Kind::ChangeVotes: juror.ChangeVotes(step.value); break;
        // Plays the other juror's action in full, with its badge and gesture, and this sequence
        // goes on only after it ends.
        case RuleTable::Step::Kind::Perform:
            co_await RunOn(juror, juror.PostVoteActionSequence(step.action, step.value));
            break;
        case RuleTable::Step::Kind::AdjustCash:
            if (CashManager::instance) CashManager::instance->AdjustCash(step.cash);
            break;
        case RuleTable::Step::Kind::Nothing: break;
    }
}

// ExtraVote has no trigger, in line with the Self branch above, which calls this for cash only.
void JurorInteractable::Gesture(AfterVoteAction action) {
    const char* trigger = nullptr;
    switch (action) {
        case AfterVoteAction::ChangeLeftToInnocent: trigger = "priest"; break;
        case AfterVoteAction::ChangeLeftToGuilty:
        case AfterVoteAction::DoubleActivate: trigger = "fist"; break;
        case AfterVoteAction::SwitchAll:
        case AfterVoteAction::ForceNeighbourVote: trigger = "gun"; break;
        case AfterVoteAction::GainCash: trigger = "voteguilty"; break;
        case AfterVoteAction::ExtraVote:
        case AfterVoteAction::None: break;
    }
    if (auto* a = Anim(); a && trigger) a->SetTrigger(trigger);
}

// Turns tokens already cast and adds none, so a juror without votes is unaffected. Any outcome
// other than Guilty makes them innocent.
void JurorInteractable::ChangeVotes(Disposition outcome) {
    for (auto& vote : votes)
        if (vote) vote->ChangeVote(outcome == Disposition::Guilty);
}

void JurorInteractable::CleanupVotes() {
    for (auto& vote : votes)
        if (vote) vote->Cleanup();
    // Emptied so that the count and outcome start afresh and the next token is stacked from the
    // base height.
    votes.clear();
}

void JurorInteractable::OnTrialEnded() {
    SpecialTrait special = Data().special;
    // The random draw is passed as a function, leaving it to the rule whether to draw at all.
    if (RuleTable::DiesAfterTrial(special, [] { return Random::Value(); })) {
        // Neighbours that leave together say so on alternate rows.
        int row = int(std::max<std::ptrdiff_t>(0, VotingRules::IndexOf(Jury(), *this)) % 2);
        JurorNotice::Show(transform().Position(), Languages::Localize(Data().nameText) + LEFT_THE_BENCH.Get(), row);
        World::Destroy(&gameObject());
        PlaySound(Sounds::JUROR_DIE, transform().Position());
        PlaySound(Sounds::DEATH_BLIP, transform().Position());
    } else {
        // Lets the next update show the bubble again.
        voted = false;
        SetCollisionEnabled(true);
    }
    // Checked apart from the death above, so a juror that dies can still summon. The template is
    // captured by value because this juror may be gone when the delay ends.
    if (RuleTable::TraitOf(special).summonsSkeleton) {
        // Later, so the trial can walk the bench list while it calls every juror.
        CustomCoroutine::WaitThenExecute(SUMMON_DELAY, [skeleton = skeletonPrefab] {
            BenchArea* bench = BenchArea::instance.Get();
            // Checked when the delay is over, since the bench may have filled up or gone in the
            // meantime.
            if (!bench || bench->IsFull()) return;
            if (bench->SpawnJuror(skeleton) && !bench->Jurors().empty() && bench->Jurors().back())
                PlaySound(Sounds::TOCK, bench->Jurors().back()->transform().Position());
        });
    }
}

// Sells the juror if it was dropped on an active sell area. Touching the area's bounds with the
// collider is enough; in the other cases nothing happens here.
void JurorInteractable::OnDragEnd() {
    SellArea* sellArea = SellArea::instance.Get();
    if (!sellArea || !sellArea->gameObject().ActiveInHierarchy()) return;
    auto* collider = GetComponent<BoxCollider2D>();
    if (!collider || !collider->Bounds().Overlaps(sellArea->Bounds())) return;
    if (!Data().CanBeSold()) return;
    sellArea->SellJuror(this);
}

void JurorInteractable::ConfigureForBuyPhase(std::function<void(JurorInteractable*)> buyCallback) {
    // Disabled first, as an update of this juror would show the bubble again.
    SetEnabled(false);
    if (auto* a = Anim()) {
        a->SetEnabled(false);
        a->SetDispositionShown(false, false);
        a->SetHandsShown(false);
        if (auto* group = a->SortingGroup()) {
            group->sortingLayerName = SHOP_LAYER;
            group->sortingOrder = SHOP_ORDER;
        }
    }
    // The price is read once here and kept by the label; only the wording around it is looked up
    // when the text is composed.
    if (auto* label = buyButtonText.Get())
        label->Compose([cost = Data().cost()] { return BUY_PRICE_LABEL.Get() + std::to_string(cost); });
    if (auto* button = buyButton.Get()) {
        button->gameObject().SetActive(true);
        // The handler holds a Ref and tests it, so a click after the juror is destroyed does
        // nothing.
        button->CursorSelectStarted.Add([self = Ref<JurorInteractable>(this), buyCallback](Interactable*) {
            if (self && buyCallback) buyCallback(self.Get());
        });
    }
    SetCollisionEnabled(false);
    if (Data().rare && rareSparkles) rareSparkles->SetActive(true);
}
