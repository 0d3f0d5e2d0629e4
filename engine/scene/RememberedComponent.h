#pragma once
// An object's first live component of type T, looked up once and remembered:
// GetComponent walks every component with dynamic_cast, too slow for a
// question asked several times a frame. While the remembered component lives
// it is still the first: components are only ever added after it.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

template <class T>
class RememberedComponent {
public:
    T* Of(const GameObject* object) {
        if (!object) return nullptr;
        if (object == owner)
            if (T* known = found.Get()) return known;
        owner = object;
        T* first = object->GetComponent<T>();
        found = first;
        return first;
    }

private:
    const GameObject* owner = nullptr;
    Ref<T> found;
};
