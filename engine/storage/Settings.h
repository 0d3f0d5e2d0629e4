#pragma once
// The player's settings: the two volumes, full screen, the window size, the
// pace and the language, kept in $XDG_CONFIG_HOME/jurybox/settings.toml (~/.config when that
// is not set). Read at start-up, written a moment after they change and when
// the run ends. A file that cannot be read or parsed is moved aside to
// settings.toml.bad with one warning, and the defaults are used; it is never
// overwritten in place. Headless runs read and write nothing, so they stay
// reproducible.
#include <optional>
#include <string>

struct PlayerSettings {
    static constexpr int MAX_VOLUME = 10;
    int musicVolume = MAX_VOLUME;  // 0 .. MAX_VOLUME
    int effectsVolume = MAX_VOLUME;
    bool fullscreen = false;
    int windowWidth = 0, windowHeight = 0;  // 0: never saved
    // The game pauses (and its sound goes quiet) while its window is
    // minimised or another window has the keyboard.
    bool pauseWhenInactive = true;
    // The game runs at the fast-forward pace without Space held.
    bool fastPace = false;
    std::string language;                   // "zh", "en"; empty: never chosen, the locale decides
    bool operator==(const PlayerSettings&) const = default;
};

class Settings {
public:
    static const PlayerSettings& Current() { return current; }
    // Each setter marks the settings changed when the value differs.
    static void SetMusicVolume(int volume);
    static void SetEffectsVolume(int volume);
    static void SetFullScreen(bool on);
    static void SetWindowSize(int width, int height);
    static void SetPauseWhenInactive(bool on);
    static void SetFastPace(bool on);
    static void SetLanguage(std::string code);
    // Counts up with every change: readers apply the settings when it moves.
    static unsigned Revision() { return revision; }

    // The file for this environment ($XDG_CONFIG_HOME, else $HOME/.config),
    // or none when neither names a folder.
    static std::optional<std::string> DefaultPath();
    // Reads `path` into the current settings (defaults when it is missing);
    // from then on changes are saved there.
    static void Load(const std::string& path);
    // Writes the file if anything changed since the last write (a whole new
    // file moved over the old one). False, with one warning, if it cannot.
    static bool Save();
    // Saves once the settings have stayed unchanged for SETTLE_FRAMES frames
    // (a dragged slider or window is written once, when it stops).
    static void EndFrame();
    static constexpr int SETTLE_FRAMES = 30;
    // Defaults, no file (headless runs and tests).
    static void Reset();

    // The settings in a file's text; false with `error` when it is not one.
    static bool Parse(const std::string& text, const std::string& fileName, PlayerSettings& out, std::string& error);
    static std::string Format(const PlayerSettings& settings);

private:
    static void Changed();

    static inline PlayerSettings current;
    static inline std::string path;
    static inline bool dirty = false;
    static inline int quietFrames = 0;
    static inline unsigned revision = 0;
};
