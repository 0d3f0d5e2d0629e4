#pragma once
// A text component's string, changed only through Replace so that every
// change reaches the trace as a `text` event naming the object.
#include <string>
#include <string_view>

// Sets `current` to `next`; false (and no event) when it is already that.
bool ReplaceTracedText(std::string& current, std::string next, std::string_view objectName);
