/*
 * Follows a vote token through a running game world: cast by a juror, raised and stacked, flipped
 * between guilty and innocent, and at last crumpled away. CastOne runs a cast and hands back the
 * newest token; Advance then moves the clock to the moment a test wants to look at. Tokens are
 * read through the juror's list of votes, sounds and vote traces through the recorded events. The
 * checks depend on the animation times, so a change of duration has to be carried over here.
 */
#include "JuryTestGame.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

class VoteTest : public JuryTestGame {
protected:
    // The token is read only after the cast sequence has been run, from the end of the juror's
    // list, so a juror with earlier votes still yields the new one. The list keeps the handle; the
    // caller gets a plain pointer that is good until the token is removed.
    Vote* CastOne(JurorInteractable* juror, Disposition vote) {
        TimeToFinish(juror, juror->CastVote(vote));
        return juror->votes.back().Get();
    }
};

TEST_F(VoteTest, TokensStackAboveTheJurorAndStayWhereTheyWerePlaced) {
    auto jurors = SpawnAll({"farmer", "nun"});
    JurorInteractable* juror = jurors[1];
    Vec3 feet = juror->transform().Position();
    for (int k = 0; k < 3; ++k) CastOne(juror, Disposition::Innocent);
    Advance(0.3);  // the last rise is over
    // The first token rests 2 units above the feet and each further one 0.75 higher: 2 + 2 * 0.75
    // = 3.5 for the third.
    const float heights[] = {2, 2.75f, 3.5f};
    ASSERT_EQ(juror->NumVotes(), 3);
    for (int k = 0; k < 3; ++k) {
        Vec3 at = juror->votes[k]->transform().Position();
        EXPECT_NEAR(at.x, feet.x, 1e-4f) << "token " << k;
        EXPECT_NEAR(at.y, feet.y + heights[k], 1e-4f) << "token " << k;
        // A token may lean up to 3 degrees to either side; the rest is float slack.
        EXPECT_LE(std::abs(juror->votes[k]->transform().EulerAngles().z), 3.0001f) << "token " << k;
    }
    // A token that followed its juror would now stand at feet.x + 1.
    juror->transform().SetPosition(feet + Vec3{1, 0, 0});
    Frame();
    EXPECT_NEAR(juror->votes[0]->transform().Position().x, feet.x, 1e-4f);
    // Every token is traced with the juror's type, bench index and outcome.
    EXPECT_EQ(CountEvents("vote", R"("juror":"nun","index":1,"outcome":"Innocent")"), 3);
}

TEST_F(VoteTest, ATokenStartsOneUnitBelowItsJurorAndRises) {
    JurorInteractable* juror = Spawn("farmer");
    // The sequence is started but not run on, so the token is still at its starting height.
    juror->StartSequence(juror->CastVote(Disposition::Guilty));
    Vote* token = juror->votes.back().Get();
    EXPECT_NEAR(token->transform().Position().y, juror->transform().Position().y - 1, 1e-4f);
    Advance(0.2);
    EXPECT_NEAR(token->transform().Position().y, juror->transform().Position().y + 2, 1e-4f);
}

TEST_F(VoteTest, TheKindOfATokenFollowsTheVoteValue) {
    const struct {
        Disposition vote;
        Disposition token;
        const char* letter;
    } cases[] = {
        {Disposition::Guilty, Disposition::Guilty, "vote_letter_guilty"},
        {Disposition::Innocent, Disposition::Innocent, "vote_letter_innocent"},
        {Disposition::None, Disposition::Innocent, "vote_letter_innocent"},
    };
    JurorInteractable* juror = Spawn("farmer");
    // One juror takes all three votes, so each pass looks at the token just added.
    for (auto& c : cases) {
        Vote* token = CastOne(juror, c.vote);
        EXPECT_EQ(token->Outcome(), c.token);
        EXPECT_EQ(token->letterRenderer->sprite, Sprites::Find(c.letter));
        EXPECT_EQ(token->fillRenderer->color,
                  c.token == Disposition::Guilty ? token->guiltyFillColor : token->innocentFillColor);
    }
}

TEST_F(VoteTest, AFlipTakesEffectAtItsThinnestPointAndRestsAtScaleOneAndAQuarter) {
    JurorInteractable* juror = Spawn("farmer");
    for (bool toGuilty : {false, true}) {  // a flip to the same outcome animates too
        Vote* token = CastOne(juror, Disposition::Guilty);
        Advance(0.3);
        token->ChangeVote(toGuilty);
        // The flip lasts 0.2 s: at 0.05 s the old outcome still shows, at 0.1 s the width is down
        // to 0.25 and the outcome changes, at 0.2 s the scale is 1.25.
        Advance(0.05);
        EXPECT_EQ(token->Outcome(), Disposition::Guilty);
        EXPECT_LT(token->transform().LocalScale().x, 1.0f);
        Advance(0.05);
        EXPECT_EQ(token->Outcome(), toGuilty ? Disposition::Guilty : Disposition::Innocent);
        EXPECT_NEAR(token->transform().LocalScale().x, 0.25f, 1e-4f);
        Advance(0.1);
        EXPECT_NEAR(token->transform().LocalScale().x, 1.25f, 1e-4f);
        EXPECT_NEAR(token->transform().LocalScale().y, 1.25f, 1e-4f);
    }
}

TEST_F(VoteTest, ManyFlipsInOneInstantPlayTheFlipSoundOnce) {
    JurorInteractable* juror = Spawn("farmer");
    for (int k = 0; k < 3; ++k) CastOne(juror, Disposition::Guilty);
    Advance(0.3);
    // Casting may already have recorded sounds, so only the increase counts.
    size_t before = Events("sound").size();
    juror->ChangeVotes(Disposition::Innocent);
    EXPECT_EQ(Events("sound").size(), before + 1);
    Advance(0.1);
    EXPECT_EQ(Outcomes(juror), std::vector<Disposition>(3, Disposition::Innocent));
}

TEST_F(VoteTest, CleanupRemovesTheTokenAndLeavesAPaperThatFallsOutOfView) {
    JurorInteractable* juror = Spawn("farmer");
    Vote* token = CastOne(juror, Disposition::Guilty);
    Advance(0.3);
    // Copied now, because the cleanup takes the token out of the world.
    Vec3 at = token->transform().Position();
    juror->CleanupVotes();
    EXPECT_EQ(juror->NumVotes(), 0);
    EXPECT_EQ(juror->VoteOutcome(), Disposition::None);
    EXPECT_EQ(World::FindObject("VoteToken"), nullptr);
    GameObject* paper = World::FindObject("CrumpledPaper");
    ASSERT_NE(paper, nullptr);
    // A handle turns false once its object is destroyed, which a plain pointer can't show.
    Ref<GameObject> paperRef(paper);
    Advance(0.16);  // the shake (at most 0.15 s) is over: it has started to fall
    EXPECT_LT(paper->transform().Position().y, at.y);
    Advance(0.6);  // the fall takes at most 0.6 s
    EXPECT_FALSE(paperRef);
    EXPECT_EQ(CountEvents("sound", R"("id":"vote_crunch)"), 1);
}
