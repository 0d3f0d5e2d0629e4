/*
 * Keeps the parsed object trees of all templates by name and builds copies of them into the world.
 * Trees come from files in the templates folder and from texts queued by Provide, which LoadAll
 * parses after the files. Find wraps a tree in a TemplateRef, which content fields store and
 * Instantiate builds from.
 */
#include "engine/assets/Templates.h"
#include <fmt/format.h>
#include <map>
#include <memory>
#include "engine/assets/Content.h"
#include "engine/assets/ObjectTree.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
// This map owns the trees and FindTree hands out bare pointers into it, so pointers taken earlier
// dangle after Clear or another LoadAll.
std::map<std::string, std::unique_ptr<ObjectTree>, std::less<>>& Trees() {
    static std::map<std::string, std::unique_ptr<ObjectTree>, std::less<>> trees;
    return trees;
}
struct Provided {
    std::string name, origin, text;
};
std::vector<Provided>& ProvidedTrees() {
    static std::vector<Provided> provided;
    return provided;
}
}  // namespace

// Only queues the text: nothing is parsed or found by name until the next LoadAll.
void Templates::Provide(std::string name, std::string origin, std::string text) {
    ProvidedTrees().push_back({std::move(name), std::move(origin), std::move(text)});
}

std::string_view TemplateRef::Name() const { return tree ? std::string_view(tree->Name()) : std::string_view(); }

void Templates::LoadAll(std::vector<std::string>& errors) {
    Trees().clear();
    for (const std::string& rel : Content::List("templates", ".toml")) {
        auto text = Content::ReadText(rel);
        auto path = Content::Resolve(rel);
        if (!text || !path) {
            errors.push_back(fmt::format("{}: cannot be read", rel));
            continue;
        }
        std::string name = FileStem(rel);
        // The first file listed keeps the name.
        if (Trees().count(name)) {
            errors.push_back(fmt::format("{}:1:1: a template named \"{}\" exists twice", *path, name));
            continue;
        }
        auto tree = ObjectTree::Parse(name, *path, *text, true, errors);
        if (tree) Trees()[name] = std::move(tree);
    }
    for (const Provided& p : ProvidedTrees()) {
        // A file wins over a provided text of the same name without an error. If that file failed
        // to parse, the name is still free and the provided text is used.
        if (Trees().count(p.name)) continue;
        auto tree = ObjectTree::Parse(p.name, p.origin, p.text, true, errors);
        if (tree) Trees()[p.name] = std::move(tree);
    }
    // Each LoadAll uses up the queue, so a text must be provided again to survive another one.
    ProvidedTrees().clear();
}

void Templates::ValidateAll(std::vector<std::string>& errors) {
    for (auto& [name, tree] : Trees()) tree->Build(nullptr, errors, true);
}

const ObjectTree* Templates::FindTree(std::string_view name) {
    auto it = Trees().find(name);
    return it == Trees().end() ? nullptr : it->second.get();
}

TemplateRef Templates::Find(std::string_view name) { return {FindTree(name)}; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    for (auto& [name, tree] : Trees()) names.push_back(name);
    return names;
}

void Templates::Clear() { Trees().clear(); }

GameObject* Instantiate(TemplateRef templ, Transform* parent) {
    if (!templ) return nullptr;
    std::vector<std::string> errors;
    auto tops = templ.tree->Build(parent, errors);
    // Content is checked at start-up; an error here is a bug worth a line.
    for (auto& e : errors) Log::Warning(e);
    // The caller gets only the first top-level object, though the build may make several.
    return tops.empty() ? nullptr : tops.front();
}

GameObject* Instantiate(TemplateRef templ, Vec3 worldPosition, Transform* parent) {
    if (!templ) return nullptr;
    std::vector<std::string> errors;
    // Place it before Awake runs, as a creator with a position expects.
    World::BeginBuild();
    auto tops = templ.tree->Build(parent, errors);
    // Only the first top-level object is moved, and in world space, so the parent must already be
    // given to the build.
    if (!tops.empty()) tops.front()->transform().SetPosition(worldPosition);
    // Reached even when nothing was built, so each BeginBuild has its EndBuild.
    World::EndBuild();
    for (auto& e : errors) Log::Warning(e);
    return tops.empty() ? nullptr : tops.front();
}

// A value of the wrong type leaves the field as it was, an empty string clears it, and an unknown
// name clears it and reports an error. Names are looked up at once, so the templates must be
// loaded by then.
void FieldCodec<TemplateRef>::Read(const ContentValue& v, TemplateRef& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected a template name, as a string");
        return;
    }
    if (v.text.empty()) {
        out = {};
        return;
    }
    out = Templates::Find(v.text);
    if (!out) r.Error(v, fmt::format("no template named \"{}\"", v.text));
}
