#pragma once
// Multicast callbacks: listeners run in the order added; raising without
// listeners does nothing. Listeners get an id so their owner can remove them.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    int Add(Listener fn) {
        int id = ++lastId;
        listeners.push_back({id, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
    }
    void Clear() { listeners.clear(); }
    bool Empty() const { return listeners.empty(); }
    // Copy first: a listener may add or remove listeners while we raise.
    void Raise(Args... args) const {
        if (listeners.empty()) return;
        auto copy = listeners;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    int operator+=(Listener fn) { return Add(std::move(fn)); }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

using Action = std::function<void()>;
using Predicate = std::function<bool()>;
