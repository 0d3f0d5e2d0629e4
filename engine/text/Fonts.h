#pragma once
// The game's fonts: the WenQuanYi bitmap strikes read from the Debian
// package's files (xfonts-wqy), never copied into the repository. A text
// asks for a size in target pixels per em; it gets a strike at an integer
// scale, so every font pixel is an exact N x N block of target pixels and
// text stays crisp.
#include <string>
#include "engine/text/GlyphAtlas.h"

class BitmapFont;

struct FontStrike {
    const char* file;
    int emPixels;  // the advance of a hanzi
};

struct FontChoice {
    int strike = 0;                    // index into Fonts::STRIKES
    int scale = 1;                     // target pixels per font pixel
    const BitmapFont* font = nullptr;  // null when the font files are missing
};

class Fonts {
public:
    static constexpr const char* FONT_DIRECTORY = "/usr/share/fonts/X11/misc/";
    static constexpr FontStrike STRIKES[] = {
        {"wenquanyi_9pt.pcf", 12},  {"wenquanyi_10pt.pcf", 13}, {"wenquanyi_13px.pcf", 14},
        {"wenquanyi_11pt.pcf", 15}, {"wenquanyi_12pt.pcf", 16},
    };
    static constexpr int STRIKE_COUNT = int(sizeof(STRIKES) / sizeof(STRIKES[0]));
    static constexpr int MAX_SCALE = 12;

    // The strike and scale with the largest em (emPixels x scale) that is not
    // larger than the size, so a text never outgrows the room laid out for
    // it; below the smallest strike, that strike. On a tie the larger strike
    // at the smaller scale, for finer detail.
    static FontChoice Choose(float pixelsPerEm);
    // The strike, opened on first use; null (with one warning) when missing.
    static const BitmapFont* Strike(int index);
    static GlyphAtlas& Atlas();
};
