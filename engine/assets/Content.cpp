#include "engine/assets/Content.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include "engine/platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& MountedRoots() {
    static std::vector<std::string> roots;
    return roots;
}
}  // namespace

void Content::Mount(std::vector<std::string> roots) { MountedRoots() = std::move(roots); }

const std::vector<std::string>& Content::Roots() { return MountedRoots(); }

bool Content::IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos) return false;
    fs::path p{std::string(relative)};
    // The check goes part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

int Content::RootOf(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) return -1;
    const auto& roots = MountedRoots();
    // Counts down from the last root, so with three roots index 2 is tried first. An empty list
    // starts at -1 and skips the loop.
    for (int i = int(roots.size()) - 1; i >= 0; --i) {
        std::error_code ec;
        // With an error code, a root that cannot be read counts as not holding the file instead of
        // throwing.
        if (fs::is_regular_file(fs::path(roots[size_t(i)]) / std::string(relative), ec)) return i;
    }
    return -1;
}

std::optional<std::string> Content::Resolve(std::string_view relative) {
    int root = RootOf(relative);
    if (root < 0) return std::nullopt;
    return (fs::path(MountedRoots()[size_t(root)]) / std::string(relative)).string();
}

std::optional<std::string> Content::ReadText(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the whole file where its size is known (a regular file).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size >= 0 && in) {
        std::string text(size_t(size), '\0');
        if (in.read(text.data(), size) && in.peek() == std::ifstream::traits_type::eof()) return text;
        in.clear();
        in.seekg(0, std::ios::beg);
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view extension) {
    std::set<std::string> found;
    if (!IsSafeRelativePath(folder)) return {};
    for (const auto& root : MountedRoots()) {
        fs::path base = fs::path(root);
        fs::path dir = base / std::string(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string name = it->path().filename().string();
            if (name.size() < extension.size() ||
                name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
                continue;
            // Lexically: resolving links for every file was most of the listing's system time.
            found.insert(it->path().lexically_relative(base).generic_string());
        }
    }
    return {found.begin(), found.end()};
}

namespace {
bool HoldsContent(const fs::path& data) {
    std::error_code ec;
    return fs::is_directory(data / "content", ec);
}
}  // namespace

std::vector<std::string> Content::DefaultRoots() {
    const fs::path program = ProgramFolder();
    if (program.empty()) return {};
    // An installed game keeps its data beside bin/ (share/jurybox); a build
    // folder holds content/ (a link to the sources' content) and generated/,
    // next to the game or one level up from the tests and timing programs.
    const fs::path candidates[] = {program / JURY_INSTALLED_DATA, program, program.parent_path()};
    for (const fs::path& data : candidates) {
        if (!HoldsContent(data)) continue;
        std::error_code ec;
        // Real paths, so messages name the file an editor can open.
        const fs::path root = fs::weakly_canonical(data, ec);
        const fs::path base = ec ? data : root;
        // The generated folder comes last, so its files win over those in content.
        return {fs::weakly_canonical(base / "content", ec).string(), (base / "generated").string()};
    }
    return {};
}

std::string FileStem(std::string_view path) { return fs::path(std::string(path)).stem().string(); }
