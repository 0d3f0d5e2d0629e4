#include "tools/pxsheet/SpriteFileSet.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool IsSpriteFile(const fs::path& path) {
    return path.extension() == ".px" || path.extension() == ".png";
}

}  // namespace

void SpriteFileSet::Add(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file() && IsSpriteFile(entry.path())) found.push_back(entry.path());
        if (ec) errors.push_back(path.string() + ": cannot read the folder: " + ec.message());
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) AddFile(file);
        return;
    }
    if (!fs::exists(path, ec)) {
        errors.push_back(path.string() + ": no such file or folder");
        return;
    }
    AddFile(path);
}

void SpriteFileSet::AddFile(const fs::path& path) {
    if (!ClaimStem(path)) return;
    if (path.extension() == ".png")
        AddPng(path);
    else
        AddPixelMap(path);
}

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
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        errors.push_back(path.string() + ": cannot read the PNG: " + stbi_failure_reason());
        return;
    }
    PixelSprite sprite;
    sprite.name = path.stem().string();
    sprite.image.width = width;
    sprite.image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    sprite.image.rgba.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * 4;
        sprite.image.rgba[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    stbi_image_free(pixels);
    files.push_back({sprite.name, {std::move(sprite)}});
}
