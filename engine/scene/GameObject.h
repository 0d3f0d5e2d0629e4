/*
 * A scene object owns its components and its Transform, and the Transform's children link objects
 * into a tree. The searches below walk that tree by type, while SetActive updates the cached
 * activity of a whole subtree.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool on);

    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }

    // The raw pointer is taken before ownership moves into the list, and stays valid while the
    // object keeps the component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    void Attach(std::unique_ptr<Component> component);

    // Returns the first match in the order of attaching; T may be a base class, thanks to
    // dynamic_cast. Disabled components are found too, but ones no longer alive are not.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (c->Alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (c->Alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches depth first, this object before its children. Below an inactive object nothing is
    // found unless includeInactive is set, as its children are inactive in the hierarchy too.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy)
            if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : xform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, in the same order as the single search.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (includeInactive || activeInHierarchy)
            for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : xform.Children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Kept across scene loads (its root is).
    bool Persistent() const;

private:
    friend class World;
    friend class Transform;
    void OnHierarchyChanged();
    void RefreshActive(bool parentActive);

    std::string name;
    Transform xform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    // Cached result of activeSelf and the parent's state, kept current by RefreshActive; do not
    // set it alone.
    bool activeInHierarchy = true;
    // Persistent() reads this on the root only, so on a child it has no effect.
    bool persistent = false;
    int layer = 0;
};

// Defined here because it needs the complete GameObject, which Component.h only declares; code
// calling it must include this header.
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
