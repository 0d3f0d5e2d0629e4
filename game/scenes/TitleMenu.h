#pragma once
// The title's choices, a row of buttons below the courthouse: 继续 when a
// run is saved, 上诉审 once the regular docket was won (the next appeal
// docket), 今日案件 (today's case, once a day) and 陪审员图鉴 (the juror
// collection). A press anywhere else starts a new game. A new game or an
// appeal over a saved run first asks once (a notice line); the second press
// starts it and removes the save. Today's case leaves a saved run alone.
#include <optional>
#include <string>
#include <vector>
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"
#include "game/save/RunState.h"

class MenuButton;
class TextRenderer;

class TitleMenu : public ManagedBehaviour {
public:
    COMPONENT_TYPE(TitleMenu)

    static inline Ref<TitleMenu> instance;

    Ref<MenuButton> continueButton, appealButton, dailyButton, collectionButton;
    Ref<TextRenderer> continueLabel, continueShadow;
    Ref<TextRenderer> appealLabel, appealShadow;
    Ref<TextRenderer> dailyLabel, dailyShadow;
    Ref<TextRenderer> collectionLabel, collectionShadow;
    Ref<TextRenderer> notice, noticeShadow;
    // From one shown button's middle to the next; the row is centred.
    float buttonSpacing = 4;
    std::string clickSound;

    // The start screen asks with the pointer held: true when a new game
    // starts now; otherwise the menu took the press (or is waiting for one).
    bool LetsNewGameStart();
    // The buttons shown, left to right.
    std::vector<MenuButton*> ShownButtons() const;

    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    static void SetText(TextRenderer* text, const std::string& value);
    void ShowNotice(const std::string& text);
    // Over a saved run: true once the player was asked (the save is then removed).
    bool AskedBeforeReplacingTheSave();
    void StartAppeal();
    void StartDaily();
    void LayOutRow();
    // A press on a button this frame: what it does; false when none was pressed.
    bool TakeButtonPress();
    void Click();

    std::optional<RunState> saved;
    bool asked = false;
};
