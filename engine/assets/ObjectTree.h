#pragma once
// A scene or template file: a flat list of objects, each with its path in the
// tree, its transform and its components with their field values.
//
//   [[object]]
//   path = "Room/Shelf"           # parent "Room" must come earlier
//   position = [0, -1.5]
//   template = "Crate"            # optional: build this object from a template
//   [[object.component]]
//   type = "Shelf"
//   maxWidth = 6.0
//   enabled = false               # optional: the component starts switched off
//
// On an object built from a template, a component entry whose type the
// template already has sets fields of that component instead of adding one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/assets/ContentValue.h"

class GameObject;
class Transform;
class BuildScopeMap;

struct ComponentDesc {
    std::string type;
    const ContentValue* table = nullptr;
};

struct ObjectDesc {
    std::string path, parentPath, name, templateName;
    const ContentValue* source = nullptr;
    const ContentValue* position = nullptr;
    const ContentValue* rotation = nullptr;
    const ContentValue* scale = nullptr;
    bool active = true;
    int layer = 0;
    std::vector<ComponentDesc> components;
};

class ObjectTree {
public:
    // Reads the file's object list; `isTemplate` asks for a single root.
    static std::unique_ptr<ObjectTree> Parse(std::string name, std::string_view fileName, std::string_view text,
                                             bool isTemplate, std::vector<std::string>& errors);

    const std::string& Name() const { return name; }
    const std::vector<ObjectDesc>& Objects() const { return objects; }

    // Builds the objects under `parent`; returns the top-level ones. With
    // validateOnly the objects are built, checked and thrown away unawakened.
    std::vector<GameObject*> Build(Transform* parent, std::vector<std::string>& errors,
                                   bool validateOnly = false) const;
    // Builds the objects unawakened, hands each top-level one to `inspect`
    // (a check reads their fields), and throws them away.
    void Inspect(const std::function<void(GameObject&)>& inspect, std::vector<std::string>& errors) const;

private:
    GameObject* BuildInto(Transform* parent, std::vector<std::string>& errors, BuildScopeMap& outer,
                          const std::string& outerPath, int depth) const;
    std::vector<GameObject*> BuildObjects(Transform* parent, std::vector<std::string>& errors, BuildScopeMap& scope,
                                          int depth) const;

    std::string name;
    bool isTemplate = false;
    ContentValue doc;
    std::vector<ObjectDesc> objects;
};
