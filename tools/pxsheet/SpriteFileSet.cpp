/*
 * Turns paths into loaded sprites, gathering problems as messages instead of stopping at the
 * first. Add expands folders and hands each file to AddFile, which claims the file's stem and then
 * picks the PNG or pixel-map loader by extension. A file reaches the list only after it has loaded
 * completely, so each path ends as either one entry in files or one message in errors.
 */
#include "tools/pxsheet/SpriteFileSet.h"

#include "engine/assets/PngImage.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The comparison is case-sensitive, so a folder search passes over "A.PNG".
bool IsSpriteFile(const fs::path& path) { return path.extension() == ".px" || path.extension() == ".png"; }

}  // namespace

void SpriteFileSet::Add(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file() && IsSpriteFile(entry.path())) found.push_back(entry.path());
        if (ec) errors.push_back(path.string() + ": cannot read the folder: " + ec.message());
        // Directory iteration has no specified order. Sorting keeps the sheet the same from run to
        // run, and also settles which of two files with the same stem wins.
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) AddFile(file);
        return;
    }
    if (!fs::exists(path, ec)) {
        errors.push_back(path.string() + ": no such file or folder");
        return;
    }
    // A file named directly skips the extension filter; whatever isn't ".png" is then parsed as a
    // pixel map.
    AddFile(path);
}

void SpriteFileSet::AddFile(const fs::path& path) {
    if (!ClaimStem(path)) return;
    if (path.extension() == ".png")
        AddPng(path);
    else
        AddPixelMap(path);
}

// The first file to use a stem keeps it: after a/judge.px, b/judge.png is refused with a message
// naming the first. The claim is made before loading, so it holds even if that first file then
// fails to load.
bool SpriteFileSet::ClaimStem(const fs::path& path) {
    const std::string stem = path.stem().string();
    for (const auto& [owner, file] : stemOwners)
        if (owner == stem) {
            errors.push_back(path.string() + ":1:1: sprite name '" + stem + "' is already used by " + file);
            return false;
        }
    stemOwners.emplace_back(stem, path.string());
    return true;
}

void SpriteFileSet::AddPixelMap(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot open the file");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    SpriteFile file{path.stem().string(), {}};
    std::string error;
    if (!ParsePixelMap(text.str(), path.string(), file.stem, palette, file.sprites, error)) {
        errors.push_back(error);
        return;
    }
    files.push_back(std::move(file));
}

void SpriteFileSet::AddPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path.string() + ": cannot read the file");
        return;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    PixelSprite sprite;
    sprite.name = path.stem().string();
    std::string error;
    if (!DecodePng(bytes.str(), sprite.image, error)) {
        errors.push_back(path.string() + ": " + error);
        return;
    }
    // Braced initialisers run left to right, so the name is copied before the sprite is moved
    // from. Swapping the two would leave the stem reading a moved-from string.
    files.push_back({sprite.name, {std::move(sprite)}});
}
