#pragma once
// Puts renderers in drawing order, back to front (the rules are in Renderer.h).
// Reused from frame to frame: it allocates only while it grows.
#include <cstdint>
#include <vector>

class Renderer;

class RenderQueue {
public:
    void Clear();
    void Add(Renderer* renderer);
    void Sort();
    const std::vector<Renderer*>& Items() const { return sorted; }

private:
    // One level of a renderer's path: an enclosing SortingGroup, or the renderer itself.
    struct Key {
        int layer;
        int order;
        float z;
        uint64_t creation;
        const void* entity;
    };
    struct Entry {
        Renderer* renderer;
        uint32_t firstKey, keyCount;
    };
    bool Before(const Entry& a, const Entry& b) const;
    std::vector<Key> keys;
    std::vector<Entry> entries;
    std::vector<Renderer*> sorted;
    std::vector<Key> chain;
};
