#pragma once
// Every juror type of the game and the shop's pools, read from a folder of
// TOML files: one file per type (the `id` field names it, not the file) and
// pools.toml. The first fault is returned as one "file:line:column: reason"
// line; nothing is thrown.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "engine/assets/ContentError.h"
#include "game/jury/JurorData.h"

class JurorRoster {
public:
    // Type ids. In the lists an id may appear more than once to weigh the draw.
    struct Pools {
        std::string tutorial;  // offered alone in the very first round
        std::string forced;    // put on the bench by a defendant's power
        std::vector<std::string> common;
        std::vector<std::string> postTutorial;  // joins the common offer after the first defendant
        std::vector<std::string> rare;
    };

    static constexpr std::string_view POOLS_FILE = "pools.toml";

    static std::variant<JurorRoster, ContentError> Load(const std::filesystem::path& folder);
    // Later folders add files and replace earlier files of the same name, so
    // a mod can change one juror or the pools alone. Missing folders are
    // passed over as long as one exists.
    static std::variant<JurorRoster, ContentError> Load(std::span<const std::filesystem::path> folders);

    // Every type, ordered by file name.
    const std::vector<JurorData>& Types() const { return types; }
    const Pools& GetPools() const { return pools; }
    // nullptr for an unknown id.
    const JurorData* Find(std::string_view id) const;
    // Where the type's id is written, for errors about the type as a whole.
    const toml::source_region& IdPlace(std::string_view id) const;
    // Where its name and its rules text are written, for errors about them.
    const toml::source_region& NameTextPlace(std::string_view id) const;
    const toml::source_region& DetailTextPlace(std::string_view id) const;

private:
    std::vector<JurorData> types;
    struct Places {
        toml::source_region id, nameText, detailText;
    };
    const Places* PlacesOf(std::string_view id) const;
    std::vector<Places> places;  // one per type, in the same order
    Pools pools;
};
