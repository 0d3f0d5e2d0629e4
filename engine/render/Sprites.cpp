#include "engine/render/Sprites.h"
#include <algorithm>
#include <map>
#include <sstream>
#include "engine/assets/Content.h"
#include "engine/assets/MappedFile.h"
#include "engine/assets/PixelMap.h"
#include "engine/assets/PixelMapCache.h"
#include "engine/assets/PngImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {
const char* const SPRITE_FOLDER = "sprites";
const char* const PALETTE_FILE = "sprites/palette.txt";

struct Registry {
    // Sprites and textures are never moved or freed before Clear: pointers stay valid.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    // Owned through pointers so that a texture keeps its address when the vector grows; each
    // Sprite holds a plain pointer to one.
    std::vector<std::unique_ptr<Texture>> textures;
    std::map<std::string, std::string, std::less<>> origin;  // stem -> file that defined it
};

Registry& Get() {
    static Registry registry;
    return registry;
}

// Takes the pixels over: a copy of every sprite was a good part of the start-up.
// With a maker, the texture makes its pixels when they are first needed.
const Sprite* Store(PixelSprite&& source, Texture::PixelMaker makePixels = nullptr) {
    Registry& reg = Get();
    PixelImage& image = source.image;
    reg.textures.push_back(makePixels ? std::make_unique<Texture>(image.width, image.height, std::move(makePixels))
                                      : std::make_unique<Texture>(image.width, image.height, std::move(image.rgba)));
    auto& slot = reg.sprites[source.name];
    if (!slot) slot = std::make_unique<Sprite>();
    Sprite& s = *slot;
    s.name = source.name;
    s.width = image.width;
    s.height = image.height;
    s.pivot = {source.pivotX, source.pivotY};
    s.pixelsPerUnit = source.pixelsPerUnit;
    s.texture = reg.textures.back().get();
    s.textureX = s.textureY = 0;
    return &s;
}

// The clash is blamed on the file of the later content root (the overlay
// that brought it), and both are named as a user can open them.
// A PNG in a folder "<sprite>.frames" is the frame "<sprite>:<file stem>":
// frame names any file system can store, where "hero:idle0.png" is not.
constexpr std::string_view FRAMES_FOLDER_SUFFIX = ".frames";

std::string SpriteNameOf(const std::string& file) {
    const std::string stem = FileStem(file);
    size_t slash = file.rfind('/');
    if (slash == std::string::npos) return stem;
    std::string folder = file.substr(0, slash);
    folder = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
    if (folder.size() <= FRAMES_FOLDER_SUFFIX.size() || !folder.ends_with(FRAMES_FOLDER_SUFFIX)) return stem;
    return folder.substr(0, folder.size() - FRAMES_FOLDER_SUFFIX.size()) + ":" + stem;
}

// "<file>.meta" beside a PNG: `pivot X Y` (fractions from the bottom-left
// corner, 0 to 1) and `ppu N` (art pixels per world unit), each once; `#`
// starts a comment.
bool ReadMeta(const std::string& pngRelative, PixelSprite& sprite, std::vector<std::string>& errors) {
    const std::string relative = pngRelative.substr(0, pngRelative.size() - 4) + ".meta";
    auto text = Content::ReadText(relative);
    if (!text) return true;
    const std::string shown = Content::Resolve(relative).value_or(relative);
    std::istringstream lines(*text);
    std::string line;
    bool pivotSeen = false, ppuSeen = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        auto fault = [&](const std::string& reason) {
            errors.push_back(shown + ":" + std::to_string(number) + ":1: " + reason);
            return false;
        };
        float x = 0, y = 0;
        std::string rest;
        if (word == "pivot") {
            if (pivotSeen) return fault("pivot is given twice");
            if (!(words >> x >> y) || (words >> rest) || x < 0 || x > 1 || y < 0 || y > 1)
                return fault("expected pivot X Y, two numbers from 0 to 1");
            sprite.pivotX = x;
            sprite.pivotY = y;
            pivotSeen = true;
        } else if (word == "ppu") {
            if (ppuSeen) return fault("ppu is given twice");
            if (!(words >> x) || (words >> rest) || !(x > 0) || x > 10000)
                return fault("expected ppu N, a positive number of art pixels per world unit");
            sprite.pixelsPerUnit = x;
            ppuSeen = true;
        } else {
            return fault("unknown line \"" + word + "\" (a .meta file holds pivot X Y and ppu N)");
        }
    }
    return true;
}

bool ClaimStem(const std::string& file, std::vector<std::string>& errors) {
    Registry& reg = Get();
    const std::string stem = SpriteNameOf(file);
    auto [it, added] = reg.origin.emplace(stem, file);
    if (!added) {
        const std::string& first = it->second;
        const bool firstIsLater = Content::RootOf(first) > Content::RootOf(file);
        const std::string culprit = Content::Resolve(firstIsLater ? first : file).value_or(file);
        const std::string other = Content::Resolve(firstIsLater ? file : first).value_or(first);
        errors.push_back(culprit + ":1:1: sprite name \"" + stem + "\" is already used by " + other);
    }
    return added;
}

// The palette, and the build's parsed pixel maps when they were made with it.
bool LoadPalette(Palette& palette, PixelMapCache::Reader& cache, std::vector<std::string>& errors) {
    auto text = Content::ReadText(PALETTE_FILE);
    if (!text) {
        errors.push_back(std::string(PALETTE_FILE) + ": missing; the .px sprites need the palette");
        return false;
    }
    std::string error;
    if (!ParsePalette(*text, Content::Resolve(PALETTE_FILE).value_or(PALETTE_FILE), palette, error)) {
        errors.push_back(error);
        return false;
    }
    // A missing, damaged or stale cache only means parsing every file.
    const auto path = Content::Resolve(PixelMapCache::FILE_NAME);
    const auto mapped = path ? MappedFile::Open(*path) : nullptr;
    if (!mapped || !cache.Open(mapped->Bytes(), mapped) || !cache.MadeWithPalette(*text)) cache = {};
    return true;
}

void LoadPixelMap(const std::string& relative, const Palette& palette, const PixelMapCache::Reader& cache,
                  std::vector<std::string>& errors) {
    const auto resolved = Content::Resolve(relative);
    const std::string shown = resolved.value_or(relative);
    std::vector<PixelMapCache::CachedSprite> cached;
    auto takeCached = [&] {
        for (auto& [sprite, makePixels] : cached) Store(std::move(sprite), std::move(makePixels));
    };
    // The file as the cache saw it is not even read.
    const auto stamp = resolved ? PixelMapCache::StampOf(*resolved) : std::nullopt;
    if (stamp && cache.Take(relative, *stamp, cached)) return takeCached();
    auto text = Content::ReadText(relative);
    if (!text) {
        errors.push_back(shown + ": cannot read the file");
        return;
    }
    if (cache.Take(relative, *text, cached)) return takeCached();
    std::vector<PixelSprite> parsed;
    std::string error;
    if (!ParsePixelMap(*text, shown, FileStem(relative), palette, parsed, error)) {
        errors.push_back(error);
        return;
    }
    for (PixelSprite& sprite : parsed) Store(std::move(sprite));
}

void LoadPng(const std::string& relative, std::vector<std::string>& errors) {
    const std::string shown = Content::Resolve(relative).value_or(relative);
    auto bytes = Content::ReadText(relative);
    if (!bytes) {
        errors.push_back(shown + ": cannot read the file");
        return;
    }
    PixelSprite sprite;
    sprite.name = SpriteNameOf(relative);
    std::string error;
    if (!DecodePng(*bytes, sprite.image, error)) {
        errors.push_back(shown + ": " + error);
        return;
    }
    if (!ReadMeta(relative, sprite, errors)) return;
    Store(std::move(sprite));
}
}  // namespace

void Sprites::LoadAll(std::vector<std::string>& errors) {
    Clear();
    const auto pixelMaps = Content::List(SPRITE_FOLDER, ".px");
    const auto pngs = Content::List(SPRITE_FOLDER, ".png");
    Palette palette;
    PixelMapCache::Reader cache;
    if (!pixelMaps.empty() && !LoadPalette(palette, cache, errors)) return;
    for (const std::string& file : pixelMaps)
        if (ClaimStem(file, errors)) LoadPixelMap(file, palette, cache, errors);
    for (const std::string& file : pngs)
        if (ClaimStem(file, errors)) LoadPng(file, errors);
}

const Sprite* Sprites::Find(std::string_view name) {
    auto& sprites = Get().sprites;
    // The map's std::less<> compares a string_view directly, without building a std::string for
    // each lookup.
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second.get();
}

// The names come out sorted, as the map is ordered by key.
std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    for (auto& [name, sprite] : Get().sprites) names.push_back(name);
    return names;
}

const Sprite* Sprites::Add(const PixelSprite& source) { return Store(PixelSprite(source)); }

// Pointers from Find and Add dangle after this, and LoadAll calls it too. The sprites go first
// because they point into the textures.
void Sprites::Clear() {
    Registry& reg = Get();
    reg.sprites.clear();
    reg.textures.clear();
    reg.origin.clear();
}
