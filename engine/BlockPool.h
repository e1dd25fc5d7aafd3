#pragma once
// Recycles the small blocks that a busy frame allocates and frees by the hundred (actions
// and their lists of parts). Blocks are sorted into 16-byte size classes up to
// kLargestBlock bytes; bigger requests go straight to the heap. A freed block waits in the
// freeing thread's list for the next request of its class; each list keeps a bounded
// number and gives the rest back. Sanitizer builds use the heap directly, so that they see
// every use after free.

#include <cstddef>
#include <new>

namespace engine::blockpool {

constexpr size_t kLargestBlock = 256;

void* allocate(size_t bytes);
void deallocate(void* block, size_t bytes) noexcept;

// False in sanitizer builds, where every block comes from the heap and goes back to it.
bool pooling();
// Blocks now waiting in this thread's lists (for tests).
size_t sparesOnThisThread();

}  // namespace engine::blockpool

namespace engine {

// A standard allocator over the block pool, for containers of a few small elements.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(size_t n) { return static_cast<T*>(blockpool::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { blockpool::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const PoolAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace engine
