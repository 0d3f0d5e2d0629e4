#pragma once
// A scene named by its content path ("scenes/Story_1.toml"), for settings
// that point at a scene. Content writes it as that path string.
#include <string>
#include <string_view>
#include "engine/assets/Reflect.h"

class SceneReference {
public:
    static constexpr std::string_view SCENE_FILE_EXTENSION = ".toml";

    std::string scenePath;

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    // After the last "/", without the scene-file extension: "Story_1".
    std::string SceneName() const;
    operator std::string() const { return scenePath; }
};

template <>
struct FieldCodec<SceneReference> {
    static void Read(const ContentValue& v, SceneReference& out, Reflector& r);
};
