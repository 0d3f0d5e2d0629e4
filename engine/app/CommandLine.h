#pragma once
#include <optional>
#include "engine/base/EngineConfig.h"

// Parses the command line: the engine's options and those every module
// registers (AppRegistry.h). Returns the exit code to stop with when
// parsing decides the run (--help: 0; bad arguments: 2, with a message).
std::optional<int> ParseCommandLine(int argc, char** argv, EngineConfig& config);
