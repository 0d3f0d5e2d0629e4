// Snapping to the pixel grid before drawing, and restoring afterwards.
#include <gtest/gtest.h>
#include "engine/assets/PixelMap.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VideoModule.h"
#include "game/pixel/PixelSnapSprite.h"
#include "game/pixel/PixelSnapText.h"
#include "game/pixel/ResolutionOptions.h"
#include "support/TestGame.h"

namespace {
struct RoundCase {
    Vec3 in, out;
};

TEST(PixelSnapElementRound, RoundsToHundredthsWithTiesToEvenAndDropsZ) {
    const RoundCase cases[] = {
        {{1.234f, -0.005f, 5}, {1.23f, 0, 0}},     // -0.5 pixels goes to the even 0
        {{0.125f, 0.145f, 0}, {0.12f, 0.14f, 0}},  // 12.5 and 14.5: exact ties, to even
        {{0.135f, -0.135f, -3}, {0.14f, -0.14f, 0}},
        {{-2.5f, 7.0f, 1}, {-2.5f, 7.0f, 0}},
    };
    // The ties tell rounding to even from rounding half up: 12.5 has to give 12, not 13, while
    // 13.5 gives 14 either way. A tie at -0.5 may come out as negative zero, which EXPECT_FLOAT_EQ
    // takes as equal to 0.
    for (const RoundCase& c : cases) {
        const Vec3 r = PixelSnapElement::RoundToPixel(c.in);
        EXPECT_FLOAT_EQ(r.x, c.out.x) << c.in.x;
        EXPECT_FLOAT_EQ(r.y, c.out.y) << c.in.y;
        EXPECT_EQ(r.z, 0.f);
    }
}

// A snap element that records the order of its calls.
class RecordingSnap : public PixelSnapElement {
public:
    // The log is static, so all instances write into one list and their order across objects can
    // be compared. It has to point at a list before the first snap; the fixture's SetUp sees to
    // that.
    COMPONENT_TYPE(RecordingSnap)
    static inline std::vector<std::string>* log = nullptr;
    void SnapToPixelGrid() override {
        log->push_back("snap " + gameObject().Name());
        shouldRestorePosition = true;
        // The position is saved before it is overwritten, and the flag set with it: the base class
        // relies on both to put the object back after drawing.
        cachedLocalPos = transform().LocalPosition();
        transform().SetLocalPosition(RoundToPixel(transform().LocalPosition()));
    }
    void OnPostRender(Camera* camera) override {
        log->push_back("restore from " + gameObject().Name());
        // The base class does the restoring; this override only adds the log entry before it.
        PixelSnapElement::OnPostRender(camera);
    }
};

class PixelSnapTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject* cam = World::CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the view height. 1080 pixels over 2 * 5.4 units make 100 pixels per unit, so the
        // screen grid is 0.01 units, the same hundredths that RoundToPixel uses.
        camera->orthographicSize = 5.4f;
        // Points the shared log at this test's own empty list, so entries from an earlier test
        // can't show up.
        RecordingSnap::log = &log;
    }
    void TearDown() override {
        Screen::Reset();
        Input::Reset();
        TestGame::TearDown();
    }
    // Fills the sprite with opaque white, since only its size, density and pivot matter to
    // snapping.
    static const Sprite* MakeSprite(const char* name, int w, int h, float ppu, Vec2 pivot) {
        PixelSprite s;
        s.name = name;
        s.image = {w, h, std::vector<uint32_t>(size_t(w * h), 0xFFFFFFFFu)};
        s.pixelsPerUnit = ppu;
        s.pivotX = pivot.x;
        s.pivotY = pivot.y;
        return Sprites::Add(s);
    }
    void DrawOnce() {
        PixelImage image;
        // A failed assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(VideoModule::RenderToBuffer(image));
    }
    Camera* camera = nullptr;
    std::vector<std::string> log;
};

TEST_F(PixelSnapTest, ParentFirstOnTheWayInChildFirstOnTheWayOut) {
    GameObject* parent = World::CreateObject("Parent");
    GameObject* child = World::CreateObject("Child", &parent->transform());
    parent->transform().SetLocalPosition({0.123f, 0.456f, 0});
    child->transform().SetLocalPosition({1.0049f, 2.0061f, 0});
    auto* parentSnap = parent->AddComponent<RecordingSnap>();
    auto* childSnap = child->AddComponent<RecordingSnap>();

    // Asked of the child, but the parent goes first: a child's place in the world depends on its
    // parent, so snapping the parent afterwards would shift the child again.
    childSnap->TryAdjustPositionsForHierarchy();
    EXPECT_EQ(log, (std::vector<std::string>{"snap Parent", "snap Child"}));
    EXPECT_TRUE(parentSnap->didAdjustThisFrame);
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 1.0f);
    // didAdjustThisFrame is what stops a second snap. Without it the rounded position would be
    // saved as the one to restore.
    parentSnap->TryAdjustPositionsForHierarchy();  // already snapped: nothing again
    EXPECT_EQ(log.size(), 2u);

    // The qualified name calls the base version directly and passes by the child's recording
    // override. This single call has to restore the parent too.
    childSnap->PixelSnapElement::OnPostRender(camera);
    // Compared exactly: the saved position is put back, not worked out again from the rounded one.
    EXPECT_EQ(parent->transform().LocalPosition(), Vec3(0.123f, 0.456f, 0));
    EXPECT_EQ(child->transform().LocalPosition(), Vec3(1.0049f, 2.0061f, 0));
    EXPECT_TRUE(childSnap->didRestoreThisFrame);
    EXPECT_TRUE(parentSnap->didRestoreThisFrame);
    // Cleared on the way out, so that the next frame can snap again.
    EXPECT_FALSE(parentSnap->didAdjustThisFrame);
}

TEST_F(PixelSnapTest, HierarchyHoldsAncestorsAndDescendantsButNotSiblings) {
    GameObject* root = World::CreateObject("Root");
    GameObject* mid = World::CreateObject("Mid", &root->transform());
    GameObject* leaf = World::CreateObject("Leaf", &mid->transform());
    GameObject* sibling = World::CreateObject("Sibling", &root->transform());
    GameObject* hidden = World::CreateObject("Hidden", &mid->transform());
    auto* r = root->AddComponent<RecordingSnap>();
    auto* m = mid->AddComponent<RecordingSnap>();
    auto* l = leaf->AddComponent<RecordingSnap>();
    sibling->AddComponent<RecordingSnap>();
    hidden->AddComponent<RecordingSnap>();
    hidden->SetActive(false);
    // Asked of the middle object: its parent, itself and its child, sorted from the root down. The
    // sibling shares only the root, and the hidden object is left out because it is inactive.
    EXPECT_EQ(m->GetSortedHierarchyInstances(), (std::vector<PixelSnapElement*>{r, m, l}));
    // Depth counts the parents above an object, so the root has 0 and the leaf, two levels down,
    // has 2.
    EXPECT_EQ(l->GetHierarchyDepth(), 2);
    EXPECT_EQ(r->GetHierarchyDepth(), 0);
}

TEST_F(PixelSnapTest, DrawingLeavesGamePositionsUntouched) {
    const Sprite* sprite = MakeSprite("snap_test", 3, 3, 25, {0.5f, 0.5f});
    GameObject* parent = World::CreateObject("Parent");
    GameObject* child = World::CreateObject("Child", &parent->transform());
    parent->transform().SetPosition({0.1234f, -0.5678f, 0});
    child->transform().SetLocalPosition({0.0111f, 0.0222f, 0});
    for (GameObject* o : {parent, child}) {
        o->AddComponent<SpriteRenderer>()->sprite = sprite;
        o->AddComponent<PixelSnapSprite>();
    }
    Frame();  // Start looks up the renderers
    std::vector<Vec3> seen;
    class Probe : public Component {
    public:
        std::vector<Vec3>* seen;
        GameObject* watched;
        // Called while the scene is being drawn, between snapping and restoring, so it sees the
        // child's position at that time.
        void OnWillRenderObject() override { seen->push_back(watched->transform().Position()); }
    };
    auto* probe = child->AddComponent<Probe>();
    probe->seen = &seen;
    probe->watched = child;
    DrawOnce();
    EXPECT_EQ(parent->transform().Position(), Vec3(0.1234f, -0.5678f, 0));
    EXPECT_EQ(child->transform().LocalPosition(), Vec3(0.0111f, 0.0222f, 0));
    // Shows that drawing really reached the child; otherwise the two checks above would also hold
    // if nothing had been drawn.
    ASSERT_FALSE(seen.empty());
}

TEST_F(PixelSnapTest, SpriteLandsOnTheGridByItsPixelEdges) {
    struct Case {
        const char* name;
        int w, h;
        float ppu;
        Vec2 pivot;
        Vec3 at;
        Vec3 snapped;
    };
    // In the first case x = 0.1234 rounds to 0.12 and then moves half a pixel down to 0.115. The
    // sprite is 0.03 wide, so its edges land on 0.10 and 0.13. In the last case 33 art pixels are
    // 1.32 units wide, half of that is 0.66, and at 1.01 the left edge is already on 0.35, so no
    // half pixel is needed.
    const Case cases[] = {
        // 100 pixels per unit, odd width, centred pivot: half a pixel off the grid.
        {"grid_odd", 3, 4, 100, {0.5f, 0.5f}, {0.1234f, 0.5f, 2}, {0.115f, 0.5f, 2}},
        {"grid_even", 4, 4, 100, {0.5f, 0.5f}, {0.1234f, -0.2071f, 0}, {0.12f, -0.21f, 0}},
        // Art at 25 pixels per unit: a centred odd sprite already has its edges on the grid.
        {"art_odd", 33, 40, 25, {0.5f, 0.5f}, {1.0071f, 0.004f, 0}, {1.01f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        GameObject* o = World::CreateObject(c.name);
        o->transform().SetPosition(c.at);
        o->AddComponent<SpriteRenderer>()->sprite = MakeSprite(c.name, c.w, c.h, c.ppu, c.pivot);
        auto* snap = o->AddComponent<PixelSnapSprite>();
        // No frame runs here, so Start is called by hand; it finds the renderer that
        // AdjustPosition reads the sprite from.
        snap->Start();
        snap->AdjustPosition();
        const Vec3 p = o->transform().Position();
        EXPECT_NEAR(p.x, c.snapped.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.snapped.y, 1e-5f) << c.name;
        // Depth is kept here, although RoundToPixel itself returns 0 for z.
        EXPECT_EQ(p.z, c.snapped.z) << c.name;
        snap->RestorePosition();
        EXPECT_EQ(o->transform().Position(), c.at) << c.name;
    }
}

TEST_F(PixelSnapTest, NothingToSnapIsNeitherMovedNorRestored) {
    GameObject* noSprite = World::CreateObject("NoSprite");
    noSprite->transform().SetPosition({0.1234f, 0, 0});
    // A renderer without a sprite gives no size or pivot to work out edges from.
    noSprite->AddComponent<SpriteRenderer>();
    auto* a = noSprite->AddComponent<PixelSnapSprite>();
    a->Start();
    a->AdjustPosition();
    EXPECT_EQ(noSprite->transform().Position().x, 0.1234f);

    GameObject* o = World::CreateObject("NoCamera");
    o->transform().SetPosition({0.1234f, 0, 0});
    o->AddComponent<SpriteRenderer>()->sprite = MakeSprite("no_camera", 2, 2, 25, {0.5f, 0.5f});
    auto* b = o->AddComponent<PixelSnapSprite>();
    b->Start();
    // Removed after Start but before the adjustment, so the snap has to cope with a camera that
    // vanishes in between.
    World::Destroy(&camera->gameObject());
    b->AdjustPosition();
    EXPECT_EQ(o->transform().Position().x, 0.1234f);
    o->transform().SetPosition({5, 5, 0});  // the game moves it; a restore must not undo that
    // Nothing was adjusted, so there is no saved position to return to. Restoring regardless would
    // throw the object back from (5, 5).
    b->RestorePosition();
    EXPECT_EQ(o->transform().Position(), Vec3(5, 5, 0));
}

TEST_F(PixelSnapTest, TextSitsOnItsParentsNearestPixel) {
    GameObject* parent = World::CreateObject("Label");
    parent->transform().SetPosition({1.2345f, -0.0049f, 0});
    // At this scale a small step in the world is a hundred times larger in the text's local units.
    parent->transform().SetLocalScale({0.01f, 0.01f, 1});
    GameObject* text = World::CreateObject("Text", &parent->transform());
    text->transform().SetLocalPosition({7, 8, 3});
    auto* snap = text->AddComponent<PixelSnapText>();
    snap->OnGUI();
    const Vec3 local = text->transform().LocalPosition();
    // The parent's x of 1.2345 rounds to 1.23, a world offset of -0.0045; divided by the scale of
    // 0.01 that is -0.45 locally. For y it is 0.0049 / 0.01 = 0.49. The text's own (7, 8) plays no
    // part while it is snapped, but its z stays.
    EXPECT_NEAR(local.x, (1.23f - 1.2345f) / 0.01f, 1e-3f);
    EXPECT_NEAR(local.y, (0.0f + 0.0049f) / 0.01f, 1e-3f);
    EXPECT_EQ(local.z, 3);
    EXPECT_NEAR(text->transform().Position().x, 1.23f, 1e-5f);
    // Drawing is over, so the local position set by the scene comes back.
    snap->OnPostRender(camera);
    EXPECT_EQ(text->transform().LocalPosition(), Vec3(7, 8, 3));

    GameObject* orphan = World::CreateObject("Orphan");
    orphan->transform().SetPosition({0.1234f, 0.5678f, 0});
    orphan->AddComponent<PixelSnapText>()->OnGUI();
    // Without a parent there is no point to sit on, so the text stays where it is.
    EXPECT_EQ(orphan->transform().Position(), Vec3(0.1234f, 0.5678f, 0));
}

TEST_F(PixelSnapTest, FullScreenTogglesOncePerPress) {
    GameObject* o = World::CreateObject("Options");
    GameObject* hint = World::CreateObject("Hint");
    o->AddComponent<ResolutionOptions>()->hint = hint;
    // Static, so it would keep its value from whatever ran before.
    ResolutionOptions::pressedF = false;
    Input::InjectKey(Key::F, true);
    Frame();
    EXPECT_TRUE(ResolutionOptions::pressedF);
    EXPECT_FALSE(hint->ActiveSelf());
    bool on = false;
    // Taking the request also uses it up, which is why the held key below must leave nothing to
    // take.
    ASSERT_TRUE(Screen::TakeFullScreenRequest(on));
    EXPECT_TRUE(on);
    // Reports the switch as done. The next press toggles from this state and therefore asks for
    // false.
    Screen::SetFullScreenState(on);
    Frames(5);  // held: no more toggles
    EXPECT_FALSE(Screen::TakeFullScreenRequest(on));
    Input::InjectKey(Key::F, false);
    // Gives the release a frame of its own, so that the key is seen up before it goes down again.
    Frame();
    Input::InjectKey(Key::F, true);
    Frame();
    ASSERT_TRUE(Screen::TakeFullScreenRequest(on));
    EXPECT_FALSE(on);
}
}  // namespace
