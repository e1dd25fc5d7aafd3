#include "engine/BlockPool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define SCORVIA_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCORVIA_POOL_OFF 1
#endif
#endif

namespace engine::blockpool {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = kLargestBlock / kGranule;
// Enough for the actions of several cascades at once.
constexpr size_t kKeptPerClass = 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so it stays readable while a thread's objects are destroyed at its exit.
struct Lists {
  std::array<FreeBlock*, kClasses> heads;
  std::array<size_t, kClasses> counts;
  bool closed;  // the thread is exiting: blocks go back to the heap
};

thread_local Lists t_lists{};

// Gives a thread's kept blocks back when the thread ends.
struct Closer {
  ~Closer() {
    t_lists.closed = true;
    for (size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* b = t_lists.heads[c]) {
        t_lists.heads[c] = b->next;
        ::operator delete(b);
      }
      t_lists.counts[c] = 0;
    }
  }
};

void watchThreadExit() {
  thread_local Closer closer;
  (void)closer;
}

size_t classOf(size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

[[maybe_unused]] constexpr bool kPoolOff =
#ifdef SCORVIA_POOL_OFF
    true;
#else
    false;
#endif

}  // namespace

void* allocate(size_t bytes) {
  if (kPoolOff || bytes == 0 || bytes > kLargestBlock) return ::operator new(bytes);
  const size_t c = classOf(bytes);
  if (FreeBlock* b = t_lists.heads[c]) {
    t_lists.heads[c] = b->next;
    --t_lists.counts[c];
    return b;
  }
  watchThreadExit();
  // Every block of a class has the class's full size, whichever list it ends in.
  return ::operator new((c + 1) * kGranule);
}

void deallocate(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (kPoolOff || bytes == 0 || bytes > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  const size_t c = classOf(bytes);
  if (t_lists.closed || t_lists.counts[c] >= kKeptPerClass) {
    ::operator delete(block);
    return;
  }
  watchThreadExit();
  auto* b = static_cast<FreeBlock*>(block);
  b->next = t_lists.heads[c];
  t_lists.heads[c] = b;
  ++t_lists.counts[c];
}

bool pooling() { return !kPoolOff; }

size_t sparesOnThisThread() {
  size_t total = 0;
  for (size_t n : t_lists.counts) total += n;
  return total;
}

}  // namespace engine::blockpool
