#pragma once
// The host bridge's singleton: the first instance created is the one; a
// duplicate (brought in again by reloading its scene) destroys its object,
// with everything under it. ins() before any instance exists logs an error
// and answers null.
#include <string>
#include <fmt/format.h>
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

template <class T>
class Singleton_s : public Component {
public:
    static T* ins() {
        T* instance = _instance.Get();
        if (!instance) Log::Warning(fmt::format("对象为空  '{}' ", T::StaticTypeName()));
        return instance;
    }
    // The instance without the error line, for callers that expect none.
    static bool HasInstance() { return bool(_instance); }

    void Awake() override {
        if (_instance && _instance.Get() != this) {
            World::Destroy(&gameObject());
            return;
        }
        _instance = Ref<T>(static_cast<T*>(this));
    }

protected:
    static inline Ref<T> _instance;
};
