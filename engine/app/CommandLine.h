#pragma once
#include <optional>
#include "engine/app/EngineConfig.h"

// Parses the game's command line. Returns the exit code to stop with when
// parsing decides the run (--help: 0; bad arguments: 2, with a message).
std::optional<int> ParseCommandLine(int argc, char** argv, EngineConfig& config);
