/*
 * Parses every scene named in the build order into an ObjectTree and switches the world between
 * them on request. LoadAll fills the shared state first, because a load request is accepted only
 * for a name that already has a tree. The LoadScene calls just record one pending request.
 * ApplyPendingLoad later clears the old scene, builds the new one from its tree and raises the
 * loaded event.
 */
#include "engine/assets/SceneManager.h"
#include <fmt/format.h>
#include <map>
#include <memory>
#include "engine/base/Trace.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentValue.h"
#include "engine/assets/ObjectTree.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {
struct State {
    std::vector<std::string> order;
    std::map<std::string, std::unique_ptr<ObjectTree>> trees;
    std::string current;
    int currentIndex = -1;
    std::string pending;
    // Counts the ApplyPendingLoad calls still to be let pass. With 1, the first call lowers it to
    // 0 and returns false, and the second call does the load.
    int pendingDelayFrames = 0;
    bool hasPending = false;
    Event<const std::string&> loaded;
};
State& S() {
    static State s;
    return s;
}

// There is one slot, so a later request replaces the name and delay of an earlier one. An unknown
// name only warns and leaves an earlier request standing. A build index out of range arrives here
// as an empty name, which ReadOrder never lets into the trees, so it ends in the same warning.
void Request(const std::string& name, int delayFrames) {
    State& s = S();
    if (!s.trees.count(name)) {
        Log::Warningf("no scene named \"{}\"", name);
        return;
    }
    s.pending = name;
    s.pendingDelayFrames = delayFrames;
    s.hasPending = true;
}
}  // namespace

void SceneManager::LoadAll(std::vector<std::string>& errors) {
    State& s = S();
    s.order.clear();
    s.trees.clear();
    auto buildText = Content::ReadText("scenes/build.toml");
    auto buildPath = Content::Resolve("scenes/build.toml");
    if (!buildText) {
        errors.push_back("scenes/build.toml: missing (it lists the scenes in build order)");
        return;
    }
    ContentValue doc;
    std::string error;
    if (!ParseContentText(*buildText, *buildPath, doc, error)) {
        errors.push_back(error);
        return;
    }
    // These point into doc, so doc must outlive the loop below.
    std::vector<const ContentValue*> scenes;
    if (!ReadOrder(doc, scenes, errors)) return;
    for (const ContentValue* scene : scenes) {
        const ContentValue& item = *scene;
        std::string rel = "scenes/" + item.text + ".toml";
        auto text = Content::ReadText(rel);
        auto path = Content::Resolve(rel);
        if (!text) {
            errors.push_back(item.ErrorAt(fmt::format("scene \"{}\" has no file {}", item.text, rel)));
            continue;
        }
        auto tree = ObjectTree::Parse(item.text, *path, *text, false, errors);
        // A scene that fails to load takes no build index: with order A, B, C and a broken B, C
        // gets index 1.
        if (!tree) continue;
        s.order.push_back(item.text);
        s.trees[item.text] = std::move(tree);
    }
}

bool SceneManager::ReadOrder(const ContentValue& build, std::vector<const ContentValue*>& scenes,
                             std::vector<std::string>& errors) {
    const ContentValue* order = build.Find("order");
    // A missing or empty list returns false, but a list holding only bad entries returns true with
    // an error for each and no scenes.
    if (!order || order->kind != ContentValue::Kind::Array || order->items.empty()) {
        errors.push_back(build.ErrorAt("expected order = [\"SceneName\", ...]"));
        return false;
    }
    for (const ContentValue& item : order->items) {
        if (item.kind != ContentValue::Kind::String || item.text.empty() ||
            !Content::IsSafeRelativePath(item.text + ".toml"))
            errors.push_back(item.ErrorAt("expected a scene name"));
        else
            scenes.push_back(&item);
    }
    return true;
}

const ObjectTree* SceneManager::FindTree(const std::string& name) {
    auto found = S().trees.find(name);
    return found == S().trees.end() ? nullptr : found->second.get();
}

void SceneManager::ValidateAll(std::vector<std::string>& errors) {
    for (auto& [name, tree] : S().trees) tree->Build(nullptr, errors, true);
}

void SceneManager::LoadScene(const std::string& name) { Request(name, 0); }
void SceneManager::LoadScene(int buildIndex) { Request(NameAt(buildIndex), 0); }
void SceneManager::LoadSceneAsync(const std::string& name) { Request(name, 1); }
void SceneManager::LoadSceneAsync(int buildIndex) { Request(NameAt(buildIndex), 1); }

const std::string& SceneManager::CurrentName() { return S().current; }
int SceneManager::CurrentIndex() { return S().currentIndex; }
int SceneManager::SceneCount() { return int(S().order.size()); }

std::string SceneManager::NameAt(int buildIndex) {
    auto& order = S().order;
    return buildIndex >= 0 && buildIndex < int(order.size()) ? order[size_t(buildIndex)] : std::string();
}

// A name listed twice gives its first index, and an unknown name gives -1.
int SceneManager::IndexOf(const std::string& name) {
    auto& order = S().order;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return int(i);
    return -1;
}

bool SceneManager::HasPendingLoad() { return S().hasPending; }

bool SceneManager::ApplyPendingLoad() {
    State& s = S();
    if (!s.hasPending) return false;
    if (s.pendingDelayFrames > 0) {
        --s.pendingDelayFrames;
        return false;
    }
    // Cleared before anything is destroyed or built, and the name copied, so that a LoadScene call
    // made during the switch is kept for a later call instead of being lost or changing the name
    // in use here.
    s.hasPending = false;
    std::string name = s.pending;
    World::DestroySceneObjects();
    World::Flush();
    // Set before the build, so code that runs during it already reads the new scene's name and
    // index.
    s.current = name;
    s.currentIndex = IndexOf(name);
    Time::MarkLevelLoaded();
    std::vector<std::string> errors;
    s.trees[name]->Build(nullptr, errors);
    // Build errors are only logged: the load still counts as done, and the event is still raised.
    for (auto& e : errors) Log::Warning(e);
    TraceEvent("scene").Str("name", name).Int("index", s.currentIndex);
    s.loaded.Raise(name);
    return true;
}

Event<const std::string&>& SceneManager::SceneLoaded() { return S().loaded; }

// Forgets the current scene and any request, but keeps the parsed trees, the build order and the
// listeners of the loaded event.
void SceneManager::Reset() {
    State& s = S();
    s.current.clear();
    s.currentIndex = -1;
    s.hasPending = false;
}
