#pragma once
// Event kinds of the event bus. Each kind is a class of its own with no members, derived from
// EventBusAction<> (listeners take no argument) or EventBusAction<T> (one argument):
//
//   struct LevelFinished : EventBusAction<> {};
//   EventBus::Get<LevelFinished>().AddListener(this, &Hud::OnLevelFinished);
//   EventBus::Get<LevelFinished>().Invoke();
//
// A handler is a free function, a member function of an object, or any callable under an owner key.
// Handlers compare by what they name, so the same handler may be added twice and one removal takes
// away its last occurrence.
#include "platform/base/Event.h"

#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

namespace VorplexTools {

class BaseEventBusAction {
public:
    virtual ~BaseEventBusAction() = default;
};

template <typename... T> class EventBusAction : public BaseEventBusAction {
    static_assert(sizeof...(T) <= 1, "an event bus action carries no argument or one");

public:
    using Function = void (*)(T...);

    void AddListener(Function handler) { Add(KeyOf(nullptr, handler), handler); }
    template <typename C> void AddListener(C* object, void (C::*method)(T...)) {
        Add(KeyOf(object, method), [object, method](T... args) { (object->*method)(args...); });
    }
    // A callable known by its owner: removed with RemoveListener(owner).
    void AddListener(const void* owner, std::function<void(T...)> handler) {
        Add(Key{owner, nullptr, {}}, std::move(handler));
    }

    void RemoveListener(Function handler) { Remove(KeyOf(nullptr, handler)); }
    template <typename C> void RemoveListener(C* object, void (C::*method)(T...)) {
        Remove(KeyOf(object, method));
    }
    void RemoveListener(const void* owner) { Remove(Key{owner, nullptr, {}}); }
    void RemoveAllListener() {
        callback.Clear();
        entries_.clear();
    }

    // Every listener in the order of addition.
    void Invoke(T... args) { callback.Raise(args...); }

    std::size_t ListenerCount() const { return entries_.size(); }

protected:
    EventBusAction() = default;

    Engine::Event<T...> callback;

private:
    struct Key {
        const void* object = nullptr;
        const std::type_info* kind = nullptr; // the handler's type; none for an owner key
        std::array<unsigned char, 2 * sizeof(void*)> bits{};
        bool operator==(const Key& o) const {
            const bool sameKind = kind == o.kind || (kind && o.kind && *kind == *o.kind);
            return object == o.object && sameKind && bits == o.bits;
        }
    };
    struct Entry {
        Key key;
        Engine::ListenerId id;
    };

    template <typename F> static Key KeyOf(const void* object, F f) {
        static_assert(sizeof(F) <= sizeof(Key::bits));
        Key key{object, &typeid(F), {}};
        std::memcpy(key.bits.data(), &f, sizeof(F));
        return key;
    }
    void Add(Key key, std::function<void(T...)> fn) {
        entries_.push_back({key, callback.Add(std::move(fn))});
    }
    void Remove(const Key& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!(it->key == key)) continue;
            callback.Remove(it->id);
            entries_.erase(std::next(it).base());
            return;
        }
    }

    std::vector<Entry> entries_;
};

} // namespace VorplexTools
