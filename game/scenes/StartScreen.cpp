/*
 * Turns a held pointer button into a new game, unless the title menu keeps the press. The run is
 * counted and its docket started before leaving. TitleMenu leaves through the same method for its
 * own choices, after preparing the run itself.
 */
#include "game/scenes/StartScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/CustomCoroutine.h"
#include "game/docket/Docket.h"
#include "game/scenes/SceneAudio.h"
#include "game/core/SceneTransition.h"
#include "game/save/Profile.h"
#include "game/scenes/TitleMenu.h"

REGISTER_COMPONENT(StartScreen);

void StartScreen::ManagedUpdate() {
    if (Time::TimeSinceLevelLoad() <= IGNORE_INPUT_SECONDS || !Input::GetMouseButton(0)) return;
    if (TitleMenu* menu = TitleMenu::instance.Get(); menu && !menu->LetsNewGameStart()) return;
    Profile::RunStarted();
    Dockets::Start({});
    Leave("Intro");
}

void StartScreen::Leave(const std::string& scene) {
    if (!Enabled()) return;
    SceneAudio::Play(Sounds::HORN);
    // The Enabled check above turns away later calls, so a second press cannot replace nextScene
    // during the delay.
    SetEnabled(false);
    if (SceneTransition::instance) SceneTransition::instance->Transition(false);
    nextScene = scene;
    CustomCoroutine::WaitThenExecute(LEAVE_DELAY, &StartScreen::LoadNext, false);
}

void StartScreen::LoadNext() { SceneManager::LoadScene(nextScene); }
