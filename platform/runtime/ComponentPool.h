#pragma once
// Where components live: one pool per size of component (so, for the components of one type, one
// pool), each a list of blocks filled in creation order. A freed component leaves a hole that the
// next component of that size takes, so a type's components stay packed together and the world's
// per-type walk over them reads memory in order rather than jumping between scattered allocations.
// Component's operator new and delete come here; nothing else calls it.
//
// Under AddressSanitizer a hole is poisoned until it is handed out again, so a use after destroy is
// still caught.
#include <cstddef>

namespace Engine::ComponentPool {

// Components above this size are left to the ordinary heap.
inline constexpr std::size_t kLargest = 2048;

void* Allocate(std::size_t size);
void Release(void* p, std::size_t size);

// Counts for tests: the slots of the pool that serves `size`, and how many of them are holes.
std::size_t SlotsFor(std::size_t size);
std::size_t HolesFor(std::size_t size);

} // namespace Engine::ComponentPool
