/*
 * Checks the public floating-point DCT functions: their sizes, initialisers, transforms and status
 * codes. Forms gathers the functions of one direction and precision, so that expectDct and
 * expectLongChirpZ can drive any of the four sets in the order the interface needs: sizes, init,
 * transform, free. The remaining tests cover the round trip and the order in which bad arguments
 * are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mox/dct.h"
#include "mox/fft.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

// One direction and precision as function pointers. The seven signatures all differ, so an entry
// put in the wrong place, or taken from the other direction, does not compile.
template <class T, class State>
struct Forms {
  MoxStatus(MOX_CALL* getSize)(int, MoxHint, int*, int*, int*);
  MoxStatus(MOX_CALL* init)(State**, int, MoxHint, Mox8u*, Mox8u*);
  MoxStatus(MOX_CALL* initAlloc)(State**, int, MoxHint);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* bufSize)(const State*, int*);
  MoxStatus(MOX_CALL* transform)(const T*, T*, const State*, Mox8u*);
  MoxStatus(MOX_CALL* inPlace)(T*, const State*, Mox8u*);
};

const Forms<Mox32f, MoxsDCTFwdState_32f> kFwd32 = {
    moxsDCTFwdGetSize_32f,    moxsDCTFwdInit_32f, moxsDCTFwdInitAlloc_32f, moxsDCTFwdFree_32f,
    moxsDCTFwdGetBufSize_32f, moxsDCTFwd_32f,     moxsDCTFwd_32f_I};
const Forms<Mox32f, MoxsDCTInvState_32f> kInv32 = {
    moxsDCTInvGetSize_32f,    moxsDCTInvInit_32f, moxsDCTInvInitAlloc_32f, moxsDCTInvFree_32f,
    moxsDCTInvGetBufSize_32f, moxsDCTInv_32f,     moxsDCTInv_32f_I};
const Forms<Mox64f, MoxsDCTFwdState_64f> kFwd64 = {
    moxsDCTFwdGetSize_64f,    moxsDCTFwdInit_64f, moxsDCTFwdInitAlloc_64f, moxsDCTFwdFree_64f,
    moxsDCTFwdGetBufSize_64f, moxsDCTFwd_64f,     moxsDCTFwd_64f_I};
const Forms<Mox64f, MoxsDCTInvState_64f> kInv64 = {
    moxsDCTInvGetSize_64f,    moxsDCTInvInit_64f, moxsDCTInvInitAlloc_64f, moxsDCTInvFree_64f,
    moxsDCTInvGetBufSize_64f, moxsDCTInv_64f,     moxsDCTInv_64f_I};

// Builds the record in caller memory and by InitAlloc, and compares every way of calling it with
// the definition.
template <class T, class State>
void expectDct(const Forms<T, State>& forms, bool forward, int n, double tolerance) {
  SCOPED_TRACE(testing::Message() << "length " << n);
  int specSize = 0, initSize = 0, bufSize = 0;
  ASSERT_EQ(forms.getSize(n, moxHintNone, &specSize, &initSize, &bufSize), moxStatusOk);
  // Sizes of zero are raised to one so that these blocks are never empty; the init call below
  // still passes null when no init memory is wanted.
  Guarded<Mox8u> spec(specSize), init(std::max(initSize, 1)), buffer(std::max(bufSize, 1));
  State* state = nullptr;
  ASSERT_EQ(forms.init(&state, n, moxHintFast, spec, initSize ? init.data() : nullptr),
            moxStatusOk);
  int reported = -1;
  ASSERT_EQ(forms.bufSize(state, &reported), moxStatusOk);
  // The sizes were asked with one hint and the record was built with another, yet the buffer size
  // must agree.
  EXPECT_EQ(reported, bufSize);

  const auto x = uniformSignal<T>(n, -1, 1, n);
  const auto expected = definedDct(std::vector<long double>(x.begin(), x.end()), forward);
  const Guarded<T> src(x);
  Guarded<T> dst(n);
  ASSERT_EQ(forms.transform(src, dst, state, buffer), moxStatusOk);
  EXPECT_TRUE(nearPeak(dst, expected, tolerance));
  std::vector<T> inPlace = x;
  // With a null buffer the transform has to find its own work memory, and the result must stay the
  // same.
  ASSERT_EQ(forms.inPlace(inPlace.data(), state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(inPlace, dst.values()));
  EXPECT_EQ(forms.free(state), moxStatusOk);
  // Freeing a record in caller memory invalidates it but leaves the bytes to spec, so it can still
  // be looked at and refused. The record from initAlloc below is freed once and not touched again,
  // since its memory goes with it.
  EXPECT_EQ(forms.free(state), moxStatusBadStateId);
  EXPECT_EQ(forms.transform(src, dst, state, buffer), moxStatusBadStateId);

  ASSERT_EQ(forms.initAlloc(&state, n, moxHintNone), moxStatusOk);
  Guarded<T> again(n);
  ASSERT_EQ(forms.transform(src, again, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(again, dst.values()));
  EXPECT_EQ(forms.free(state), moxStatusOk);
}

// A chirp-z length that the size functions refuse and the initialisers build, in the memory that
// the stated sizes give: its record passes 2^31 - 1 bytes, which a 32-bit address space refuses.
// The transform of an impulse: forward sqrt(2 / N) cos(pi k / 2N), from 1 / sqrt(N) at k = 0;
// inverse 1 / sqrt(N) everywhere.
template <class T, class State>
void expectLongChirpZ(const Forms<T, State>& forms, bool forward, int n) {
  SCOPED_TRACE(testing::Message() << "length " << n);
  int cells[3];
  // The sizes are returned as int, which cannot hold this record's byte count.
  EXPECT_EQ(forms.getSize(n, moxHintNone, &cells[0], &cells[1], &cells[2]), moxStatusBadLength);
  // The sizes are worked out again here in 64 bits, by the rule for the convolution length: the
  // smallest power of two not below 2l - 1.
  const int64_t l = n % 2 ? n : n / 2;
  int64_t m = 1;
  int order = 0;
  for (; m < 2 * l - 1; m *= 2) ++order;
  int s = 0, i = 0, b = 0;
  ASSERT_EQ((sizeof(T) == 4 ? moxsFFTGetSize_C_32fc : moxsFFTGetSize_C_64fc)(
                order, moxFFTScaleNone, moxHintNone, &s, &i, &b),
            moxStatusOk);
  const int64_t part = 2 * sizeof(T);
  const int64_t specBytes = s + part * (3 * l + m) + 192, initBytes = std::max(i, b) + 64;
  const int64_t workBytes = b + part * m + 64;
  // Makes sure that the length really tests what it is meant to; a smaller record would pass the
  // size functions.
  ASSERT_GT(specBytes, INT_MAX);
  alignas(64) static Mox8u elsewhere[64];
  // A recognisable address that is not null, to show that a failed init leaves the caller's
  // pointer as it was.
  State* state = reinterpret_cast<State*>(elsewhere);
  if (uint64_t(specBytes) > uint64_t(PTRDIFF_MAX)) {
    std::vector<Mox8u> small(4096);
    EXPECT_EQ(forms.init(&state, n, moxHintNone, small.data(), small.data() + 2048),
              moxStatusAllocFailed);
    EXPECT_EQ(state, reinterpret_cast<State*>(elsewhere));
    // The first 64-byte boundary in small, where a record would begin: address 0x1010 gives
    // 0x104F, masked to 0x1040. Nothing there may pass for a built record after the failure.
    const auto* built = reinterpret_cast<const State*>(
        (reinterpret_cast<uintptr_t>(small.data()) + 63) & ~uintptr_t{63});
    int size = -1;
    EXPECT_EQ(forms.bufSize(built, &size), moxStatusBadStateId);
    return;
  }
  using Memory = std::unique_ptr<Mox8u, decltype(&std::free)>;
  // malloc reports failure by null, which lets the test skip, and it does not write the gigabytes
  // first as a vector would.
  const auto allocate = [](int64_t bytes) {
    return Memory(static_cast<Mox8u*>(std::malloc(size_t(bytes))), &std::free);
  };
  Memory spec = allocate(specBytes), init = allocate(initBytes), work = allocate(workBytes);
  // The skip leaves this helper alone; the test body goes on to its next call.
  if (!spec || !init || !work) GTEST_SKIP() << "no memory for " << specBytes << " bytes";
  ASSERT_EQ(forms.init(&state, n, moxHintNone, spec.get(), init.get()), moxStatusOk);
  // The init memory is released before the transform, so the record must not refer to it.
  init.reset();
  int reported = -1;
  ASSERT_EQ(forms.bufSize(state, &reported), moxStatusOk);
  EXPECT_EQ(reported, workBytes);
  // The output starts at 7, far from any expected value, so an element that was never written is
  // noticed.
  std::vector<T> x(n), y(n, T(7));
  x[0] = 1;
  ASSERT_EQ(forms.transform(x.data(), y.data(), state, work.get()), moxStatusOk);
  const double scale = std::sqrt(2.0 / n);
  for (const int k : {0, 1, 2, n / 3, n / 2, n - 1}) {
    const double pi = 3.141592653589793;
    const double want = !forward ? 1 / std::sqrt(double(n))
                        : k == 0 ? 1 / std::sqrt(double(n))
                                 : scale * std::cos(pi * k / (2.0 * n));
    EXPECT_NEAR(y[k], want, 1e-3 * scale) << k;
  }
  EXPECT_EQ(forms.free(state), moxStatusOk);
}

TEST(DCT, InitialisersBuildTheChirpZLengthsThatTheSizesRefuse) {
  // 2^25 + 1 is odd, so 2l - 1 = 2^26 + 1 just passes a power of two and m becomes 2^27. The
  // tables then take 8 * (3 * 33554433 + 134217728) = 1879048216 bytes, and the FFT's own record
  // carries the sum past INT_MAX. The double-precision length below does the same with half the
  // points and twice the bytes.
  expectLongChirpZ(kFwd32, true, 0x2000001);
  expectLongChirpZ(kInv64, false, 0x1000001);
}

// 35 and 36 lie where the single-precision lists of the direct and chirp-z tests meet, and 45 and
// 46 where the double-precision ones do. Keep both sides of each pair when changing the list.
constexpr int kDctLengths[] = {1, 2, 3, 4, 5, 6, 8, 16, 35, 36, 37, 45, 46, 47, 50, 64, 100, 1024};

TEST(DCT, BothDirectionsFollowTheDefinitionOnEveryPath) {
  for (const int n : kDctLengths) {
    // The tolerance grows with the number of halvings: 2e-6 for length 1, 2.2e-5 for 1024.
    expectDct(kFwd32, true, n, 2e-6 * (1 + std::log2(double(n))));
    expectDct(kInv32, false, n, 2e-6 * (1 + std::log2(double(n))));
    expectDct(kFwd64, true, n, 1e-14 * (1 + std::log2(double(n))));
    expectDct(kInv64, false, n, 1e-14 * (1 + std::log2(double(n))));
  }
}

TEST(DCT, InverseUndoesForward) {
  for (const int n : {8, 36, 40, 1024}) {
    MoxsDCTFwdState_32f* forward = nullptr;
    MoxsDCTInvState_32f* inverse = nullptr;
    ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, n, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDCTInvInitAlloc_32f(&inverse, n, moxHintNone), moxStatusOk);
    const auto x = uniformSignal<float>(n, -1, 1, 3);
    std::vector<float> y = x;
    ASSERT_EQ(moxsDCTFwd_32f_I(y.data(), forward, nullptr), moxStatusOk);
    ASSERT_EQ(moxsDCTInv_32f_I(y.data(), inverse, nullptr), moxStatusOk);
    EXPECT_TRUE(nearPeak(y, x, 1e-5));
    EXPECT_EQ(moxsDCTFwdFree_32f(forward), moxStatusOk);
    EXPECT_EQ(moxsDCTInvFree_32f(inverse), moxStatusOk);
  }
}

TEST(DCT, RefusesBadArgumentsInOrder) {
  MoxsDCTFwdState_32f* forward = nullptr;
  ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, 36, moxHintNone), moxStatusOk);
  const float src[36] = {};
  float dst[36];
  // A forward record under the inverse type: the functions must tell the two apart by what the
  // record holds, not by the pointer.
  const auto* inverse = reinterpret_cast<const MoxsDCTInvState_32f*>(forward);
  EXPECT_EQ(moxsDCTInv_32f(src, dst, nullptr, nullptr), moxStatusNullPointer);
  // The null source is reported although the record is also of the wrong kind, so pointers are
  // checked before the record.
  EXPECT_EQ(moxsDCTInv_32f(nullptr, dst, inverse, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_32f(src, nullptr, inverse, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_32f(src, dst, inverse, nullptr), moxStatusBadStateId);
  // dst has room for 18 doubles, not 36, so the refusal has to come before anything is written.
  EXPECT_EQ(moxsDCTFwd_64f_I(reinterpret_cast<double*>(dst),
                             reinterpret_cast<const MoxsDCTFwdState_64f*>(forward), nullptr),
            moxStatusBadStateId);
  int size = 0;
  EXPECT_EQ(moxsDCTFwdGetBufSize_32f(forward, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInvGetBufSize_32f(inverse, &size), moxStatusBadStateId);
  // The refused free must leave the record whole, because the right function frees it next.
  EXPECT_EQ(moxsDCTInvFree_32f(const_cast<MoxsDCTInvState_32f*>(inverse)), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTFwdFree_32f(forward), moxStatusOk);

  Mox8u memory[256];
  // Both the length and the memory are bad here, and the length is reported.
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 0, moxHintNone, nullptr, nullptr), moxStatusBadLength);
  EXPECT_EQ(moxsDCTFwdInit_32f(nullptr, 4, moxHintNone, memory, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 4, moxHintNone, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 1 << 28, moxHintNone, memory, nullptr),
            moxStatusBadLength);
  EXPECT_EQ(moxsDCTFwdInitAlloc_64f(nullptr, 8, moxHintNone), moxStatusNullPointer);
  // InitAlloc refuses the length that the inverse Init builds in caller memory in the long chirp-z
  // test.
  EXPECT_EQ(moxsDCTFwdInitAlloc_64f(reinterpret_cast<MoxsDCTFwdState_64f**>(&forward), 0x1000001,
                                    moxHintNone),
            moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
