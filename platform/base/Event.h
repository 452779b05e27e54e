#pragma once
// Events: lists of listeners called synchronously in subscription order. A listener removed while
// the event is being raised is not called; one added during a raise waits for the next raise.
//
// Add hands back a Subscription, the listener's token: dropping it removes the listener, and it is
// safe to drop after the event is gone. A listener added with an owner that is a SubscriptionOwner
// (every scene object and component is one) is dropped when that owner ends, so no listener
// outlives the object it calls into:
//
//   game->OnCreateLevel.Add([this] { Refresh(); }, this); // gone when this component is destroyed
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

namespace detail {
// The part of an event a subscription reaches, whatever the event's arguments.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(ListenerId id) = 0;
    virtual bool Has(ListenerId id) const = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    // Removes the listener, if its event still exists; later drops do nothing.
    void Drop() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
    }
    // Whether the listener is still on its event.
    bool Active() const {
        auto core = core_.lock();
        return core && core->Has(id_);
    }
    ListenerId Id() const { return id_; }
    // The id, for the event's Remove.
    operator ListenerId() const { return id_; }

private:
    template <typename... Args> friend class Event;
    Subscription(std::weak_ptr<detail::EventCore> core, ListenerId id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<detail::EventCore> core_;
    ListenerId id_ = 0;
};

// Holds the subscriptions made in its name and drops them when it ends (the runtime drops a
// component's right after its destroy hooks).
class SubscriptionOwner {
public:
    SubscriptionOwner() = default;
    SubscriptionOwner(const SubscriptionOwner&) = delete;
    SubscriptionOwner& operator=(const SubscriptionOwner&) = delete;

    void KeepSubscription(Subscription subscription) {
        // Tokens of listeners removed by other means are pruned now and then, so an owner that
        // subscribes and unsubscribes all its life does not grow.
        if (subscriptions_.size() >= pruneAt_) {
            std::erase_if(subscriptions_, [](const Subscription& s) { return !s.Active(); });
            pruneAt_ = std::max<std::size_t>(8, subscriptions_.size() * 2);
        }
        subscriptions_.push_back(std::move(subscription));
    }
    void DropSubscriptions() {
        std::vector<Subscription> dropping;
        dropping.swap(subscriptions_);
        for (Subscription& s : dropping)
            s.Drop();
    }
    std::size_t SubscriptionCount() const { return subscriptions_.size(); }

protected:
    ~SubscriptionOwner() { DropSubscriptions(); }

private:
    std::vector<Subscription> subscriptions_;
    std::size_t pruneAt_ = 8;
};

template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    ~Event() = default;
    // A copy has the same listeners, as its own: dropping a subscription leaves the copy's.
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Add(Listener fn) { return AddEntry(std::move(fn), nullptr); }
    Subscription Add(Listener fn, std::nullptr_t) { return AddEntry(std::move(fn), nullptr); }
    // `owner` lets a subscriber remove all of its listeners at once (RemoveOwner).
    Subscription Add(Listener fn, const void* owner) { return AddEntry(std::move(fn), owner); }
    // The listener is dropped when `owner` ends. The owner is recorded as the pointer given, so
    // RemoveOwner with the same pointer finds it.
    template <typename O>
    requires(std::is_base_of_v<SubscriptionOwner, O> && !std::is_const_v<O>) Subscription Add(Listener fn, O* owner) {
        Subscription s = AddEntry(std::move(fn), static_cast<const void*>(owner));
        if (owner) static_cast<SubscriptionOwner*>(owner)->KeepSubscription(s);
        return s;
    }
    void Remove(ListenerId id) {
        if (core_) core_->Remove(id);
    }
    void RemoveOwner(const void* owner) {
        if (!owner || !core_) return;
        for (auto& l : core_->listeners)
            if (l.owner == owner) l.removed = true;
        core_->Compact();
    }
    void Clear() {
        if (!core_) return;
        for (auto& l : core_->listeners)
            l.removed = true;
        core_->Compact();
    }
    std::size_t Count() const {
        if (!core_) return 0;
        return static_cast<std::size_t>(std::count_if(core_->listeners.begin(), core_->listeners.end(),
                                                      [](const Entry& e) { return !e.removed; }));
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        if (!core_) return;
        // Held: a listener may destroy the event's holder while it runs.
        std::shared_ptr<Core> core = core_;
        ++core->raising;
        const std::size_t n = core->listeners.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (core->listeners[i].removed || !core->listeners[i].fn) continue;
            // Copy: the listener may remove itself (and so invalidate its std::function) while running.
            Listener fn = core->listeners[i].fn;
            fn(args...);
        }
        --core->raising;
        core->Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Listener fn;
        bool removed;
    };
    struct Core final : detail::EventCore {
        std::vector<Entry> listeners;
        ListenerId nextId = 0;
        int raising = 0;
        void Remove(ListenerId id) override {
            for (auto& l : listeners)
                if (l.id == id) l.removed = true;
            Compact();
        }
        bool Has(ListenerId id) const override {
            for (const auto& l : listeners)
                if (l.id == id) return !l.removed;
            return false;
        }
        void Compact() {
            if (raising > 0) return;
            std::erase_if(listeners, [](const Entry& e) { return e.removed; });
        }
    };

    Subscription AddEntry(Listener fn, const void* owner) {
        if (!core_) core_ = std::make_shared<Core>();
        const ListenerId id = ++core_->nextId;
        core_->listeners.push_back({id, owner, std::move(fn), false});
        return Subscription(core_, id);
    }
    void CopyFrom(const Event& other) {
        if (!other.core_) {
            core_.reset();
            return;
        }
        auto copy = std::make_shared<Core>();
        copy->nextId = other.core_->nextId;
        for (const Entry& e : other.core_->listeners)
            if (!e.removed) copy->listeners.push_back(e);
        core_ = std::move(copy);
    }

    std::shared_ptr<Core> core_;
};

// A callback that may be none: calling an empty one does nothing.
template <typename... Args> inline void Invoke(const std::function<void(Args...)>& fn, Args... args) {
    if (fn) fn(args...);
}

} // namespace Engine
