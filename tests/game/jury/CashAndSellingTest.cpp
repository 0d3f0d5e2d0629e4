/*
 * Checks the cash counter and the sale of jurors. Cash changes its value at once while the shown
 * text follows after a short squash, so the tests read the value directly but let time pass before
 * they read the text. A sale is driven through the pointer: the juror is gripped, carried to the
 * sell area and released there, and the area decides whether it is sold and at what price. Prices
 * and the bench list are refreshed by updates, so frames must pass between spawning, selling and
 * checking.
 */
#include "JuryTestGame.h"

class CashAndSellingTest : public JuryTestGame {
protected:
    // Lets the starting cash settle and the sell area read the bench.
    void Settle() { Advance(0.25); }
    // Drops the juror with its body on the sell area.
    void DropOnSellArea(JurorInteractable* juror) {
        // The grip is read while the juror is at rest. The pointer must be there before the press,
        // and must reach the target before the release, since the release point is what counts as
        // the drop.
        Vec2 grab = Grip(juror);
        Vec2 target = SELL_AREA_POSITION;
        MoveTo(grab);
        PressAt(grab);
        MoveTo(target);
        ReleaseAt(target);
    }
};

TEST_F(CashAndSellingTest, CashNeverFallsBelowZero) {
    // The sum is clamped at zero: 3 - 5 gives 0 and not -2, and 0 - 1 stays 0.
    const struct { int start, amount, result; } cases[] = {{3, -5, 0}, {3, -3, 0}, {3, 2, 5}, {0, -1, 0}, {2, -1, 1}};
    for (auto& c : cases) {
        cash->SetCash(c.start);
        cash->AdjustCash(c.amount);
        EXPECT_EQ(cash->Cash(), c.result) << c.start << " + " << c.amount;
    }
}

TEST_F(CashAndSellingTest, TheCounterStartsAtThreeAndShowsEachChangeATenthOfASecondLater) {
    EXPECT_EQ(cash->Cash(), 3);
    Advance(0.1);
    EXPECT_EQ(cashText->text, "x 3");
    // The value drops to 0 at once, since 3 - 5 is clamped, but the old text stays up until the
    // squash is at its narrowest.
    cash->AdjustCash(-5);
    Advance(0.05);
    EXPECT_EQ(cashText->text, "x 3");  // still squashing
    Advance(0.05);
    EXPECT_EQ(cashText->text, "x 0");
    Vec3 squashed = cash->animParent->transform().LocalScale();
    // The text changes at the moment the counter is squashed to 0.75; it takes another tenth of a
    // second to return to full width.
    EXPECT_NEAR(squashed.x, 0.75f, 1e-4f);
    Advance(0.1);
    EXPECT_NEAR(cash->animParent->transform().LocalScale().x, 1, 1e-4f);
    // Each change of the value is traced once; a change to the same value is none.
    cash->AdjustCash(-1);
    // The two lines are the starting 3 and the fall to 0. Taking 1 from 0 leaves 0 and adds no
    // third line.
    std::vector<std::string> lines = Events("cash");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("cash":3)"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("cash":0)"), std::string::npos);
}

TEST_F(CashAndSellingTest, BlinkingHidesAndShowsTheCounterAndEndsShown) {
    GameObject* group = cash->animParent.Get();
    cash->BlinkCash();
    // The counter is hidden within the call itself, before any frame has run.
    EXPECT_FALSE(group->ActiveSelf());
    Advance(0.1);
    EXPECT_TRUE(group->ActiveSelf());
    // Long after the first blink the counter must be visible; ending on a hidden step would leave
    // it gone.
    Advance(1);
    EXPECT_TRUE(group->ActiveSelf());
}

// The price depends on whether a salesman is present, not on how many there are: two of them still
// give 2. An empty bench gives the base price of 1.
TEST_F(CashAndSellingTest, TheSellPriceIsTwoWhileASalesmanSitsOnTheBench) {
    const struct {
        std::initializer_list<const char*> jurors;
        int price;
    } cases[] = {
        {{}, 1},
        {{"farmer", "nun"}, 1},
        {{"farmer", "salesman"}, 2},
        {{"salesman", "salesman"}, 2},
    };
    for (auto& c : cases) {
        auto jurors = SpawnAll(c.jurors);
        // The sell area takes its price from the bench in an update, so a frame must pass after
        // spawning.
        Frame();
        EXPECT_EQ(sellArea->Price(), c.price);
        EXPECT_EQ(sellHint->text, "售价 $" + std::to_string(c.price));
        for (auto* juror : jurors) World::Destroy(&juror->gameObject());
        Frames(2);
    }
}

TEST_F(CashAndSellingTest, ASaleRemovesTheJurorShakesTheCameraAndPays) {
    for (const char* id : {"farmer", "salesman"}) {  // the salesman still counts while he is sold
        // Cash carries over from one pass to the next, 3 to 4 with the farmer and then to 6 with
        // the salesman, so each sale is compared with the amount just before it.
        int before = cash->Cash();
        JurorInteractable* juror = Spawn(id);
        // The reference turns false once the juror is destroyed. The raw pointer must not be used
        // after the drop.
        Ref<JurorInteractable> ref(juror);
        Settle();
        size_t sounds = Events("sound").size();
        DropOnSellArea(juror);
        EXPECT_FALSE(ref) << id;
        EXPECT_EQ(cash->Cash(), before + (std::string(id) == "salesman" ? 2 : 1)) << id;
        EXPECT_TRUE(Tween::IsAnimating(&Camera::Main()->gameObject()));
        // Each sale plays one sound of each id, so their counts stay equal however many sales came
        // before.
        EXPECT_EQ(CountEvents("sound", R"("id":"juror_die)"), CountEvents("sound", R"("id":"negate_3)"));
        EXPECT_GE(Events("sound").size(), sounds + 2);
        // Long enough for both the delayed text and the camera shake to finish; the camera has to
        // come back to its exact rest position.
        Advance(0.25);
        EXPECT_EQ(cashText->text, "x " + std::to_string(cash->Cash()));
        Vec3 rest = Camera::Main()->transform().Position();
        EXPECT_NEAR(rest.x, 0, 1e-5f);
        EXPECT_NEAR(rest.y, 0, 1e-5f);
        EXPECT_TRUE(bench->Jurors().empty()) << "dropped in the next update";
    }
}

TEST_F(CashAndSellingTest, SomeDropsOnTheSellAreaSellNothing) {
    const struct {
        const char* what;
        const char* juror;
        bool areaShown;
    } cases[] = {
        {"a juror that cannot be sold", "grandpa", true},
        {"any juror while the area is hidden", "farmer", false},
    };
    for (auto& c : cases) {
        // Each case removes one condition for a sale: first the juror is unsellable over a visible
        // area, then a sellable juror is dropped where the area is inactive.
        sellArea->gameObject().SetActive(c.areaShown);
        JurorInteractable* juror = Spawn(c.juror);
        Ref<JurorInteractable> ref(juror);
        Settle();
        int before = cash->Cash();
        DropOnSellArea(juror);
        // Gives the refused juror time to glide back. Alone on the bench, its slot is at x = 0.
        Advance(1);
        EXPECT_TRUE(ref) << c.what;
        EXPECT_EQ(cash->Cash(), before) << c.what;
        EXPECT_EQ(BenchIds(), std::vector<std::string>{c.juror}) << c.what;
        EXPECT_NEAR(juror->transform().LocalPosition().x, 0, 1e-3f) << c.what << ": back in its slot";
        World::Destroy(&juror->gameObject());
        Frame();
    }
}
