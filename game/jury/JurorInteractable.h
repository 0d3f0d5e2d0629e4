#pragma once
// A juror in the courtroom: a draggable that carries its juror type, its
// animation controller, its card and the vote tokens it cast. In the shop it
// is an inert display piece with a buy button (ConfigureForBuyPhase); on the
// bench it is dragged to reorder the jury or dropped on the sell area, and in
// a trial it runs its VoteSequence.
#include <functional>
#include <vector>
#include "engine/scene/GameObject.h"
#include "engine/assets/Templates.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/interaction/DraggableInteractable.h"
#include "game/jury/JurorData.h"
#include "game/jury/RuleTable.h"

class JurorAnimController;
class JurorCard;
class Vote;
class TextRenderer;

class JurorInteractable : public DraggableInteractable {
public:
    COMPONENT_TYPE(JurorInteractable)

    // Tokens cast on one juror stack this far apart, starting this high above it.
    static constexpr float VOTE_BASE_HEIGHT = 2.0f;
    static constexpr float VOTE_STACK_SPACING = 0.75f;

    // Resolved from a juror type id in content (the roster); never null on a
    // juror made from a juror template.
    const JurorData* data = nullptr;
    Ref<JurorAnimController> anim;
    TemplateRef voteCardPrefab;
    Ref<Interactable> buyButton;
    Ref<TextRenderer> buyButtonText;
    Ref<GameObject> rareSparkles;
    // Made from the type's `skeleton` id when the juror is created.
    TemplateRef skeletonPrefab;
    std::vector<Ref<Vote>> votes;
    Disposition disposition = Disposition::Uncertain;
    bool voted = false;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void ManagedUpdate() override;

    const JurorData& Data() const;
    JurorAnimController* Anim() const;
    JurorCard* Card() const;
    void SetCard(JurorCard* newCard);
    TemplateRef Prefab() const { return prefab; }
    void SetPrefab(TemplateRef templ) { prefab = templ; }

    // Rule queries over the bench's jury (BenchArea::instance->Jurors()).
    Disposition VoteOutcome() const;
    int NumVotes() const;
    JurorInteractable* GetLeftJuror() const;
    Disposition GetLeftJurorVote() const;
    bool MajorityIsInnocent() const;
    Disposition DetermineUncertainVote() const;

    // The juror's whole turn in a trial. Start it on this juror
    // (juror->StartSequence(juror->VoteSequence())) and await the handle, so a
    // juror destroyed meanwhile ends its turn cleanly.
    Sequence VoteSequence();
    // Creates one token for `vote` and raises it above the juror.
    Sequence CastVote(Disposition vote);
    Sequence PostVoteActionSequence(AfterVoteAction action, Disposition vote);
    void ChangeVotes(Disposition outcome);
    void CleanupVotes();
    // End-of-trial traits; never changes the bench list during the call.
    void OnTrialEnded();
    // Sells the juror when it is dropped on the visible sell area.
    void OnDragEnd() override;

    // Turns the juror into a shop display piece whose buy button calls
    // `buyCallback` with this juror.
    void ConfigureForBuyPhase(std::function<void(JurorInteractable*)> buyCallback);

private:
    // The rule table's step of an action on one reached juror.
    Sequence StepSequence(JurorInteractable& juror, RuleTable::Effect effect, Disposition vote);
    // The acting juror's animator trigger for its action, if it has one.
    void Gesture(AfterVoteAction action);

    Ref<JurorCard> card;
    TemplateRef prefab;
};
