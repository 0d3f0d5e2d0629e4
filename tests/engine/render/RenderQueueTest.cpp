// The drawing order of renderers: layer, then order, then depth, with
// sorting groups drawn as one unit.
#include <gtest/gtest.h>
#include "engine/assets/PixelMap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestGame.h"

namespace {
// Checks sorting without drawing a picture: Add puts renderers into the World, and Order queues
// them, sorts them and gives their names from the first drawn to the last. A name further right in
// an expected list therefore covers those before it. The camera test goes through RenderPipeline
// instead, which also decides what is left out.
class RenderQueueTest : public TestGame {
protected:
    // The depth is local, so under a parent it is relative to that parent. No sprite is set, as
    // Order needs only the sorting fields.
    SpriteRenderer* Add(const char* name, const char* layer, int order, Transform* parent = nullptr, float z = 0) {
        GameObject* o = World::CreateObject(name, parent);
        o->transform().SetLocalPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    std::vector<std::string> Order() {
        RenderQueue queue;
        for (SpriteRenderer* r : World::FindObjectsOfType<SpriteRenderer>()) queue.Add(r);
        queue.Sort();
        std::vector<std::string> names;
        for (Renderer* r : queue.Items()) names.push_back(r->gameObject().Name());
        return names;
    }
};

// Each key matters only when the ones before it tie: "cursor" comes last despite its order of
// -100, because its layer decides first. Among the Default renderers of order 0, the larger z is
// farther away and drawn earlier, and the two at z 0 keep their order of creation.
TEST_F(RenderQueueTest, LayerThenOrderThenDepthThenCreation) {
    Add("cursor", "Cursor", -100);
    Add("front", "Foreground", 0);
    Add("default5", "Default", 5);
    Add("defaultNear", "Default", 0, nullptr, -1);
    Add("defaultFar", "Default", 0, nullptr, 1);
    Add("defaultFirst", "Default", 0);
    Add("defaultSecond", "Default", 0);
    Add("unknownLayer", "NoSuchLayer", -1);  // sorts as Default
    EXPECT_EQ(Order(), (std::vector<std::string>{"unknownLayer", "defaultFar", "defaultFirst", "defaultSecond",
                                                 "defaultNear", "default5", "front", "cursor"}));
}

TEST_F(RenderQueueTest, SortingGroupDrawsItsRenderersAsOneUnit) {
    // Two jurors: each a group of body (order 0) and hand (order 10).
    GameObject* left = World::CreateObject("Left");
    auto* leftGroup = left->AddComponent<SortingGroup>();
    leftGroup->sortingOrder = 2;
    GameObject* right = World::CreateObject("Right");
    right->AddComponent<SortingGroup>()->sortingOrder = 1;
    Add("leftHand", "Cursor", 10, &left->transform());  // its layer only counts inside the group
    Add("leftBody", "Default", 0, &left->transform());
    Add("rightHand", "Default", 10, &right->transform());
    Add("rightBody", "Default", 0, &right->transform());
    Add("between", "Default", 1);  // ties with Right's group: created later, drawn later
    EXPECT_EQ(Order(), (std::vector<std::string>{"rightBody", "rightHand", "between", "leftBody", "leftHand"}));

    leftGroup->sortingLayerName = "Cursor";  // a dragged juror comes to the top as a whole
    leftGroup->sortingOrder = 0;
    EXPECT_EQ(Order().back(), "leftHand");
    EXPECT_EQ(Order()[3], "leftBody");
    // The hand is last with or without the group, because its own layer is Cursor. The body tells
    // the difference: on its own it is Default 0, below Right's group and "between", both at order
    // 1.
    leftGroup->SetEnabled(false);  // no group: its renderers sort on their own
    EXPECT_EQ(Order().back(), "leftHand");
    EXPECT_EQ(Order().front(), "leftBody");
}

TEST_F(RenderQueueTest, NestedGroupsSortInsideTheirParentGroup) {
    GameObject* card = World::CreateObject("Card");
    card->AddComponent<SortingGroup>()->sortingOrder = 5;
    GameObject* badge = World::CreateObject("Badge", &card->transform());
    badge->AddComponent<SortingGroup>()->sortingOrder = 1;
    // The 100 counts only inside Badge. Within Card the whole badge stands at its group's order 1,
    // between cardBack at 0 and cardText at 2.
    Add("badgeBack", "Default", 100, &badge->transform());
    Add("cardText", "Default", 2, &card->transform());
    Add("cardBack", "Default", 0, &card->transform());
    Add("outside", "Default", 4);
    EXPECT_EQ(Order(), (std::vector<std::string>{"outside", "cardBack", "badgeBack", "cardText"}));
}

TEST_F(RenderQueueTest, CameraSkipsWhatItCannotSeeOrIsNotItsLayer) {
    PixelSprite s;
    s.name = "queue_dot";
    s.image = {1, 1, {0xFFFFFFFFu}};
    const Sprite* dot = Sprites::Add(s);
    GameObject* cam = World::CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1;
    // Clears bit 5 alone, so objects on layer 5 are skipped and those on other layers stay
    // visible. This is the object's layer, not its sorting layer.
    camera->cullingMask = ~(1 << 5);
    auto* seen = Add("seen", "Default", 0);
    Add("farAway", "Default", 0)->transform().SetPosition({50, 0, 0});
    Add("otherLayer", "Default", 0)->gameObject().SetLayer(5);
    // All three get the same picture, so a missing sprite cannot be why two of them are left out.
    for (SpriteRenderer* r : World::FindObjectsOfType<SpriteRenderer>()) r->sprite = dot;
    RenderPipeline pipeline;
    EXPECT_EQ(pipeline.CollectForCamera(*camera), (std::vector<Renderer*>{seen}));
}

TEST(SortingLayersContent, TheGamesLayersAreDeclaredBackToFront) {
    std::vector<std::string> errors;
    // The roots must be mounted before LoadAll, which reads the layers from them. A lower index is
    // drawn further back.
    Content::Mount(Content::DefaultRoots());
    SortingLayers::LoadAll(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_LT(SortingLayers::IndexOf("Default"), SortingLayers::IndexOf("Foreground"));
    EXPECT_LT(SortingLayers::IndexOf("Foreground"), SortingLayers::IndexOf("Cursor"));
}
}  // namespace
