#pragma once
// The player's volumes on the mixer's two buses, and the pause: effects stop
// where they are, the music plays on ducked.
class ShellAudio {
public:
    // The music level while the pause menu is open, against the chosen one.
    static constexpr float DUCKED_MUSIC = 0.3f;

    // Sets both buses from the settings' options volumes (through the audio
    // controller's decibel curve) when the settings changed since last time.
    static void ApplyVolumes();
    static void SetPaused(bool paused);
    // Silent, whatever the volumes, while muted (a minimised window).
    static void SetMuted(bool muted);
    static bool Muted() { return silent; }
    // A linear gain for an options volume of 0 .. PlayerSettings::MAX_VOLUME.
    static float Gain(int volume);

private:
    static void SetBusGains();
    static inline bool ducked = false;
    static inline bool silent = false;
    static inline unsigned appliedRevision = 0;
    static inline bool applied = false;
};
