#pragma once
// Inline codes of dialogue messages: "[w:0.5]" waits, "[t:5]" sets the typing
// delay, "[c:red]" ... "[c:]" colours, "[size:20]" ... "[size:0]" sizes,
// "[v:0]" substitutes a variable, "[e:Happy]", "[shake:1]", "[anim:x]",
// "[p:0.2]", "[end]". A code runs from a "[" to the first "]" after it; an
// unclosed "[" is ordinary text. All operations are pure.
#include <string>
#include <string_view>
#include <vector>
#include "engine/base/Math.h"

class DialogueParser {
public:
    // The code that starts at currentIndex, or "" if none starts there.
    static std::string GetDialogueCode(std::string_view message, size_t currentIndex);

    // The value after the first ":" of the code (the whole body without one),
    // or "" when the code's letter is not the first character of codeId.
    static std::string GetStringValue(std::string_view code, std::string_view codeId);
    // A decimal integer with an optional sign and surrounding blanks; 0 if it does not parse.
    static int GetIntValue(std::string_view code, std::string_view codeId);
    // Digits with at most one decimal point, nothing else; 0 if it does not parse.
    static float GetFloatValue(std::string_view code, std::string_view codeId);
    // A colour code's value as a colour name (see ColorNames) or "#RRGGBB";
    // defaultColor for anything else.
    static Color GetColorFromCode(std::string_view code, Color defaultColor);

    // The message as rich text: colour, size and variable codes become
    // markup (an open colour is closed at the end), every other code goes.
    static std::string ParseDialogueCodes(std::string_view message,
                                          const std::vector<std::string>& variableStrings = {});
    // The visible text: every code removed, except that a code holding "-"
    // leaves one "-". A stray end delimiter before a start one stays as text.
    static std::string GetUnformattedMessage(std::string_view formattedMessage, std::string_view startDelimiter = "[",
                                             std::string_view endDelimiter = "]");
    // Trims blanks, then drops codes at both ends. An unclosed leading "[" or
    // an unopened trailing "]" stays.
    static std::string RemoveLeadingAndTrailingDialogueCodes(std::string_view formattedMessage);

    struct NamedColor {
        std::string_view name;
        Color color;
    };
    // The game's palette colours by name, for "[c:name]".
    static const std::vector<NamedColor>& ColorNames();

private:
    static std::string CodeBody(std::string_view code, std::string_view codeId, bool& matches);
};
