/*
 * Hooks the start button's click to the start advertisement and the scene load.
 */
#include "game/host/StrtGameBtn.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"
#include "game/host/AD.h"
#include "game/host/UIButton.h"

REGISTER_COMPONENT(StrtGameBtn);

void StrtGameBtn::Start() {
    btn = Ref<UIButton>(GetComponent<UIButton>());
    if (btn) btn->onClick.Add(&StrtGameBtn::OnStartClicked);
}

void StrtGameBtn::OnStartClicked() {
    // Without an AD instance the request is skipped and the game still loads.
    if (AD* ad = AD::ins()) ad->StartAD();
    SceneManager::LoadSceneAsync(1);
}
