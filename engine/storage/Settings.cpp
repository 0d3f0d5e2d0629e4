/*
 * Keeps the player's settings in memory, reads them from a TOML file and writes them back shortly
 * after they change. Setters that really change a value go through Changed, which marks the
 * settings dirty and restarts a count of quiet frames; EndFrame saves once that count reaches
 * SETTLE_FRAMES. Load replaces the values and sets the path that Save writes to. An empty path
 * turns saving off, which is the state after a failed save, a bad file that could not be moved, or
 * Reset.
 */
#include "engine/storage/Settings.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <toml++/toml.h>
#include <fmt/format.h>
#include "engine/assets/Languages.h"
#include "engine/base/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/UserFolders.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* FILE_NAME = "settings.toml";
constexpr int MIN_WINDOW = 64, MAX_WINDOW = 16384;
// A settings file is a few hundred bytes; anything past this is not one.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

// An integer key within [low, high], or absent. False when present but unusable.
bool ReadInt(const toml::table& table, const char* key, int low, int high, int& out, std::string& error) {
    const toml::node* node = table.get(key);
    if (!node) return true;
    const auto value = node->value<int64_t>();
    // The range is checked in 64 bits before the cast: 4294967296 would become 0 as an int and
    // pass for a volume. is_integer refuses 5.0, which value<int64_t> can convert.
    if (!node->is_integer() || !value || *value < low || *value > high) {
        error = fmt::format("{} must be a whole number from {} to {}", key, low, high);
        return false;
    }
    out = int(*value);
    return true;
}

bool ReadBool(const toml::table& table, const char* key, bool& out, std::string& error) {
    const toml::node* node = table.get(key);
    if (!node) return true;
    if (!node->is_boolean()) {
        error = fmt::format("{} must be true or false", key);
        return false;
    }
    out = *node->value<bool>();
    return true;
}

bool ReadLanguage(const toml::table& table, std::string& out, std::string& error) {
    const toml::node* node = table.get("language");
    if (!node) return true;
    const auto code = node->value<std::string>();
    if (!node->is_string() || !Languages::FromCode(*code)) {
        error = "language must be \"zh\" or \"en\"";
        return false;
    }
    out = *code;
    return true;
}
}  // namespace

// Restarting the count makes a run of changes, such as a dragged slider, end in one write. With a
// settle count of 3, changes in frames 10 and 11 would be saved at the end of frame 13.
void Settings::Changed() {
    dirty = true;
    quietFrames = 0;
    ++revision;
}

void Settings::SetMusicVolume(int volume) {
    // Clamped before the comparison, so pushing past the maximum when already there is no change
    // and causes no save.
    volume = std::clamp(volume, 0, PlayerSettings::MAX_VOLUME);
    if (volume == current.musicVolume) return;
    current.musicVolume = volume;
    Changed();
}

void Settings::SetEffectsVolume(int volume) {
    volume = std::clamp(volume, 0, PlayerSettings::MAX_VOLUME);
    if (volume == current.effectsVolume) return;
    current.effectsVolume = volume;
    Changed();
}

void Settings::SetFullScreen(bool on) {
    if (on == current.fullscreen) return;
    current.fullscreen = on;
    Changed();
}

void Settings::SetPauseWhenInactive(bool on) {
    if (on == current.pauseWhenInactive) return;
    current.pauseWhenInactive = on;
    Changed();
}

void Settings::SetFastPace(bool on) {
    if (on == current.fastPace) return;
    current.fastPace = on;
    Changed();
}

void Settings::SetWindowSize(int width, int height) {
    // A size outside the bounds is dropped whole rather than clamped: 40 by 600 changes nothing.
    // The same bounds apply in Parse, so a stored size can be read back.
    if (width < MIN_WINDOW || height < MIN_WINDOW || width > MAX_WINDOW || height > MAX_WINDOW) return;
    if (width == current.windowWidth && height == current.windowHeight) return;
    current.windowWidth = width;
    current.windowHeight = height;
    Changed();
}

// Expects a code that Languages::FromCode accepts: it is stored unchecked, and ReadLanguage
// refuses any other on the next Load.
void Settings::SetLanguage(std::string code) {
    if (code == current.language) return;
    current.language = std::move(code);
    Changed();
}

std::optional<std::string> Settings::DefaultPath() {
    const auto folder = UserFolders::Config();
    if (!folder) return std::nullopt;
    return (fs::path(*folder) / FILE_NAME).string();
}

bool Settings::Parse(const std::string& text, const std::string& fileName, PlayerSettings& out, std::string& error) {
    toml::table table;
    auto fail = [&](const toml::parse_error& e) {
        error = fmt::format("{}:{}:{}: {}", fileName, e.source().begin.line, e.source().begin.column, e.description());
        std::replace(error.begin(), error.end(), '\n', ' ');
        return false;
    };
#if TOML_EXCEPTIONS
    try {
        table = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        return fail(e);
    }
#else
    toml::parse_result result = toml::parse(text, fileName);
    if (!result) return fail(result.error());
    table = std::move(result).table();
#endif
    // Filled apart from `out`, which is written only once the checks have passed. Absent keys keep
    // their defaults, and the && chain stops at the first refused key, the one `reason` names.
    PlayerSettings read;
    std::string reason;
    const bool ok = ReadInt(table, "music_volume", 0, PlayerSettings::MAX_VOLUME, read.musicVolume, reason) &&
                    ReadInt(table, "effects_volume", 0, PlayerSettings::MAX_VOLUME, read.effectsVolume, reason) &&
                    ReadBool(table, "fullscreen", read.fullscreen, reason) &&
                    ReadBool(table, "pause_when_inactive", read.pauseWhenInactive, reason) &&
                    ReadBool(table, "fast_pace", read.fastPace, reason) &&
                    ReadInt(table, "window_width", MIN_WINDOW, MAX_WINDOW, read.windowWidth, reason) &&
                    ReadInt(table, "window_height", MIN_WINDOW, MAX_WINDOW, read.windowHeight, reason) &&
                    ReadLanguage(table, read.language, reason);
    if (!ok) {
        error = fileName + ": " + reason;
        return false;
    }
    // A size is both numbers: one alone is no size (and would be written back unreadable).
    if ((read.windowWidth > 0) != (read.windowHeight > 0)) read.windowWidth = read.windowHeight = 0;
    out = read;
    return true;
}

// The keys must match those Parse looks up; a renamed one would be read as absent and fall back to
// its default without an error.
std::string Settings::Format(const PlayerSettings& s) {
    std::string text = fmt::format(
        "# The game's settings, written by the game. Volumes go from 0 to {}.\n"
        "music_volume = {}\neffects_volume = {}\nfullscreen = {}\n"
        "# Pause, and go quiet, while the window is minimised or in the background.\n"
        "pause_when_inactive = {}\n"
        "# Run at the fast-forward pace without Space held.\n"
        "fast_pace = {}\n",
        PlayerSettings::MAX_VOLUME, s.musicVolume, s.effectsVolume, s.fullscreen, s.pauseWhenInactive, s.fastPace);
    // An unset size is left out: 0 is below MIN_WINDOW, and ReadInt would refuse the file on the
    // next Load.
    if (s.windowWidth > 0)
        text += fmt::format("window_width = {}\nwindow_height = {}\n", s.windowWidth, s.windowHeight);
    if (!s.language.empty()) text += fmt::format("language = \"{}\"\n", s.language);
    return text;
}

void Settings::Load(const std::string& file) {
    current = PlayerSettings{};
    // Set before reading, so that when the file is missing the first saved change creates it.
    path = file;
    dirty = false;
    // Only a regular file of a sensible size is read: a pipe or a link to a
    // device is refused at once instead of hanging or filling the memory.
    std::string text, error;
    const FileStore::ReadResult read = FileStore::ReadBounded(file, MAX_FILE_BYTES, text, error);
    if (read == FileStore::ReadResult::Missing) return;
    if (read == FileStore::ReadResult::Read && Parse(text, file, current, error)) return;
    current = PlayerSettings{};
    std::string aside, asideError;
    const bool setAside = FileStore::SetAside(file, aside, asideError);
    Log::Warningf("{}; using the default settings{}", error,
                  setAside ? fmt::format(" (the file is kept as {})", aside)
                           : fmt::format(" (could not move the file aside: {})", asideError));
    // Left where it was, the bad file is not replaced: its settings stay unsaved.
    if (!setAside) path.clear();
}

// Nothing to save and nowhere to save both count as success. After a failure the path is empty, so
// later changes stay in memory until Load sets a path again.
bool Settings::Save() {
    if (!dirty || path.empty()) return true;
    dirty = false;
    std::string error;
    if (FileStore::MakeFolders(fs::path(path).parent_path().string(), error) &&
        FileStore::WriteWhole(path, Format(current), error))
        return true;
    Log::Warningf("cannot save the settings: {}", error);
    path.clear();  // one warning, not one per change
    return false;
}

void Settings::EndFrame() {
    if (dirty && ++quietFrames >= SETTLE_FRAMES) Save();
}

// Unsaved changes are dropped, not written, and with no path later changes stay in memory until
// the next Load.
void Settings::Reset() {
    current = PlayerSettings{};
    path.clear();
    dirty = false;
    quietFrames = 0;
}
