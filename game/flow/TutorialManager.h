#pragma once
// Switches the courtroom's tutorial prompts on and off. A prompt is a scene
// object prepared in the scene (text, arrow, box); the buy phase shows them
// by index during the first defendant's first rounds.
#include <vector>
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagedBehaviour.h"

class TutorialManager : public ManagedBehaviour {
public:
    COMPONENT_TYPE(TutorialManager)

    // The manager of the loaded courtroom; reads as gone once its scene unloads.
    static inline Ref<TutorialManager> instance;

    // One prompt per index, each inactive in the scene until shown.
    std::vector<Ref<GameObject>> tutorialObjects;

    void Reflect(Reflector& r) override;
    void ManagedInitialize() override;

    // Prompts already shown stay shown. An index outside the list is ignored.
    void ShowTutorial(int index);
    // Hides every prompt, with one sound, if any is shown; otherwise nothing.
    void HideCurrentTutorial();

private:
    static void PlayPromptSound();
};
