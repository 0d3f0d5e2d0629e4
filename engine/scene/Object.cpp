/*
 * Gives each Object a slot in one shared table on construction and returns the slot for reuse on
 * destruction, the most recently freed first.
 */
#include "engine/scene/Object.h"

Object::Object() { ObjectTable::Register(*this); }

Object::~Object() {
    if (Alive()) ObjectTable::Retire(*this);
    ObjectTable::slots[slotIndex].object = nullptr;
    ObjectTable::freeSlots.push_back(slotIndex);
}

void ObjectTable::Register(Object& object) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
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
    Slot& s = slots[object.slotIndex];
    if (!s.live || s.object != &object) return;
    s.live = false;
    ++s.generation;
    // A generation of 0 marks a null Ref, so when the counter wraps from 0xFFFFFFFF it goes on to
    // 1.
    if (s.generation == 0) s.generation = 1;
    --liveCount;
}

size_t ObjectTable::LiveCount() { return liveCount; }
