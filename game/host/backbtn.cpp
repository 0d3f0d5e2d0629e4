/*
 * Shows or hides the back button to match AD's isPlaying, checked each fixed step, and ends the
 * session when "back" arrives.
 */
#include "game/host/backbtn.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"
#include "game/host/AD.h"

REGISTER_COMPONENT(backbtn);

void backbtn::Start() { World::DontDestroyOnLoad(&gameObject()); }

void backbtn::FixedUpdate() {
    const auto& children = transform().Children();
    if (children.empty()) return;
    // Without an AD there is no session: hidden, and no error line every step.
    bool playing = AD::HasInstance() && AD::ins()->isPlaying;
    GameObject& button = children.front()->gameObject();
    // SetActive is called only when the state changes, not on every step.
    if (button.ActiveSelf() != playing) button.SetActive(playing);
}

void backbtn::back() {
    // AD outlives the scene load, so a flag left true would keep its countdown running and this
    // button visible on the start screen.
    if (AD* ad = AD::ins()) ad->isPlaying = false;
    SceneManager::LoadScene(0);
}

bool backbtn::OnMessage(std::string_view method) {
    if (method != "back") return false;
    back();
    return true;
}
