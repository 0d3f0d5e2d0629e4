/*
 * Turns TOML text into live objects and checks both the result and the error messages.
 * ObjectTree::Parse reads the text into a tree, and Build then creates the objects, fills
 * component fields through Reflect and resolves references by path. Both steps add to one list of
 * errors. One test builds a small correct tree, while the parameterised tests feed in one mistake
 * each and compare the first error word for word.
 */
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/TestGame.h"

namespace {
enum class Mood { Calm, Angry };
}
// The error for an unknown value lists these names in this order, so a change here also changes
// the "Sad" case below.
DECLARE_ENUM_NAMES(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry})

namespace {
// Has a field of each kind these tests read from text, plus a flag that shows whether Awake has
// run.
struct TreeProbe : Component {
    COMPONENT_TYPE(TreeProbe)
    int count = 0;
    float speed = 1;
    std::string label;
    Mood mood = Mood::Calm;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    Ref<GameObject> target;
    Ref<TreeProbe> peer;
    bool awoken = false;
    void Awake() override { awoken = true; }
    // Each string is the key looked for in the component's table and also the name shown in
    // errors, as in TreeProbe.count. A key not listed here, such as "colour", is refused.
    void Reflect(Reflector& r) override {
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("mood", mood);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("steps", steps);
        r.Field("target", target);
        r.Field("peer", peer);
    }
};
REGISTER_COMPONENT(TreeProbe);

// Collects the errors of both steps; when Parse gives no tree, Build is skipped and only the parse
// errors are returned.
std::vector<std::string> Errors(std::string_view text) {
    std::vector<std::string> errors;
    auto tree = ObjectTree::Parse("t", "t.toml", text, false, errors);
    if (tree) tree->Build(nullptr, errors, true);
    return errors;
}
}  // namespace

using ObjectTreeTest = TestGame;

TEST_F(ObjectTreeTest, BuildsObjectsFieldsAndReferences) {
    std::vector<std::string> errors;
    auto tree = ObjectTree::Parse("t", "t.toml", R"(
[[object]]
path = "Root"
position = [1, 2]
[[object.component]]
type = "TreeProbe"
count = 3
speed = 2
label = "陪审"
mood = "Angry"
offset = [1, 2, 3]
tint = "#FF000080"
steps = [1, 2]
target = "Root/Child"
peer = "Root/Child"

[[object]]
path = "Root/Child"
active = false
[[object.component]]
type = "TreeProbe"
[[object.component]]
type = "TreeProbe"
enabled = false
)",
                                  false, errors);
    ASSERT_TRUE(tree) << errors.front();
    auto tops = tree->Build(nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Two objects are defined but only one is returned, because Root/Child hangs below Root.
    ASSERT_EQ(tops.size(), 1u);
    auto* p = tops[0]->GetComponent<TreeProbe>();
    EXPECT_TRUE(p->awoken);
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->label, "陪审");
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->offset, Vec3(1, 2, 3));
    // The last two hex digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->target.Get()->Name(), "Child");
    // The text gives an object path for peer too; the field's type decides which component is
    // taken from it. Child has two probes, and the reference gets the same one as GetComponent.
    EXPECT_EQ(p->peer.Get(), p->target->GetComponent<TreeProbe>());
    EXPECT_FALSE(p->peer->awoken);  // inactive objects wait for Awake
    // A position with two numbers leaves z at 0.
    EXPECT_EQ(tops[0]->transform().LocalPosition(), Vec3(1, 2, 0));
    auto probes = p->target->GetComponents<TreeProbe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_TRUE(probes[0]->Enabled());
    EXPECT_FALSE(probes[1]->Enabled());
}

struct BadCase {
    const char* text;
    const char* expected;  // the one error line
};

class ObjectTreeErrors : public TestGame, public ::testing::WithParamInterface<BadCase> {};

// Only the first error is compared, so follow-on errors may change freely.
TEST_P(ObjectTreeErrors, NameFilePlaceAndReason) {
    auto errors = Errors(GetParam().text);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), GetParam().expected);
}

// Columns count from 1 and, for a bad field, point at the value, not the key: in "count = 1.5" the
// value starts at column 9. The last argument names the tests Case0, Case1 and so on, since test
// names cannot hold the punctuation of the texts. Inserting a case in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectTreeErrors,
    ::testing::Values(
        BadCase{"[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"Nope\"\n",
                "t.toml:4:8: unknown component type \"Nope\""},
        BadCase{"[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"TreeProbe\"\ncount = 1.5\n",
                "t.toml:5:9: TreeProbe.count: expected an integer, not a float"},
        BadCase{"[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"TreeProbe\"\nmood = \"Sad\"\n",
                "t.toml:5:8: TreeProbe.mood: unknown value \"Sad\" (one of: Calm, Angry)"},
        BadCase{"[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"TreeProbe\"\ncolour = 1\n",
                "t.toml:5:10: TreeProbe has no field \"colour\""},
        BadCase{"[[object]]\npath = \"A\"\n[[object.component]]\ntype = \"TreeProbe\"\ntarget = \"A/B\"\n",
                "t.toml:5:10: TreeProbe.target: no object at path \"A/B\""},
        BadCase{"[[object]]\npath = \"A/B\"\n", "t.toml:1:1: parent \"A\" must be defined before \"A/B\""},
        BadCase{"[[object]]\npath = \"A\"\npostion = [1, 2]\n", "t.toml:3:11: an object has no key \"postion\""},
        BadCase{"[[object]\n", "t.toml:1:10: Error while parsing table header: expected ']', saw '\\n'"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
