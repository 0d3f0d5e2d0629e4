#pragma once
// The title screen: after its first second, a held pointer button sounds
// the horn, fades out and, 0.6 s later, loads "Intro". The press is taken once.
// With a saved run the title's menu (TitleMenu) may take the press instead.
#include <string>
#include "game/core/ManagedBehaviour.h"

class StartScreen : public ManagedBehaviour {
public:
    COMPONENT_TYPE(StartScreen)

    static constexpr float IGNORE_INPUT_SECONDS = 1;
    static constexpr float LEAVE_DELAY = 0.6f;

    void ManagedUpdate() override;
    // The horn, the fade, and `scene` LEAVE_DELAY later; once.
    void Leave(const std::string& scene);

private:
    static void LoadNext();
    static inline std::string nextScene;
};
