#pragma once
// Every scene object and component is an Object registered in one slot table.
// A Ref<T> is an index plus a generation: once the object is destroyed the
// slot's generation moves on and every Ref to it reads as gone, at once.
// The memory itself is reclaimed at one point per frame (World::Flush).
#include <cstdint>
#include <string>
#include <vector>

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slotIndex; }
    uint32_t Generation() const { return generation; }
    // False from the moment Destroy is called on it (or on its owner).
    inline bool Alive() const;

protected:
    Object();

private:
    friend class ObjectTable;
    uint32_t slotIndex = 0;
    uint32_t generation = 0;
};

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool live = false;
};

class ObjectTable {
public:
    using Slot = ObjectSlot;

    // Inline: handles are checked many times a frame.
    static Object* Lookup(uint32_t index, uint32_t generation) {
        if (index >= slots.size()) return nullptr;
        const Slot& s = slots[index];
        return (s.live && s.generation == generation) ? s.object : nullptr;
    }
    static bool IsLive(const Object& object) {
        const Slot& s = slots[object.slotIndex];
        return s.live && s.object == &object && s.generation == object.generation;
    }
    static void Register(Object& object);
    // Marks the slot dead: lookups fail from now on. Memory is the owner's.
    static void Retire(Object& object);
    static size_t LiveCount();

private:
    friend class Object;
    static std::vector<Slot> slots;  // slot 0 is never used: a zero Ref is null
    static inline std::vector<uint32_t> freeSlots;
    static inline size_t liveCount = 0;
};

inline std::vector<ObjectSlot> ObjectTable::slots(1);

inline bool Object::Alive() const { return ObjectTable::IsLive(*this); }

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            index = object->SlotIndex();
            generation = object->Generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(index, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return index == o.index && generation == o.generation; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        index = 0;
        generation = 0;
    }
    // True when it was set once and its object is gone since.
    bool Dangling() const { return generation != 0 && Get() == nullptr; }

private:
    uint32_t index = 0;
    uint32_t generation = 0;
};
