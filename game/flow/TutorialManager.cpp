/*
 * Shows prompts by index and hides them all together. The blip sounds when a prompt is switched
 * on, or when hiding finds at least one visible.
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
    // An unset entry is treated like an index outside the list: a debug line, no sound.
    if (index < 0 || index >= int(tutorialObjects.size()) || !tutorialObjects[index]) {
        Log::Debugf("TutorialManager: no tutorial prompt {}", index);
        return;
    }
    tutorialObjects[index]->SetActive(true);
    PlayPromptSound();
}

// Looks for a visible prompt before switching any off, so a call with nothing showing stays
// silent. A prompt under an inactive parent does not count as visible.
void TutorialManager::HideCurrentTutorial() {
    bool anyShown = false;
    for (auto& prompt : tutorialObjects)
        if (prompt && prompt->ActiveInHierarchy()) anyShown = true;
    if (!anyShown) return;
    for (auto& prompt : tutorialObjects)
        if (prompt) prompt->SetActive(false);
    PlayPromptSound();
}

void TutorialManager::PlayPromptSound() {
    // One of the blip's three variations, drawn afresh each time.
    if (AudioController* audio = AudioController::Instance()) audio->Play(Sounds::BLIP);
}
