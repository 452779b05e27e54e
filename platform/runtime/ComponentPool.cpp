/*
 * Serves small allocations from fixed-size slots: a size is rounded up to its class, and that
 * class's pool supplies the memory. Zero and oversized requests go to the global heap. A pool
 * reuses the latest freed slot first, then carves the next slot of its last block, and adds a
 * block only when both run out; blocks are never given back. Release must get the size Allocate
 * got, because the size alone picks the pool or the heap. Calls must not overlap between threads,
 * since nothing here locks.
 */
#include "platform/runtime/ComponentPool.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PLACER_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLACER_POOL_ASAN 1
#endif
#endif
#ifdef PLACER_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define PLACER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PLACER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PLACER_POISON(p, n) ((void)(p), (void)(n))
#define PLACER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::ComponentPool {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargest / kAlign;
// Blocks grow from a few slots to this many, so a handful of components costs little and a
// hundred thousand cost few blocks.
constexpr std::size_t kFirstBlockSlots = 8;
constexpr std::size_t kLargestBlockSlots = 4096;

struct Block {
    std::unique_ptr<std::byte[]> memory;
    std::size_t slots = 0;
};

struct SizePool {
    std::size_t slotSize = 0;
    std::vector<Block> blocks;
    std::size_t used = 0;     // slots handed out of the last block
    std::vector<void*> holes; // freed slots, the latest last
    std::size_t slots = 0;

    void* Take() {
        if (!holes.empty()) {
            void* p = holes.back();
            holes.pop_back();
            PLACER_UNPOISON(p, slotSize);
            return p;
        }
        if (blocks.empty() || used == blocks.back().slots) {
            // Doubling gives blocks of 8, 16, 32 and so on, so 100 live components fit in four
            // blocks of 8 + 16 + 32 + 64 = 120 slots.
            const std::size_t n =
                blocks.empty() ? kFirstBlockSlots : std::min(blocks.back().slots * 2, kLargestBlockSlots);
            Block b;
            b.memory.reset(new std::byte[n * slotSize]); // aligned for any standard type
            b.slots = n;
            // Poisoning the whole block at first means that touching a slot not yet handed out is
            // caught too.
            PLACER_POISON(b.memory.get(), n * slotSize);
            blocks.push_back(std::move(b));
            slots += n;
            used = 0;
        }
        void* p = blocks.back().memory.get() + used * slotSize;
        ++used;
        PLACER_UNPOISON(p, slotSize);
        return p;
    }

    void Give(void* p) {
        PLACER_POISON(p, slotSize);
        holes.push_back(p);
    }
};

// Never destroyed: a component freed during the process's exit still finds its pool.
SizePool* Pools() {
    static SizePool* pools = [] {
        auto* p = new SizePool[kClasses];
        for (std::size_t i = 0; i < kClasses; ++i)
            p[i].slotSize = (i + 1) * kAlign;
        return p;
    }();
    return pools;
}

std::size_t ClassOf(std::size_t size) {
    // With a kAlign of 16, sizes 1 to 16 give 0, 17 gives 1 and 2048 gives 127, the last pool. A
    // size of 0 would wrap round, so callers filter it out first.
    return (size + kAlign - 1) / kAlign - 1;
}

} // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    return Pools()[ClassOf(size)].Take();
}

void Release(void* p, std::size_t size) {
    if (!p) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Pools()[ClassOf(size)].Give(p);
}

std::size_t SlotsFor(std::size_t size) {
    return size == 0 || size > kLargest ? 0 : Pools()[ClassOf(size)].slots;
}

std::size_t HolesFor(std::size_t size) {
    return size == 0 || size > kLargest ? 0 : Pools()[ClassOf(size)].holes.size();
}

} // namespace Engine::ComponentPool
