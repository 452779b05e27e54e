#pragma once
// A list of components in execution order, then creation order, that the frame walks without
// copying. Adding appends to the run of the component's execution order (creation serials only
// grow); removing leaves a hole. Compact, once per frame, closes a run's holes once they are a
// quarter of it, so a frame that removes a few of many pays for those few and both stay O(1)
// amortised. A walk skips holes and sees components added during it. Each component keeps its index in the
// lists it is in (Component::slots_).
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Engine {

class Component;

class ComponentList {
public:
    // `slot` names the component's index field this list uses (see Component::Slot).
    explicit ComponentList(int slot) : slot_(slot) {}

    void Add(Component* c);
    void Remove(Component* c);
    void Compact();
    std::size_t Size() const { return size_; }

    // Whether `holes` among `entries` are worth closing now (see above).
    static bool WorthClosing(std::size_t holes, std::size_t entries) {
        return holes > 0 && holes * 4 >= entries;
    }
    // Drops the holes of `items` and renumbers what moved in the given index field.
    static void CloseHoles(std::vector<Component*>& items, int slot);

    template <typename F> void ForEach(F&& f) const {
        // Components live wherever they were allocated; asking for the next ones early keeps a walk
        // over a hundred thousand of them from waiting on memory at each.
        constexpr std::size_t kAhead = 16;
        for (const auto& [order, run] : runs_) {
            (void)order;
            for (std::size_t i = 0; i < run.items.size(); ++i) {
                if (i + kAhead < run.items.size())
                    if (const Component* next = run.items[i + kAhead]) {
                        __builtin_prefetch(next);
                        __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
                        __builtin_prefetch(reinterpret_cast<const char*>(next) + 128);
                    }
                if (Component* c = run.items[i]) f(c);
            }
        }
    }

private:
    struct Run {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    int slot_;
    std::size_t size_ = 0;
    bool holes_ = false;
    std::map<int, Run> runs_;
};

} // namespace Engine
