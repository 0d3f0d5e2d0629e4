#pragma once
// The title's run choices. With a saved run it shows 继续, which continues
// it, and a press anywhere else asks once (a notice line) before the second
// press starts a new game and removes the save. Without a save the title
// behaves as before: any press starts a new game.
#include <optional>
#include <string>
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"
#include "game/save/RunState.h"

class MenuButton;
class TextRenderer;

class TitleMenu : public ManagedBehaviour {
public:
    COMPONENT_TYPE(TitleMenu)

    static inline Ref<TitleMenu> instance;

    Ref<MenuButton> continueButton;
    Ref<TextRenderer> continueLabel, continueShadow;
    Ref<TextRenderer> notice, noticeShadow;
    std::string clickSound;

    // The start screen asks with the pointer held: true when a new game
    // starts now; otherwise the menu took the press (or is waiting for one).
    bool LetsNewGameStart();

    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    static void SetText(TextRenderer* text, const std::string& value);
    void Click();

    std::optional<RunState> saved;
    bool asked = false;
};
