/*
 * Builds the game's per-user folder paths from environment variables, trying the XDG variable
 * first and then HOME. Nothing is created or checked on disk.
 */
#include "engine/storage/UserFolders.h"
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace UserFolders {
namespace {
constexpr const char* GAME_FOLDER = "jurybox";

// The null and empty tests come first because getenv gives null for an unset variable, and a path
// cannot be built from null.
bool Absolute(const char* path) { return path && *path && fs::path(path).is_absolute(); }

// $VARIABLE when it is absolute, else $HOME/fallback.
std::optional<std::string> Resolve(const char* variable, const char* homeFallback) {
    const char* base = std::getenv(variable);
    if (Absolute(base)) return (fs::path(base) / GAME_FOLDER).string();
    const char* home = std::getenv("HOME");
    if (!Absolute(home)) return std::nullopt;
    return (fs::path(home) / homeFallback / GAME_FOLDER).string();
}
}  // namespace

std::optional<std::string> Config() { return Resolve("XDG_CONFIG_HOME", ".config"); }
std::optional<std::string> Data() { return Resolve("XDG_DATA_HOME", ".local/share"); }
}  // namespace UserFolders
