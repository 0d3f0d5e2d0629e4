#include "game/scenes/StartScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/CustomCoroutine.h"
#include "game/scenes/SceneAudio.h"
#include "game/scenes/SceneTransition.h"

REGISTER_COMPONENT(StartScreen);

void StartScreen::ManagedUpdate() {
    if (Time::TimeSinceLevelLoad() <= IGNORE_INPUT_SECONDS || !Input::GetMouseButton(0)) return;
    SceneAudio::Play(Sounds::HORN);
    SetEnabled(false);
    if (SceneTransition::instance) SceneTransition::instance->Transition(false);
    CustomCoroutine::WaitThenExecute(LEAVE_DELAY, &StartScreen::LoadIntro, false);
}

void StartScreen::LoadIntro() { SceneManager::LoadScene("Intro"); }
