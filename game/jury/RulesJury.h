#pragma once
// The jury as plain data: a whole trial (voting pass, tally, end-of-trial
// traits) happens at once, with no timing, drawing or sound. Tests and the
// balance simulator play with it; the scene jurors follow the same rules and
// put their animations in between.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include "game/jury/JurorData.h"
#include "game/jury/JuryLimits.h"
#include "game/jury/RulesJuror.h"

class RulesJury {
public:
    // What the jury needs from the run around it. Any hook may be left empty.
    struct Hooks {
        // Cash changes (GainCash raises it by 1).
        std::function<void(int amount)> adjustCash;
        // Uniform draw in [0, 1]: a Dies juror dies when it is above 0.5.
        // Without it every Dies juror survives.
        std::function<float()> randomValue;
        // The juror type a SummonSkeleton juror summons, by id; nullptr when unknown.
        std::function<const JurorData*(const std::string& id)> findJurorType;
        // A token was cast by the juror at `index`.
        std::function<void(std::size_t index, Disposition outcome)> onVoteCast;
    };

    // One juror's tokens after the voting pass.
    struct Holding {
        std::string juror;
        Disposition outcome = Disposition::None;
        int votes = 0;
    };

    struct TrialResult {
        std::vector<Holding> holdings;
        int counted = 0;
        bool success = false;
    };

    explicit RulesJury(Hooks hooks = {});

    // Left to right; index 0 votes first.
    std::vector<RulesJuror> jurors;

    // Adds a juror of `type` at the right end; false when the bench is full
    // (JuryLimits::BENCH_CAPACITY).
    bool AddJuror(const JurorData& type);
    // The bench made anew of these types, left to right, as AddJuror would
    // make it, reusing the seats' storage (a search tries thousands of benches).
    void Reseat(const std::vector<const JurorData*>& types);

    // Every juror in turn: decide, cast, then its after-vote action.
    void RunVotingPass();
    // The tokens held by jurors whose outcome is `counted`.
    int CountVotes(Disposition counted) const;
    std::vector<Holding> Holdings() const;
    void CleanupVotes();
    // Deaths and summons; never called after a defendant's last trial.
    void OnTrialEnded();

    // A whole trial: vote, tally `counted` tokens against `requiredVotes`,
    // clear the tokens and, unless it is the last trial, apply the traits.
    TrialResult RunTrial(int requiredVotes, Disposition counted, bool lastTrial);

private:
    void CastVote(std::size_t index, Disposition vote);
    void ChangeVotes(std::size_t index, Disposition outcome);
    void PerformAction(std::size_t index, AfterVoteAction action, Disposition vote);
    bool Dies(const RulesJuror& juror) const;

    Hooks hooks;
};
