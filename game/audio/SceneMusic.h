#pragma once
// What the audio controller's loop channels play in a scene: a piece of music
// on the base loop source and a room tone on a loop source of its own, both
// set when the scene starts. The courtroom also names a piece per round for
// its shop and its trial, and one for the sentencing of a won and of a lost
// case; the run asks for them as the phases begin. Without an audio
// controller nothing happens.
//
// A change of piece lands on a bar line of the piece that plays (the clip's
// bar length, from its recipe): the new one starts there from its first bar
// while the old one rings out briefly on loop source 1. A piece that is
// already playing is never restarted. From silence a piece starts at once
// and fades in; an empty name fades the music out.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class AudioSource;

class SceneMusic : public Component {
public:
    COMPONENT_TYPE(SceneMusic)

    static inline Ref<SceneMusic> instance;
    // How long the old piece rings out after the bar line.
    static constexpr float HANDOVER_SECONDS = 0.3f;

    std::string music;  // loop clip on source 0; empty: music fades out
    float musicVolume = 1;
    std::string ambience;  // loop clip on `ambienceSource`; empty: it fades out
    float ambienceVolume = 1;
    int ambienceSource = 2;
    float fadeDuration = 2;              // seconds of game time for fades from and to silence
    std::vector<std::string> shopMusic;  // per round; a missing or empty entry fades the music out
    std::vector<std::string> trialMusic;
    std::string wonMusic;   // under the sentencing of a won case
    std::string lostMusic;  // and of a lost one

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;

    // The pieces of round `round` (0-based) of the courtroom; nothing without a SceneMusic in the scene.
    static void ShopBegins(int round);
    static void TrialBegins(int round);
    // The sentencing's piece; it also takes over from a piece played as an effect (the final trial's).
    static void SentencingBegins(bool succeeded);

private:
    void PlayMusic(const std::string& loop);
    void PlayAmbience();
    // Waits for the next bar line of `playing`, then hands over to `loop`.
    Sequence ChangeOnBar(Ref<AudioSource> playing, std::string loop);
    void HandOver(AudioSource* playing, const std::string& loop);
    static const std::string& PieceOf(const std::vector<std::string>& pieces, int round);
};
