#pragma once
// A modder's guide followed to the letter: its fenced blocks become the files
// of a mod folder. ```toml file=PATH is a whole file; ```toml append=PATH is
// added to the end of a copy of the built-in file; ```diff edit=PATH holds
// "-old" and "+new" lines, a change made in that copy.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace GuideFiles {
inline std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the blocks of `guide` (relative to the content folder) into `dir`; the number of blocks used.
inline int Write(const std::string& guide, const std::filesystem::path& dir) {
    const std::filesystem::path content(JURY_CONTENT_DIR);
    std::string text = Read(content / guide);
    static const std::regex block(R"re(```(toml|diff) (file|append|edit)=(\S+)\n([\s\S]*?)```)re");
    int used = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it, ++used) {
        const std::string how = (*it)[2].str(), path = (*it)[3].str(), body = (*it)[4].str();
        std::filesystem::path file = dir / path;
        std::filesystem::create_directories(file.parent_path());
        if (how == "file") {
            std::ofstream(file) << body;
            continue;
        }
        std::string copy = std::filesystem::exists(file) ? Read(file) : Read(content / path);
        if (how == "append") {
            copy += body;
        } else {
            std::string from = body.substr(1, body.find('\n') - 1);
            size_t plus = body.find("\n+") + 2;
            std::string to = body.substr(plus, body.find('\n', plus) - plus);
            size_t at = copy.find(from);
            if (at == std::string::npos) return -1;
            copy.replace(at, from.size(), to);
        }
        std::ofstream(file) << copy;
    }
    return used;
}
}  // namespace GuideFiles
