/*
 * Reads the text forms of palettes and sprites: a palette line binds one character to a colour,
 * and a pixel map draws with those characters. Each entry point feeds its reader line by line and
 * then calls Finish, which makes the last checks and writes the result; the first error stops the
 * reading. Errors carry file, line and byte column. Pixel rows are held as views into the text
 * until Finish, so the text must stay alive for the whole call. A failed read leaves the caller's
 * output as it was.
 */
#include "engine/assets/PixelMap.h"
#include "engine/base/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Colours are packed as 0xRRGGBBAA, so this is black with zero alpha.
constexpr uint32_t TRANSPARENT = 0x00000000u;
constexpr char TRANSPARENT_CHAR = '.';
constexpr char COMMENT_CHAR = '#';
constexpr char DIRECTIVE_CHAR = '@';

// A view into the line it was cut from, valid only as long as that text is.
struct Word {
    std::string_view text;
    int column = 0;  // 1-based
};

std::string Located(std::string_view fileName, int line, int column, std::string_view reason) {
    std::string message(fileName);
    message += ':' + std::to_string(line) + ':' + std::to_string(column) + ": ";
    message += reason;
    return message;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Shows a character readably inside an error message, even when it is a control or UTF-8 byte.
std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The space, 32, is left to the hexadecimal form, as it would be hard to see between quotes;
    // the byte 0xE9 gives "byte 0xE9".
    if (byte > 32 && byte < 127) return std::string("'") + c + "'";
    static const char HEX[] = "0123456789ABCDEF";
    return std::string("byte 0x") + HEX[byte >> 4] + HEX[byte & 15];
}

// Columns count bytes from 1: in "  ab" the word starts at index 2 and gets column 3. Filling the
// caller's vector lets its storage be reused from line to line.
void SplitWords(std::string_view line, std::vector<Word>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
}

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    SplitWords(line, words);
    return words;
}

// Calls `visit(lineText, lineNumber)` for each line, without its line ending or a leading BOM.
template <typename Visit>
bool ForEachLine(std::string_view text, Visit&& visit) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Without a final newline the rest of the text is the last line; with one, no empty line
        // follows it. Blank lines in between are still visited, which keeps the numbers right.
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!visit(line, ++number)) return false;
    }
    return true;
}

// Cuts from the first '#' on and trims the end only, as removing leading spaces would shift the
// columns in errors.
std::string_view StripComment(std::string_view line) {
    const size_t hash = line.find(COMMENT_CHAR);
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    return line;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    if (!ReadDecimal(text, value)) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #RRGGBB or #RRGGBBAA. Six digits are shifted up and given full alpha, so "#FF8000" becomes
// 0xFF8000FF; eight digits fill the 32 bits exactly.
std::optional<uint32_t> ParseColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (char c : text.substr(1)) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    if (text.size() == 7) value = (value << 8) | 0xFFu;
    return value;
}

// ---------------------------------------------------------------- palette

class PaletteReader {
public:
    PaletteReader(std::string_view fileName, std::string& error) : fileName(fileName), error(error) {}

    bool ReadLine(std::string_view line, int number) {
        // The whole line is split before comments are looked at, since cutting at the first '#'
        // would remove the colour as well. A line starting with '#' is a comment, so '#' cannot
        // become a key.
        const std::vector<Word> words = SplitWords(line);
        if (words.empty() || words[0].text[0] == COMMENT_CHAR) return true;
        return ReadEntry(words, number);
    }

    bool Finish(Palette& out) {
        if (count == 0) return Fail(1, 1, "the palette defines no colours");
        out = palette;
        return true;
    }

private:
    // Reads a line such as "a #FF8000 orange". The name must be present but is not stored. Nothing
    // is recorded until all checks have passed.
    bool ReadEntry(const std::vector<Word>& words, int number) {
        const Word& key = words[0];
        if (key.text.size() != 1)
            return Fail(number, key.column,
                        "a palette key must be a single character, got '" + std::string(key.text) + "'");
        const char c = key.text[0];
        // Must precede the use of c as an index: definedAt has 128 entries, and a larger byte may
        // be a negative char.
        if (static_cast<unsigned char>(c) >= 128)
            return Fail(number, key.column, "a palette key must be ASCII, got " + Describe(c));
        if (c == TRANSPARENT_CHAR) return Fail(number, key.column, "'.' is reserved for transparent pixels");
        if (c == DIRECTIVE_CHAR) return Fail(number, key.column, "'@' is reserved for @frame lines");
        const auto index = static_cast<size_t>(c);
        if (palette.defined[index])
            return Fail(number, key.column,
                        Describe(c) + " is already defined at line " + std::to_string(definedAt[index]));

        const int endColumn = key.column + 1;
        if (words.size() < 2)
            return Fail(number, endColumn, "missing colour after " + Describe(c) + ", expected #RRGGBB or #RRGGBBAA");
        const std::optional<uint32_t> colour = ParseColour(words[1].text);
        if (!colour)
            return Fail(number, words[1].column,
                        "bad colour '" + std::string(words[1].text) + "', expected #RRGGBB or #RRGGBBAA");
        if (words.size() < 3)
            return Fail(number, words[1].column + static_cast<int>(words[1].text.size()),
                        "missing colour name after " + std::string(words[1].text));
        // A fourth word is allowed only when it starts a comment, as in "a #FF8000 orange # fur".
        if (words.size() > 3 && words[3].text[0] != COMMENT_CHAR)
            return Fail(number, words[3].column,
                        "unexpected '" + std::string(words[3].text) + "' after the colour name");

        palette.colours[index] = *colour;
        palette.defined[index] = true;
        definedAt[index] = number;
        ++count;
        return true;
    }

    bool Fail(int line, int column, std::string_view reason) {
        error = Located(fileName, line, column, reason);
        return false;
    }

    std::string_view fileName;
    std::string& error;
    Palette palette;
    std::array<int, 128> definedAt{};
    int count = 0;
};

// ---------------------------------------------------------------- pixel map

struct FrameDraft {
    std::string name;  // empty for the single unnamed frame
    // Line of the @frame header; stays 0 for the unnamed frame.
    int declaredAt = 0;
    int firstRowAt = 0;
    int width = 0, height = 0;
    std::vector<std::string_view> rows;  // into the file's text
    std::vector<uint32_t> rgba;
};

// Moves from settings to frames: pivot and ppu are accepted until the first frame exists, and from
// then on the last entry of frames is the one that takes rows.
class PixelMapReader {
public:
    PixelMapReader(std::string_view fileName, const Palette& palette, std::string& error)
        : fileName(fileName), palette(palette), error(error) {
        // The tables cover all 256 byte values so that a row's bytes can index them without a
        // range check; those from 128 up stay false.
        for (size_t c = 0; c < 128; ++c) {
            isPixel[c] = palette.defined[c];
            colourOf[c] = palette.colours[c];
        }
        // Set after the palette is copied, so '.' is transparent whatever the palette holds for
        // it.
        isPixel[size_t(TRANSPARENT_CHAR)] = true;
        colourOf[size_t(TRANSPARENT_CHAR)] = TRANSPARENT;
    }

    bool ReadLine(std::string_view rawLine, int number) {
        lastLine = number;
        // Nearly every line is a row of pixel characters only (no space, no
        // comment, no directive: none of those is a pixel character); it is
        // taken as it stands.
        if (IsPlainRow(rawLine)) return ReadRow({rawLine, 1}, number, true);
        const std::string_view line = StripComment(rawLine);
        SplitWords(line, words);
        if (words.empty()) return true;
        if (words[0].text[0] == DIRECTIVE_CHAR) return ReadFrameHeader(words, number);
        // Tested before rows, since the letters of "pivot" and "ppu" may all be palette
        // characters. A bare "pivot" is therefore an error for its missing numbers, not a row five
        // pixels wide.
        if (words[0].text == "pivot") return ReadPivot(words, number);
        if (words[0].text == "ppu") return ReadPixelsPerUnit(words, number);
        if (words.size() > 1) return RejectSpacedLine(words, number);
        return ReadRow(words[0], number);
    }

    // Earlier frames were checked for rows when the next header came, so only the last is left to
    // check. The failures come before the loop, so out gets all the sprites or none.
    bool Finish(std::string_view stem, std::vector<PixelSprite>& out) {
        if (frames.empty()) return Fail(lastLine == 0 ? 1 : lastLine, 1, "no pixel rows in the file");
        if (!CheckLastFrameHasRows()) return false;
        for (FrameDraft& frame : frames) {
            FillPixels(frame);
            PixelSprite sprite;
            // With the stem "cat", frame "walk" is named "cat:walk" and the unnamed frame just
            // "cat".
            sprite.name = frame.name.empty() ? std::string(stem) : std::string(stem) + ':' + frame.name;
            sprite.image = {frame.width, frame.height, std::move(frame.rgba)};
            sprite.pivotX = pivotX;
            sprite.pivotY = pivotY;
            sprite.pixelsPerUnit = pixelsPerUnit;
            out.push_back(std::move(sprite));
        }
        return true;
    }

private:
    bool ReadFrameHeader(const std::vector<Word>& words, int number) {
        const Word& keyword = words[0];
        if (keyword.text != "@frame")
            return Fail(number, keyword.column,
                        "unknown directive '" + std::string(keyword.text) + "', expected @frame");
        if (words.size() < 2) return Fail(number, keyword.column + 6, "@frame needs a name");
        if (words.size() > 2)
            return Fail(number, words[2].column,
                        "unexpected '" + std::string(words[2].text) + "' after the frame name");
        const Word& name = words[1];
        for (size_t i = 0; i < name.text.size(); ++i) {
            const char c = name.text[i];
            const bool allowed =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (!allowed)
                return Fail(number, name.column + static_cast<int>(i),
                            "bad character " + Describe(c) + " in frame name (use letters, digits, '_' and '-')");
        }
        // An unnamed frame can only be the first one, made by ReadRow for rows without a header.
        // The error points at its first row, not at this header.
        if (!frames.empty() && frames.front().name.empty())
            return Fail(frames.front().firstRowAt, 1, "pixel rows before the first @frame belong to no frame");
        for (const FrameDraft& frame : frames)
            if (frame.name == name.text)
                return Fail(
                    number, name.column,
                    "duplicate frame name '" + frame.name + "', first at line " + std::to_string(frame.declaredAt));
        if (!CheckLastFrameHasRows()) return false;
        FrameDraft frame;
        frame.name = std::string(name.text);
        frame.declaredAt = number;
        frames.push_back(std::move(frame));
        return true;
    }

    bool CheckLastFrameHasRows() {
        if (frames.empty() || frames.back().height > 0) return true;
        return Fail(frames.back().declaredAt, 1, "frame '" + frames.back().name + "' has no pixel rows");
    }

    // Pivot and ppu hold for all sprites of the file, so they are refused once a header or row has
    // made a frame.
    bool CheckBeforeRows(const Word& keyword, int number) {
        if (frames.empty()) return true;
        return Fail(number, keyword.column,
                    "'" + std::string(keyword.text) + "' must come before the first frame or pixel row");
    }

    bool ReadPivot(const std::vector<Word>& words, int number) {
        if (!CheckBeforeRows(words[0], number)) return false;
        // Lines are numbered from 1, so 0 means not yet set.
        if (pivotAt != 0)
            return Fail(number, words[0].column, "pivot is already set at line " + std::to_string(pivotAt));
        if (words.size() != 3) return Fail(number, words[0].column, "pivot needs two numbers: pivot X Y");
        float values[2] = {};
        for (int i = 0; i < 2; ++i) {
            const Word& word = words[1 + i];
            const std::optional<float> value = ParseNumber(word.text);
            if (!value || *value < 0 || *value > 1)
                return Fail(number, word.column,
                            "bad pivot '" + std::string(word.text) + "', expected a fraction from 0 to 1");
            values[i] = *value;
        }
        pivotX = values[0];
        pivotY = values[1];
        pivotAt = number;
        return true;
    }

    bool ReadPixelsPerUnit(const std::vector<Word>& words, int number) {
        if (!CheckBeforeRows(words[0], number)) return false;
        if (ppuAt != 0) return Fail(number, words[0].column, "ppu is already set at line " + std::to_string(ppuAt));
        if (words.size() != 2) return Fail(number, words[0].column, "ppu needs one number: ppu N");
        const std::optional<float> value = ParseNumber(words[1].text);
        if (!value || *value <= 0)
            return Fail(number, words[1].column,
                        "bad ppu '" + std::string(words[1].text) + "', expected a positive number");
        pixelsPerUnit = *value;
        ppuAt = number;
        return true;
    }

    // A line with spaces is either a misspelt directive or a row broken by a space.
    bool RejectSpacedLine(const std::vector<Word>& words, int number) {
        // If each character of the first word is a pixel character, the line is taken for a broken
        // row: "ab cd" is reported at column 3, where the space is. Otherwise the word is called
        // an unknown directive.
        const Word& first = words[0];
        for (char c : first.text)
            if (!IsPixelChar(c))
                return Fail(number, first.column, "unknown directive '" + std::string(first.text) + "'");
        const int spaceColumn = first.column + static_cast<int>(first.text.size());
        return Fail(number, spaceColumn, "space inside a pixel row (use '.' for transparent)");
    }

    bool IsPixelChar(char c) const {
        const auto byte = static_cast<unsigned char>(c);
        return c == TRANSPARENT_CHAR || (byte < 128 && palette.defined[byte]);
    }

    // `checked`: every character is already known to be a pixel character.
    bool ReadRow(const Word& row, int number, bool checked = false) {
        // Rows with no header before them go to a single frame with an empty name.
        if (frames.empty()) frames.emplace_back();
        FrameDraft& frame = frames.back();
        const int width = static_cast<int>(row.text.size());
        if (frame.height == 0) {
            frame.width = width;
            frame.firstRowAt = number;
        } else if (width != frame.width) {
            // Points at the first surplus pixel or just past a short row's end: against a width of
            // 8, a row of 10 from column 1 fails at column 9, a row of 5 at column 6.
            const int column = row.column + std::min(width, frame.width);
            return Fail(number, column,
                        "row is " + std::to_string(width) + " pixels wide, expected " + std::to_string(frame.width) +
                            " like the frame's first row at line " + std::to_string(frame.firstRowAt));
        }
        if (!checked)
            for (size_t i = 0; i < row.text.size(); ++i)
                if (!isPixel[static_cast<unsigned char>(row.text[i])])
                    return Fail(number, row.column + static_cast<int>(i),
                                "unknown pixel character " + Describe(row.text[i]) + " (not in the palette)");
        // Sprites are most of the start-up's reading: the rows are kept as
        // they stand and turned into pixels once the frame's size is known.
        frame.rows.push_back(row.text);
        ++frame.height;
        return true;
    }

    bool IsPlainRow(std::string_view line) const {
        // The two words may consist of palette characters, so they are left to the slower path in
        // ReadLine. An empty line would otherwise pass, as the loop below finds nothing wrong with
        // it.
        if (line.empty() || line == "pivot" || line == "ppu") return false;
        bool all = true;
        // The cast matters where char is signed: a byte of 128 or more would otherwise be a
        // negative index.
        for (char c : line) all &= isPixel[static_cast<unsigned char>(c)];
        return all;
    }

    // ReadRow has held each row to the frame's width, so the rows fill the buffer exactly: two
    // rows of 3 write 6 pixels, first row first. Widening before the product avoids int overflow.
    void FillPixels(FrameDraft& frame) const {
        frame.rgba.resize(size_t(frame.width) * size_t(frame.height));
        uint32_t* out = frame.rgba.data();
        for (std::string_view row : frame.rows)
            for (char c : row) *out++ = colourOf[static_cast<unsigned char>(c)];
    }

    bool Fail(int line, int column, std::string_view reason) {
        error = Located(fileName, line, column, reason);
        return false;
    }

    std::string_view fileName;
    const Palette& palette;
    std::string& error;
    std::vector<FrameDraft> frames;
    std::vector<Word> words;  // of the line being read, reused
    std::array<bool, 256> isPixel{};
    std::array<uint32_t, 256> colourOf{};
    float pivotX = 0.5f, pivotY = 0.5f, pixelsPerUnit = 25;
    // Line numbers, with 0 for not seen; lastLine only places the error for a file without rows.
    int pivotAt = 0, ppuAt = 0, lastLine = 0;
};

}  // namespace

bool ParsePalette(std::string_view text, std::string_view fileName, Palette& out, std::string& error) {
    PaletteReader reader(fileName, error);
    if (!ForEachLine(text, [&](std::string_view line, int number) { return reader.ReadLine(line, number); }))
        return false;
    return reader.Finish(out);
}

// Appends one sprite per frame to out, in file order, and keeps what out already holds.
bool ParsePixelMap(std::string_view text, std::string_view fileName, std::string_view stem, const Palette& palette,
                   std::vector<PixelSprite>& out, std::string& error) {
    PixelMapReader reader(fileName, palette, error);
    if (!ForEachLine(text, [&](std::string_view line, int number) { return reader.ReadLine(line, number); }))
        return false;
    return reader.Finish(stem, out);
}
