#include "engine/scene/Object.h"

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool live = false;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: a zero Ref is null
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t liveCount = 0;
}  // namespace

Object::Object() { ObjectTable::Register(*this); }

Object::~Object() {
    if (Alive()) ObjectTable::Retire(*this);
    auto& slot = Slots()[slotIndex];
    slot.object = nullptr;
    FreeSlots().push_back(slotIndex);
}

bool Object::Alive() const { return ObjectTable::IsLive(*this); }

Object* ObjectTable::Lookup(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return (s.live && s.generation == generation) ? s.object : nullptr;
}

void ObjectTable::Register(Object& object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    s.object = &object;
    s.live = true;
    object.slotIndex = index;
    object.generation = s.generation;
    ++liveCount;
}

void ObjectTable::Retire(Object& object) {
    Slot& s = Slots()[object.slotIndex];
    if (!s.live || s.object != &object) return;
    s.live = false;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    --liveCount;
}

bool ObjectTable::IsLive(const Object& object) {
    const Slot& s = Slots()[object.slotIndex];
    return s.live && s.object == &object && s.generation == object.generation;
}

size_t ObjectTable::LiveCount() { return liveCount; }
