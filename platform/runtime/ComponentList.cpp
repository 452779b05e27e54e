/*
 * Keeps components in one run per execution order and records each one's index in the component
 * itself, so removal needs no search within the run. Remove only blanks an entry, which keeps
 * indices valid during a walk; Compact later closes the gaps and renumbers.
 */
#include "platform/runtime/ComponentList.h"

#include "platform/runtime/Component.h"

#include <algorithm>
#include <cassert>

namespace Engine {

void ComponentList::Add(Component* c) {
    Run& run = runs_[c->GetExecutionOrder()];
    assert((run.items.empty() || !run.items.back() ||
            run.items.back()->CreationSerial() < c->CreationSerial()) &&
           "components join a list in creation order");
    c->slots_[slot_] = static_cast<std::uint32_t>(run.items.size());
    run.items.push_back(c);
    ++size_;
}

void ComponentList::Remove(Component* c) {
    auto it = runs_.find(c->GetExecutionOrder());
    if (it == runs_.end()) return;
    Run& run = it->second;
    const std::uint32_t slot = c->slots_[slot_];
    // A component that was never added still carries slot 0, and a removed one finds null here;
    // comparing the entry keeps both from disturbing the counts.
    if (slot >= run.items.size() || run.items[slot] != c) return;
    run.items[slot] = nullptr;
    ++run.holes;
    --size_;
    holes_ = true;
}

void ComponentList::Compact() {
    if (!holes_) return;
    holes_ = false;
    for (auto it = runs_.begin(); it != runs_.end();) {
        Run& run = it->second;
        // With 100 entries, 24 holes wait (96 < 100) and 25 are closed.
        if (WorthClosing(run.holes, run.items.size())) {
            CloseHoles(run.items, slot_);
            run.holes = 0;
        }
        // Holes left open keep the flag set, so the next call looks again.
        holes_ = holes_ || run.holes > 0;
        it = run.items.empty() ? runs_.erase(it) : std::next(it);
    }
}

void ComponentList::CloseHoles(std::vector<Component*>& items, int slot) {
    auto first = std::find(items.begin(), items.end(), nullptr);
    if (first == items.end()) return;
    const auto from = static_cast<std::size_t>(first - items.begin());
    items.erase(std::remove(first, items.end(), nullptr), items.end());
    // Entries before the first hole did not move and keep their index.
    for (std::size_t i = from; i < items.size(); ++i)
        items[i]->slots_[slot] = static_cast<std::uint32_t>(i);
}

} // namespace Engine
