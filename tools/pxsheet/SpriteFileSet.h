#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PixelMap.h"

// The sprites of one file, kept together so the sheet can show a file's frames side by side.
struct SpriteFile {
    std::string stem;
    std::vector<PixelSprite> sprites;
};

// Loads .px (and plain .png) sprites from files and folders, collecting every error.
class SpriteFileSet {
public:
    explicit SpriteFileSet(const Palette& palette) : palette(palette) {}

    // A folder is searched recursively; its files are taken in path order.
    void Add(const std::filesystem::path& path);

    const std::vector<SpriteFile>& Files() const { return files; }
    const std::vector<std::string>& Errors() const { return errors; }

private:
    void AddFile(const std::filesystem::path& path);
    void AddPixelMap(const std::filesystem::path& path);
    void AddPng(const std::filesystem::path& path);
    bool ClaimStem(const std::filesystem::path& path);

    const Palette& palette;
    std::vector<SpriteFile> files;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::string>> stemOwners;  // stem, file that defined it
};
