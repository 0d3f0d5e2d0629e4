#pragma once
// A component that exists once and is found on demand: the first read of
// Instance looks it up among the loaded scenes and caches it while it lives.
// Once the application has begun to quit, Instance answers null.
#include <mutex>
#include "engine/scene/World.h"
#include "game/core/ManagedBehaviour.h"

template <class T>
class Singleton : public ManagedBehaviour {
public:
    static T* Instance() {
        if (m_ShuttingDown) return nullptr;
        std::lock_guard<std::mutex> lock(m_Lock);
        FindInstance();
        return m_Instance.Get();
    }
    static void FindInstance() {
        if (m_Instance) return;
        m_Instance = Ref<T>(World::FindObjectOfType<T>());
    }
    void OnApplicationQuit() override { m_ShuttingDown = true; }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline Ref<T> m_Instance;
};
