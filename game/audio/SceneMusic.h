#pragma once
// What the audio controller's loop channels play in a scene: a piece of music
// on the base loop source (cross-faded from whatever played before, or faded
// out when the scene names none) and a room tone on a loop source of its own,
// both set when the scene starts. The courtroom also names a piece per round
// for its shop and its trial; the run asks for them as the phases begin.
// Without an audio controller nothing happens.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class SceneMusic : public Component {
public:
    COMPONENT_TYPE(SceneMusic)

    static inline Ref<SceneMusic> instance;

    std::string music;  // loop clip on source 0; empty: music fades out
    float musicVolume = 1;
    std::string ambience;  // loop clip on `ambienceSource`; empty: it fades out
    float ambienceVolume = 1;
    int ambienceSource = 2;
    float fadeDuration = 2;              // seconds of game time for every change
    std::vector<std::string> shopMusic;  // per round; a missing or empty entry fades the music out
    std::vector<std::string> trialMusic;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;

    // The pieces of round `round` (0-based) of the courtroom; nothing without a SceneMusic in the scene.
    static void ShopBegins(int round);
    static void TrialBegins(int round);

private:
    void PlayMusic(const std::string& loop);
    void PlayAmbience();
    static const std::string& PieceOf(const std::vector<std::string>& pieces, int round);
};
