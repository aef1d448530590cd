/*
 * Exercises the life cycle of FFT state records: asking for the three sizes, placing a record in
 * caller memory or allocating one, transforming with it and freeing it. The checks rest on the
 * returned status and on what a refused call leaves untouched. A handle is good only between a
 * successful init and its free, and only for functions of its own kind; stale and mismatched
 * handles have to come back as moxStatusBadStateId.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mox/fft.h"
#include "mox/memory.h"
#include "support/allocations.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

using GetSize = MoxStatus(MOX_CALL*)(int, int, MoxHint, int*, int*, int*);

// One size query and its expected results; name serves the trace, since a function pointer would
// not show which family failed.
struct SizeCase {
  GetSize getSize;
  const char* name;
  int order, spec, init, buf;
};

// The sizes that records of other families are built on.
TEST(FFTRecord, SizesAreExact) {
  // The work size does not grow steadily with the order. For C_32fc at order 18 it equals 2^18 * 8
  // + 64 = 2097216, and at order 19 it drops to 262208, so a size for one order cannot be derived
  // from its neighbour.
  const SizeCase cases[] = {
      {moxsFFTGetSize_C_32fc, "C_32fc", 6, 152, 0, 0},
      {moxsFFTGetSize_C_32fc, "C_32fc", 7, 1472, 0, 1088},
      {moxsFFTGetSize_C_32fc, "C_32fc", 11, 18752, 2176, 16448},
      {moxsFFTGetSize_C_32fc, "C_32fc", 18, 2359616, 262272, 2097216},
      {moxsFFTGetSize_C_32fc, "C_32fc", 19, 2364224, 524416, 262208},
      {moxsFFTGetSize_C_32fc, "C_32fc", 23, 33829184, 8388736, 262208},
      {moxsFFTGetSize_C_32fc, "C_32fc", 28, 1078726976, 268435584, 524352},
      {moxsFFTGetSize_C_32f, "C_32f", 7, 1472, 0, 1088},
      {moxsFFTGetSize_C_64fc, "C_64fc", 7, 2496, 0, 2112},
      {moxsFFTGetSize_C_64fc, "C_64fc", 17, 2228544, 262272, 2097216},
      {moxsFFTGetSize_C_64fc, "C_64fc", 18, 2361664, 524416, 262208},
      {moxsFFTGetSize_C_64f, "C_64f", 27, 1078986048, 268435584, 524352},
      {moxsFFTGetSize_R_32f, "R_32f", 4, 152, 0, 0},
      {moxsFFTGetSize_R_32f, "R_32f", 5, 320, 0, 0},
      {moxsFFTGetSize_R_32f, "R_32f", 7, 704, 0, 0},
      {moxsFFTGetSize_R_32f, "R_32f", 8, 2496, 0, 1088},
      {moxsFFTGetSize_R_32f, "R_32f", 18, 1197376, 262272, 1048640},
      {moxsFFTGetSize_R_32f, "R_32f", 20, 2384704, 1048704, 262208},
      {moxsFFTGetSize_R_32f, "R_32f", 29, 1080840512, 536871040, 524352},
      {moxsFFTGetSize_R_64f, "R_64f", 5, 448, 0, 0},
      {moxsFFTGetSize_R_64f, "R_64f", 8, 4544, 0, 2112},
      {moxsFFTGetSize_R_64f, "R_64f", 18, 2249024, 524416, 2097216},
      {moxsFFTGetSize_R_64f, "R_64f", 19, 2386240, 1048704, 262208},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " order " << c.order);
    // Many rows expect 0, so starting from -1 makes a cell that the query left unwritten fail the
    // comparison.
    int spec = -1, init = -1, buf = -1;
    ASSERT_EQ(c.getSize(c.order, moxFFTScaleFwd, moxHintNone, &spec, &init, &buf), moxStatusOk);
    EXPECT_EQ(spec, c.spec);
    EXPECT_EQ(init, c.init);
    EXPECT_EQ(buf, c.buf);
  }
}

TEST(FFTRecord, SizeChecksComeInTheirOrder) {
  int a = 7, b = 7, c = 7;
  // Order 31 is reported ahead of the bad flag 3, while order 29 with that flag reports the flag,
  // and with flag 1 the order. The flag check therefore sits between two order checks.
  EXPECT_EQ(moxsFFTGetSize_C_32fc(31, 3, moxHintNone, &a, &b, &c), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_C_32fc(29, 3, moxHintNone, &a, &b, &c), moxStatusBadScalingFlag);
  EXPECT_EQ(moxsFFTGetSize_C_32fc(29, 1, moxHintNone, &a, &b, &c), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_C_32fc(-1, 1, moxHintNone, &a, &b, &c), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_C_32fc(5, 1, moxHintNone, &a, nullptr, &c), moxStatusNullPointer);
  EXPECT_EQ(moxsFFTGetSize_C_64f(28, 1, moxHintNone, &a, &b, &c), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_R_32f(29, 1, moxHintNone, &a, &b, &c), moxStatusOk);
  EXPECT_EQ(moxsFFTGetSize_R_64f(29, 1, moxHintNone, &a, &b, &c), moxStatusBadFFTOrder);
  // The sum is still that of the successful R_32f query, so the refused R_64f query after it wrote
  // nothing. At 1618235904 it fits in an int.
  EXPECT_EQ(a + b + c, 1080840512 + 536871040 + 524352);
}

TEST(FFTRecord, InitPlacesTheRecordAndRefusesBadArguments) {
  std::vector<Mox8u> memory(9536 + 1);
  MoxsFFTState_C_32fc* state = nullptr;
  // One byte past the start still leaves 9536 bytes, and the init has to find a 64-byte boundary
  // by itself.
  Mox8u* odd = memory.data() + 1;
  ASSERT_EQ(moxsFFTInit_C_32fc(&state, 10, moxFFTScaleFwd, moxHintNone, odd, nullptr), moxStatusOk);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(state) % 64, 0u);
  EXPECT_LT(reinterpret_cast<Mox8u*>(state) - odd, 64);
  EXPECT_EQ(moxsFFTFree_C_32fc(state), moxStatusOk);
  // Freeing ends the record, not the memory: the vector still owns the bytes, so the second free
  // and the transform below can read them and find no valid id.
  EXPECT_EQ(moxsFFTFree_C_32fc(state), moxStatusBadStateId);
  Mox32fc data[1024] = {};
  EXPECT_EQ(moxsFFTFwd_CToC_32fc(data, data, state, nullptr), moxStatusBadStateId);

  // This pointer is only compared, not dereferenced. The refused inits that receive &state must
  // leave it holding this value.
  auto* kept = reinterpret_cast<MoxsFFTState_C_32fc*>(memory.data() + 7);
  state = kept;
  EXPECT_EQ(moxsFFTInit_C_32fc(nullptr, 5, 1, moxHintNone, memory.data(), nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFFTInit_C_32fc(&state, 29, 1, moxHintNone, memory.data(), nullptr),
            moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTInit_C_32fc(&state, 5, 1, moxHintNone, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFFTInit_C_32fc(&state, 5, 3, moxHintNone, memory.data(), nullptr),
            moxStatusBadScalingFlag);
  EXPECT_EQ(state, kept);
  // A refused record has id 0, so no older handle to this memory passes the check.
  auto* placed = reinterpret_cast<MoxsFFTState_C_32fc*>(
      (reinterpret_cast<uintptr_t>(memory.data()) + 63) & ~uintptr_t{63});
  EXPECT_EQ(moxsFFTFree_C_32fc(placed), moxStatusBadStateId);

  std::vector<Mox8u> large(20000);
  ASSERT_EQ(moxsFFTInit_C_32fc(&state, 10, 1, moxHintNone, large.data(), nullptr), moxStatusOk);
  MoxsFFTState_C_32fc* older = state;
  // Order 11 needs init memory (2176 in the size table) and gets null. The refusal leaves the
  // pointer alone, yet the order 10 record in the same memory is already invalid, so state still
  // equals older but the transform below rejects it.
  EXPECT_EQ(moxsFFTInit_C_32fc(&state, 11, 1, moxHintNone, large.data(), nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(state, older);
  EXPECT_EQ(moxsFFTFwd_CToC_32fc(data, data, older, nullptr), moxStatusBadStateId);
}

TEST(FFTRecord, SplitAndInterleavedRecordsRefuseEachOther) {
  MoxsFFTState_C_32f* split = nullptr;
  ASSERT_EQ(moxsFFTInitAlloc_C_32f(&split, 3, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const auto* asInterleaved = reinterpret_cast<const MoxsFFTState_C_32fc*>(split);
  Mox32fc data[8] = {};
  // Both data pointers are null as well, so this status shows that the record's kind is checked
  // before the data.
  EXPECT_EQ(moxsFFTFwd_CToC_32fc(nullptr, nullptr, asInterleaved, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsFFTFwd_CToC_32f(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            moxStatusNullPointer);
  Mox32f re[8] = {}, im[8] = {};
  EXPECT_EQ(moxsFFTFwd_CToC_32f(re, im, re, nullptr, split, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFFTFwd_CToC_32f_I(re, im, split, nullptr), moxStatusOk);
  // A refused free must leave the record intact, because the matching free that follows has to
  // succeed.
  EXPECT_EQ(moxsFFTFree_C_32fc(reinterpret_cast<MoxsFFTState_C_32fc*>(split)), moxStatusBadStateId);
  EXPECT_EQ(moxsFFTFree_C_32f(split), moxStatusOk);
  (void)data;
}

TEST(FFTRecord, AllocationsAreReleasedOnEveryPath) {
  // When the init fails there is no state to free. After that the state is freed before the
  // transform's status is returned, so a failing transform does not leak it.
  expectAllocationFailuresHandled([] {
    MoxsFFTState_C_64fc* state = nullptr;
    const MoxStatus status = moxsFFTInitAlloc_C_64fc(&state, 12, moxFFTScaleInv, moxHintNone);
    if (status) return status;
    std::vector<Mox64fc> data(4096);
    const MoxStatus transform = moxsFFTFwd_CToC_64fc(data.data(), data.data(), state, nullptr);
    moxsFFTFree_C_64fc(state);
    return transform;
  });
  expectAllocationFailuresHandled([] {
    MoxsFFTState_R_32f* state = nullptr;
    const MoxStatus status = moxsFFTInitAlloc_R_32f(&state, 9, moxFFTScaleNone, moxHintNone);
    if (status) return status;
    std::vector<Mox32f> data(512);
    const MoxStatus transform = moxsFFTFwd_RToPerm_32f(data.data(), data.data(), state, nullptr);
    moxsFFTFree_R_32f(state);
    return transform;
  });
}

TEST(FFTRecord, SmallOrdersTakeNoMemory) {
  MoxsFFTState_R_32f* state = nullptr;
  ASSERT_EQ(moxsFFTInitAlloc_R_32f(&state, 7, moxFFTScaleNone, moxHintNone), moxStatusOk);
  std::vector<Mox32f> data(128, 1);
  // Starting the watch after the init and the input vector keeps their work out of the count. The
  // output vector is built while the watch is live, so the expected 0 relies on vector storage not
  // being counted.
  const AllocationWatch watch;
  // 128 real samples give 65 complex values in CCS, hence 130 floats. The temporary vector lives
  // to the end of the full expression, which covers the call.
  EXPECT_EQ(moxsFFTFwd_RToCCS_32f(data.data(), std::vector<Mox32f>(130).data(), state, nullptr), 0);
  EXPECT_EQ(watch.attempts(), 0);
  EXPECT_EQ(moxsFFTFree_R_32f(state), moxStatusOk);
}

}  // namespace
}  // namespace mox::test
