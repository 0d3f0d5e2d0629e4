#pragma once
// Every juror's card holds its name on the band and its rules on the paper,
// in every language, at every factor the courtroom is drawn at: a text that
// runs over is a content error at start-up naming where it is written (the
// juror file, or the translation in lang/<code>/texts.toml), so a mod's card
// is held to the same as ours. Measured from the fonts' metrics, no glyph
// drawn, so the check stays cheap.
#include <optional>
#include <string>
#include "engine/assets/Languages.h"

struct JurorData;
class JurorCard;

namespace CardFit {
// Screen pixels per art pixel of the window sizes the game is made for, with
// one of them each: 1280x720, 1920x1080, 2560x1440, 2560x1600, 3200x1800,
// 3840x2160.
struct Factor {
    int factor;
    const char* screen;
};
inline constexpr Factor FACTORS[] = {{3, "1280x720"},  {4, "1920x1080"}, {5, "2560x1440"},
                                     {6, "2560x1600"}, {7, "3200x1800"}, {8, "3840x2160"}};

// The card's 48 x 48 art: the name's band (rows 4-14) and the rules' paper
// (rows 16-43, columns 4-43), each an art pixel inside its edges so the
// words never touch them; in art pixels from the card's centre, y up.
struct ArtBox {
    int left, bottom, right, top;
};
inline constexpr ArtBox BAND{-19, 10, 19, 19};
inline constexpr ArtBox PAPER{-19, -19, 19, 7};

// Why the card shows `data`'s name or rules over its box in `language`
// ("card text for mime runs 2 lines over its 9-line box in en (shop card
// at 1280x720)"); none when they fit at every factor.
struct CardFault {
    bool inName = false;  // else in the rules
    std::string reason;
};
std::optional<CardFault> Fault(const JurorCard& card, const JurorData& data, Language language);
}  // namespace CardFit
