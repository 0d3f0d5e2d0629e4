/*
 * Checks how the bench keeps its row of jurors: where each one stands, how it glides, how a drag
 * reorders the list and when destroyed jurors drop out. The tests spawn, destroy or drag jurors
 * and then let frames pass, because the bench does its gliding and pruning in its update. The
 * order of the list and the positions on screen are checked apart: a held juror already has its
 * new place in the list while its transform still follows the pointer.
 */
#include "JuryTestGame.h"

class BenchAreaTest : public JuryTestGame {};

// The slot of juror i is (i - (count - 1) / 2) times the gap, so the row is symmetric about x = 0.
// With four jurors the gap is 1.5 and the first slot is (0 - 1.5) * 1.5 = -2.25; with two it is
// the capped 2, which gives -1 and 1.
TEST_F(BenchAreaTest, JurorsStandInEvenSlotsCentredOnTheBench) {
    const struct {
        int count;
        std::vector<float> xs;
    } cases[] = {
        {1, {0}},
        {2, {-1, 1}},
        {3, {-2, 0, 2}},                      // maxSpacing caps the gap
        {4, {-2.25f, -0.75f, 0.75f, 2.25f}},  // maxWidth / 4
    };
    for (auto& c : cases) {
        std::vector<JurorInteractable*> jurors;
        for (int i = 0; i < c.count; ++i) jurors.push_back(Spawn("farmer"));
        // SpawnJuror snaps the whole row at once, the new juror included.
        std::vector<float> xs = LocalXs(jurors);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << c.count << " jurors, juror " << i;
            // The leftmost is drawn in front and reached first.
            EXPECT_EQ(jurors[i]->Anim()->SortingGroup()->sortingOrder, c.count - i);
            // Both orders fall from left to right: three jurors get 3, 2 and 1.
            EXPECT_EQ(jurors[i]->SortOrderAdjustment(), c.count - i);
        }
        // Destroyed jurors stay in the list until the next update, so the frame is needed to start
        // the next case with an empty bench; otherwise the next row would be laid out for too
        // many.
        for (auto* juror : jurors) World::Destroy(&juror->gameObject());
        Frame();
        EXPECT_TRUE(bench->Jurors().empty());
    }
}

TEST_F(BenchAreaTest, AJurorOffTheLineGlidesBackToItsSlot) {
    auto jurors = SpawnAll({"farmer", "nun"});
    // The slot is (-1, 0), so the juror is one unit off in both axes and both have to glide.
    jurors[0]->transform().SetLocalPosition({0, 1, 0});
    Frame();
    // One sixtieth of a second covers a sixth of the way.
    Vec3 p = jurors[0]->transform().LocalPosition();
    EXPECT_NEAR(p.x, -1 * (1.0f / 6), 1e-4f);
    EXPECT_NEAR(p.y, 1 - 1.0f / 6, 1e-4f);
    // At a sixth of the remaining distance per frame, 120 frames leave far less than the
    // tolerance.
    Advance(2);
    p = jurors[0]->transform().LocalPosition();
    EXPECT_NEAR(p.x, -1, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
}

TEST_F(BenchAreaTest, TheDraggedJurorTakesThePlaceThatMatchesItsPosition) {
    const struct {
        const char* what;
        float toX;
        std::vector<std::string> order;
    } cases[] = {
        {"past its right neighbour", 0.5f, {"nun", "farmer", "priest"}},
        {"past the rightmost", 3.5f, {"nun", "priest", "farmer"}},
        {"back to the left of all", -3.5f, {"farmer", "nun", "priest"}},
    };
    // The jurors are spawned once and the cases share them, so each case starts from the order the
    // last one left: the farmer goes one place right, then one more, then back over both others.
    // Reordering the cases would change what they cover.
    auto jurors = SpawnAll({"farmer", "nun", "priest"});  // at -2, 0, 2
    Frame();
    for (auto& c : cases) {
        DragJuror(jurors[0], {c.toX, 0.8f});
        // Read before the release: the list is reordered during the drag, not by the drop.
        EXPECT_EQ(BenchIds(), c.order) << c.what;
        ReleaseAt({c.toX, 0.8f});
        // Lets the released juror reach its slot, so that the next drag picks it up from a row at
        // rest.
        Advance(1);
    }
}

TEST_F(BenchAreaTest, TheDraggedJurorsSlotStaysOpenWhileTheOthersMakeRoom) {
    auto jurors = SpawnAll({"farmer", "nun", "priest"});
    Frame();
    DragJuror(jurors[0], {1, 1.5f});  // between nun (0) and priest (2)
    Advance(2);
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"nun", "farmer", "priest"}));
    // The nun moves to the first slot and the priest keeps the third. The middle slot at 0 stays
    // empty for the farmer, who is listed second but still held at x = 1.
    EXPECT_NEAR(jurors[1]->transform().LocalPosition().x, -2, 1e-3f);
    EXPECT_NEAR(jurors[2]->transform().LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(At(jurors[0]).x, 1, 0.011f);  // it follows the pointer, not a slot
    ReleaseAt({1, 1.5f});
    Advance(2);
    // Once released, the farmer glides down into the slot that was kept open.
    EXPECT_NEAR(jurors[0]->transform().LocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(jurors[0]->transform().LocalPosition().y, 0, 1e-3f);
}

TEST_F(BenchAreaTest, ADestroyedJurorLeavesTheListInTheNextUpdate) {
    auto jurors = SpawnAll({"farmer", "nun", "priest"});
    World::Destroy(&jurors[1]->gameObject());
    // Destroying a juror does not touch the list. Until the bench updates, the count still
    // includes the dead entry, so code that runs in between must expect it.
    EXPECT_EQ(bench->Jurors().size(), 3u);
    Frame();
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"farmer", "priest"}));
    // The rules see the new neighbours at once.
    EXPECT_EQ(jurors[2]->GetLeftJuror(), jurors[0]);
}

TEST_F(BenchAreaTest, EveryChangeOfTheListIsTraced) {
    auto jurors = SpawnAll({"farmer", "nun"});
    Frame();
    World::Destroy(&jurors[0]->gameObject());
    // The first frame prunes the farmer. The second shows that an unchanged list adds no line.
    Frames(2);
    std::vector<std::string> lines = Events("bench");
    // Two spawns and one removal make three lines. The assertion stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("jurors":["farmer"])"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("jurors":["farmer","nun"])"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(R"("jurors":["nun"])"), std::string::npos) << lines[2];
}

TEST_F(BenchAreaTest, ANewJurorGetsItsTemplateAndACardOnTheCardRow) {
    JurorInteractable* juror = Spawn("witch");
    EXPECT_EQ(juror->Prefab(), Templates::Find("Juror_witch"));
    EXPECT_EQ(juror->transform().Parent(), &bench->transform());
    // The card is looked up after a frame, as the other tests do, not straight after the spawn.
    Frame();
    ASSERT_NE(juror->Card(), nullptr);
    EXPECT_EQ(juror->Card()->juror, juror);
    EXPECT_NEAR(juror->Card()->transform().Position().y, CARD_ROW_Y, 1e-5f);
}

TEST_F(BenchAreaTest, AnEmptyBenchLaysOutNothing) {
    // With a count of zero there is no row to divide the width by, so the layout has to cope with
    // an empty list and a null juror.
    bench->UpdateJurorPositions(nullptr, true);
    Frames(2);
    EXPECT_TRUE(bench->Jurors().empty());
    // Laying out an empty row is not a change of the list, so nothing is traced.
    EXPECT_TRUE(Events("bench").empty());
}

TEST_F(BenchAreaTest, DraggingAJurorThatIsNotOnTheBenchLeavesTheBenchAlone) {
    auto jurors = SpawnAll({"farmer", "nun"});
    // Instantiated directly instead of through SpawnJuror, so the bench does not list it.
    auto* stray = Instantiate(Templates::Find("Juror_priest"), Vec3{-4, 3, 0})->GetComponent<JurorInteractable>();
    Frame();
    // This x lies between the two seated jurors at -1 and 1, where a listed juror would be sorted
    // in between them.
    DragJuror(stray, {0.5f, 3.8f});
    Frames(2);
    EXPECT_EQ(BenchIds(), (std::vector<std::string>{"farmer", "nun"}));
    // Compared exactly, without a tolerance, so even the start of a glide would fail.
    EXPECT_EQ(LocalXs(jurors), (std::vector<float>{-1, 1}));
}
