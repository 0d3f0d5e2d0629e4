#pragma once
// The pause menu, in every scene: Esc or the small button in the top-right
// corner of the view opens it over the dimmed, standing game; Resume (or Esc
// again, or the corner button), the music and effects volumes, full screen,
// the language, the juror collection, Back to title and Quit. It works with the mouse and keeps running while the
// game is paused (UpdateWhenPaused). Opening and closing happen at the start
// of a frame (PauseModule), so the press that opens it never reaches the game.
#include <string>
#include <vector>
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "game/core/ManagedBehaviour.h"

class MenuButton;
class MenuSlider;
class MenuToggle;

class PauseMenu : public ManagedBehaviour {
public:
    COMPONENT_TYPE(PauseMenu)

    static inline Ref<PauseMenu> instance;

    Ref<MenuButton> cornerButton;
    Ref<GameObject> panel;  // everything shown while open, the dimming included
    Ref<GameObject> dim;    // a one-pixel sprite stretched over the view
    Ref<MenuButton> resumeButton, collectionButton, titleButton, quitButton;
    Ref<MenuSlider> musicSlider, effectsSlider;
    Ref<MenuToggle> fullscreenToggle;
    // Shows the current language by its own name; a press switches to the next.
    Ref<MenuButton> languageButton;
    // From the view's top-right corner to the corner button's centre.
    Vec2 cornerInset{0.5f, 0.5f};
    // Played on a choice, as a random variation when it has them.
    std::string clickSound;

    bool IsOpen() const { return open; }
    // At the start of a frame, after input: opens or closes on Esc, the
    // corner button or a choice made in the last frame.
    void FrameStart();
    // Opens the menu now unless it is open (the window went to the background).
    void OpenNow() {
        if (!open) Open();
    }

    // What the keyboard focus moves between while the menu is open, 继续游戏 first.
    std::vector<Component*> FocusWidgets() const;
    // Moves the volume bar `widget` by `steps`; false when it is no volume bar.
    bool StepSlider(const Component* widget, int steps);

    bool UpdateWhenPaused() const override { return true; }
    void ManagedInitialize() override;
    void ManagedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    enum class Target { None, Corner, Resume, Collection, Title, Quit, Music, Effects, FullScreen, Language };

    void Open();
    void Close();
    void FollowView();
    void MoveGameCursor(Vec2 pointer);
    Target TargetAt(Vec2 pointer) const;
    void Press(Target target, Vec2 pointer);
    void Drag(Vec2 pointer);
    void Release(Target target);
    void Choose(Target target);
    void SetVolume(Target slider, Vec2 pointer);
    void ShowWidgets(Target hover);
    void Click();
    void SwitchLanguage();

    bool open = false;
    bool closeRequested = false;
    Target pressed = Target::None;
};
