/*
 * Switches a SpriteRenderer's picture with the game's language. Awake keeps the sprite it finds as
 * the Chinese one, and Show, run again on each language change, chooses between that and
 * `english`.
 */
#include "engine/render/LanguageSprite.h"
#include "engine/assets/Languages.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(LanguageSprite);

namespace {
void ShowEveryLanguageSprite(Language) {
    for (LanguageSprite* sprite : World::FindObjectsOfType<LanguageSprite>(true)) sprite->Show();
}

[[maybe_unused]] const int languageSpriteListener = Languages::Changed().Add(ShowEveryLanguageSprite);
}  // namespace

void LanguageSprite::Reflect(Reflector& r) { r.Field("english", english); }

void LanguageSprite::Awake() {
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) chinese = renderer->sprite;
    awake = true;
    Show();
}

void LanguageSprite::Show() {
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    // Before Awake `chinese` is still null, and a language change then would blank the renderer.
    if (!renderer || !awake) return;
    renderer->sprite = Languages::Current() == Language::English && english ? english : chinese;
}
