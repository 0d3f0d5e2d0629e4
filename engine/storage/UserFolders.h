#pragma once
// Where the game keeps the player's files, after the XDG base directory rules:
// settings in the config folder ($XDG_CONFIG_HOME, else ~/.config), the run's
// save and the profile in the data folder ($XDG_DATA_HOME, else
// ~/.local/share), each under the game's own folder. A relative base is
// ignored, as the rules ask; none when no base names a folder. The browser
// build maps these paths onto the page's storage.
#include <optional>
#include <string>

namespace UserFolders {
std::optional<std::string> Config();
std::optional<std::string> Data();
}  // namespace UserFolders
