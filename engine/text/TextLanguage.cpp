// Every text a scene holds follows a language switch at once: the ones still
// showing their content text take the new language's; code that composed a
// text listens to Languages::Changed() itself.
#include "engine/assets/Languages.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/UIText.h"

namespace {
void RelocalizeScene(Language previous) {
    for (TextRenderer* text : World::FindObjectsOfType<TextRenderer>(true)) text->Relocalize(previous);
    for (UIText* text : World::FindObjectsOfType<UIText>(true)) text->Relocalize(previous);
}

[[maybe_unused]] const int relocalizeListener = Languages::Changed().Add(RelocalizeScene);
}  // namespace
