// pixelmapcache: parses every pixel map of a content folder once, at build
// time, into the cache the game reads at start-up.
//   pixelmapcache CONTENT_DIR OUTPUT
// A file that does not parse is left out: the game parses it and reports it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include "engine/assets/PixelMap.h"
#include "engine/assets/PixelMapCache.h"

namespace fs = std::filesystem;

namespace {
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// The content paths ("sprites/…/name.px") of the folder's pixel maps, sorted.
std::vector<std::string> PixelMapsOf(const fs::path& content) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content / "sprites", ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".px")
            files.push_back(it->path().lexically_relative(content).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pixelmapcache CONTENT_DIR OUTPUT\n";
        return 2;
    }
    const fs::path content = argv[1];
    const fs::path output = argv[2];
    std::string paletteText;
    Palette palette;
    std::string error;
    const fs::path palettePath = content / "sprites/palette.txt";
    if (!ReadFile(palettePath, paletteText) || !ParsePalette(paletteText, palettePath.string(), palette, error)) {
        std::cerr << palettePath.string() << ": cannot read the palette " << error << '\n';
        return 1;
    }
    std::vector<PixelMapCache::Entry> entries;
    for (const std::string& file : PixelMapsOf(content)) {
        PixelMapCache::Entry entry{file, {}, {}, {}};
        const auto stamp = PixelMapCache::StampOf((content / file).string());
        if (!stamp || !ReadFile(content / file, entry.source)) continue;
        entry.stamp = *stamp;
        if (!ParsePixelMap(entry.source, file, fs::path(file).stem().string(), palette, entry.sprites, error)) continue;
        entries.push_back(std::move(entry));
    }
    // Written beside and renamed, so a build stopped halfway leaves no cut cache.
    const fs::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string bytes = PixelMapCache::Encode(paletteText, entries);
        if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
            std::cerr << partial.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(partial, output, ec);
    if (ec) {
        std::cerr << output.string() << ": " << ec.message() << '\n';
        return 1;
    }
    return 0;
}
