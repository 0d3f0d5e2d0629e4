// The pixel maps parsed at build time: the game's pictures come out exactly
// as the text parser makes them, an edited or foreign file is parsed again,
// and a damaged cache is refused or read safely.
#include "engine/assets/PixelMapCache.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/assets/Content.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const PALETTE = "r #FF0000 red\ng #00FF00 green\n";
const char* const PIXEL_MAP = "pivot 0.5 0\nrg.\n.gr\n";

std::vector<PixelSprite> Parsed(std::string_view text, std::string_view stem) {
    Palette palette;
    std::string error;
    EXPECT_TRUE(ParsePalette(PALETTE, "palette.txt", palette, error)) << error;
    std::vector<PixelSprite> sprites;
    EXPECT_TRUE(ParsePixelMap(text, "x.px", stem, palette, sprites, error)) << error;
    return sprites;
}

std::string SmallCache(PixelMapCache::FileStamp stamp = {}) {
    PixelMapCache::Entry entry{"sprites/tile.px", PIXEL_MAP, stamp, Parsed(PIXEL_MAP, "tile")};
    return PixelMapCache::Encode(PALETTE, {entry});
}

void ExpectSameSprite(const PixelMapCache::CachedSprite& cached, const PixelSprite& parsed) {
    EXPECT_EQ(cached.sprite.name, parsed.name);
    EXPECT_EQ(cached.sprite.image.width, parsed.image.width);
    EXPECT_EQ(cached.sprite.image.height, parsed.image.height);
    EXPECT_EQ(cached.sprite.pivotX, parsed.pivotX);
    EXPECT_EQ(cached.sprite.pivotY, parsed.pivotY);
    EXPECT_EQ(cached.sprite.pixelsPerUnit, parsed.pixelsPerUnit);
    std::vector<uint32_t> pixels;
    cached.makePixels(pixels);
    EXPECT_EQ(pixels, parsed.image.rgba) << parsed.name;
}

class PixelMapCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        Sprites::Clear();
        Content::Mount(Content::DefaultRoots());
    }
};
}  // namespace

// Every picture the game loads through the build's cache, without reading
// the files, is the one the text parser makes of them, pixel for pixel.
TEST_F(PixelMapCacheTest, TheBuildsCacheHoldsEveryPixelMapAsTheParserMakesIt) {
    Content::Mount(Content::DefaultRoots());
    const auto cachePath = Content::Resolve(PixelMapCache::FILE_NAME);
    ASSERT_TRUE(cachePath) << "the build makes " << PixelMapCache::FILE_NAME;
    PixelMapCache::Reader cache;
    ASSERT_TRUE(cache.Open(ReadFile(*cachePath)));
    const std::string palettePath = *Content::Resolve("sprites/palette.txt");
    ASSERT_TRUE(cache.MadeWithPalette(ReadFile(palettePath)));
    Palette palette;
    std::string error;
    ASSERT_TRUE(ParsePalette(ReadFile(palettePath), palettePath, palette, error)) << error;
    const auto files = Content::List("sprites", ".px");
    ASSERT_GT(files.size(), 50u);
    std::vector<std::string> errors;
    Sprites::LoadAll(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const std::string& file : files) {
        const std::string path = *Content::Resolve(file);
        std::vector<PixelSprite> parsed;
        ASSERT_TRUE(ParsePixelMap(ReadFile(path), path, FileStem(file), palette, parsed, error)) << error;
        std::vector<PixelMapCache::CachedSprite> cached;
        ASSERT_TRUE(cache.Take(file, *PixelMapCache::StampOf(path), cached)) << file << " is not in the cache";
        ASSERT_EQ(cached.size(), parsed.size()) << file;
        for (size_t i = 0; i < parsed.size(); ++i) ExpectSameSprite(cached[i], parsed[i]);
        // The loaded game's textures, made from the cache when first used.
        for (const PixelSprite& sprite : parsed) {
            const Sprite* loaded = Sprites::Find(sprite.name);
            ASSERT_NE(loaded, nullptr) << sprite.name;
            EXPECT_EQ(loaded->texture->Pixels(), sprite.image.rgba) << sprite.name;
        }
    }
}

// A file is taken from the cache only as the cache saw it: by its size and
// time of change, or else by its bytes; a changed palette refuses it all.
TEST_F(PixelMapCacheTest, OnlyTheFileTheCacheSawIsTakenFromIt) {
    const PixelMapCache::FileStamp seen{std::string(PIXEL_MAP).size(), 1234567};
    PixelMapCache::Reader cache;
    ASSERT_TRUE(cache.Open(SmallCache(seen)));
    EXPECT_TRUE(cache.MadeWithPalette(PALETTE));
    EXPECT_FALSE(cache.MadeWithPalette("r #FF0000 red\ng #00FF01 green\n"));
    std::string edited = PIXEL_MAP;
    edited[edited.size() - 2] = 'g';  // same size, one pixel changed
    struct Case {
        std::string file;
        PixelMapCache::FileStamp stamp;
        std::string bytes;
        bool byStamp, byBytes;
    };
    const Case cases[] = {
        {"sprites/tile.px", seen, PIXEL_MAP, true, true},
        {"sprites/tile.px", {seen.size, seen.modified + 1}, edited, false, false},
        {"sprites/tile.px", {seen.size + 1, seen.modified}, PIXEL_MAP + std::string("\n"), false, false},
        {"sprites/tile.px", {seen.size, 99}, PIXEL_MAP, false, true},  // a copy with a new time
        {"sprites/other.px", seen, PIXEL_MAP, false, false},
    };
    for (const Case& c : cases) {
        std::vector<PixelMapCache::CachedSprite> out;
        EXPECT_EQ(cache.Take(c.file, c.stamp, out), c.byStamp) << c.file << " " << c.stamp.modified;
        EXPECT_EQ(cache.Take(c.file, c.bytes, out), c.byBytes) << c.file << " " << c.bytes;
        EXPECT_EQ(out.size(), size_t(c.byStamp) + size_t(c.byBytes));
        for (const auto& sprite : out) ExpectSameSprite(sprite, Parsed(PIXEL_MAP, "tile")[0]);
    }
}

// A cache cut short anywhere is refused whole; one with any byte changed is
// refused or read without reading past its end (the sanitizers watch).
TEST_F(PixelMapCacheTest, ADamagedCacheIsRefusedOrReadSafely) {
    const std::string whole = SmallCache();
    PixelMapCache::Reader cache;
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(cache.Open(whole.substr(0, size))) << "cut to " << size << " bytes";
    EXPECT_FALSE(cache.Open(whole + "x"));
    for (size_t at = 0; at < whole.size(); ++at)
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = whole;
            damaged[at] = char(damaged[at] ^ flip);
            if (!cache.Open(damaged)) continue;
            std::vector<PixelMapCache::CachedSprite> out;
            cache.Take("sprites/tile.px", PIXEL_MAP, out);
            for (const auto& sprite : out) {
                std::vector<uint32_t> pixels;
                sprite.makePixels(pixels);
                EXPECT_EQ(pixels.size(), size_t(sprite.sprite.image.width) * size_t(sprite.sprite.image.height));
            }
        }
}

// A mod's own version of a built-in pixel map is the one the game shows.
TEST_F(PixelMapCacheTest, AModsPixelMapOverTheBuiltInOneIsParsed) {
    const fs::path mod = fs::temp_directory_path() / ("jurybox_cache_mod_" + std::to_string(::getpid()));
    const auto builtIn = Content::DefaultRoots();
    const std::string benchFile = "sprites/court/bench.px";
    ASSERT_TRUE(fs::exists(fs::path(builtIn.front()) / benchFile));
    fs::create_directories(mod / "sprites/court");
    std::ofstream(mod / benchFile) << "#\nrr\n";
    std::ofstream(mod / "sprites/palette.txt") << ReadFile(fs::path(builtIn.front()) / "sprites/palette.txt");
    auto roots = builtIn;
    roots.push_back(mod.string());
    Content::Mount(roots);
    std::vector<std::string> errors;
    Sprites::LoadAll(errors);
    fs::remove_all(mod);
    const Sprite* bench = Sprites::Find("bench");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->width, 2);
    EXPECT_EQ(bench->height, 1);
}
