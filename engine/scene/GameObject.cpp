/*
 * Attaches components and passes activity changes down the hierarchy, telling the World of each
 * object whose effective state changed.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

GameObject::GameObject(std::string n) : name(std::move(n)), xform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry are set before the World hears of the component, so it can already
    // reach its object.
    raw->owner = this;
    components.push_back(std::move(component));
    World::RegisterComponent(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    OnHierarchyChanged();
}

bool GameObject::Persistent() const {
    const Transform* t = &xform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject().persistent;
}

void GameObject::OnHierarchyChanged() {
    Transform* p = xform.Parent();
    // A root has no parent to switch it off.
    RefreshActive(p ? p->gameObject().ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf;
    bool changed = now != activeInHierarchy;
    activeInHierarchy = now;
    // An object switched off itself stays inactive when its parent turns on, so it is not
    // reported.
    if (changed) World::NotifyActiveChanged(*this);
    for (Transform* child : xform.Children()) child->gameObject().RefreshActive(now);
}
