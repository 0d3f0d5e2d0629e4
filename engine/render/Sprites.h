#pragma once
// Every sprite of the content, loaded once with the content and kept for the
// life of the process (pointers to them stay valid until Clear).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Sprite;
struct PixelSprite;

class Sprites {
public:
    // Reads sprites/palette.txt, every sprites/**/*.px and **/*.png.
    // Errors as "file:line:column: reason"; a name used twice is one.
    static void LoadAll(std::vector<std::string>& errors);
    static const Sprite* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Adds (or replaces) a sprite made in code (tests, generated pictures).
    static const Sprite* Add(const PixelSprite& source);
    static void Clear();
};
