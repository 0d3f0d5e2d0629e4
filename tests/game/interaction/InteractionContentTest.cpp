/*
 * Builds objects from a content text and checks that the fields named there reach their
 * components, including references given as object paths. Parsing and building add to one error
 * list, which has to be empty before the objects are looked up.
 */
#include "InteractionTestGame.h"
#include "engine/assets/ObjectTree.h"

using InteractionContentTest = InteractionTestGame;

// Scenes and templates set these fields by name; a renamed field would
// otherwise only show up as a content error at start-up.
TEST_F(InteractionContentTest, ContentSetsEveryInteractionField) {
    std::vector<std::string> errors;
    auto tree = ObjectTree::Parse("t", "t.toml", R"(
[[object]]
path = "Area"
[[object.component]]
type = "DraggableBoundsArea"
outOfBoundsBehaviour = "LockedWithin"
extents = [6, 2]

[[object]]
path = "Juror"
[[object.component]]
type = "BoxCollider2D"
offset = [0, 0.8]
size = [1.12, 1.6]
[[object.component]]
type = "DraggableInteractable"
baseSortOrder = 4
snapToCursorCenter = true
boundsArea = "Area"

[[object]]
path = "GameCursor"
[[object.component]]
type = "GameCursor"
cursorRenderer = "GameCursor/Picture"
defaultCursorScale = 1.5
pressedCursorScale = 1.25

[[object]]
path = "GameCursor/Picture"
[[object.component]]
type = "SpriteRenderer"
)",
                                  false, errors);
    ASSERT_TRUE(tree) << errors.front();
    tree->Build(nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();

    auto* juror = World::FindObject("Juror")->GetComponent<DraggableInteractable>();
    EXPECT_EQ(juror->baseSortOrder, 4);
    EXPECT_TRUE(juror->snapToCursorCenter);
    ASSERT_TRUE(juror->boundsArea);
    EXPECT_EQ(juror->boundsArea->OutOfBoundsBehaviour(), DraggableBoundsArea::OutOfBoundsBehaviourType::LockedWithin);
    EXPECT_EQ(juror->boundsArea->Bounds(), (Rect{{-3, -1}, {3, 1}}));
    // Half of 1.12 is 0.56 to each side; a box of height 1.6 centred at y 0.8 runs from 0 to 1.6,
    // so the object's origin is at its feet.
    EXPECT_EQ(juror->Collider()->Bounds(), (Rect{{-0.56f, 0}, {0.56f, 1.6f}}));

    // The fixture's own cursor object is named `Cursor`, so this finds the built one.
    GameObject* cursorObject = World::FindObject("GameCursor");
    auto* built = cursorObject->GetComponent<GameCursor>();
    ASSERT_NE(built, nullptr);
    // The path names an object that comes later in the text, so references must be resolved after
    // the objects exist.
    EXPECT_EQ(built->cursorRenderer.Get(),
              cursorObject->transform().Find("Picture")->gameObject().GetComponent<SpriteRenderer>());
    EXPECT_EQ(built->defaultCursorScale, 1.5f);
    EXPECT_EQ(built->pressedCursorScale, 1.25f);
    EXPECT_EQ(GameCursor::instance.Get(), built);  // the cursor that initialised last
}
