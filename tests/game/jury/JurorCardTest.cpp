/*
 * Checks the card that describes a juror, in its bench form and its shop form. A bench card
 * appears by itself in the frames after a spawn, while a shop card is instantiated and handed its
 * juror. From then on the card's update fills in the texts, follows the juror sideways, sets its
 * drawing order and removes the card once the juror is gone. That is why nearly every check comes
 * after a frame, and why the juror must be set before the first one.
 */
#include "JuryTestGame.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "game/jury/JurorRosterModule.h"

class JurorCardTest : public JuryTestGame {
protected:
    // A card of the shop's kind, set up as the shop does: made, then given its juror.
    JurorCard* ShopCard(JurorInteractable* juror) {
        GameObject* object = Instantiate(Templates::Find("JurorCardShop"), Vec3{100, CARD_ROW_Y, 0});
        auto* card = object->GetComponent<JurorCard>();
        // Must be set before the frame below: a card that has no juror in its first update removes
        // itself.
        card->juror = juror;
        // After this frame the card has its texts and is the one that the juror returns from
        // Card().
        Frame();
        return card;
    }
    // Taken from the roster, so the expected text follows the content files instead of repeating
    // them.
    static std::string DetailOf(const char* id) { return JurorRosterModule::FindType(id)->detailText; }
};

// The prefix needs a shop card and a juror with a fixed vote. The sheep gets none even in the
// shop, because its vote depends on the votes already cast.
TEST_F(JurorCardTest, OnlyAShopCardStatesTheDefaultVote) {
    const struct {
        const char* id;
        bool shop;
        std::string prefix;
    } cases[] = {
        {"farmer", true, "默认: 有罪!\n\n"},
        {"nun", true, "默认: 无罪!\n\n"},
        {"sheep", true, ""},
        {"farmer", false, ""},
        {"nun", false, ""},
    };
    for (auto& c : cases) {
        JurorInteractable* juror = Spawn(c.id);
        Frame();
        // In the shop cases the juror already had a bench card for one frame. The shop card then
        // takes its place as the juror's card, which the last check of the loop confirms.
        JurorCard* card = c.shop ? ShopCard(juror) : juror->Card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->titleText->text, JurorRosterModule::FindType(c.id)->nameText);
        EXPECT_EQ(card->detailText->text, c.prefix + DetailOf(c.id)) << c.id << (c.shop ? " in the shop" : "");
        EXPECT_EQ(juror->Card(), card);
        World::Destroy(&juror->gameObject());
        // Leaves time for the bench to drop the juror and for its card to remove itself before the
        // next case.
        Frames(2);
    }
}

// The lawyer appears twice to show that the kind of card decides: the same action gives a badge on
// the bench and none in the shop. The farmer has no action and so no badge anywhere.
TEST_F(JurorCardTest, OnlyABenchCardOfAJurorWithAnActionShowsTheBadge) {
    const struct {
        const char* id;
        bool shop;
        bool badge;
        const char* icon;
    } cases[] = {
        {"lawyer", false, true, "badge_vote"}, {"lawyer", true, false, nullptr},      {"farmer", false, false, nullptr},
        {"banker", false, true, "badge_cash"}, {"sheriff", false, true, "badge_gun"},
    };
    for (auto& c : cases) {
        JurorInteractable* juror = Spawn(c.id);
        Frame();
        JurorCard* card = c.shop ? ShopCard(juror) : juror->Card();
        EXPECT_EQ(card->actionBadge->ActiveSelf(), c.badge) << c.id << (c.shop ? " in the shop" : "");
        // The icon is compared only where a badge is expected; a null entry means that it does not
        // matter.
        if (c.icon) {
            EXPECT_EQ(card->badgeIcon->sprite, Sprites::Find(c.icon)) << c.id;
        }
        World::Destroy(&juror->gameObject());
        Frames(2);
    }
}

TEST_F(JurorCardTest, ABenchCardSaysWhatItsBadgeMeansWhileThePointerRestsOnItOrTheActionRuns) {
    // The glossary's word for each after-vote action.
    const struct {
        const char* id;
        const char* word;
    } cases[] = {
        {"lawyer", "再投一票"},  {"boxer", "变成有罪"},  {"priest", "变成无罪"}, {"banker", "得 $1"},
        {"sheriff", "左边再投"}, {"cowboy", "左边互换"}, {"conductor", "再发动"},
    };
    // A point far from the row, used whenever nothing should be pointed at. The pointer keeps its
    // place between cases, so each case moves it here first.
    const Vec2 away{-20, 20};
    for (auto& c : cases) {
        // The juror under test sits between two without actions, so there is a plain card on
        // either side to compare with.
        auto jurors = SpawnAll({"farmer", c.id, "nun"});
        Frames(2);
        JurorCard* card = jurors[1]->Card();
        ASSERT_NE(card, nullptr);
        GameObject* label = card->badgeLabel.Get();
        ASSERT_NE(label, nullptr);
        MoveTo(away);
        EXPECT_FALSE(label->ActiveSelf()) << c.id << ": shown with the pointer elsewhere";
        // The word is already set while the label is hidden; pointing only switches the label on.
        EXPECT_EQ(card->badgeLabelText->text, c.word) << c.id;

        MoveTo(At(card));
        EXPECT_TRUE(label->ActiveSelf()) << c.id << ": the pointer rests on the card";
        // In front of both neighbours, which hide part of its badge at rest.
        EXPECT_GT(card->sortingGroup->sortingOrder, jurors[0]->Card()->sortingGroup->sortingOrder) << c.id;
        EXPECT_GT(card->sortingGroup->sortingOrder, jurors[2]->Card()->sortingGroup->sortingOrder) << c.id;
        // No word on the neighbours' cards, which have no badge.
        EXPECT_FALSE(jurors[0]->Card()->badgeLabel->ActiveSelf()) << c.id;

        // Pointing at the juror counts as pointing at its card, although the two are drawn in
        // different places.
        MoveTo(Grip(jurors[1]));
        EXPECT_TRUE(label->ActiveSelf()) << c.id << ": the pointer rests on the juror";
        // The badge's corner, outside the card's picture.
        MoveTo(card->actionBadge->transform().Position().XY() + Vec2{0.2f, 0.2f});
        EXPECT_TRUE(label->ActiveSelf()) << c.id << ": the pointer rests on the badge";
        MoveTo(away);
        EXPECT_FALSE(label->ActiveSelf()) << c.id;
        // At rest all cards share one order again, so the raised order has to be taken back and
        // not only lowered by a step.
        EXPECT_EQ(card->sortingGroup->sortingOrder, jurors[0]->Card()->sortingGroup->sortingOrder) << c.id;

        // The pointer is still away, so the running action alone has to show the label and raise
        // the card.
        card->SetActionBadgePulsing(true);
        Frame();
        EXPECT_TRUE(label->ActiveSelf()) << c.id << ": the action runs";
        EXPECT_GT(card->sortingGroup->sortingOrder, jurors[2]->Card()->sortingGroup->sortingOrder) << c.id;
        // Stopping the pulse ends both effects, as no other reason to show the label is left.
        card->SetActionBadgePulsing(false);
        Frame();
        EXPECT_FALSE(label->ActiveSelf()) << c.id;

        for (auto* juror : jurors) World::Destroy(&juror->gameObject());
        Frames(2);
    }
}

TEST_F(JurorCardTest, APointedBadgeStaysInFrontOfTheNeighbourItReachesOver) {
    // Seven jurors a unit apart: each card lies partly over the next, and a
    // badge on the card's corner over the right neighbour's card.
    auto jurors = SpawnAll({"farmer", "farmer", "lawyer", "farmer", "farmer", "farmer", "farmer"});
    Frames(2);
    JurorCard* card = jurors[2]->Card();
    // The pointer is on a spot that the right neighbour's card covers as well. The badge must win
    // here, or pointing at it would raise the neighbour and hide the badge.
    MoveTo(card->actionBadge->transform().Position().XY());
    EXPECT_TRUE(card->badgeLabel->ActiveSelf());
    EXPECT_GT(card->sortingGroup->sortingOrder, jurors[3]->Card()->sortingGroup->sortingOrder);
}

TEST_F(JurorCardTest, ACardFollowsItsJurorSidewaysWithinItsExtent) {
    // A juror off the bench, so nothing but the test moves it.
    auto* juror = Instantiate(Templates::Find("Juror_farmer"))->GetComponent<JurorInteractable>();
    // The card is made under the row because it places itself by its local x.
    Transform* row = &World::FindObject("Cards")->transform();
    auto* card = Instantiate(Templates::Find("JurorCard"), Vec3{0, CARD_ROW_Y, 0}, row)->GetComponent<JurorCard>();
    card->juror = juror;
    const float extent = card->xExtent;
    // Two positions inside the range and one beyond each end. At extent + 4 the card stops at
    // extent, so it stays in the row when its juror is carried far out.
    for (float x : {1.5f, -3.0f, extent + 4, -extent - 4}) {
        juror->transform().SetPosition({x, 0, 0});
        Frame();
        EXPECT_NEAR(card->transform().LocalPosition().x, std::clamp(x, -extent, extent), 1e-4f) << x;
        EXPECT_NEAR(card->transform().Position().y, CARD_ROW_Y, 1e-4f);
    }
}

TEST_F(JurorCardTest, ADraggedJurorsCardComesToTheFront) {
    auto jurors = SpawnAll({"farmer", "nun"});
    Frame();
    JurorCard* card = jurors[1]->Card();
    DragJuror(jurors[1], {1.5f, 1.5f});
    // Dragging adds 10 to each part: 2, 5 and 3 become 12, 15 and 13. Since all move together, the
    // texts keep their order relative to the card.
    EXPECT_EQ(card->sortingGroup->sortingOrder, 12);
    EXPECT_EQ(card->titleText->sortingOrder, 15);
    EXPECT_EQ(card->detailText->sortingOrder, 13);
    EXPECT_EQ(jurors[0]->Card()->sortingGroup->sortingOrder, 2);
    ReleaseAt({1.5f, 1.5f});
    // After the release the pointer still rests on the juror, which would keep the card raised. It
    // has to leave before the normal orders return.
    MoveTo({-20, 20});
    EXPECT_EQ(card->sortingGroup->sortingOrder, 2);
    EXPECT_EQ(card->titleText->sortingOrder, 5);
    EXPECT_EQ(card->detailText->sortingOrder, 3);
}

TEST_F(JurorCardTest, ACardRemovesItselfInTheFirstUpdateAfterItsJurorIsGone) {
    JurorInteractable* juror = Spawn("farmer");
    Frame();
    // Watches the card without owning it, so it can be tested after the card has destroyed itself.
    Ref<JurorCard> card(juror->Card());
    World::Destroy(&juror->gameObject());
    Frame();
    EXPECT_FALSE(card);
    // A card that never got a juror goes too.
    Ref<GameObject> orphan(Instantiate(Templates::Find("JurorCard")));
    // One update is all the grace a card gets, so code that makes one has to give it a juror
    // within the same frame.
    Frame();
    EXPECT_FALSE(orphan);
}
