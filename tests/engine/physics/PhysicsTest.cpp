/*
 * Checks rectangle arithmetic and the point, ray and layer queries over colliders. Box places
 * colliders in the test world, Physics2D is asked about them, and HitNames reduces the hits to
 * object names, so that both the selection and its order are compared. No frame is run between a
 * change and the query after it, so queries must see the world as it stands.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rect.h"
#include "support/TestGame.h"

using PhysicsTest = TestGame;

namespace {
// The box is centred on the position: the default size at (0, 0) spans -0.5 to 0.5 on both axes.
BoxCollider2D* Box(const char* name, Vec2 position, Vec2 size = {1, 1}, int layer = 0) {
    GameObject* o = World::CreateObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    return box;
}

std::vector<std::string> HitNames(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject().Name());
    return names;
}
}  // namespace

TEST(RectTest, EdgesAreInsideAndTouchingOverlaps) {
    const Rect r{{0, 0}, {2, 1}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (auto [p, inside] : {Case{{0, 0}, true}, Case{{2, 1}, true}, Case{{1, 0.5f}, true}, Case{{2.001f, 0.5f}, false},
                             Case{{1, -0.001f}, false}})
        EXPECT_EQ(r.Contains(p), inside) << p.x << "," << p.y;

    struct Pair {
        Rect other;
        bool overlaps;
    };
    for (auto [other, overlaps] : {Pair{{{2, 0}, {3, 1}}, true},           // shares the right edge
                                   Pair{{{2, 1}, {3, 2}}, true},           // shares a corner
                                   Pair{{{2.01f, 0}, {3, 1}}, false},      // a gap
                                   Pair{{{0.5f, 0.2f}, {1, 0.4f}}, true},  // inside
                                   Pair{{{-1, 2}, {3, 3}}, false}})
        EXPECT_EQ(r.Overlaps(other), overlaps) << other.min.x << "," << other.min.y;
}

TEST(RectTest, ClosestPointClampsOntoTheRectangle) {
    const Rect r = Rect::FromCenterSize({0, 0}, {-4, 2});  // a negative size spans the same area
    EXPECT_EQ(r.min, Vec2(-2, -1));
    // Each axis is clamped by itself: x 5 becomes 2 and y 5 becomes 1. A point already inside
    // comes back unchanged.
    EXPECT_EQ(r.ClosestPoint({5, 5}), Vec2(2, 1));
    EXPECT_EQ(r.ClosestPoint({-3, 0.5f}), Vec2(-2, 0.5f));
    EXPECT_EQ(r.ClosestPoint({1, 0}), Vec2(1, 0));
    EXPECT_EQ(r.Center(), Vec2(0, 0));
    EXPECT_EQ(r.Size(), Vec2(4, 2));
}

TEST_F(PhysicsTest, BoundsFollowWorldPositionAndLossyScale) {
    GameObject* parent = World::CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, -1, 1});  // mirrored in y
    GameObject* child = World::CreateObject("child", &parent->transform());
    // The parent's scale applies to the local position too: x is 10 + 2 * 1 = 12 and y is 0 - 1 *
    // 1 = -1.
    child->transform().SetLocalPosition({1, 1, 0});
    auto* box = child->AddComponent<BoxCollider2D>();
    // Mirroring turns the offset downwards but must not make the size negative. The centre is (12
    // + 1, -1 - 1) = (13, -2), and one unit each way gives the bounds, with min still below max.
    box->offset = {0.5f, 1};
    box->size = {1, 2};
    // World position (12, -1); offset scaled to (1, -1); size (2, 2).
    EXPECT_EQ(box->Bounds(), (Rect{{12, -3}, {14, -1}}));
}

TEST_F(PhysicsTest, PointQueryFindsOnlyEnabledCollidersOnActiveObjectsInTheMask) {
    auto* plain = Box("plain", {0, 0});
    auto* disabled = Box("disabled", {0, 0});
    disabled->SetEnabled(false);
    auto* inactive = Box("inactive", {0, 0});
    inactive->gameObject().SetActive(false);
    Box("layer3", {0, 0}, {1, 1}, 3);
    Box("far", {5, 5});

    // A zero direction makes this a test of one point. The distance of 100 then has no effect, and
    // the box at (5, 5) is not found.
    EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.5f, 0.5f}, {0, 0}, 100)),
              (std::vector<std::string>{"plain", "layer3"}));  // an edge point counts
    EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {0, 0}, 100, Physics2D::LayerBit(3))),
              std::vector<std::string>{"layer3"});
    // An inverted bit leaves one layer out and keeps all the others.
    EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {0, 0}, 100, ~Physics2D::LayerBit(0))),
              std::vector<std::string>{"layer3"});
    EXPECT_FALSE(Physics2D::Raycast({2, 2}, {0, 0}, 100));

    RaycastHit2D hit = Physics2D::Raycast({0.25f, -0.25f}, {0, 0}, 100);
    EXPECT_EQ(hit.collider, plain);  // the first created of those at the point
    EXPECT_EQ(hit.point, Vec2(0.25f, -0.25f));

    World::Destroy(&plain->gameObject());  // gone at once for queries
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 100).collider->gameObject().Name(), "layer3");
}

TEST_F(PhysicsTest, RayFindsBoxesAlongItNearestFirstWithinItsDistance) {
    // The farther box is created first, so hits listed in creation order would fail.
    Box("second", {6, 0});
    Box("first", {3, 0});
    Box("beyond", {20, 0});
    Box("aside", {3, 3});
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 10);
    ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"first", "second"}));
    // The box at 3 begins at 3 - 0.5 = 2.5. The direction (2, 0) is not of unit length, yet the
    // distance is in world units; measured in lengths of the direction it would be 1.25.
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_EQ(hits[0].point, Vec2(2.5f, 0));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {-1, 0}, 10).empty());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 10).collider, nullptr);
}

TEST(Physics2DLayers, LayerNamesAndBits) {
    struct Case {
        const char* name;
        int layer;
    };
    // A number names a layer only if it is the whole text and lies from 0 to 31. Other unknown
    // names give -1.
    for (auto [name, layer] : {Case{"Default", 0}, Case{"7", 7}, Case{"31", 31}, Case{"32", -1}, Case{"-1", -1},
                               Case{"UI", -1}, Case{"", -1}, Case{"3x", -1}})
        EXPECT_EQ(Physics2D::NameToLayer(name), layer) << name;
    // Bit 31 is the sign bit of an int, so this mask is negative but still usable.
    EXPECT_EQ(Physics2D::LayerBit(31), int(0x80000000u));
    // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so such layers get
    // 0, a mask that matches no layer.
    EXPECT_EQ(Physics2D::LayerBit(32), 0);
    EXPECT_EQ(Physics2D::LayerBit(-1), 0);
}
