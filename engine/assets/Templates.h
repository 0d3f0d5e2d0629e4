#pragma once
// Templates (prefabs): object trees in content/templates/**/*.toml, named by
// file stem, built on demand with Instantiate.
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/Reflect.h"
#include "engine/base/Math.h"

class ObjectTree;
class GameObject;
class Transform;

struct TemplateRef {
    const ObjectTree* tree = nullptr;
    explicit operator bool() const { return tree != nullptr; }
    bool operator==(const TemplateRef&) const = default;
    std::string_view Name() const;
};

class Templates {
public:
    // Reads every template file; errors as "file:line:column: reason".
    static void LoadAll(std::vector<std::string>& errors);
    // A template made by code for the next LoadAll (a standard one for each
    // of a kind of record, say): used only when no file of that name exists.
    // `origin` names where it comes from in error messages.
    static void Provide(std::string name, std::string origin, std::string text);
    // Builds each template once, unawakened, to check its fields and references.
    static void ValidateAll(std::vector<std::string>& errors);
    static TemplateRef Find(std::string_view name);
    static const ObjectTree* FindTree(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

GameObject* Instantiate(TemplateRef templ, Transform* parent = nullptr);
GameObject* Instantiate(TemplateRef templ, Vec3 worldPosition, Transform* parent = nullptr);

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const ContentValue& v, TemplateRef& out, Reflector& r);
};
