/*
 * Turns bracketed codes in dialogue text into values, rich-text markup or nothing. GetDialogueCode
 * cuts out one code, CodeBody checks its letter and isolates its value, and the typed getters
 * parse that value, falling back to 0, an empty string or the caller's colour. ParseDialogueCodes
 * scans a message and rewrites its codes in a copy, while the two stripping functions search for
 * delimiters themselves. No call depends on an earlier one.
 */
#include "game/dialogue/DialogueParser.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include "engine/base/DecimalText.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned rgb = 0;
    for (char c : text.substr(1)) {
        int d = HexDigit(c);
        if (d < 0) return false;
        rgb = rgb * 16 + unsigned(d);
    }
    // The six digits fill the upper 24 bits and the alpha is fixed at FF, so "#FF8000" becomes
    // 0xFF8000FF.
    out = Color::FromRGBA((rgb << 8) | 0xFF);
    return true;
}

int Channel(float v) { return int(std::lround(Clamp01(v) * 255.f)); }

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

std::string DialogueParser::GetDialogueCode(std::string_view message, size_t currentIndex) {
    if (currentIndex >= message.size()) return "";
    std::string_view rest = message.substr(currentIndex);
    if (rest.front() != '[') return "";
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return "";
    return std::string(rest.substr(0, close + 1));
}

// Drops the brackets and compares only the first character with that of codeId. "[w:0.5]" with "w"
// gives "0.5", "[end]" with "e" gives "end", and "[c:]" with "c" gives an empty value with matches
// still true, which lets callers tell it from a mismatch.
std::string DialogueParser::CodeBody(std::string_view code, std::string_view codeId, bool& matches) {
    std::string body;
    for (char c : code)
        if (c != '[' && c != ']') body += c;
    matches = !body.empty() && !codeId.empty() && body.front() == codeId.front();
    if (!matches) return "";
    size_t colon = body.find(':');
    return colon == std::string::npos ? body : body.substr(colon + 1);
}

std::string DialogueParser::GetStringValue(std::string_view code, std::string_view codeId) {
    bool matches = false;
    return CodeBody(code, codeId, matches);
}

int DialogueParser::GetIntValue(std::string_view code, std::string_view codeId) {
    bool matches = false;
    std::string value = CodeBody(code, codeId, matches);
    if (!matches) return 0;
    size_t begin = 0, end = value.size();
    while (begin < end && IsBlank(value[begin])) ++begin;
    while (end > begin && IsBlank(value[end - 1])) --end;
    bool negative = false;
    if (begin < end && (value[begin] == '+' || value[begin] == '-')) negative = value[begin++] == '-';
    if (begin == end) return 0;
    long long n = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!IsDigit(value[i])) return 0;
        n = n * 10 + (value[i] - '0');
        // Checked at each digit so n cannot overflow however long the input is. 2147483648 itself
        // passes here because its negative is a valid int; the check after the sign is applied
        // rejects the positive one.
        if (n > 2147483648LL) return 0;  // out of range does not parse
    }
    if (negative) n = -n;
    if (n > 2147483647LL) return 0;
    return int(n);
}

float DialogueParser::GetFloatValue(std::string_view code, std::string_view codeId) {
    bool matches = false;
    std::string value = CodeBody(code, codeId, matches);
    if (!matches) return 0;
    // Signs, blanks and exponents are refused before ReadDecimal sees the text, so "-0.5" and
    // "1e3" both give 0.
    int digits = 0, points = 0;
    for (char c : value) {
        if (IsDigit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return 0;
    }
    if (digits == 0 || points > 1) return 0;
    float parsed = 0;
    return ReadDecimal(value, parsed) ? parsed : 0;
}

const std::vector<DialogueParser::NamedColor>& DialogueParser::ColorNames() {
    static const std::vector<NamedColor> names = {
        {"red", Color::FromRGBA(0xd9423aff)},    {"blue", Color::FromRGBA(0x3f7fd0ff)},
        {"green", Color::FromRGBA(0x5fae4aff)},  {"gold", Color::FromRGBA(0xf0c95aff)},
        {"yellow", Color::FromRGBA(0xf0c95aff)}, {"grey", Color::FromRGBA(0x8e8aa0ff)},
        {"gray", Color::FromRGBA(0x8e8aa0ff)},   {"white", Color::FromRGBA(0xf4f1eaff)},
        {"black", Color::FromRGBA(0x1b1420ff)},  {"orange", Color::FromRGBA(0xe07a2aff)},
        {"violet", Color::FromRGBA(0xa97fd4ff)}, {"pink", Color::FromRGBA(0xd46aa6ff)},
    };
    return names;
}

Color DialogueParser::GetColorFromCode(std::string_view code, Color defaultColor) {
    std::string value = GetStringValue(code, "c");
    Color parsed;
    if (ParseHexColor(value, parsed)) return parsed;
    // Names are compared exactly, so "Red" does not find "red" and gives defaultColor.
    for (const NamedColor& named : ColorNames())
        if (named.name == value) return named.color;
    return defaultColor;
}

std::string DialogueParser::ParseDialogueCodes(std::string_view message,
                                               const std::vector<std::string>& variableStrings) {
    std::string result(message);
    bool colorOpen = false;
    size_t i = 0;
    // The scan reads message, which stays unchanged, so i remains valid while the replacements
    // change the length of result.
    while (i < message.size()) {
        std::string code = GetDialogueCode(message, i);
        if (code.empty()) {
            ++i;
            continue;
        }
        // Left empty for a code that no branch below handles, which removes that code from the
        // result.
        std::string replacement;
        if (StartsWith(code, "[c")) {
            if (GetStringValue(code, "c").empty()) {
                replacement = "</color>";
                colorOpen = false;
            } else {
                // "[c:red]" becomes "<color=#D9423A>"; an unknown colour name is drawn black.
                Color c = GetColorFromCode(code, Color::Black());
                replacement = fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(c.r), Channel(c.g), Channel(c.b));
                colorOpen = true;
            }
        }
        if (StartsWith(code, "[v") && !variableStrings.empty()) {
            // Out-of-range indices are clamped: with two variables, "[v:5]" takes the second and
            // "[v:-1]" the first. With no variables at all the code is just removed.
            int n = std::clamp(GetIntValue(code, "v"), 0, int(variableStrings.size()) - 1);
            replacement = variableStrings[size_t(n)];
        }
        if (StartsWith(code, "[size")) {
            int n = GetIntValue(code, "size");
            // A value that does not parse counts as 0 and so closes the size, as "[size:0]" does.
            replacement = n != 0 ? fmt::format("<size={}>", n) : "</size>";
        }
        // Replaces every copy of this code at once; a repeat met later in the scan would get the
        // same replacement.
        ReplaceAll(result, code, replacement);
        i += code.size();
    }
    if (colorOpen) result += "</color>";
    return result;
}

std::string DialogueParser::GetUnformattedMessage(std::string_view formattedMessage, std::string_view startDelimiter,
                                                  std::string_view endDelimiter) {
    std::string text(formattedMessage);
    if (startDelimiter.empty() || endDelimiter.empty()) return text;
    for (;;) {
        size_t start = text.find(startDelimiter);
        if (start == std::string::npos) break;
        // An end delimiter before the first start one is ordinary text.
        size_t end = text.find(endDelimiter, start + startDelimiter.size());
        if (end == std::string::npos) break;
        // The dash test covers the whole code, so "a[w:-1]b" becomes "a-b" while "a[w:1]b" becomes
        // "ab".
        bool leavesDash = text.substr(start, end - start).find('-') != std::string::npos;
        text.erase(start, end + endDelimiter.size() - start);
        if (leavesDash) text.insert(start, "-");
    }
    return text;
}

std::string DialogueParser::RemoveLeadingAndTrailingDialogueCodes(std::string_view formattedMessage) {
    auto isTrimmed = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
    size_t begin = 0, end = formattedMessage.size();
    while (begin < end && isTrimmed(formattedMessage[begin])) ++begin;
    while (end > begin && isTrimmed(formattedMessage[end - 1])) --end;
    // Blanks are trimmed only here, before the codes go, so "[w:1] Hi" keeps the blank and gives "
    // Hi".
    std::string text(formattedMessage.substr(begin, end - begin));
    while (!text.empty() && text.front() == '[') {
        size_t close = text.find(']');
        if (close == std::string::npos) break;
        text.erase(0, close + 1);
    }
    // Adjacent codes go one per pass, last first: "Hi[e:Happy][end]" loses "[end]", then
    // "[e:Happy]", and leaves "Hi".
    while (!text.empty() && text.back() == ']') {
        size_t open = text.rfind('[');
        if (open == std::string::npos) break;
        text.erase(open);
    }
    return text;
}
