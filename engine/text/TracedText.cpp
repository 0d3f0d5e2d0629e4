/*
 * Replaces a string only when the new one differs, then traces the value now stored.
 */
#include "engine/text/TracedText.h"
#include "engine/base/Trace.h"

bool ReplaceTracedText(std::string& current, std::string next, std::string_view objectName) {
    if (next == current) return false;
    current = std::move(next);
    TraceEvent("text").Str("object", objectName).Str("text", current);
    return true;
}
