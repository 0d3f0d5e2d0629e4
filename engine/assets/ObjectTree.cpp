/*
 * Turns the text of a scene or template into a checked list of object records, and builds live
 * objects from that list as often as asked. Parsing collects errors and yields a tree only if it
 * added none. Building takes two passes: objects first, under their parents and with templates
 * expanded by recursion, then components, whose fields are read against a map from path to object.
 * Fixes put off during that reading run last. The records point into the parsed document kept
 * beside them, so it must not change while they are in use.
 */
#include "engine/assets/ObjectTree.h"
#include <fmt/format.h>
#include <map>
#include "engine/assets/Reflect.h"
#include "engine/assets/Templates.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// Holds the objects built so far for one tree, without owning them. Each nested template gets a
// map of its own, whose entries are then copied to the outer one.
class BuildScopeMap : public BuildScope {
public:
    GameObject* FindByPath(std::string_view path) const override {
        auto it = paths.find(std::string(path));
        return it == paths.end() ? nullptr : it->second;
    }
    std::map<std::string, GameObject*> paths;
};

namespace {
// Templates are looked up by name while building, so one that contains itself is not caught by
// Parse; this limit ends that recursion. The outermost tree is at depth 0, so trees down to depth
// 16 are built and one deeper is refused.
constexpr int MAX_TEMPLATE_DEPTH = 16;

const char* const OBJECT_KEYS[] = {"path", "template", "position", "rotation", "scale", "active", "layer", "component"};

bool IsObjectKey(std::string_view key) {
    for (auto* k : OBJECT_KEYS)
        if (key == k) return true;
    return false;
}

// Adds an error for each problem and reads on where it can, so that one run reports several.
// Without a usable path it returns early and leaves o.path empty, which tells Parse to skip the
// object.
void ReadObject(const ContentValue& table, ObjectDesc& o, std::vector<std::string>& errors) {
    o.source = &table;
    for (auto& [key, value] : table.fields)
        if (!IsObjectKey(key)) errors.push_back(value.ErrorAt(fmt::format("an object has no key \"{}\"", key)));
    const ContentValue* path = table.Find("path");
    if (!path || path->kind != ContentValue::Kind::String || path->text.empty()) {
        errors.push_back(table.ErrorAt("an object needs a path, as a non-empty string"));
        return;
    }
    // "Room/Shelf" gives the name "Shelf" and the parent "Room"; "Room" has no slash, so its
    // parent is empty and it becomes a top-level object.
    o.path = path->text;
    auto slash = o.path.rfind('/');
    o.name = slash == std::string::npos ? o.path : o.path.substr(slash + 1);
    o.parentPath = slash == std::string::npos ? "" : o.path.substr(0, slash);
    if (o.name.empty()) errors.push_back(path->ErrorAt("an object path must not end with '/'"));
    if (auto* t = table.Find("template")) {
        if (t->kind != ContentValue::Kind::String)
            errors.push_back(t->ErrorAt("template: expected a template name"));
        else
            o.templateName = t->text;
    }
    o.position = table.Find("position");
    o.rotation = table.Find("rotation");
    o.scale = table.Find("scale");
    if (auto* a = table.Find("active")) {
        if (a->kind != ContentValue::Kind::Bool)
            errors.push_back(a->ErrorAt("active: expected true or false"));
        else
            o.active = a->boolean;
    }
    if (auto* l = table.Find("layer")) {
        if (l->kind != ContentValue::Kind::Int || l->integer < 0 || l->integer > 31)
            errors.push_back(l->ErrorAt("layer: expected an integer from 0 to 31"));
        else
            o.layer = int(l->integer);
    }
    if (auto* comps = table.Find("component")) {
        if (comps->kind != ContentValue::Kind::Array) {
            errors.push_back(comps->ErrorAt("component: expected [[object.component]] tables"));
            return;
        }
        for (auto& c : comps->items) {
            const ContentValue* type = c.Find("type");
            if (c.kind != ContentValue::Kind::Table || !type || type->kind != ContentValue::Kind::String) {
                errors.push_back(c.ErrorAt("a component needs a type, as a string"));
                continue;
            }
            if (!ComponentRegistry::Has(type->text)) {
                errors.push_back(type->ErrorAt(fmt::format("unknown component type \"{}\"", type->text)));
                continue;
            }
            o.components.push_back({type->text, &c});
        }
    }
}

// Reads a lone number, or an array of two or three, into out, which needs room for three floats. A
// false result may leave the first ones already overwritten, and count is then unchanged.
bool Numbers(const ContentValue& v, float* out, size_t& count) {
    if (v.IsNumber()) {
        out[0] = float(v.AsNumber());
        count = 1;
        return true;
    }
    if (v.kind != ContentValue::Kind::Array || v.items.size() < 2 || v.items.size() > 3) return false;
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (!v.items[i].IsNumber()) return false;
        out[i] = float(v.items[i].AsNumber());
    }
    count = v.items.size();
    return true;
}

// The first number of a transform value that is not finite or too large
// (a camera at nan shows nothing, a scale of 1e308 overflows every matrix).
const ContentValue* InsaneNumber(const ContentValue& v) {
    auto insane = [](const ContentValue& n) { return n.IsNumber() && !IsSaneContentNumber(n.AsNumber()); };
    if (insane(v)) return &v;
    for (const ContentValue& item : v.items)
        if (insane(item)) return &item;
    return nullptr;
}

// Reads one transform value; false (with the error) when it is malformed.
bool TransformNumbers(const ContentValue& v, std::string_view key, std::string_view expected, bool allowSingle,
                      float* out, size_t& count, std::vector<std::string>& errors) {
    if (!Numbers(v, out, count) || (count == 1 && !allowSingle)) {
        errors.push_back(v.ErrorAt(fmt::format("{}: expected {}", key, expected)));
        return false;
    }
    if (const ContentValue* bad = InsaneNumber(v)) {
        errors.push_back(bad->ErrorAt(fmt::format("{}: {}", key, InsaneNumberReason(bad->AsNumber()))));
        return false;
    }
    return true;
}

// Sets only the transform parts the record gives, so a template's root keeps its own values for
// the rest. n is reused from one part to the next; count tells how many entries are fresh, so a z
// left from the position is never taken for a rotation or scale.
void ApplyTransform(const ObjectDesc& o, GameObject& go, std::vector<std::string>& errors) {
    Transform& t = go.transform();
    float n[3] = {0, 0, 0};
    size_t count = 0;
    if (o.position && TransformNumbers(*o.position, "position", "[x, y] or [x, y, z]", false, n, count, errors))
        t.SetLocalPosition({n[0], n[1], count == 3 ? n[2] : 0.f});
    // A single number turns about z: 90 becomes {0, 0, 90}.
    if (o.rotation && TransformNumbers(*o.rotation, "rotation", "degrees or [x, y, z]", true, n, count, errors))
        t.SetLocalEulerAngles(count == 1 ? Vec3{0, 0, n[0]} : Vec3{n[0], n[1], count == 3 ? n[2] : 0.f});
    // A single number scales x and y alike and leaves z at 1: 2 becomes {2, 2, 1}.
    if (o.scale && TransformNumbers(*o.scale, "scale", "a number, [x, y] or [x, y, z]", true, n, count, errors))
        t.SetLocalScale(count == 1 ? Vec3{n[0], n[0], 1} : Vec3{n[0], n[1], count == 3 ? n[2] : 1.f});
    go.SetLayer(o.layer);
    if (!o.active) go.SetActive(false);
}
}  // namespace

std::unique_ptr<ObjectTree> ObjectTree::Parse(std::string name, std::string_view fileName, std::string_view text,
                                              bool isTemplate, std::vector<std::string>& errors) {
    auto tree = std::make_unique<ObjectTree>();
    tree->name = std::move(name);
    tree->isTemplate = isTemplate;
    std::string error;
    if (!ParseContentText(text, fileName, tree->doc, error)) {
        errors.push_back(error);
        return nullptr;
    }
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    size_t before = errors.size();
    for (auto& [key, value] : tree->doc.fields)
        if (key != "object")
            errors.push_back(
                value.ErrorAt(fmt::format("unknown top-level key \"{}\" (expected [[object]] tables)", key)));
    const ContentValue* list = tree->doc.Find("object");
    if (!list || list->kind != ContentValue::Kind::Array || list->items.empty()) {
        errors.push_back(tree->doc.ErrorAt("expected at least one [[object]]"));
        return nullptr;
    }
    // Paths seen so far, in file order. As a parent must already be here, the list needs no
    // sorting before it is built and no object can be its own ancestor.
    std::map<std::string, bool> seen;
    for (auto& item : list->items) {
        ObjectDesc o;
        ReadObject(item, o, errors);
        if (o.path.empty()) continue;
        if (seen.count(o.path)) errors.push_back(item.ErrorAt(fmt::format("object path \"{}\" is used twice", o.path)));
        if (!o.parentPath.empty() && !seen.count(o.parentPath))
            errors.push_back(
                item.ErrorAt(fmt::format("parent \"{}\" must be defined before \"{}\"", o.parentPath, o.path)));
        // The slash keeps "Crate2/Lid" from passing as a child of "Crate". BuildInto relies on
        // this shared prefix when it cuts the root's path off each inner path.
        if (isTemplate && !tree->objects.empty() && !o.parentPath.empty() &&
            o.path.rfind(tree->objects.front().path + "/", 0) != 0)
            errors.push_back(item.ErrorAt("every object of a template lies under its first object"));
        if (isTemplate && !tree->objects.empty() && o.parentPath.empty())
            errors.push_back(item.ErrorAt("a template has one root object"));
        seen[o.path] = true;
        tree->objects.push_back(std::move(o));
    }
    if (errors.size() != before) return nullptr;
    return tree;
}

// Builds the list in file order and returns the objects without a parent path. A failed object is
// left out of scope, and its descendants are then skipped without further errors of their own.
std::vector<GameObject*> ObjectTree::BuildObjects(Transform* parent, std::vector<std::string>& errors,
                                                  BuildScopeMap& scope, int depth) const {
    std::vector<GameObject*> tops;
    std::vector<Reflector::Fix> deferred;
    for (const ObjectDesc& o : objects) {
        Transform* parentTransform = parent;
        if (!o.parentPath.empty()) {
            GameObject* p = scope.FindByPath(o.parentPath);
            if (!p) continue;  // reported at parse time
            parentTransform = &p->transform();
        }
        GameObject* go = nullptr;
        if (!o.templateName.empty()) {
            const ObjectTree* t = Templates::FindTree(o.templateName);
            if (!t) {
                errors.push_back(o.source->ErrorAt(fmt::format("no template named \"{}\"", o.templateName)));
                continue;
            }
            if (depth >= MAX_TEMPLATE_DEPTH) {
                errors.push_back(
                    o.source->ErrorAt(fmt::format("template \"{}\" nests too deeply (a cycle?)", o.templateName)));
                continue;
            }
            go = t->BuildInto(parentTransform, errors, scope, o.path, depth + 1);
            if (!go) continue;
            go->SetName(o.name);
        } else {
            go = World::CreateObject(o.name, parentTransform);
        }
        ApplyTransform(o, *go, errors);
        scope.paths[o.path] = go;
        if (o.parentPath.empty()) tops.push_back(go);
    }
    // Components wait until the objects stand, so a field can name an object that comes later in
    // the file.
    for (const ObjectDesc& o : objects) {
        GameObject* go = scope.FindByPath(o.path);
        if (!go) continue;
        for (const ComponentDesc& c : o.components) {
            Component* target = nullptr;
            // On a templated object the first live component of the same type receives the fields,
            // so two entries of one type both land on the same component. On a plain object each
            // entry adds a component.
            if (!o.templateName.empty())
                for (auto& existing : go->Components())
                    if (existing->Alive() && existing->TypeName() == c.type) {
                        target = existing.get();
                        break;
                    }
            if (!target) {
                auto created = ComponentRegistry::Create(c.type);
                target = created.get();
                go->Attach(std::move(created));
            }
            Reflector r(*c.table, c.type, &scope, errors, deferred);
            target->Reflect(r);
            r.ReportUnknownFields({"type", "enabled"});
            if (const ContentValue* enabled = c.table->Find("enabled")) {
                if (enabled->kind != ContentValue::Kind::Bool)
                    errors.push_back(enabled->ErrorAt(c.type + ".enabled: expected true or false"));
                else
                    target->SetEnabled(enabled->boolean);
            }
        }
    }
    // Run once the components of this tree exist. A nested template has already run its own fixes
    // against its own scope, so those see only the template's paths.
    for (auto& fix : deferred) fix(&scope, errors);
    return tops;
}

// Expands a template under parent and returns its root, or null when the root could not be built.
GameObject* ObjectTree::BuildInto(Transform* parent, std::vector<std::string>& errors, BuildScopeMap& outer,
                                  const std::string& outerPath, int depth) const {
    BuildScopeMap scope;
    auto tops = BuildObjects(parent, errors, scope, depth);
    if (tops.empty()) return nullptr;
    // The template's inner paths, seen from the outer file.
    const std::string& root = objects.front().path;
    // With outerPath "Room/Box" and root "Crate", "Crate/Lid" becomes "Room/Box/Lid" and "Crate"
    // itself becomes "Room/Box".
    for (auto& [path, go] : scope.paths) outer.paths[outerPath + path.substr(root.size())] = go;
    return tops.front();
}

std::vector<GameObject*> ObjectTree::Build(Transform* parent, std::vector<std::string>& errors,
                                           bool validateOnly) const {
    if (validateOnly) {
        Inspect([](GameObject&) {}, errors);
        return {};
    }
    World::BeginBuild();
    BuildScopeMap scope;
    auto tops = BuildObjects(parent, errors, scope, 0);
    World::EndBuild();
    return tops;
}

void ObjectTree::Inspect(const std::function<void(GameObject&)>& inspect, std::vector<std::string>& errors) const {
    World::BeginBuild();
    BuildScopeMap scope;
    auto tops = BuildObjects(nullptr, errors, scope, 0);
    for (GameObject* go : tops) inspect(*go);
    // Destroyed before EndBuild, not after, so that they are still unawakened when they go.
    for (GameObject* go : tops) World::Destroy(go);
    World::EndBuild();
    World::Flush();
}
