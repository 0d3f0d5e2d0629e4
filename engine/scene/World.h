#pragma once
// All scene objects and the delivery of the per-frame callbacks.
// Destroy takes effect at once for every query; memory is reclaimed in Flush,
// once per frame, so code still running on a destroyed object stays safe.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/scene/GameObject.h"

class World {
public:
    static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys after `delay` seconds of scaled game time.
    static void Destroy(GameObject* object, float delay);
    static void DontDestroyOnLoad(GameObject* object);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : Get().components)
            if (c->Alive() && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : Get().components)
            if (c->Alive() && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // The first live object with this name (active or not).
    static GameObject* FindObject(std::string_view name);
    static const std::vector<GameObject*>& Objects() { return Get().objects; }
    static const std::vector<Component*>& AllComponents() { return Get().components; }

    // While building a scene or a template, Awake and OnEnable wait until
    // every object and field is in place.
    static void BeginBuild();
    static void EndBuild();

    // Per-frame delivery, called by the engine loop.
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunWillRender();
    static void RunPostRender(Camera* camera);
    static void RunGUI();
    static void RunApplicationQuit();
    static void TickDelayedDestroys();
    static void Flush();

    // Destroys every object that is not kept across scene loads.
    static void DestroySceneObjects();
    // Destroys everything (end of the process, or between tests).
    static void Clear();

    // Called by GameObject and Component.
    static void RegisterComponent(Component* component);
    static void NotifyActiveChanged(GameObject& object);
    static void NotifyEnabledChanged(Component& component);

private:
    static World& Get();
    void DestroyTree(GameObject* object);
    void DestroyComponent(Component* component);
    void WakeComponent(Component* component);
    void UpdateEnabledState(Component* component);
    static void RefreshRunnable(Component* component);

    std::vector<GameObject*> objects;    // owned; in creation order
    std::vector<Component*> components;  // not owned (their object owns them)
    std::vector<GameObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed;
    std::vector<Component*> pendingWake;
    int buildDepth = 0;
    // Per-frame callbacks walk these instead of every component: for each
    // callback, the components not yet known to do nothing in it, and the
    // components not yet started; both in registration order.
    static constexpr size_t CALLBACK_KINDS = 6;
    std::vector<Component*> callees[CALLBACK_KINDS];
    std::vector<Component*> unstarted;
    int startable = 0;  // of the unstarted, how many could start now (runnable)
    template <class F>
    void ForEachCallee(Component::InertCallback callback, F&& f);
};
