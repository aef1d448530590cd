#include "mox/memory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "support/allocations.h"

namespace mox::test {
namespace {

template <class T>
void expectAllocator(T*(MOX_CALL* allocate)(int)) {
  const AllocationWatch watch;
  T* block = allocate(3);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
  std::memset(block, 1, 3 * sizeof(T));
  EXPECT_EQ(watch.liveBlocks(), 1);
  moxsFree(block);
  EXPECT_EQ(watch.liveBlocks(), 0);

  EXPECT_EQ(allocate(0), nullptr);
  EXPECT_EQ(allocate(-1), nullptr);
  if constexpr (sizeof(T) > 1) {
    EXPECT_EQ(allocate(INT_MAX / sizeof(T) + 1), nullptr);
  }
  EXPECT_EQ(watch.attempts(), 1);
}

TEST(Malloc, GivesAlignedBlocksAndRefusesCountsOutOfRange) {
  const auto expectAll = [](auto... allocators) { (expectAllocator(allocators), ...); };
  expectAll(moxsMalloc_8u, moxsMalloc_8s, moxsMalloc_8sc, moxsMalloc_16u, moxsMalloc_16s,
            moxsMalloc_16sc, moxsMalloc_32u, moxsMalloc_32s, moxsMalloc_32sc, moxsMalloc_32f,
            moxsMalloc_32fc, moxsMalloc_64s, moxsMalloc_64sc, moxsMalloc_64f, moxsMalloc_64fc);
  EXPECT_EQ(moxsMalloc_64fc((1 << 28) + 1), nullptr) << "16 bytes, modulo 2^32";
}

TEST(Malloc, GivesNullWithoutMemory) {
  const AllocationWatch watch(0);
  void* block = moxsMalloc_8u(1);
  EXPECT_EQ(block, nullptr);
  moxsFree(block);
}

}  // namespace
}  // namespace mox::test
