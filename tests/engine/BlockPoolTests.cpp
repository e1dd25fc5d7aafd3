#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/BlockPool.h"

namespace bp = engine::blockpool;

namespace {

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
  if (!bp::pooling()) GTEST_SKIP() << "sanitizer build: blocks come from the heap";
  void* a = bp::allocate(40);  // the 33..48 byte class
  bp::deallocate(a, 40);
  void* other = bp::allocate(80);
  EXPECT_NE(other, a);
  void* same = bp::allocate(33);
  EXPECT_EQ(same, a);
  bp::deallocate(same, 33);
  bp::deallocate(other, 80);
}

TEST(BlockPool, LargeBlocksAreNotKeptAndTheListsStayBounded) {
  const size_t before = bp::sparesOnThisThread();
  void* large = bp::allocate(bp::kLargestBlock + 1);
  bp::deallocate(large, bp::kLargestBlock + 1);
  EXPECT_EQ(bp::sparesOnThisThread(), before);

  std::vector<void*> blocks;
  for (int i = 0; i < 5000; ++i) blocks.push_back(bp::allocate(24));
  for (void* b : blocks) bp::deallocate(b, 24);
  EXPECT_LT(bp::sparesOnThisThread(), before + 5000) << "a burst of frees is not all kept";
  // What was kept is handed out again, each block once.
  std::vector<void*> again;
  for (int i = 0; i < 5000; ++i) again.push_back(bp::allocate(24));
  std::sort(again.begin(), again.end());
  EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
  for (void* b : again) bp::deallocate(b, 24);
}

// A block may be freed by another thread than the one that took it, and a thread's kept
// blocks go back when it ends.
TEST(BlockPool, BlocksMayCrossThreads) {
  std::vector<void*> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(bp::allocate(64));
  const size_t mine = bp::sparesOnThisThread();
  std::thread worker([&] {
    for (void* b : blocks) bp::deallocate(b, 64);
    if (bp::pooling()) {
      EXPECT_EQ(bp::sparesOnThisThread(), 100u);
    }
    void* fresh = bp::allocate(64);
    bp::deallocate(fresh, 64);
  });
  worker.join();
  EXPECT_EQ(bp::sparesOnThisThread(), mine);
}

}  // namespace
