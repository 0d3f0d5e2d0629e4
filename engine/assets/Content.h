#pragma once
// The content folders: the built-in one, the build's generated one, and an
// optional overlay (--content) whose files add to or replace the others.
// Content names are relative paths inside those folders; anything that would
// leave them (absolute paths, "..") is refused.
#include <optional>
#include <string>
#include <vector>

class Content {
public:
    // Later roots win over earlier ones.
    static void Mount(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    static bool IsSafeRelativePath(std::string_view relative);
    // The absolute path of the winning file, if any.
    static std::optional<std::string> Resolve(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);
    // The index in Roots() of the root the winning file lies in, or -1.
    static int RootOf(std::string_view relative);
    // Relative paths (sorted, unique, overlay-merged) of files under `folder`
    // (recursively) whose names end with `extension` (e.g. ".toml").
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // The built-in roots, found from the program's own location: an
    // installed game's share/jurybox, or a build folder's content and
    // generated folders. Empty when there are none.
    static std::vector<std::string> DefaultRoots();
};

// "a/b/name.ext" -> "name"
std::string FileStem(std::string_view path);
