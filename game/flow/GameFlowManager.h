#pragma once
// Runs one visit of the courtroom: the current defendant's intro, five rounds
// of meta phase, shop and trial, then the sentencing, which loads the next
// story scene after a win (the defendant's `story`) or the story that led to
// this defendant again after a loss (the previous defendant's `story`, or
// `openingStory` for the first). The current defendant index is process-wide
// and survives scene loads.
#include <array>
#include <functional>
#include <string>
#include <vector>
#include "engine/assets/StringTable.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "game/core/ManagedBehaviour.h"
#include "game/flow/Defendant.h"
#include "game/save/RunState.h"

class BuyPhaseSequencer;
class Interactable;
class MetaPhaseSequencer;
class TextRenderer;
class TrialSequencer;

class GameFlowManager : public ManagedBehaviour {
public:
    COMPONENT_TYPE(GameFlowManager)

    static inline Ref<GameFlowManager> instance;
    // 0-based; only a won sentencing moves it on.
    static inline int defendantIndex = 0;
    // Juror type ids that replace the scene's bench jurors when the
    // courtroom starts (--bench); empty: the scene's own.
    static inline std::vector<std::string> benchOverride;
    // The player chose to retry a lost defendant: the next courtroom runs it
    // again from the first round without its story and tutorial.
    static inline bool retryRequested = false;
    // This visit of the courtroom is such a retry (taken from retryRequested
    // when the courtroom starts, so any other way into it is a fresh one).
    static inline bool retrying = false;

    Ref<TrialSequencer> trialSequencer;
    Ref<BuyPhaseSequencer> buyPhaseSequencer;
    Ref<MetaPhaseSequencer> metaPhaseSequencer;
    Ref<GameObject> benchParent;
    Ref<GameObject> defendantStand;
    Vec2 buyPhaseBenchPos;
    Vec2 trialPhaseBenchPos;
    Vec2 trialDefendantPos;
    Ref<TextRenderer> defendantText;
    Ref<TextRenderer> finalVerdictText;
    Ref<GameObject> crossHairs;
    // The ending of a case: the stamp with its word, and the flash of a sentence carried out.
    Ref<GameObject> ending;
    Ref<TextRenderer> endingText;
    Ref<GameObject> flash;
    // Under the game-over prompt: how the final trial fell short.
    Ref<TextRenderer> lossReasonText;
    // On the game-over screen: retry this defendant from its first round.
    Ref<Interactable> retryButton;
    // After a won defendant: rounds won, bonus earned, the final tally.
    Ref<TextRenderer> summaryText;
    std::vector<Defendant> defendants;
    // The story that leads to the first defendant (the intro's own next scene).
    std::string openingStory = "Story_1";
    // A scene setting that no code reads.
    int debugDefendantIndex = 0;

    static inline const std::array<TextKey, Defendant::ROUNDS> PHASE_TRIAL_NAMES = {
        TextKey{"rounds.1"}, TextKey{"rounds.2"}, TextKey{"rounds.3"}, TextKey{"rounds.4"}, TextKey{"rounds.5"}};

    // The state of the defendant sequence.
    std::vector<int> guiltReqs;
    int numRounds = Defendant::ROUNDS;
    int i = 0;
    bool trialSucceeded = false;

    // The current defendant of the loaded courtroom; null without one.
    static const Defendant* Current();
    // The current defendant's rounds are won with innocent votes.
    static bool ProveInnocence();

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;
    void Start() override;

    // Sets "fear" on the figure of the defendant at defendantIndex now.
    void ShowDefendantFear(bool fear);
    // The defendant at defendantIndex (the last one past the end of the
    // roster); null when the scene lists none.
    Defendant* CurrentDefendant();

    Sequence GameSequence();
    Sequence DefendantIntroSequence();
    Sequence DefendantSequence();
    Sequence SentencingSequence(bool succeeded);
    Sequence Failure();
    // The stamp of a won or lost case with its cue; a won one stays up a moment before the fade.
    Sequence ShowEnding(bool won);
    // A won case's summary is read at the player's pace: true while it waits for a press.
    bool AwaitingSummaryPress() const { return awaitingSummaryPress; }

private:
    // A continued run: its round's board, then the rest of the rounds.
    Sequence ContinuedSequence(RunState continued);
    // The rounds from `firstRound` on, then the sentencing.
    Sequence RoundsSequence(int firstRound, bool lastTrialWon);
    // A continued run: the courtroom as the intro leaves it, the bench where the round's board finds it.
    void PlaceAfterIntro(int round);
    Sequence BenchMoveSequence(Vec2 position);
    Sequence RoundSequence();
    bool HasSceneReferences() const;
    // The scene's own bench jurors make way for the listed types (--bench,
    // a continued run); none listed: the scene's own stay.
    void ReplaceBench(const std::vector<std::string>& ids);
    // The story loaded after the sentencing: this defendant's after a win
    // (the index has moved on), the one that led to it after a loss.
    std::string StoryAfterSentencing(bool succeeded) const;
    static void ShowText(TextRenderer* text, std::function<std::string()> compose);
    // The collection and the statistics hear how the case ended.
    void RememberCase(bool succeeded) const;
    std::string FinalTally() const;
    std::string Summary() const;
    // Shows how to go on under the summary and waits for a press (a button or Return or Space going down).
    Sequence SummaryPressSequence();
    bool retryChosen = false;
    bool awaitingSummaryPress = false;
};
