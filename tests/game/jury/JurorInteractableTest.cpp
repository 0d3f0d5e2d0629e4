/*
 * Follows a juror through its whole life: offered in the shop, bought, voting, acting on its
 * neighbours, and dying or recovering at the trial's end. A turn is a sequence that spreads over
 * many frames; it casts the juror's tokens and then runs its after-vote action. Both steps can
 * read or change the tokens of the jurors to its left, so the turns have to run one after another
 * from left to right. Tests that need an exact moment start the sequence themselves and step it
 * frame by frame.
 */
#include "JuryTestGame.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "game/interaction/Interactable.h"

namespace {
constexpr Disposition G = Disposition::Guilty;
constexpr Disposition I = Disposition::Innocent;
constexpr double FRAME = 1.0 / 60;
}  // namespace

class JurorInteractableTest : public JuryTestGame {
protected:
    // A shop juror: made from its template away from the bench.
    JurorInteractable* ShopJuror(const std::string& id) {
        // Not made through SpawnJuror, so the bench neither lists it nor moves it.
        GameObject* object = Instantiate(Templates::Find("Juror_" + id), Vec3{0, 3, 0});
        auto* juror = object->GetComponent<JurorInteractable>();
        // This juror does not come from the bench, so its template is recorded here by hand.
        juror->SetPrefab(Templates::Find("Juror_" + id));
        return juror;
    }
    void RunTurns(const std::vector<JurorInteractable*>& jurors) {
        // Each turn ends before the next begins, because a later juror may take its vote from the
        // tokens already on the table.
        for (auto* juror : jurors) RunTurn(juror);
        Advance(0.25);  // the last flips are over
    }
    static std::string BodyState(JurorInteractable* juror) {
        return std::string(juror->Anim()->anim->CurrentStateName());
    }
};

TEST_F(JurorInteractableTest, AShopJurorIsAnInertDisplayWithAPricedBuyButton) {
    const struct {
        const char* id;
        const char* label;
        bool sparkles;
    } cases[] = {
        {"intern", "传票 $1", false},  // DiesAlways
        {"witch", "传票 $3", true},    // rare
        {"farmer", "传票 $2", false},
    };
    for (auto& c : cases) {
        JurorInteractable* juror = ShopJuror(c.id);
        std::vector<JurorInteractable*> bought;
        // The callback holds a reference to the local list, so the juror is destroyed before the
        // list goes out of scope at the end of each pass.
        juror->ConfigureForBuyPhase([&](JurorInteractable* j) { bought.push_back(j); });
        EXPECT_EQ(juror->buyButtonText->text, c.label);
        EXPECT_EQ(juror->rareSparkles->ActiveSelf(), c.sparkles) << c.id;
        EXPECT_TRUE(juror->buyButton->gameObject().ActiveSelf());
        // A disabled juror runs no update, so it does not open its bubble or react to the pointer
        // while on display.
        EXPECT_FALSE(juror->Enabled());
        EXPECT_FALSE(juror->Anim()->Enabled());
        EXPECT_FALSE(juror->CollisionEnabled());
        EXPECT_FALSE(juror->Anim()->leftHand->ActiveSelf());
        EXPECT_FALSE(juror->Anim()->rightHand->ActiveSelf());
        EXPECT_EQ(juror->Anim()->SortingGroup()->sortingLayerName, "Foreground");
        EXPECT_EQ(juror->Anim()->SortingGroup()->sortingOrder, 5);

        PressAt(Grip(juror));  // the juror itself cannot be pressed or dragged
        ReleaseAt(Grip(juror));
        EXPECT_FALSE(juror->BeingDragged());
        Vec2 button = juror->buyButton->transform().Position().XY();
        PressAt(button);
        ReleaseAt(button);
        // One press gives exactly one entry, so a click cannot buy the same juror twice.
        EXPECT_EQ(bought, std::vector<JurorInteractable*>{juror}) << c.id;
        // On the bench the bubble is open well within this time, so its absence here is not a
        // matter of waiting.
        Advance(0.5);
        EXPECT_EQ(juror->Anim()->topBubble->transform().LocalScale().x, 0) << "the bubble stays hidden";
        World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(JurorInteractableTest, ABuyButtonWithoutACallbackDoesNothing) {
    JurorInteractable* juror = ShopJuror("farmer");
    juror->ConfigureForBuyPhase(nullptr);
    // Calls the handler directly, without the pointer. An empty callback has to be tolerated, not
    // called.
    juror->buyButton->CursorSelectStart();
    EXPECT_TRUE(juror->buyButton->gameObject().ActiveSelf());
}

TEST_F(JurorInteractableTest, AJurorKeepsTheTemplateItWasMadeFromSoItCanBeCloned) {
    auto jurors = SpawnAll({"priest", "farmer"});
    // The shop places a clone of the leftmost bench juror: a new juror of its template.
    JurorInteractable* clone = bench->SpawnJuror(bench->Jurors().front()->Prefab());
    // The clone is a separate object that shares the template, so it can be cloned again in its
    // turn.
    EXPECT_EQ(clone->Data().id, "priest");
    EXPECT_EQ(clone->Prefab(), jurors[0]->Prefab());
    EXPECT_NE(clone, jurors[0]);
    // A new juror joins at the right end, even when it is a copy of the leftmost.
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"priest", "farmer", "priest"}));
}

TEST_F(JurorInteractableTest, AWholeJuryVotesLeftToRight) {
    // Guilty; the opposite of its left; with the majority and one more vote;
    // innocent, then every vote to its left turned around.
    auto jurors = SpawnAll({"farmer", "contrarian", "follower", "switcher"});
    // Worked through: the farmer casts guilty, the contrarian innocent. That is a tie, which the
    // follower takes as guilty, twice with its extra vote. The switcher casts innocent and then
    // turns every token to its left: guilty becomes innocent, innocent becomes guilty, and both of
    // the follower's tokens become innocent. Its own token stays as cast.
    RunTurns(jurors);
    EXPECT_EQ(Outcomes(jurors[0]), std::vector<Disposition>({I}));
    EXPECT_EQ(Outcomes(jurors[1]), std::vector<Disposition>({G}));
    EXPECT_EQ(Outcomes(jurors[2]), std::vector<Disposition>({I, I}));
    EXPECT_EQ(Outcomes(jurors[3]), std::vector<Disposition>({I}));
    // Cast tokens are traced as they were cast, before the switch.
    std::vector<std::string> lines = Events("vote");
    // One line per cast token: one each for the farmer, the contrarian and the switcher and two
    // for the follower. The switch adds none.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[2].find(R"("juror":"follower","index":2,"outcome":"Guilty")"), std::string::npos) << lines[2];
    // Having voted is a state of the juror and is not undone when its tokens are turned.
    for (auto* juror : jurors) EXPECT_TRUE(juror->voted);
}

// A juror that copies or opposes its left neighbour needs a token there, so alone or beside a
// conductor it casts nothing. One that follows the majority always has an answer: with no votes
// cast the sheep says guilty, and the rebel, who goes against the majority, says innocent.
TEST_F(JurorInteractableTest, UndecidedJurorsLeftmostOrAfterANonVoterCastNothing) {
    const struct {
        std::initializer_list<const char*> row;
        std::vector<Disposition> last;
    } cases[] = {
        {{"contrarian"}, {}},
        {{"copycat"}, {}},
        {{"loudmouth"}, {I}},            // no vote, then an extra vote for nothing: innocent
        {{"conductor", "copycat"}, {}},  // right of a juror without tokens
        {{"conductor", "contrarian"}, {}},
        {{"farmer", "contrarian"}, {I}},
        {{"nun", "contrarian"}, {G}},
        {{"sheep"}, {G}},  // an empty count is no innocent majority
        {{"rebel"}, {I}},
    };
    for (auto& c : cases) {
        std::vector<JurorInteractable*> row;
        for (const char* id : c.row) row.push_back(Spawn(id));
        RunTurns(row);
        // Only the rightmost juror is checked; the others are there to set up what it sees.
        EXPECT_EQ(Outcomes(row.back()), c.last) << row.back()->Data().id << " after " << row.size() - 1;
        for (auto* juror : row) World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(JurorInteractableTest, TheVoteAnimationLastsLongerForAnUndecidedJuror) {
    const struct {
        Disposition vote;
        bool deliberate;
        double seconds;
        const char* state;
    } cases[] = {
        {G, true, 0.75, "voteguilty"},
        {I, false, 0.25, "voteinnocent"},
        {Disposition::None, true, 0.75, "think"},
        {Disposition::None, false, 0.25, "idle"},
    };
    JurorInteractable* juror = Spawn("farmer");
    Frame();
    for (auto& c : cases) {
        JurorAnimController* anim = juror->Anim();
        // Deliberating adds half a second to the basic quarter, whatever the vote. Half a frame of
        // tolerance means that one frame too many or too few fails.
        EXPECT_NEAR(TimeToFinish(anim, anim->VoteAnimationSequence(c.vote, c.deliberate)), c.seconds, FRAME / 2);
        Frame();  // the animator takes the last trigger
        EXPECT_EQ(BodyState(juror), c.state);
        // The same juror is used for all cases, so it has to be back in idle or the next state
        // would be mixed with this one.
        Advance(2);  // back to idle
    }
}

TEST_F(JurorInteractableTest, AJurorThatCastsNoVoteStillDeliberatesAndActs) {
    auto jurors = SpawnAll({"banker", "conductor"});
    RunTurn(jurors[0]);
    // Read after the banker's own turn has paid, so the difference is what the conductor's rerun
    // adds.
    int before = cash->Cash();
    SequenceHandle turn = jurors[1]->StartSequence(jurors[1]->VoteSequence());
    // One frame is enough for the body to take up the thinking pose, which proves that
    // deliberation is not skipped when there is no vote.
    Frame();
    EXPECT_EQ(BodyState(jurors[1]), "think");
    while (turn.Running()) Frame();
    EXPECT_TRUE(jurors[1]->voted);
    // The voted flag means that the turn was taken, not that a token was cast. Counting tokens to
    // find out who is done would miss this juror.
    EXPECT_EQ(jurors[1]->NumVotes(), 0);
    EXPECT_EQ(cash->Cash(), before + 1);  // the banker's action ran again
}

TEST_F(JurorInteractableTest, DoubleActivateOverJurorsWithoutActionsOnlyWaits) {
    auto jurors = SpawnAll({"farmer", "nun", "conductor"});
    Frame();
    // The total is 1.4 s. Both jurors to the left cost their 0.1 s although they have no action,
    // so the length depends only on how many there are.
    double seconds =
        TimeToFinish(jurors[2], jurors[2]->PostVoteActionSequence(AfterVoteAction::DoubleActivate, Disposition::None));
    // Badge 0.5, gesture 0.5, 0.1 for each juror to the left, then 0.2.
    EXPECT_NEAR(seconds, 0.5 + 0.5 + 2 * 0.1 + 0.2, FRAME / 2);
}

TEST_F(JurorInteractableTest, DoubleActivateRerunsTheActionsToItsLeftOnly) {
    auto jurors = SpawnAll({"banker", "lawyer", "conductor", "chef"});
    int start = cash->Cash();
    // The chef takes no turn. It is there to show that the conductor's rerun does not reach to its
    // right.
    RunTurns({jurors[0], jurors[1], jurors[2]});
    EXPECT_EQ(cash->Cash(), start + 2);                                   // the banker twice, not the chef
    // The lawyer casts innocent, adds one by its own action and one more when the conductor runs
    // that action again.
    EXPECT_EQ(Outcomes(jurors[1]), std::vector<Disposition>({I, I, I}));  // one more of its outcome
    EXPECT_EQ(jurors[3]->NumVotes(), 0);
}

// These actions look at the left neighbour's tokens at the moment they run. Turning replaces what
// is there, so one token stays one; a forced vote adds a token with the same outcome, so one
// becomes two. With no token to repeat, the forced vote is innocent.
TEST_F(JurorInteractableTest, NeighbourActionsSeeTheNeighbourAsItIsNow) {
    const struct {
        const char* what;
        std::initializer_list<const char*> row;
        std::vector<Disposition> left;
    } cases[] = {
        {"a forced vote for a neighbour without tokens is innocent", {"conductor", "sheriff"}, {I}},
        {"a forced vote repeats the neighbour's outcome", {"farmer", "sheriff"}, {G, G}},
        {"the priest turns the neighbour innocent", {"farmer", "priest"}, {I}},
        {"the boxer turns the neighbour guilty", {"nun", "boxer"}, {G}},
    };
    for (auto& c : cases) {
        std::vector<JurorInteractable*> row;
        for (const char* id : c.row) row.push_back(Spawn(id));
        RunTurns(row);
        // The neighbour is checked, not the juror that acted.
        EXPECT_EQ(Outcomes(row[0]), c.left) << c.what;
        for (auto* juror : row) World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(JurorInteractableTest, TurningGuiltyTokensGuiltyStillFlipsThem) {
    auto jurors = SpawnAll({"farmer", "boxer"});
    RunTurn(jurors[0]);
    // Waits until the farmer's own token is at rest, so that any narrowing seen later comes from
    // the boxer.
    Advance(0.3);
    // Counted after the farmer's vote, so only sounds of the boxer's turn add to it.
    size_t sounds = CountEvents("sound", R"("id":"paper_short)");
    SequenceHandle turn = jurors[1]->StartSequence(jurors[1]->VoteSequence());
    while (turn.Running() && jurors[0]->votes[0]->transform().LocalScale().x > 1) Frame();
    // The loop ends either when the token narrows or when the turn is over. A turn still running
    // shows that it was the flip.
    EXPECT_TRUE(turn.Running()) << "the neighbour's token narrowed during the boxer's action";
    while (turn.Running()) Frame();
    // Skipping tokens that already have the wanted outcome would give one sound instead of two.
    EXPECT_EQ(CountEvents("sound", R"("id":"paper_short)"), int(sounds) + 2);  // its own vote and the flip
}

TEST_F(JurorInteractableTest, TheActionBadgePulsesWhileTheActionRuns) {
    JurorInteractable* juror = Spawn("lawyer");
    Frame();
    GameObject* badge = juror->Card()->actionBadge.Get();
    // Runs the action alone, without a vote before it, so the pulse can only come from the action.
    SequenceHandle action =
        juror->StartSequence(juror->PostVoteActionSequence(AfterVoteAction::ExtraVote, Disposition::Innocent));
    Advance(0.05);
    EXPECT_GT(badge->transform().LocalScale().x, 1);
    while (action.Running()) Frame();
    Advance(0.1);
    EXPECT_NEAR(badge->transform().LocalScale().x, 1, 1e-4f);
    // The scale alone could be 1 by chance in the middle of a pulse; no tween may be left running
    // either.
    EXPECT_FALSE(Tween::IsAnimating(badge));
}

TEST_F(JurorInteractableTest, AtATrialsEndJurorsDieOrGetReadyForTheNext) {
    // Seeds whose first draw is above and below one half, for the juror that dies one time in two.
    auto firstDraw = [](uint64_t seed) {
        // Reseeding before the draw makes it the first of its sequence, the same one that the
        // juror gets below.
        Random::Seed(seed);
        return Random::Value();
    };
    // The search starts at 1 and stops at the first seed that fits, so the test does not depend on
    // particular numbers. A draw above one half means death.
    uint64_t dyingSeed = 1, survivingSeed = 1;
    while (firstDraw(dyingSeed) <= 0.5f) ++dyingSeed;
    while (firstDraw(survivingSeed) > 0.5f) ++survivingSeed;
    const struct {
        const char* id;
        uint64_t seed;
        bool dies;
    } cases[] = {
        {"intern", 1, true},  {"skeleton", 1, true}, {"gambler", dyingSeed, true}, {"gambler", survivingSeed, false},
        {"farmer", 1, false},
    };
    for (auto& c : cases) {
        JurorInteractable* juror = Spawn(c.id);
        Ref<JurorInteractable> ref(juror);
        RunTurn(juror);
        juror->SetCollisionEnabled(false);  // as the trial leaves it
        size_t dieSounds = CountEvents("sound", R"("id":"juror_die)");
        // Seeded directly before the call. Doing it before the turn would let a draw during the
        // vote use up the value that decides.
        Random::Seed(c.seed);
        juror->OnTrialEnded();
        EXPECT_EQ(bench->Jurors().size(), 1u) << "the list is left alone during the call";
        // A dead juror's pointer is not touched again; its state is read only in the branch for
        // survivors.
        EXPECT_EQ(!ref, c.dies) << c.id;
        EXPECT_EQ(CountEvents("sound", R"("id":"juror_die)"), int(dieSounds) + (c.dies ? 1 : 0)) << c.id;
        if (!c.dies) {
            // A survivor has to be able to vote again and to be picked up again, as the trial had
            // switched both off.
            EXPECT_FALSE(juror->voted);
            EXPECT_TRUE(juror->CollisionEnabled());
        }
        Frame();
        EXPECT_EQ(bench->Jurors().size(), c.dies ? 0u : 1u);
        // Takes survivors away too, since the next case counts the jurors on the bench.
        if (ref) World::Destroy(&juror->gameObject());
        Frame();
    }
}

TEST_F(JurorInteractableTest, ASummonerAddsASkeletonATenthOfASecondLaterWhileThereIsRoom) {
    JurorInteractable* witch = Spawn("witch");
    witch->OnTrialEnded();
    // The call only schedules the skeleton, so the bench is unchanged while other jurors may still
    // be handling the trial's end.
    EXPECT_EQ(BenchIds(), std::vector<std::string>{"witch"});
    Advance(0.1);
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"witch", "skeleton"}));
    EXPECT_EQ(CountEvents("sound", R"("id":"negate_4)"), 1);

    while (bench->Jurors().size() < 7) Spawn("farmer");
    // With seven on the bench there is no room, so the summoning is dropped silently: no juror is
    // added and the sound count stays at one.
    witch->OnTrialEnded();
    // Twice the usual delay, so a late skeleton would have shown up by now.
    Advance(0.2);
    EXPECT_EQ(bench->Jurors().size(), 7u);
    EXPECT_EQ(CountEvents("sound", R"("id":"negate_4)"), 1);
}

TEST_F(JurorInteractableTest, TheBubbleShowsTheLeaningUnlessHeldOrVoted) {
    JurorInteractable* juror = Spawn("nun");
    GameObject* top = juror->Anim()->topBubble.Get();
    EXPECT_EQ(top->transform().LocalScale().x, 0);  // hidden when made
    // Opening or closing takes a tenth of a second, so each wait of 0.2 s in this test leaves the
    // bubble fully open or fully closed.
    Advance(0.2);
    EXPECT_NEAR(top->transform().LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(juror->Anim()->bubbleLetter->sprite, juror->Anim()->innocentLetterSprite);

    DragJuror(juror, {0, 2});
    Advance(0.2);
    EXPECT_NEAR(top->transform().LocalScale().x, 0, 1e-4f);
    // Letting go removes the only reason to hide the bubble, and the juror's update opens it
    // again.
    ReleaseAt({0, 2});
    Advance(0.2);
    EXPECT_NEAR(top->transform().LocalScale().x, 1, 1e-4f);

    // After the turn the juror counts as voted, which hides the leaning even though nobody holds
    // it.
    RunTurn(juror);
    Advance(0.2);
    EXPECT_NEAR(top->transform().LocalScale().x, 0, 1e-4f);
    // The nun survives the trial's end and her voted flag is cleared, so the bubble returns
    // without any direct call to show it.
    juror->OnTrialEnded();
    Advance(0.2);
    EXPECT_NEAR(top->transform().LocalScale().x, 1, 1e-4f);
}
