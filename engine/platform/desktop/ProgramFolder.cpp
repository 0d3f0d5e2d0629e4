/*
 * Finds the running executable's folder through Linux's /proc link, or an empty path on failure.
 */
#include "engine/platform/ProgramFolder.h"

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}
