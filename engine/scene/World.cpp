/*
 * Keeps the scene's objects and components in lists and runs their life cycle on one shared World.
 * A registered component is woken once its object is active and no build is open, is started by
 * RunUpdate, and gets per-frame calls while its runnable flag holds. Destroying retires it in the
 * object table at once and queues it; Flush later drops it from the lists and frees it. Between
 * the two, pointers in the lists still point to real memory, which is why the walks can test Alive
 * or runnable on them.
 */
#include "engine/scene/World.h"
#include <algorithm>
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto* object = new GameObject(std::move(name));
    Get().objects.push_back(object);
    // Passing false keeps the local values, so the new object sits at its parent's origin rather
    // than at the world's.
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

// The component's owner must be set before this call. Outside a build, Awake and OnEnable run
// before it returns; Start waits for RunUpdate.
void World::RegisterComponent(Component* component) {
    World& w = Get();
    w.components.push_back(component);
    w.unstarted.push_back(component);
    for (auto& list : w.callees) list.push_back(component);
    if (w.buildDepth > 0)
        w.pendingWake.push_back(component);
    else if (component->gameObject().ActiveInHierarchy())
        w.WakeComponent(component);
}

// Recomputes the cached flag and moves startable by the difference. Disabling a component that was
// runnable but not started gives 0 - 1, so the count drops by one; a started component never
// changes it. Each change to an input of the flag has to come through here, or RunUpdate's
// shortcut would go by a wrong count.
void World::RefreshRunnable(Component* c) {
    const bool couldStart = c->runnable && !c->started;
    c->runnable = c->Alive() && c->enabled && c->awoken && c->owner->ActiveInHierarchy();
    Get().startable += int(c->runnable && !c->started) - int(couldStart);
}

void World::WakeComponent(Component* c) {
    if (c->awoken || !c->Alive()) return;
    // Set before Awake runs, so a callback that leads back here does not wake it twice.
    c->awoken = true;
    RefreshRunnable(c);
    c->Awake();
    // Reads the state afresh: a component that disables itself in Awake gets no OnEnable.
    UpdateEnabledState(c);
}

void World::UpdateEnabledState(Component* c) {
    RefreshRunnable(c);
    bool should = c->runnable;
    if (should && !c->enabledNotified) {
        // Changed before the callback, so that a nested change of state inside it sees the new
        // value and OnEnable and OnDisable stay paired.
        c->enabledNotified = true;
        c->OnEnable();
    } else if (!should && c->enabledNotified) {
        c->enabledNotified = false;
        c->OnDisable();
    }
}

void World::NotifyActiveChanged(GameObject& object) {
    World& w = Get();
    if (w.buildDepth > 0) {
        // Callbacks wait for the build's end; the frame loop's flag does not.
        for (auto& c : object.components) RefreshRunnable(c.get());
        return;
    }
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        if (!c->awoken) {
            if (object.ActiveInHierarchy()) w.WakeComponent(c);
        } else {
            w.UpdateEnabledState(c);
        }
    }
}

void World::NotifyEnabledChanged(Component& component) {
    World& w = Get();
    RefreshRunnable(&component);
    // A component not yet awake needs no callback now; WakeComponent will read its enabled field
    // later.
    if (w.buildDepth > 0 || !component.awoken) return;
    w.UpdateEnabledState(&component);
}

void World::BeginBuild() { ++Get().buildDepth; }

void World::EndBuild() {
    World& w = Get();
    // Builds nest, and only the outermost end wakes anything. Components on inactive objects are
    // dropped from the list here and are woken by NotifyActiveChanged when their object becomes
    // active.
    if (--w.buildDepth > 0) return;
    // Awake may build more objects; take the list first.
    std::vector<Component*> wake;
    wake.swap(w.pendingWake);
    for (Component* c : wake)
        if (c->Alive() && c->gameObject().ActiveInHierarchy()) w.WakeComponent(c);
}

void World::DestroyComponent(Component* c) {
    if (!c->Alive()) return;
    SequenceScheduler::KillHost(c);
    if (c->enabledNotified) {
        c->enabledNotified = false;
        c->OnDisable();
    }
    if (c->awoken) c->OnDestroy();
    // Retired only after OnDisable and OnDestroy, so a Ref to this component still resolves inside
    // them.
    ObjectTable::Retire(*c);
    // Must come before runnable is cleared, since that flag tells whether this component was
    // counted.
    if (c->runnable && !c->started) --startable;
    c->runnable = false;
    doomedComponents.push_back(c);
}

void World::DestroyTree(GameObject* object) {
    if (!object->Alive()) return;
    // Children first, as their parent still exists for their callbacks.
    std::vector<Transform*> children = object->transform().Children();
    for (Transform* child : children) DestroyTree(&child->gameObject());
    for (auto& c : object->components) DestroyComponent(c.get());
    ObjectTable::Retire(*object);
    doomedObjects.push_back(object);
}

void World::Destroy(GameObject* object) {
    if (!object || !object->Alive()) return;
    World& w = Get();
    w.DestroyTree(object);
    // Gone from the hierarchy at once, so no query walks into it.
    object->transform().DetachFromParent();
}

void World::Destroy(Component* component) {
    if (!component) return;
    Get().DestroyComponent(component);
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        Destroy(object);
        return;
    }
    Get().delayed.push_back({Ref<GameObject>(object), Time::GameTime() + delay});
}

void World::TickDelayedDestroys() {
    World& w = Get();
    if (w.delayed.empty()) return;
    double now = Time::GameTime();
    // Destroy may run callbacks that schedule more; collect first.
    std::vector<GameObject*> due;
    auto it = std::remove_if(w.delayed.begin(), w.delayed.end(), [&](const DelayedDestroy& d) {
        if (!d.object) return true;
        // The small slack lets a timer fire when rounding has put its due time just above now.
        if (now + 1e-6 >= d.at) {
            due.push_back(d.object.Get());
            return true;
        }
        return false;
    });
    w.delayed.erase(it, w.delayed.end());
    // An object scheduled twice, or destroyed by an earlier callback in this loop, is no longer
    // alive and Destroy ignores it.
    for (GameObject* o : due) Destroy(o);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marks the root, the only place DestroySceneObjects looks, so the whole tree is kept.
    object->transform().Root()->gameObject().persistent = true;
}

GameObject* World::FindObject(std::string_view name) {
    for (GameObject* o : Get().objects)
        if (o->Alive() && o->Name() == name) return o;
    return nullptr;
}

namespace {
// Turns a single-bit flag into its list index: INERT_WILL_RENDER is 8 = 1 << 3, so its index is 3.
// The argument must have exactly one bit set.
size_t CalleeIndex(Component::InertCallback callback) {
    size_t index = 0;
    while ((1u << index) != unsigned(callback)) ++index;
    return index;
}
}  // namespace

template <class F>
void World::ForEachCallee(Component::InertCallback callback, F&& f) {
    std::vector<Component*>& list = callees[CalleeIndex(callback)];
    // The list may grow while we walk it; new components wait for their Start.
    const size_t n = list.size();
    bool someInert = false;
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->IsActiveAndEnabled() && !c->Inert(callback)) f(c);
        // Read after the call, since a default callback marks itself inert while it runs. Removal
        // waits until the walk is over, so indexes do not shift under it.
        someInert |= c->Inert(callback);
    }
    if (someInert) std::erase_if(list, [callback](Component* c) { return c->Inert(callback); });
}

void World::RunFixedUpdate() {
    // Unlike Update and LateUpdate, this has no started test, so it can reach a component before
    // its Start.
    Get().ForEachCallee(Component::INERT_FIXED_UPDATE, [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    World& w = Get();
    // Components that cannot start yet (on inactive objects, most of them)
    // are not even looked at while none can.
    const size_t n = w.startable > 0 ? w.unstarted.size() : 0;
    bool someStarted = false;
    for (size_t i = 0; i < n && i < w.unstarted.size(); ++i) {
        Component* c = w.unstarted[i];
        if (!c->started && c->IsActiveAndEnabled()) {
            // Set before Start, so that a RefreshRunnable inside it does not take the component
            // off startable a second time.
            c->started = someStarted = true;
            --w.startable;
            c->Start();
        }
    }
    if (someStarted) std::erase_if(w.unstarted, [](Component* c) { return c->started; });
    // A component registered during the Start loop is already in this list but not started, so it
    // is passed over until a later frame starts it.
    w.ForEachCallee(Component::INERT_UPDATE, [](Component* c) {
        if (c->started) c->Update();
    });
}

void World::RunLateUpdate() {
    Get().ForEachCallee(Component::INERT_LATE_UPDATE, [](Component* c) {
        if (c->started) c->LateUpdate();
    });
}

void World::RunWillRender() {
    Get().ForEachCallee(Component::INERT_WILL_RENDER, [](Component* c) { c->OnWillRenderObject(); });
}

void World::RunPostRender(Camera* camera) {
    Get().ForEachCallee(Component::INERT_POST_RENDER, [camera](Component* c) { c->OnPostRender(camera); });
}

void World::RunGUI() {
    Get().ForEachCallee(Component::INERT_GUI, [](Component* c) { c->OnGUI(); });
}

void World::RunApplicationQuit() {
    // Tests only Alive, so disabled and inactive components are told too.
    for (Component* c : Get().components)
        if (c->Alive()) c->OnApplicationQuit();
}

void World::Flush() {
    World& w = Get();
    SequenceScheduler::Collect();
    if (w.doomedObjects.empty() && w.doomedComponents.empty()) return;
    // The lists are purged first, while the dead can still be asked whether they are alive; the
    // deletes come last.
    auto dead = [](auto* o) { return !o->Alive(); };
    w.components.erase(std::remove_if(w.components.begin(), w.components.end(), dead), w.components.end());
    w.pendingWake.erase(std::remove_if(w.pendingWake.begin(), w.pendingWake.end(), dead), w.pendingWake.end());
    std::erase_if(w.unstarted, dead);
    for (auto& list : w.callees) std::erase_if(list, dead);
    // Components destroyed on their own (their object lives on).
    for (Component* c : w.doomedComponents) {
        GameObject* owner = c->owner;
        // The owner's memory is still valid here even when it is dead, because objects are deleted
        // at the end.
        if (!owner->Alive()) continue;  // freed with its object below
        auto& list = owner->components;
        list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    w.doomedComponents.clear();
    w.objects.erase(std::remove_if(w.objects.begin(), w.objects.end(), dead), w.objects.end());
    // Free roots only: a doomed object's children are freed with it.
    std::vector<GameObject*> doomed;
    doomed.swap(w.doomedObjects);
    // DestroyTree queued each descendant separately, so each is deleted by itself. Cutting the
    // links in both directions first leaves no transform pointing at freed memory, whatever the
    // order of the deletes.
    for (GameObject* o : doomed) o->transform().DetachFromParent();
    for (GameObject* o : doomed) {
        for (Transform* child : o->transform().children) child->parent = nullptr;
        o->transform().children.clear();
    }
    for (GameObject* o : doomed) delete o;
}

void World::DestroySceneObjects() {
    World& w = Get();
    // Collected first, as Destroy runs callbacks that may create objects and so change the list
    // being walked.
    std::vector<GameObject*> roots;
    for (GameObject* o : w.objects)
        if (o->Alive() && !o->transform().Parent() && !o->persistent) roots.push_back(o);
    for (GameObject* o : roots) Destroy(o);
    w.delayed.erase(std::remove_if(w.delayed.begin(), w.delayed.end(), [](auto& d) { return !d.object; }),
                    w.delayed.end());
}

void World::Clear() {
    World& w = Get();
    std::vector<GameObject*> roots;
    for (GameObject* o : w.objects)
        if (o->Alive() && !o->transform().Parent()) roots.push_back(o);
    for (GameObject* o : roots) Destroy(o);
    w.delayed.clear();
    // Frees the memory now instead of waiting for the frame's own Flush.
    Flush();
}
