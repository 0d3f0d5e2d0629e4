/*
 * Derives a scene's name from its path on each call, and reads the path from content as a plain
 * string.
 */
#include "game/scenes/SceneReference.h"

std::string SceneReference::SceneName() const {
    size_t slash = scenePath.rfind('/');
    std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
    // Removes every occurrence, not just a final one. The search resumes at the same index because
    // the following text has moved there.
    for (size_t at = name.find(SCENE_FILE_EXTENSION); at != std::string::npos; at = name.find(SCENE_FILE_EXTENSION, at))
        name.erase(at, SCENE_FILE_EXTENSION.size());
    return name;
}

void FieldCodec<SceneReference>::Read(const ContentValue& v, SceneReference& out, Reflector& r) {
    FieldCodec<std::string>::Read(v, out.scenePath, r);
}
