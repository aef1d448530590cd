// Records whose family tests do not fail their allocations: each failure must give
// moxStatusAllocFailed, and no run may leak.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mox/dct.h"
#include "mox/mox.h"
#include "mox/wavelet.h"
#include "support/allocations.h"
#include "sweep/guarded_call.h"

namespace mox::test {
namespace {

// Wraps an InitAlloc and its release into one scenario. There are two packs because the parameter
// types come from the function pointer and the argument types from the values given, which need
// only convert to them; with a single pack, any difference between the two would stop the
// deduction. `State` is deduced from both functions, so a pair with different record types does
// not compile.
template <class State, class... Parameter, class... Argument>
void expectInitAllocHandled(MoxStatus(MOX_CALL* initAlloc)(State**, Parameter...),
                            MoxStatus(MOX_CALL* release)(State*), Argument... arguments) {
  expectAllocationFailuresHandled([&] {
    // Declared inside the lambda, so that each run starts from a null pointer and keeps nothing of
    // the run before.
    State* state = nullptr;
    const MoxStatus status = initAlloc(&state, arguments...);
    // Only a successful call hands over a record. It has to be released within the run, or it
    // would count as a leak.
    if (status == moxStatusOk) release(state);
    return status;
  });
}

// Forward and inverse transforms for each of the three sample types, at every length.
TEST(InitAllocFailures, DCT) {
  // 1, 8 and 1024 are powers of two, 12 and 1000 are not.
  for (const int len : {1, 8, 12, 1000, 1024}) {
    SCOPED_TRACE(len);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_16s, moxsDCTFwdFree_16s, len, moxHintNone);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_32f, moxsDCTFwdFree_32f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_64f, moxsDCTFwdFree_64f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_16s, moxsDCTInvFree_16s, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_32f, moxsDCTInvFree_32f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_64f, moxsDCTInvFree_64f, len, moxHintNone);
  }
}

// Without a work buffer, a call allocates its own.
TEST(InitAllocFailures, DCTWithoutBuffer) {
  // The lengths 12 and 1000 are not powers of two, 1024 is one.
  for (const int len : {12, 1000, 1024}) {
    SCOPED_TRACE(len);
    // One forward and one inverse record, of different precisions, stand for both directions.
    MoxsDCTFwdState_32f* forward = nullptr;
    MoxsDCTInvState_64f* inverse = nullptr;
    // The records are made outside the scenarios, so that only the allocations of the transform
    // calls themselves are under test there.
    ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, len, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDCTInvInitAlloc_64f(&inverse, len, moxHintNone), moxStatusOk);
    // The values do not matter, since only the status and the allocations are looked at; the sizes
    // must be `len`, the length of the records.
    std::vector<Mox32f> src(len, 1.0f), dst(len);
    std::vector<Mox64f> src64(len, 1.0), dst64(len);
    // The last argument is the work buffer. Passing null is what makes the call allocate.
    expectAllocationFailuresHandled(
        [&] { return moxsDCTFwd_32f(src.data(), dst.data(), forward, nullptr); });
    expectAllocationFailuresHandled(
        [&] { return moxsDCTInv_64f(src64.data(), dst64.data(), inverse, nullptr); });
    // Both scenarios read their record through a captured pointer, so the release has to wait
    // until they are done.
    moxsDCTFwdFree_32f(forward);
    moxsDCTInvFree_64f(inverse);
  }
}

// Forward and inverse wavelet records for all sample types, made from one set of taps.
TEST(InitAllocFailures, Wavelet) {
  const Mox32f low[] = {0.5f, 0.5f, 0.25f, 0.125f};
  const Mox32f high[] = {0.5f, -0.5f, 0.25f};
  // Generic, because every pair of exports has its own record type, while the taps and their
  // lengths are the same for all.
  const auto taps = [&](auto initAlloc, auto release) {
    // The arrays decay to pointers here, so their lengths are passed by hand: 4 and 3 must stay
    // equal to the element counts of `low` and `high`.
    expectInitAllocHandled(initAlloc, release, low, 4, 1, high, 3, 0);
  };
  taps(moxsWTFwdInitAlloc_32f, moxsWTFwdFree_32f);
  taps(moxsWTFwdInitAlloc_8u32f, moxsWTFwdFree_8u32f);
  taps(moxsWTFwdInitAlloc_8s32f, moxsWTFwdFree_8s32f);
  taps(moxsWTFwdInitAlloc_16u32f, moxsWTFwdFree_16u32f);
  taps(moxsWTFwdInitAlloc_16s32f, moxsWTFwdFree_16s32f);
  taps(moxsWTInvInitAlloc_32f, moxsWTInvFree_32f);
  taps(moxsWTInvInitAlloc_32f8u, moxsWTInvFree_32f8u);
  taps(moxsWTInvInitAlloc_32f8s, moxsWTInvFree_32f8s);
  taps(moxsWTInvInitAlloc_32f16u, moxsWTInvFree_32f16u);
  taps(moxsWTInvInitAlloc_32f16s, moxsWTInvFree_32f16s);
}

// Every other allocating export: the InitAllocs, called with guarded arrays of `counts` elements
// and the values `ints` (sweep::GuardedCall), and the calls that take a temporary block.
struct AllocationCase {
  // Also the source of the test's name, once its punctuation is replaced.
  std::string name;
  // Makes the call once and returns its status. It owns copies of all its arguments, so it can be
  // run repeatedly and long after the row was built.
  std::function<MoxStatus()> scenario;
};

// `State` is deduced from `release` alone, as `function` may be of any type; a row therefore needs
// no template argument. The copying capture keeps `counts` and `ints` alive within the scenario,
// which outlives this function.
template <class State>
AllocationCase initAlloc(const char* name, auto function, MoxStatus(MOX_CALL* release)(State*),
                         std::vector<size_t> counts, std::vector<int> ints) {
  return {name, [=] {
            // The export writes its new record here through the second argument of GuardedCall. A
            // fresh variable per run keeps the runs apart.
            State* state = nullptr;
            const MoxStatus status =
                sweep::GuardedCall<State>(nullptr, &state, nullptr, counts, ints, 0)(function);
            // As above, a record exists only after success, and it must not outlive the run.
            if (status == moxStatusOk) release(state);
            return status;
          }};
}

// A call without a record.
AllocationCase call(const char* name, auto function, std::vector<size_t> counts,
                    std::vector<int> ints) {
  // The vectors are moved from the parameters into the capture, which saves a copy. The lambda is
  // not mutable, so a run cannot alter them for the next.
  return {name, [function, counts = std::move(counts), ints = std::move(ints)] {
            // Neither a record to use nor a place for a new one: both pointers are null.
            return sweep::GuardedCall<sweep::NoRecord>(nullptr, nullptr, nullptr, counts, ints,
                                                       0)(function);
          }};
}

// A call with a record of InitAlloc, made with the table and released with it, and no work
// buffer.
template <class State>
AllocationCase callWith(const char* name, auto function, State* (*make)(),
                        MoxStatus(MOX_CALL* release)(State*), std::vector<size_t> counts,
                        std::vector<int> ints) {
  // `make` runs here, while the table is built, so its allocations are not part of the scenario. A
  // shared pointer is used because std::function demands a copyable callable, which a lambda
  // holding a unique_ptr would not be. The deleter is a lambda that drops the status returned by
  // `release`.
  const std::shared_ptr<State> state(make(), [release](State* record) { release(record); });
  // The capture holds a share of the record, so it lives as long as any copy of this scenario, and
  // the last copy to go releases it.
  return {name, [=] {
            // The existing record goes in first, and the place for a new one is null, the reverse
            // of `initAlloc`.
            return sweep::GuardedCall<State>(state.get(), nullptr, nullptr, counts, ints,
                                             0)(function);
          }};
}

// The preprocessor does not see braces as grouping, so the commas in a list such as {kT, kT} split
// it into several macro arguments. __VA_ARGS__ puts them together again with their commas, which
// is why the lists have to come last. #function turns the export's name into the name of the case.
#define ALLOC(function, release, ...) initAlloc(#function, function, release, __VA_ARGS__)
#define CALL(function, ...) call(#function, function, __VA_ARGS__)

// Plain ints, as the exports take them. kUp and kDown differ, so that a multi-rate row does not
// have equal rates by accident.
constexpr int kOrder = 12, kLen = 1000, kTaps = 17, kUp = 3, kDown = 2, kIirOrder = 4,
              kSections = 3;
// The same sizes as element counts of arrays. kN is 2^12 = 4096. kLine rounds the taps per phase
// up: (17 + 3 - 1) / 3 = 6. kIirTaps is 2 * 4 + 2 = 10 and kBiQuadTaps 6 * 3 = 18. The second
// counts in the IIR rows (4, 6 and 12) are literals and do not follow a change of kIirOrder or
// kSections.
constexpr size_t kN = size_t{1} << kOrder, kT = kTaps, kLine = (kT + kUp - 1) / kUp,
                 kIirTaps = 2 * kIirOrder + 2, kBiQuadTaps = 6 * kSections;

// Built on the first call and kept until the program ends, so that the range of the suite, the
// test body and the naming function all index the same rows. Building it already calls the
// library, since the `callWith` rows make their records at once.
const std::vector<AllocationCase>& cases() {
  // In each row the first list holds the array sizes and the second the integers, both in the
  // order of the export's parameters. For moxsFIRMRInitAlloc_32f, {kT, kLine} are 17 taps and a
  // delay line of 6, and {kTaps, kUp, 0, kDown, 0} the integers after the taps. The release need
  // not bear the name of its InitAlloc: moxsFIRInitAlloc_32s goes with moxsFIRFree64f_32s, because
  // the record type decides.
  static const std::vector<AllocationCase> table = {
      ALLOC(moxsFFTInitAlloc_C_32fc, moxsFFTFree_C_32fc, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_32f, moxsFFTFree_C_32f, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_64fc, moxsFFTFree_C_64fc, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_64f, moxsFFTFree_C_64f, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_R_32f, moxsFFTFree_R_32f, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_R_64f, moxsFFTFree_R_64f, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_16sc, moxsFFTFree_C_16sc, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_16s, moxsFFTFree_C_16s, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_R_16s, moxsFFTFree_R_16s, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_32sc, moxsFFTFree_C_32sc, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_C_32s, moxsFFTFree_C_32s, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_R_32s, moxsFFTFree_R_32s, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsFFTInitAlloc_R_16s32s, moxsFFTFree_R_16s32s, {}, {kOrder, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_32fc, moxsDFTFree_C_32fc, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_64fc, moxsDFTFree_C_64fc, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_32f, moxsDFTFree_C_32f, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_64f, moxsDFTFree_C_64f, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_R_32f, moxsDFTFree_R_32f, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_R_64f, moxsDFTFree_R_64f, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_16s, moxsDFTFree_C_16s, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_C_16sc, moxsDFTFree_C_16sc, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTInitAlloc_R_16s, moxsDFTFree_R_16s, {}, {kLen, moxFFTScaleFwd}),
      ALLOC(moxsDFTOutOrdInitAlloc_C_32fc, moxsDFTOutOrdFree_C_32fc, {}, {6144, moxFFTScaleFwd}),
      ALLOC(moxsDFTOutOrdInitAlloc_C_64fc, moxsDFTOutOrdFree_C_64fc, {}, {6144, moxFFTScaleFwd}),
      ALLOC(moxsHilbertInitAlloc_32f32fc, moxsHilbertFree_32f32fc, {}, {kLen}),
      ALLOC(moxsHilbertInitAlloc_16s32fc, moxsHilbertFree_16s32fc, {}, {kLen}),
      ALLOC(moxsHilbertInitAlloc_16s16sc, moxsHilbertFree_16s16sc, {}, {kLen}),

      ALLOC(moxsFIRInitAlloc_32f, moxsFIRFree_32f, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc_32fc, moxsFIRFree_32fc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc_64f, moxsFIRFree_64f, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc_64fc, moxsFIRFree_64fc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64f_32f, moxsFIRFree64f_32f, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64fc_32fc, moxsFIRFree64fc_32fc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc32f_16s, moxsFIRFree32f_16s, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc32fc_16sc, moxsFIRFree32fc_16sc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64f_16s, moxsFIRFree64f_16s, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64f_32s, moxsFIRFree64f_32s, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc_32s, moxsFIRFree64f_32s, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc32s_16s, moxsFIRFree32s_16s, {kT, kT}, {kTaps, 0}),
      ALLOC(moxsFIRInitAlloc32s_16s32f, moxsFIRFree32s_16s, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc32sc_16sc, moxsFIRFree32sc_16sc, {kT, kT}, {kTaps, 0}),
      ALLOC(moxsFIRInitAlloc32sc_16sc32fc, moxsFIRFree32sc_16sc, {kT, kT}, {kTaps}),
      ALLOC(moxsFIRInitAlloc_16s, moxsFIRFree_16s, {kT, kT}, {kTaps, 0}),
      ALLOC(moxsFIRStreamInitAlloc_16s, moxsFIRFree_16s, {kT}, {kTaps, 0}),
      ALLOC(moxsFIRStreamInitAlloc_32f, moxsFIRFree_32f, {kT}, {kTaps}),
      ALLOC(moxsFIRMRStreamInitAlloc_32f, moxsFIRFree_32f, {kT}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRStreamInitAlloc_16s, moxsFIRFree_16s, {kT}, {kTaps, 0, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc_32f, moxsFIRFree_32f, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc_32fc, moxsFIRFree_32fc, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc_64f, moxsFIRFree_64f, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc_64fc, moxsFIRFree_64fc, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64f_32f, moxsFIRFree64f_32f, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64fc_32fc, moxsFIRFree64fc_32fc, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32f_16s, moxsFIRFree32f_16s, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32fc_16sc, moxsFIRFree32fc_16sc, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64f_16s, moxsFIRFree64f_16s, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64f_32s, moxsFIRFree64f_32s, {kT, kLine}, {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32s_16s, moxsFIRFree32s_16s, {kT, kLine},
            {kTaps, 0, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32s_16s32f, moxsFIRFree32s_16s, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32sc_16sc, moxsFIRFree32sc_16sc, {kT, kLine},
            {kTaps, 0, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc32sc_16sc32fc, moxsFIRFree32sc_16sc, {kT, kLine},
            {kTaps, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRMRInitAlloc_16s, moxsFIRFree_16s, {kT, kLine}, {kTaps, 0, kUp, 0, kDown, 0}),
      ALLOC(moxsFIRLMSInitAlloc_32f, moxsFIRLMSFree_32f, {kT, 2 * kT}, {kTaps, 0}),
      ALLOC(moxsFIRLMSInitAlloc32f_16s, moxsFIRLMSFree32f_16s, {kT, 2 * kT}, {kTaps, 0}),
      ALLOC(moxsFIRLMSMRInitAlloc32s_16s, moxsFIRLMSMRFree32s_16s, {kT, 2 * kT},
            {kTaps, 0, 1, 0, 1}),
      ALLOC(moxsFIRLMSMRInitAlloc32sc_16sc, moxsFIRLMSMRFree32sc_16sc, {kT, 2 * kT},
            {kTaps, 0, 1, 0, 1}),

      ALLOC(moxsIIRInitAlloc_32f, moxsIIRFree_32f, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc_BiQuad_32f, moxsIIRFree_32f, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc_BiQuad_DF1_32f, moxsIIRFree_32f, {kBiQuadTaps, 12}, {kSections}),
      ALLOC(moxsIIRInitAlloc_64f, moxsIIRFree_64f, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc_BiQuad_64f, moxsIIRFree_64f, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc_32fc, moxsIIRFree_32fc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc_BiQuad_32fc, moxsIIRFree_32fc, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc_64fc, moxsIIRFree_64fc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc_BiQuad_64fc, moxsIIRFree_64fc, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc32f_16s, moxsIIRFree32f_16s, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc32f_BiQuad_16s, moxsIIRFree32f_16s, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc32s_16s32f, moxsIIRFree32s_16s, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc32s_BiQuad_16s32f, moxsIIRFree32s_16s, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc32s_16s, moxsIIRFree32s_16s, {kIirTaps, 4}, {kIirOrder, 0}),
      ALLOC(moxsIIRInitAlloc32s_BiQuad_16s, moxsIIRFree32s_16s, {kBiQuadTaps, 6}, {kSections, 0}),
      ALLOC(moxsIIRInitAlloc64f_32f, moxsIIRFree64f_32f, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64f_BiQuad_32f, moxsIIRFree64f_32f, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc64f_32s, moxsIIRFree64f_32s, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64f_BiQuad_32s, moxsIIRFree64f_32s, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc64f_BiQuad_DF1_32s, moxsIIRFree64f_32s, {kBiQuadTaps, 12}, {kSections}),
      ALLOC(moxsIIRInitAlloc64f_16s, moxsIIRFree64f_16s, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64f_BiQuad_16s, moxsIIRFree64f_16s, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc32fc_16sc, moxsIIRFree32fc_16sc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc32fc_BiQuad_16sc, moxsIIRFree32fc_16sc, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc32sc_16sc32fc, moxsIIRFree32sc_16sc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc32sc_BiQuad_16sc32fc, moxsIIRFree32sc_16sc, {kBiQuadTaps, 6},
            {kSections}),
      ALLOC(moxsIIRInitAlloc32sc_16sc, moxsIIRFree32sc_16sc, {kIirTaps, 4}, {kIirOrder, 0}),
      ALLOC(moxsIIRInitAlloc32sc_BiQuad_16sc, moxsIIRFree32sc_16sc, {kBiQuadTaps, 6},
            {kSections, 0}),
      ALLOC(moxsIIRInitAlloc64fc_32fc, moxsIIRFree64fc_32fc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64fc_BiQuad_32fc, moxsIIRFree64fc_32fc, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc64fc_32sc, moxsIIRFree64fc_32sc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64fc_BiQuad_32sc, moxsIIRFree64fc_32sc, {kBiQuadTaps, 6}, {kSections}),
      ALLOC(moxsIIRInitAlloc64fc_16sc, moxsIIRFree64fc_16sc, {kIirTaps, 4}, {kIirOrder}),
      ALLOC(moxsIIRInitAlloc64fc_BiQuad_16sc, moxsIIRFree64fc_16sc, {kBiQuadTaps, 6}, {kSections}),

      ALLOC(moxsRandUniformInitAlloc_8u, moxsRandUniformFree_8u, {}, {}),
      ALLOC(moxsRandUniformInitAlloc_16s, moxsRandUniformFree_16s, {}, {}),
      ALLOC(moxsRandUniformInitAlloc_32f, moxsRandUniformFree_32f, {}, {}),
      ALLOC(moxsRandGaussInitAlloc_8u, moxsRandGaussFree_8u, {}, {}),
      ALLOC(moxsRandGaussInitAlloc_16s, moxsRandGaussFree_16s, {}, {}),
      ALLOC(moxsRandGaussInitAlloc_32f, moxsRandGaussFree_32f, {}, {}),
      ALLOC(moxsToneInitAllocQ15_16s, moxsToneFree, {}, {}),
      ALLOC(moxsTriangleInitAllocQ15_16s, moxsTriangleFree, {}, {}),

      // Calls that take a temporary block.
      callWith("moxsFFTFwd_CToC_32fc without buffer", moxsFFTFwd_CToC_32fc,
               +[] {
                 // The plus sign before the lambda turns it into a plain function pointer. Without
                 // it the argument would not match `State* (*make)()` in the deduction, and the
                 // row would not compile.
                 MoxsFFTState_C_32fc* state = nullptr;
                 // A record of order 12 transforms 4096 elements, so the row gives kN for source
                 // and destination. The order here and those counts must change together.
                 moxsFFTInitAlloc_C_32fc(&state, kOrder, moxFFTScaleFwd, moxHintNone);
                 return state;
               },
               moxsFFTFree_C_32fc, {kN, kN}, {}),
      callWith("moxsDFTFwd_CToC_32fc without buffer", moxsDFTFwd_CToC_32fc,
               +[] {
                 MoxsDFTState_C_32fc* state = nullptr;
                 // Made for kLen = 1000 elements, the size of both arrays in the row.
                 moxsDFTInitAlloc_C_32fc(&state, kLen, moxFFTScaleFwd, moxHintNone);
                 return state;
               },
               moxsDFTFree_C_32fc, {size_t{kLen}, size_t{kLen}}, {}),
      // A short plan, which runs without the buffer, still takes the block.
      callWith("moxsDFTInv_CToC_64fc of 100 without buffer", moxsDFTInv_CToC_64fc,
               +[] {
                 MoxsDFTState_C_64fc* state = nullptr;
                 // The length 100 is written three times in this row, here and in both counts, and
                 // has to agree. The inverse flag matches the inverse call.
                 moxsDFTInitAlloc_C_64fc(&state, 100, moxFFTScaleInv, moxHintNone);
                 return state;
               },
               moxsDFTFree_C_64fc, {size_t{100}, size_t{100}}, {}),
      callWith("moxsHilbert_16s16sc_Sfs", moxsHilbert_16s16sc_Sfs,
               +[] {
                 MoxsHilbertState_16s16sc* state = nullptr;
                 // The same kLen sizes the real source and the complex destination of the call,
                 // each counted in its own elements.
                 moxsHilbertInitAlloc_16s16sc(&state, kLen, moxHintNone);
                 return state;
               },
               moxsHilbertFree_16s16sc, {size_t{kLen}, size_t{kLen}}, {}),
      callWith("moxsFIR_32f_I up-sampling", moxsFIR_32f_I,
               +[] {
                 MoxsFIRState_32f* state = nullptr;
                 const std::vector<Mox32f> taps(kTaps, 0.25f);
                 // Up by 3 and down by 2, with a null delay line. The row then runs 64 iterations
                 // in place: they read 64 * 2 = 128 samples and write 64 * 3 = 192, so the single
                 // array must have room for the larger number, size_t{kUp} * 64.
                 moxsFIRMRInitAlloc_32f(&state, taps.data(), kTaps, kUp, 0, kDown, 0, nullptr);
                 return state;
               },
               moxsFIRFree_32f, {size_t{kUp} * 64}, {64}),
      CALL(moxsFIRMR_Direct_32f_I, {size_t{kUp} * 64, kT, kLine}, {64, kTaps, kUp, 0, kDown, 0}),
      CALL(moxsFIRMR32s_Direct_16s_ISfs, {size_t{kUp} * 64, kT, kLine},
           {64, kTaps, 0, kUp, 0, kDown, 0}),
      CALL(moxsFIR_Direct_16s_Sfs, {64, 64, kT, 2 * kT, 1}, {64, kTaps}),
      CALL(moxsIIR_Direct_16s, {64, 64, kIirTaps, kIirOrder}, {64, kIirOrder}),
      CALL(moxsFilterMedian_32f_I, {kLen}, {kLen, 11}),
  };
  return table;
}

// The parameter is a row number in `cases()` rather than the row itself, so body and name both
// look the row up.
class Allocations : public testing::TestWithParam<size_t> {};

TEST_P(Allocations, FailWithAllocFailedAndLeakNothing) {
  // One test per row, so a failure names the export concerned and the other rows still run.
  expectAllocationFailuresHandled(cases()[GetParam()].scenario);
}

// The range excludes its end, so the last index is size() - 1. Both bounds must have one type for
// the deduction, hence size_t{0} and not a plain 0. New rows are picked up without any change
// here.
INSTANTIATE_TEST_SUITE_P(Exports, Allocations, testing::Range(size_t{0}, cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           // A copy, since the characters are replaced in place and the table must
                           // keep its own text.
                           std::string name = cases()[info.param].name;
                           // GoogleTest accepts only letters, digits and underscores here:
                           // "moxsFIR_32f_I up-sampling" becomes "moxsFIR_32f_I_up_sampling". The
                           // cast is needed because isalnum is undefined for negative char values.
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           // Names must be unique within the suite, so two rows may not differ in
                           // punctuation alone. That is why a second row for an export needs words
                           // of its own, as in "of 100 without buffer".
                           return name;
                         });

}  // namespace
}  // namespace mox::test
