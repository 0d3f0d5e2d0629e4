#pragma once
// A picture with words in it (the title's logo) drawn for each language: the
// object's SpriteRenderer keeps its own sprite for Chinese, the content's
// language, and shows `english` while the game is in English, switched at
// once when the player switches.
#include "engine/scene/Component.h"

struct Sprite;

class LanguageSprite : public Component {
public:
    COMPONENT_TYPE(LanguageSprite)

    const Sprite* english = nullptr;

    void Reflect(Reflector& r) override;
    void Awake() override;
    // Shows the current language's picture.
    void Show();

private:
    const Sprite* chinese = nullptr;
    bool awake = false;
};
