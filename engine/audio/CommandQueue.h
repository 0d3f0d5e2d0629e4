/*
 * Passes values from one pushing thread to one popping thread through a fixed array; two growing
 * counters give the fill level by their difference and the slot by their low bits.
 */
#pragma once
// Single-producer, single-consumer ring of plain values: the game thread
// pushes, the audio thread pops, neither blocks nor allocates.
#include <array>
#include <atomic>
#include <cstddef>

template <class T, size_t CAPACITY>
class CommandQueue {
    static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

public:
    bool Push(const T& value) {
        const size_t head = writeIndex.load(std::memory_order_relaxed);
        // With CAPACITY 4, counters 6 and 2 mean full; the unsigned difference survives
        // wraparound.
        if (head - readIndex.load(std::memory_order_acquire) == CAPACITY) return false;
        slots[head & (CAPACITY - 1)] = value;
        // Stored after the slot, so a consumer that sees the index sees the value.
        writeIndex.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& value) {
        const size_t tail = readIndex.load(std::memory_order_relaxed);
        if (tail == writeIndex.load(std::memory_order_acquire)) return false;
        value = slots[tail & (CAPACITY - 1)];
        readIndex.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, CAPACITY> slots{};
    std::atomic<size_t> writeIndex{0};
    std::atomic<size_t> readIndex{0};
};
