// No sort calls an allocator, at any length and on any input.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "mox/memory.h"
#include "mox/sort.h"
#include "support/allocations.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Each length also seeds its random input in inputsOf, so a failure at one length repeats with the
// same values.
constexpr int kLengths[] = {1, 2, 100, 1023, 1024, 5000, 65536};

// Random values, some with zeros of both signs and NaNs, which take the comparison sort.
template <class T>
std::vector<std::vector<T>> inputsOf(int len) {
  // Integer types get only these two inputs. In the constant one every key ties with every other.
  std::vector<std::vector<T>> inputs = {randomSignal<T>(len, len), std::vector<T>(len, T(3))};
  if constexpr (isFloat<T>) {
    std::vector<T> special = randomSignal<T>(len, len + 1);
    // The sign follows k % 3: indices 0 and 15 get +0.0, while 5 and 10 get -0.0. Lengths 1 and 2
    // hold only the +0.0 at index 0.
    for (int k = 0; k < len; k += 5) special[k] = k % 3 ? T(-0.0) : T(0);
    // NaNs go in last and win where the two steps meet, as at index 20. The first stands at index
    // 3, so lengths 1 and 2 have none.
    for (int k = 3; k < len; k += 17) special[k] = std::numeric_limits<T>::quiet_NaN();
    inputs.push_back(special);
  }
  return inputs;
}

// Runs the six in-place sorts of one type on one buffer and expects a zero count over all of them
// together. A bad status ends the helper for this type through ASSERT_EQ, and the caller goes on
// with the next type.
template <class T>
void expectNoAllocation(MoxStatus(MOX_CALL* up)(T*, int), MoxStatus(MOX_CALL* down)(T*, int),
                        MoxStatus(MOX_CALL* upIndex)(T*, int*, int),
                        MoxStatus(MOX_CALL* downIndex)(T*, int*, int),
                        MoxStatus(MOX_CALL* upRadix)(T*, T*, int),
                        MoxStatus(MOX_CALL* downRadix)(T*, T*, int)) {
  for (const int len : kLengths) {
    for (const std::vector<T>& input : inputsOf<T>(len)) {
      SCOPED_TRACE(testing::Message() << "len " << len);
      std::vector<T> x = input, tmp(len);
      std::vector<int> positions(len);
      const AllocatorCalls calls;
      for (const auto sort : {up, down}) {
        // Each sort leaves x ordered, so the input is restored first. Both vectors have len
        // elements, so the assignment reuses the storage of x and allocates nothing inside the
        // counted span.
        x = input;
        ASSERT_EQ(sort(x.data(), len), moxStatusOk);
      }
      for (const auto sort : {upIndex, downIndex}) {
        x = input;
        ASSERT_EQ(sort(x.data(), positions.data(), len), moxStatusOk);
      }
      for (const auto sort : {upRadix, downRadix}) {
        x = input;
        ASSERT_EQ(sort(x.data(), tmp.data(), len), moxStatusOk);
      }
      EXPECT_EQ(calls.count(), 0);
    }
  }
}

// The overload for the index sorts, picked by its two arguments instead of six. Their keys are
// const, so both directions read the same input without a copy.
template <class T>
void expectNoAllocation(MoxStatus(MOX_CALL* up)(const T*, Mox32u, int*, int*, int),
                        MoxStatus(MOX_CALL* down)(const T*, Mox32u, int*, int*, int)) {
  for (const int len : kLengths) {
    for (const std::vector<T>& input : inputsOf<T>(len)) {
      SCOPED_TRACE(testing::Message() << "len " << len);
      std::vector<int> positions(len), tmp(len);
      const AllocatorCalls calls;
      // The stride is in bytes; sizeof(T) means keys packed without gaps.
      ASSERT_EQ(up(input.data(), sizeof(T), positions.data(), tmp.data(), len), moxStatusOk);
      ASSERT_EQ(down(input.data(), sizeof(T), positions.data(), tmp.data(), len), moxStatusOk);
      EXPECT_EQ(calls.count(), 0);
    }
  }
}

// Shows that a count of 0 means something: one allocation with its release counts as 1, so the
// counter does see the library's calls.
TEST(SortAllocations, TheCounterSeesTheLibrary) {
  const AllocatorCalls calls;
  moxsFree(moxsMalloc_32f(1000));
  EXPECT_EQ(calls.count(), 1);
}

TEST(SortAllocations, NoSortAllocates) {
  expectNoAllocation<Mox8u>(moxsSortAscend_8u_I, moxsSortDescend_8u_I, moxsSortIndexAscend_8u_I,
                            moxsSortIndexDescend_8u_I, moxsSortRadixAscend_8u_I,
                            moxsSortRadixDescend_8u_I);
  expectNoAllocation<Mox16s>(moxsSortAscend_16s_I, moxsSortDescend_16s_I, moxsSortIndexAscend_16s_I,
                             moxsSortIndexDescend_16s_I, moxsSortRadixAscend_16s_I,
                             moxsSortRadixDescend_16s_I);
  expectNoAllocation<Mox16u>(moxsSortAscend_16u_I, moxsSortDescend_16u_I, moxsSortIndexAscend_16u_I,
                             moxsSortIndexDescend_16u_I, moxsSortRadixAscend_16u_I,
                             moxsSortRadixDescend_16u_I);
  expectNoAllocation<Mox32s>(moxsSortAscend_32s_I, moxsSortDescend_32s_I, moxsSortIndexAscend_32s_I,
                             moxsSortIndexDescend_32s_I, moxsSortRadixAscend_32s_I,
                             moxsSortRadixDescend_32s_I);
  expectNoAllocation<Mox32f>(moxsSortAscend_32f_I, moxsSortDescend_32f_I, moxsSortIndexAscend_32f_I,
                             moxsSortIndexDescend_32f_I, moxsSortRadixAscend_32f_I,
                             moxsSortRadixDescend_32f_I);
  expectNoAllocation<Mox64f>(moxsSortAscend_64f_I, moxsSortDescend_64f_I, moxsSortIndexAscend_64f_I,
                             moxsSortIndexDescend_64f_I, moxsSortRadixAscend_64f_I,
                             moxsSortRadixDescend_64f_I);
  expectNoAllocation<Mox8u>(moxsSortRadixIndexAscend_8u, moxsSortRadixIndexDescend_8u);
  expectNoAllocation<Mox16s>(moxsSortRadixIndexAscend_16s, moxsSortRadixIndexDescend_16s);
  expectNoAllocation<Mox16u>(moxsSortRadixIndexAscend_16u, moxsSortRadixIndexDescend_16u);
  expectNoAllocation<Mox32s>(moxsSortRadixIndexAscend_32s, moxsSortRadixIndexDescend_32s);
  expectNoAllocation<Mox32u>(moxsSortRadixIndexAscend_32u, moxsSortRadixIndexDescend_32u);
  expectNoAllocation<Mox32f>(moxsSortRadixIndexAscend_32f, moxsSortRadixIndexDescend_32f);
  // Mox32u is tested in its radix forms only, so it cannot fill the six arguments of the in-place
  // helper and is run by hand.
  const AllocatorCalls calls;
  std::vector<Mox32u> words = randomSignal<Mox32u>(5000, 9), tmp(5000);
  ASSERT_EQ(moxsSortRadixAscend_32u_I(words.data(), tmp.data(), 5000), moxStatusOk);
  // Starts from the ascending output of the call before, since words is not refilled.
  ASSERT_EQ(moxsSortRadixDescend_32u_I(words.data(), tmp.data(), 5000), moxStatusOk);
  EXPECT_EQ(calls.count(), 0);
}

}  // namespace
}  // namespace mox::test
