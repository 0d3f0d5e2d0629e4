// Dialogue codes in story lines: every parser entry point, on any text.
#include <cstdint>
#include <string>
#include <string_view>
#include "game/dialogue/DialogueParser.h"

// Gives the text to the whole-line functions, then extracts a code at each of the first 64 byte
// positions and reads it as integer, float, string and colour. Positions count bytes, so one may
// fall inside a multi-byte character.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DialogueParser::ParseDialogueCodes(text, {"甲", "乙"});
    DialogueParser::GetUnformattedMessage(text);
    DialogueParser::RemoveLeadingAndTrailingDialogueCodes(text);
    for (size_t i = 0; i < text.size() && i < 64; ++i) {
        std::string code = DialogueParser::GetDialogueCode(text, i);
        DialogueParser::GetIntValue(code, "w");
        DialogueParser::GetFloatValue(code, "v");
        DialogueParser::GetStringValue(code, "c");
        DialogueParser::GetColorFromCode(code, Color::White());
    }
    return 0;
}
