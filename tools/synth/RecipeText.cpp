/*
 * Reads recipe text line by line into sections, keeping the line and column of what it finds so
 * that later stages can report errors at the exact spot. Parse strips the comment and trailing
 * space, then decides by the first character and the separator whether the line is a header, a
 * setting or a track. Settings and tracks go to the most recently opened section. Keys and values
 * stay plain text; checking their meaning is left to the users of the result.
 */
#include "tools/synth/RecipeText.h"

#include <fstream>
#include <sstream>

#include "tools/synth/RecipeError.h"

namespace {

// '\r' counts as space, so files with Windows line endings parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // "C#4 D4 # tune" is cut before the second '#', since the first follows a letter.
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

// Index of the first non-space character at or after `from`, or size().
size_t SkipSpace(const std::string& s, size_t from) {
    while (from < s.size() && IsSpace(s[from])) ++from;
    return from;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && IsSpace(s.back())) s.pop_back();
    return s;
}

// Columns are 1-based positions in the string passed in, so callers pass the line from its start
// along with an offset. In "lead: C4 D4" with from = 5, the tokens get columns 7 and 10.
std::vector<RecipeToken> SplitTokens(const std::string& s, size_t from) {
    std::vector<RecipeToken> tokens;
    size_t i = SkipSpace(s, from);
    while (i < s.size()) {
        size_t end = i;
        while (end < s.size() && !IsSpace(s[end])) ++end;
        tokens.push_back({s.substr(i, end - i), static_cast<int>(i) + 1});
        i = SkipSpace(s, end);
    }
    return tokens;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

RecipeText RecipeText::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file, 1, 1, "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(file, buffer.str());
}

RecipeText RecipeText::Parse(const std::string& file, const std::string& text) {
    RecipeText result;
    result.file = file;
    // An unnamed first section takes the settings that come before any header. It also guarantees
    // that sections.back() exists below.
    result.sections.push_back({});
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match the file.
        ++lineNumber;
        const std::string line = TrimRight(StripComment(raw));
        const size_t start = SkipSpace(line, 0);
        if (start == line.size()) continue;
        const int column = static_cast<int>(start) + 1;

        if (line[start] == '[') {
            if (line.back() != ']') throw RecipeError(file, lineNumber, column, "section header lacks its closing ']'");
            RecipeSection section;
            section.line = lineNumber;
            // Dropping just the final ']' leaves the other positions unchanged.
            for (const RecipeToken& word : SplitTokens(line.substr(0, line.size() - 1), start + 1)) {
                section.header.push_back(word.text);
            }
            // Refusing an empty header keeps the unnamed first section the only one without header
            // words, which is how a reader can recognise it.
            if (section.header.empty()) throw RecipeError(file, lineNumber, column, "empty section header");
            result.sections.push_back(std::move(section));
            continue;
        }

        size_t nameEnd = start;
        while (nameEnd < line.size() && IsNameChar(line[nameEnd])) ++nameEnd;
        if (nameEnd == start)
            throw RecipeError(file, lineNumber, column, "expected a name, 'key = value' or '[section]'");
        const std::string name = line.substr(start, nameEnd - start);
        const size_t separator = SkipSpace(line, nameEnd);
        RecipeSection& current = result.sections.back();

        if (separator < line.size() && line[separator] == '=') {
            const size_t valueStart = SkipSpace(line, separator + 1);
            if (valueStart == line.size()) {
                throw RecipeError(file, lineNumber, static_cast<int>(separator) + 1, "'" + name + "' has no value");
            }
            current.entries.push_back(
                {name, line.substr(valueStart), lineNumber, column, static_cast<int>(valueStart) + 1});
        } else if (separator < line.size() && line[separator] == ':') {
            current.tracks.push_back({name, SplitTokens(line, separator + 1), lineNumber, column});
        } else {
            throw RecipeError(file, lineNumber, static_cast<int>(separator) + 1,
                              "expected '=' or ':' after '" + name + "'");
        }
    }
    return result;
}
