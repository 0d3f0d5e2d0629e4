#include "engine/platform/ProgramFolder.h"

#include <emscripten.h>
#include <string>

namespace {
// Where the page's packed data is mounted (web/Page.cmake packs it there).
constexpr const char* PACKED_DATA_FOLDER = "/jurybox";

// Under node: the script's folder into `buffer`, and its length in bytes
// (0 in a page, which has no such folder).
EM_JS(int, ScriptFolder, (char* buffer, int size), {
    if (typeof process !== "object" || typeof __dirname !== "string") return 0;
    stringToUTF8(__dirname, buffer, size);
    return lengthBytesUTF8(__dirname);
});
}  // namespace

std::filesystem::path ProgramFolder() {
    // Under node the files are the machine's own (a raw file system): the
    // data lies beside the script, as it lies beside a desktop build's program.
    std::string folder(4096, '\0');
    const int length = ScriptFolder(folder.data(), int(folder.size()));
    if (length <= 0) return PACKED_DATA_FOLDER;
    if (length >= int(folder.size())) return {};
    folder.resize(size_t(length));
    return folder;
}
