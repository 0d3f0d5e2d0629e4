#pragma once
// The game's fonts: the WenQuanYi bitmap strikes for hanzi and the X11
// misc-fixed strikes for Latin text, read from the Debian packages' files
// (xfonts-wqy, xfonts-base), never copied into the repository. A text
// asks for a size in target pixels per em; it gets a strike at an integer
// scale, so every font pixel is an exact N x N block of target pixels and
// text stays crisp.
#include <string>
#include "engine/text/GlyphAtlas.h"

class BitmapFont;

struct FontStrike {
    const char* file;
    int emPixels;  // the advance of a hanzi; for a Latin face, the height of its cell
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
    // Text in a Latin script (English): the misc-fixed faces, drawn for it
    // and kept by X.Org for decades; their strikes count on from STRIKE_COUNT
    // in FontChoice::strike. A character they lack comes from the hanzi face.
    static constexpr FontStrike LATIN_STRIKES[] = {
        {"4x6.pcf.gz", 6},   {"5x7.pcf.gz", 7},   {"5x8.pcf.gz", 8},   {"6x10.pcf.gz", 10}, {"6x12.pcf.gz", 12},
        {"6x13.pcf.gz", 13}, {"7x14.pcf.gz", 14}, {"9x15.pcf.gz", 15}, {"9x18.pcf.gz", 18}, {"10x20.pcf.gz", 20},
    };
    static constexpr int LATIN_STRIKE_COUNT = int(sizeof(LATIN_STRIKES) / sizeof(LATIN_STRIKES[0]));
    // A Latin face as tall as the em would stand a third larger than the
    // hanzi face's own letters; at three quarters of it, a card holds about
    // twice as many letters a line as hanzi, as English needs.
    static constexpr float LATIN_EM_SHARE = 0.75f;
    static constexpr int MAX_SCALE = 12;

    // The strike and scale with the largest em (emPixels x scale) that is not
    // larger than the size, so a text never outgrows the room laid out for
    // it; below the smallest strike, that strike. On a tie the larger strike
    // at the smaller scale, for finer detail.
    static FontChoice Choose(float pixelsPerEm);
    // The same for the Latin faces, for a text whose em is `pixelsPerEm`.
    static FontChoice ChooseLatin(float pixelsPerEm);
    // The strike (hanzi, then Latin), opened on first use; null (with one
    // warning) when missing.
    static const BitmapFont* Strike(int index);
    static GlyphAtlas& Atlas();
};
