#pragma once
// The folder the game's data is found from: the program's own folder on the
// desktop; in a page the folder its packed data is mounted at, and under
// node the folder of the script. Empty when it cannot be told.
#include <filesystem>

std::filesystem::path ProgramFolder();
