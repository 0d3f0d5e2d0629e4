/*
 * Polls the key on each update and flips the state the screen itself reports, so a change made
 * elsewhere cannot put the toggle out of step.
 */
#include "game/pixel/ResolutionOptions.h"

#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ResolutionOptions);

void ResolutionOptions::ManagedUpdate() {
    if (!Input::GetKeyDown(Key::F)) return;
    // Static, so it is shared by all instances.
    pressedF = true;
    Screen::SetFullScreen(!Screen::FullScreen());
    if (GameObject* h = hint.Get()) h->SetActive(false);
}

void ResolutionOptions::Reflect(Reflector& r) { r.Field("hint", hint); }
