#pragma once
// Events: lists of listeners called synchronously in subscription order. A listener removed while
// the event is being raised is not called; one added during a raise waits for the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener. `owner` lets a subscriber remove all of its listeners at once.
    ListenerId Add(Listener fn, const void* owner = nullptr) {
        const ListenerId id = ++nextId_;
        listeners_.push_back({id, owner, std::move(fn), false});
        return id;
    }
    void Remove(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
        Compact();
    }
    void RemoveOwner(const void* owner) {
        if (!owner) return;
        for (auto& l : listeners_)
            if (l.owner == owner) l.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& l : listeners_)
            l.removed = true;
        Compact();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed || !listeners_[i].fn) continue;
            // Copy: the listener may remove itself (and so invalidate its std::function) while running.
            Listener fn = listeners_[i].fn;
            fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Listener fn;
        bool removed;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
    int raising_ = 0;
};

// A callback that may be none: calling an empty one does nothing.
template <typename... Args> inline void Invoke(const std::function<void(Args...)>& fn, Args... args) {
    if (fn) fn(args...);
}

} // namespace Engine
