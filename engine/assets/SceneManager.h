#pragma once
// Scenes by name and by build index. A load takes effect at the end of the
// frame: every object not kept across loads is destroyed, the new scene is
// built from content/scenes/<Name>.toml, and a `scene` trace event follows.
// The build order is content/scenes/build.toml: order = ["Start", "Title", ...].
#include <functional>
#include <string>
#include <vector>
#include "engine/base/Event.h"

class ObjectTree;
struct ContentValue;

class SceneManager {
public:
    static void LoadAll(std::vector<std::string>& errors);
    // The scene entries of a parsed build.toml's `order`, each a string that
    // makes a safe file name; every other entry is an error at its place.
    // False when there is no list of scenes at all.
    static bool ReadOrder(const ContentValue& build, std::vector<const ContentValue*>& scenes,
                          std::vector<std::string>& errors);
    // The parsed file of a scene in the build order; null for any other name.
    static const ObjectTree* FindTree(const std::string& name);
    static void ValidateAll(std::vector<std::string>& errors);

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // In the background: here it takes effect at the end of the next frame.
    static void LoadSceneAsync(const std::string& name);
    static void LoadSceneAsync(int buildIndex);

    static const std::string& CurrentName();
    static int CurrentIndex();
    static int SceneCount();
    static std::string NameAt(int buildIndex);
    static int IndexOf(const std::string& name);
    static bool HasPendingLoad();

    // Engine side: performs a requested load now; true if one happened.
    static bool ApplyPendingLoad();
    // Raised after a scene has been built and awoken.
    static Event<const std::string&>& SceneLoaded();
    static void Reset();
};
