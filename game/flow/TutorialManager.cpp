/*
 * Shows tutorial prompts by index and hides them all together, with one randomly picked sound each
 * time; ManagedInitialize publishes the instance through which other code can reach it.
 */
#include "game/flow/TutorialManager.h"
#include <string>
#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioController.h"

REGISTER_COMPONENT(TutorialManager);

void TutorialManager::Reflect(Reflector& r) { r.Field("tutorialObjects", tutorialObjects); }

void TutorialManager::ManagedInitialize() { instance = this; }

void TutorialManager::ShowTutorial(int index) {
    // The range tests come first, so the list is not read out of bounds; an unset slot is treated
    // like a bad index.
    if (index < 0 || index >= int(tutorialObjects.size()) || !tutorialObjects[index]) {
        Log::Debugf("TutorialManager: no tutorial prompt {}", index);
        return;
    }
    tutorialObjects[index]->SetActive(true);
    PlayPromptSound();
}

void TutorialManager::HideCurrentTutorial() {
    bool anyShown = false;
    // A prompt under an inactive parent does not count as shown, even when its own flag is on.
    for (auto& prompt : tutorialObjects)
        if (prompt && prompt->ActiveInHierarchy()) anyShown = true;
    if (!anyShown) return;
    for (auto& prompt : tutorialObjects)
        if (prompt) prompt->SetActive(false);
    PlayPromptSound();
}

void TutorialManager::PlayPromptSound() {
    // Random::Range(int, int) excludes its maximum: this draws 1, 2 or 3.
    std::string id = "negate_" + std::to_string(Random::Range(1, 4));
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D(id, 1);
}
