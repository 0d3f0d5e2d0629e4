/*
 * Runs the pause menu on three pieces of state: `open`, `closeRequested` and `pressed`. FrameStart
 * opens or closes it at the start of a frame; ManagedUpdate then follows the camera, finds the
 * widget under the pointer and turns presses, drags and releases into choices. Choose carries a
 * choice out but only requests the closing, which the next FrameStart performs. Volumes go into
 * Settings first and reach the mixer through ShellAudio, and ShowWidgets draws the widgets from
 * the settings and the current press.
 */
#include "game/shell/PauseMenu.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include "engine/app/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/assets/Languages.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "game/audio/AudioController.h"
#include "game/docket/Docket.h"
#include "game/flow/GameFlowManager.h"
#include "game/interaction/GameCursor.h"
#include "game/pixel/ArtGrid.h"
#include "game/shell/GamePause.h"
#include "game/shell/MenuButton.h"
#include "game/shell/MenuSlider.h"
#include "game/shell/MenuToggle.h"
#include "game/shell/ShellAudio.h"

REGISTER_COMPONENT(PauseMenu);

namespace {
Vec2 ToWorld(Vec2 screen) {
    // With no main camera the screen point comes back unchanged, so callers still get a point,
    // though not in world units.
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(Vec3(screen)).XY() : screen;
}

Vec2 PointerWorld() { return ToWorld(Input::MousePosition()); }
// Where the primary button went down or up: a click is judged there, not
// where a later move of the same frame left the pointer.
Vec2 ButtonWorld() { return ToWorld(Input::ButtonEventPosition(0)); }
}  // namespace

void PauseMenu::Reflect(Reflector& r) {
    r.Field("cornerButton", cornerButton);
    r.Field("panel", panel);
    r.Field("dim", dim);
    r.Field("resumeButton", resumeButton);
    r.Field("collectionButton", collectionButton);
    r.Field("titleButton", titleButton);
    r.Field("quitButton", quitButton);
    r.Field("musicSlider", musicSlider);
    r.Field("effectsSlider", effectsSlider);
    r.Field("fullscreenToggle", fullscreenToggle);
    r.Field("languageButton", languageButton);
    r.Field("cornerInset", cornerInset);
    r.Field("clickSound", clickSound);
}

void PauseMenu::ManagedInitialize() {
    instance = this;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    FollowView();
}

void PauseMenu::FrameStart() {
    // The corner button acts on the press itself, unlike the panel's buttons, which wait for the
    // release.
    const bool corner = Input::GetMouseButtonDown(0) && cornerButton && cornerButton->Contains(ButtonWorld());
    const bool toggle = Input::GetKeyDown(Key::Escape) || corner;
    // A close request and a toggle in the same frame make one Close, and the else keeps a frame
    // from closing the menu and opening it again.
    if (open && (closeRequested || toggle))
        Close();
    else if (!open && toggle)
        Open();
}

void PauseMenu::Open() {
    open = true;
    closeRequested = false;
    // Forgets a press from the last time the menu was open, so it cannot turn a later release into
    // a choice.
    pressed = Target::None;
    if (GameObject* p = panel.Get()) p->SetActive(true);
    GamePause::Pause(this);
    // Places and tints the widgets at once, from the present view and settings, without waiting
    // for ManagedUpdate.
    FollowView();
    ShowWidgets(TargetAt(PointerWorld()));
}

void PauseMenu::Close() {
    open = false;
    closeRequested = false;
    pressed = Target::None;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    GamePause::Resume();
}

void PauseMenu::ManagedUpdate() {
    FollowView();
    const Vec2 pointer = PointerWorld();
    if (!open) {
        // While closed, only the corner button's hover tint is kept up here; its press belongs to
        // FrameStart.
        if (cornerButton) cornerButton->Show(cornerButton->Contains(pointer), false);
        return;
    }
    MoveGameCursor(pointer);
    if (closeRequested) return;  // a choice was made; it takes effect next frame
    const Target under = TargetAt(pointer);
    if (Input::GetMouseButtonDown(0))
        Press(TargetAt(ButtonWorld()), ButtonWorld());
    else if (Input::GetMouseButton(0))
        Drag(pointer);
    // Not part of the else chain: when a press and a release arrive in one frame both run, press
    // first, so a quick click still counts.
    if (Input::GetMouseButtonUp(0)) Release(TargetAt(ButtonWorld()));
    // The pressed widget keeps its highlight when the pointer slides off it, as in a drag past the
    // end of a volume bar.
    ShowWidgets(pressed != Target::None ? pressed : under);
}

void PauseMenu::FollowView() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    Vec2 min, max;
    camera->ViewBounds(min, max);
    const Vec2 centre = (min + max) * 0.5f;
    transform().SetPosition({ArtGrid::Round(centre.x), ArtGrid::Round(centre.y), 0});
    // The inset is taken off the top-right corner: with that corner at (8, 4.5) and an inset of
    // 0.5 each way, the button's centre goes to (7.5, 4) before rounding to the art grid.
    if (cornerButton)
        cornerButton->transform().SetPosition(
            {ArtGrid::Round(max.x - cornerInset.x), ArtGrid::Round(max.y - cornerInset.y), 0});
    if (GameObject* d = dim.Get()) {
        // One art pixel of margin on each side hides the view's edge when it shakes.
        const Vec2 size = (max - min) * ArtGrid::PIXELS_PER_UNIT;
        // The sprite is one pixel in size, so its scale is the view's size in art pixels. A view
        // 320.4 pixels wide is rounded up to 321, and the margin makes it 323.
        d->transform().SetLocalScale({std::ceil(size.x) + 2, std::ceil(size.y) + 2, 1});
    }
}

void PauseMenu::MoveGameCursor(Vec2 pointer) {
    // The cursor's own updates are paused with the game; the menu moves it.
    GameCursor* cursor = GameCursor::instance.Get();
    const Camera* camera = Camera::Main();
    if (cursor && camera) cursor->transform().SetPosition({pointer.x, pointer.y, camera->nearClipPlane});
}

// Where widgets overlap, the first one in this order wins. Corner is not among the results,
// because FrameStart tests that button by itself.
PauseMenu::Target PauseMenu::TargetAt(Vec2 p) const {
    if (resumeButton && resumeButton->Contains(p)) return Target::Resume;
    if (collectionButton && collectionButton->Contains(p)) return Target::Collection;
    if (titleButton && titleButton->Contains(p)) return Target::Title;
    if (quitButton && quitButton->Contains(p)) return Target::Quit;
    if (musicSlider && musicSlider->Contains(p)) return Target::Music;
    if (effectsSlider && effectsSlider->Contains(p)) return Target::Effects;
    if (fullscreenToggle && fullscreenToggle->Contains(p)) return Target::FullScreen;
    if (languageButton && languageButton->Contains(p)) return Target::Language;
    return Target::None;
}

void PauseMenu::Press(Target target, Vec2 pointer) {
    // A press on empty space stores None, so sliding onto a button and letting go there does not
    // choose it.
    pressed = target;
    if (target == Target::Music || target == Target::Effects) SetVolume(target, pointer);
}

void PauseMenu::Drag(Vec2 pointer) {
    // Goes by the bar where the press began, not by what is under the pointer, so the drag goes on
    // when the pointer strays above or below the bar.
    if (pressed == Target::Music || pressed == Target::Effects) SetVolume(pressed, pointer);
}

void PauseMenu::Release(Target target) {
    const Target was = pressed;
    pressed = Target::None;
    // A click is a press and a release on the same thing; sliders act at once.
    if (was == target && was != Target::Music && was != Target::Effects) Choose(was);
}

void PauseMenu::Choose(Target target) {
    // Resume, Title and Collection ask for the menu to close; full screen and language act with it
    // still open, so the player sees the result in place.
    switch (target) {
        case Target::Resume:
            Click();
            closeRequested = true;
            break;
        case Target::Title:
            Click();
            // Until the scene changes, this also makes ManagedUpdate ignore further presses, so no
            // second choice can follow this one.
            closeRequested = true;
            // A new game: the title leads to the first story.
            GameFlowManager::defendantIndex = 0;
            Dockets::Start({});
            SceneManager::LoadScene("Title");
            break;
        case Target::Collection:
            Click();
            closeRequested = true;
            // As back to title: the collection returns there, where a saved run continues.
            GameFlowManager::defendantIndex = 0;
            Dockets::Start({});
            SceneManager::LoadScene("Collection");
            break;
        case Target::Quit: Engine::Quit(); break;
        case Target::FullScreen:
            Click();
            Screen::SetFullScreen(!Screen::FullScreen());
            break;
        case Target::Language:
            Click();
            SwitchLanguage();
            break;
        default: break;
    }
}

// The list's order is the order the focus moves in. Widgets that are not set are left out, so the
// list holds no null entries.
std::vector<Component*> PauseMenu::FocusWidgets() const {
    std::vector<Component*> widgets;
    for (Component* w : std::initializer_list<Component*>{resumeButton.Get(), musicSlider.Get(), effectsSlider.Get(),
                                                          fullscreenToggle.Get(), languageButton.Get(), collectionButton.Get(),
                                                          titleButton.Get(), quitButton.Get()})
        if (w) widgets.push_back(w);
    return widgets;
}

bool PauseMenu::StepSlider(const Component* widget, int steps) {
    // The null test matters: a null widget would otherwise equal a slider that is not set, and
    // `bar` below would be null.
    const bool music = widget && widget == musicSlider.Get();
    if (!music && !(widget && widget == effectsSlider.Get())) return false;
    const PlayerSettings& s = Settings::Current();
    MenuSlider* bar = music ? musicSlider.Get() : effectsSlider.Get();
    // Stepping past an end stops there: on a bar of 10 steps, volume 9 moved by 3 gives 12, which
    // is held to 10.
    const int value = std::clamp((music ? s.musicVolume : s.effectsVolume) + steps, 0, bar->steps);
    if (music)
        Settings::SetMusicVolume(value);
    else
        Settings::SetEffectsVolume(value);
    // Must follow the setter, since ApplyVolumes acts only on a changed settings revision, and
    // must precede the click, which should sound at the new level.
    ShellAudio::ApplyVolumes();
    if (!music) Click();  // so the player hears the new level
    return true;
}

void PauseMenu::SetVolume(Target slider, Vec2 pointer) {
    MenuSlider* bar = slider == Target::Music ? musicSlider.Get() : effectsSlider.Get();
    if (!bar) return;
    const int value = bar->ValueAt(pointer.x);
    const PlayerSettings& s = Settings::Current();
    const int before = slider == Target::Music ? s.musicVolume : s.effectsVolume;
    // A held pointer brings Drag here on every frame. Stopping when the value is unchanged gives
    // one click per new effects level, not one per frame.
    if (value == before) return;
    if (slider == Target::Music)
        Settings::SetMusicVolume(value);
    else
        Settings::SetEffectsVolume(value);
    ShellAudio::ApplyVolumes();
    if (slider == Target::Effects) Click();  // so the player hears the new level
}

void PauseMenu::ShowWidgets(Target hover) {
    const PlayerSettings& s = Settings::Current();
    // The corner button rests untinted by hover while the menu is open, even with the pointer on
    // it.
    if (cornerButton) cornerButton->Show(false, false);
    if (resumeButton) resumeButton->Show(hover == Target::Resume, pressed == Target::Resume);
    if (collectionButton)
        collectionButton->Show(hover == Target::Collection, pressed == Target::Collection);
    if (titleButton) titleButton->Show(hover == Target::Title, pressed == Target::Title);
    if (quitButton) quitButton->Show(hover == Target::Quit, pressed == Target::Quit);
    if (musicSlider) musicSlider->Show(s.musicVolume, hover == Target::Music);
    if (effectsSlider) effectsSlider->Show(s.effectsVolume, hover == Target::Effects);
    if (fullscreenToggle) fullscreenToggle->Show(Screen::FullScreen(), hover == Target::FullScreen);
    if (languageButton) languageButton->Show(hover == Target::Language, pressed == Target::Language);
}

// Every shown text follows at once (Languages::Changed); the choice is the
// player's from now on, over the locale.
void PauseMenu::SwitchLanguage() {
    const auto& all = Languages::ALL;
    const auto* at = std::find(std::begin(all), std::end(all), Languages::Current());
    // Steps through the list in a ring: of three languages, the second leads to the third and the
    // third back to the first. A current language that is not in the list also leads to the first.
    const Language next = (at == std::end(all) || at + 1 == std::end(all)) ? all[0] : *(at + 1);
    Languages::Set(next);
    Settings::SetLanguage(std::string(Languages::Code(next)));
}

void PauseMenu::Click() {
    if (AudioController* audio = AudioController::Instance(); audio && !clickSound.empty())
        audio->Play(SoundId{clickSound});
}
