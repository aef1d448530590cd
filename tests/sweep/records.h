// The builders of the records sweep: records, initialisation buffers and work buffers carved
// at the end of guarded regions, and the calls that run them. Its families are listed in four
// units (transforms, FIR filters, IIR filters, the rest), so that none of them grows too large to
// compile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "mox/mox.h"
#include "support/guarded.h"
#include "sweep/guarded_call.h"

namespace mox::test::sweep::records {

// Start offsets for carve, which counts them from a multiple of 64. For 100 bytes at offset 8,
// (100 + 8) % 64 is 44, so carve leaves (128 - 44) % 64 = 20 bytes after the data; the data then
// starts 120 bytes before the page, which is 8 past a multiple of 64. An offset of 64 or more
// would repeat a smaller one, since the sum is taken modulo 64.
inline constexpr size_t kOffsets[] = {0, 1, 8, 40, 63};

// Lengths of data around the vector widths.
inline constexpr int kRunLengths[] = {1,  2,  3,  4,  5,  7,  8,  9,   15,
                                      16, 17, 31, 32, 33, 64, 65, 100, 1100};

// A record in carved memory, with its work buffer.
template <class State>
struct Built {
  // Owns what add carves, so pointers into the record are valid only while this object lives.
  // Callers keep the pointer from one add across later ones, which relies on a GuardedBytes
  // keeping its address when the vector grows and relocates it, and when the whole Built is moved.
  std::vector<GuardedBytes> memory;
  // Not owning. It stays null until an init call writes it or a builder sets it, and null
  // afterwards means that no record was built. It points to a record in `memory`, except after
  // allocatedRecord, where the library supplied the record.
  State* state = nullptr;
  // Not owning either. It stays null for records built by filterRecord, whose runs then pass null
  // to an export that ends in a `Mox8u*`.
  Mox8u* buffer = nullptr;

  // Carves one more region and returns its start. The size arrives as the int that a size query
  // wrote; the builders set those ints to -1 beforehand, so a query that reports success without
  // writing its result fails the check here.
  Mox8u* add(int bytes, size_t offset) {
    EXPECT_GE(bytes, 0);
    memory.push_back(carve(static_cast<size_t>(bytes), offset));
    return memory.back().data();
  }
};

// Makes each call with fresh guarded arrays of `counts` elements and expects success.
template <class State, class... F>
void expectRuns(State* state, Mox8u* buffer, std::initializer_list<size_t> counts,
                std::initializer_list<int> ints, F... functions) {
  // Counts up by one for each function, while GuardedCall steps on from there for each array. With
  // two functions of two arrays, the first call uses placements 0 and 1 and the second 1 and 2
  // (modulo the size of the table), so the same argument position meets different placements.
  size_t placement = 0;
  // Generic because the functions of one pack may differ in type. The comma fold below runs them
  // from left to right on the same record, so whatever one call leaves in the state is what the
  // next one sees; the order in an argument list therefore matters, as with a delay line that is
  // read and then set.
  const auto run = [&](auto function) {
    // The GuardedCall is a temporary, so its arrays are gone once this statement ends. `counts`
    // must name exactly as many arrays as the function has pointer parameters besides the state
    // and the work buffer, or GuardedCall reports a mismatch. Surplus `ints` are ignored and
    // missing ones become 0, so functions with and without a scale factor can share a list.
    EXPECT_EQ(GuardedCall<State>(state, nullptr, buffer, counts, ints, placement++)(function),
              moxStatusOk);
  };
  (run(functions), ...);
}

// Takes the record by reference, so its memory outlives the calls.
template <class State>
void expectRuns(const Built<State>& built, std::initializer_list<size_t> counts,
                std::initializer_list<int> ints, auto... functions) {
  // Picks the pointer overload, since a State* cannot match Built<State>; there is no recursion.
  expectRuns(built.state, built.buffer, counts, ints, functions...);
}

/* ---- Transforms ---------------------------------------------------------------------------- */

template <class State>
Built<State> fftRecord(MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*),
                       MoxStatus(MOX_CALL* init)(State**, int, int, MoxHint, Mox8u*, Mox8u*),
                       MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int order,
                       size_t offset) {
  // Three steps that must stay in order: ask for the sizes, let init build the record in memory of
  // exactly those sizes, then ask the finished record for its work buffer size. A library that
  // writes past a size it reported runs into the watched bytes or the inaccessible page.
  Built<State> built;
  // -1 is no valid size, so a value that the query leaves unwritten shows up as a failure instead
  // of passing for an empty region.
  int specBytes = -1, initBytes = -1, bufferBytes = -1;
  // `order` is the base-2 logarithm of the length, not the length itself; the runs size their
  // arrays with pow2(order).
  EXPECT_EQ(getSize(order, moxFFTScaleFwd, moxHintNone, &specBytes, &initBytes, &bufferBytes),
            moxStatusOk);
  // The same offset is used for the record, the init buffer and the work buffer, so one pass of
  // the sweep shifts all three together.
  Mox8u* spec = built.add(specBytes, offset);
  // Needed only while init runs, but it stays in `memory` as long as the record does.
  Mox8u* scratch = built.add(initBytes, offset);
  // Init reports through its first argument where the record is, so the state is taken from there
  // and not assumed to equal `spec`, which may start at any offset.
  EXPECT_EQ(init(&built.state, order, moxFFTScaleFwd, moxHintNone, spec, scratch), moxStatusOk);
  int reported = -1;
  // Without a record there is nothing to query. `reported` then stays -1, so the comparison below
  // fails as well.
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  // The two queries must agree exactly here, unlike in dftRecord and dctRecord, where the size
  // query may report more than the record does.
  EXPECT_EQ(reported, bufferBytes);
  // Carved from the figure that the record itself gives, so the transforms are held to that size.
  built.buffer = built.add(reported, offset);
  return built;
}

// Builds a record whose init has no State** parameter: the memory passed as `spec` is the record,
// at whatever address it was carved. The steps are those of fftRecord, but the size is a length
// that need not be a power of two, and the scaling flag is the inverse one, so these runs take the
// other scaling setting.
template <class State>
Built<State> dftRecord(MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*),
                       MoxStatus(MOX_CALL* init)(int, int, MoxHint, Mox8u*, Mox8u*),
                       MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int len,
                       size_t offset) {
  Built<State> built;
  int specBytes = -1, initBytes = -1, bufferBytes = -1;
  EXPECT_EQ(getSize(len, moxFFTScaleInv, moxHintNone, &specBytes, &initBytes, &bufferBytes),
            moxStatusOk);
  Mox8u* spec = built.add(specBytes, offset);
  Mox8u* scratch = built.add(initBytes, offset);
  EXPECT_EQ(init(len, moxFFTScaleInv, moxHintNone, spec, scratch), moxStatusOk);
  // Init returns only a status, so the start of the carved memory is the handle. Adjusting this
  // pointer to an aligned address would hand the library a different record from the one it
  // initialised.
  built.state = reinterpret_cast<State*>(spec);
  int reported = -1;
  EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  // The size query gives an upper bound. If it said 640 bytes and the record 512, the work buffer
  // would get 512, so a transform is tested against the tighter of the two promises.
  EXPECT_LE(reported, bufferBytes);
  built.buffer = built.add(reported, offset);
  return built;
}

// A record of InitAlloc, whose work buffer alone is the caller's.
template <class State>
Built<State> allocatedRecord(MoxStatus(MOX_CALL* initAlloc)(State**, int, int, MoxHint),
                             MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int len,
                             size_t offset) {
  // `memory` will hold the work buffer alone. Destroying the returned object does not release the
  // record, so the caller has to pass `state` to the matching free function.
  Built<State> built;
  EXPECT_EQ(initAlloc(&built.state, len, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  int reported = -1;
  // As in fftRecord, a failed init leaves the state null and the query is skipped.
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  built.buffer = built.add(reported, offset);
  return built;
}

// Follows fftRecord, with a length in place of the order and no scaling flag. Forward and inverse
// transforms have separate size, init and buffer queries, so a caller builds one record for each
// direction.
template <class State>
Built<State> dctRecord(MoxStatus(MOX_CALL* getSize)(int, MoxHint, int*, int*, int*),
                       MoxStatus(MOX_CALL* init)(State**, int, MoxHint, Mox8u*, Mox8u*),
                       MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int len,
                       size_t offset) {
  Built<State> built;
  int specBytes = -1, initBytes = -1, bufferBytes = -1;
  EXPECT_EQ(getSize(len, moxHintNone, &specBytes, &initBytes, &bufferBytes), moxStatusOk);
  Mox8u* spec = built.add(specBytes, offset);
  Mox8u* scratch = built.add(initBytes, offset);
  // The state comes from init's output argument, as in fftRecord, not from the address of `spec`.
  EXPECT_EQ(init(&built.state, len, moxHintNone, spec, scratch), moxStatusOk);
  int reported = -1;
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  // An upper bound, as in dftRecord; the work buffer is carved from `reported`, the smaller figure
  // when the two differ.
  EXPECT_LE(reported, bufferBytes);
  built.buffer = built.add(reported, offset);
  return built;
}

// Order 0 gives 1 and order 11 gives 2048. The shift is done in size_t, so the result can go into
// a braced list of counts without a narrowing conversion. `order` must not be negative or reach
// the width of size_t.
inline size_t pow2(int order) { return size_t{1} << order; }

/* ---- Filters --------------------------------------------------------------------------------- */

// What a size query reports.
int sizeOf(auto getSize, auto... arguments) {
  // The query must take its output pointer last, after `arguments`. A result of -1 means that
  // nothing was written, and add rejects it.
  int bytes = -1;
  EXPECT_EQ(getSize(arguments..., &bytes), moxStatusOk);
  return bytes;
}

// Builds a filter record in memory of exactly `bytes`, from guarded arrays of `counts` elements.
template <class State, class Init>
Built<State> filterRecord(int bytes, Init init, std::initializer_list<size_t> counts,
                          std::initializer_list<int> ints, size_t offset) {
  Built<State> built;
  // The record memory is passed as GuardedCall's buffer, so it reaches the init function only if
  // that function's last parameter is a `Mox8u*`.
  Mox8u* memory = built.add(bytes, offset);
  // The null is the input state, which an init does not take; `&built.state` goes to its State**
  // parameter. `offset` doubles as the first placement of the taps and delay line arrays, so those
  // vary with the sweep too. The arrays end with this statement, so a record that kept a pointer
  // to them instead of copying the values would read released memory in the later runs.
  EXPECT_EQ(GuardedCall<State>(nullptr, &built.state, memory, counts, ints, offset)(init),
            moxStatusOk);
  return built;
}

// Block filtering of `len` iterations that take `down` inputs and give `up` outputs, in place
// and not, at every run length.
template <class State>
void filterRuns(const Built<State>& built, int up, int down, auto block, auto inPlace) {
  // If init failed, filterRecord has already reported it, and running every length would only bury
  // that message.
  if (!built.state) return;
  // One record serves all lengths in turn, so each run starts from the state left by the previous
  // one and not from a fresh delay line.
  for (const int len : kRunLengths) {
    // For len = 5, up = 3 and down = 2 this gives 10 inputs and 15 outputs. The cast comes first
    // so that the product is formed in size_t.
    const size_t in = static_cast<size_t>(len) * down, out = static_cast<size_t>(len) * up;
    // Counts go to pointer parameters in order, so the source gets `in` elements and the
    // destination `out`. Of the ints, the first is the number of iterations, not of samples; the 0
    // is there for exports that also take a scale factor.
    expectRuns(built, {in, out}, {len, 0}, block);
    // One array is both source and destination, so it must hold the larger side: 15 elements in
    // the example above, and `in` elements when down exceeds up.
    expectRuns(built, {std::max(in, out)}, {len, 0}, inPlace);
  }
}

// The call of a transform with dst = src.
template <auto f>
struct InPlace;
// Deduces the element and state types from the export given as template argument, so a use needs
// just the export's name. The primary template has no definition, so an export with another
// signature stops the build instead of being called wrongly.
template <class T, class S, MoxStatus(MOX_CALL* f)(const T*, T*, const S*, Mox8u*)>
struct InPlace<f> {
  // Has a single data pointer, so GuardedCall creates one array and the list of counts needs one
  // entry. Keeping `buffer` last matters, because GuardedCall recognises the work buffer by that
  // position.
  static MoxStatus MOX_CALL call(T* srcDst, const S* state, Mox8u* buffer) {
    return f(srcDst, srcDst, state, buffer);
  }
};
// The same for exports with a scale factor before the work buffer.
template <class T, class S, MoxStatus(MOX_CALL* f)(const T*, T*, const S*, int, Mox8u*)>
struct InPlace<f> {
  // GuardedCall fills `scaleFactor` from `ints`, so an empty list makes it 0.
  static MoxStatus MOX_CALL call(T* srcDst, const S* state, int scaleFactor, Mox8u* buffer) {
    return f(srcDst, srcDst, state, scaleFactor, buffer);
  }
};

// The number of reals in a CCS spectrum of n real inputs: n / 2 + 1 complex values of two reals
// each. n = 8 gives 10, n = 7 gives 8 and n = 1 gives 2.
inline size_t ccs(size_t n) { return n + 2 - n % 2; }

// The macros below expand to braced initialisers of this aggregate, so the order of its fields is
// part of their contract. Their lambdas capture nothing, which is what lets them convert to the
// plain pointer `check`; anything a check needs must come from its arguments or from globals.
// `size` means what the macro makes of it: an order, a length, or a number of taps or sections.
struct Family {
  const char* name;
  std::vector<int> sizes;
  void (*check)(int size, size_t offset);
};

// Exponents, not lengths: 1 to 256 points in steps of a factor of two, then 2048.
inline const std::vector<int> kOrders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
// Besides powers of two, these include primes (17, 31, 97) and composite lengths such as 12, 100
// and 1000, so the runs are not confined to sizes that split evenly by two.
inline const std::vector<int> kDftLengths = {1,  2,  3,  4,  5,  7,  8,   12,  16,
                                             17, 31, 32, 33, 64, 97, 100, 1000};
// Includes length 1, odd lengths, powers of two, and even lengths that are not powers of two (36
// and 100).
inline const std::vector<int> kDctLengths = {1, 2, 3, 4, 5, 8, 9, 16, 17, 33, 36, 64, 100, 128};

// Interleaved or split complex records, and real ones in their three layouts.
#define FFT_COMPLEX(record, op, opI)                                        \
  {                                                                         \
    "FFT_" #record, kOrders, [](int order, size_t offset) {                 \
      auto built = fftRecord(moxsFFTGetSize_##record, moxsFFTInit_##record, \
                             moxsFFTGetBufSize_##record, order, offset);    \
      const size_t n = pow2(order);                                         \
      expectRuns(built, {n, n}, {}, moxsFFTFwd_##op, moxsFFTInv_##op);      \
      expectRuns(built, {n}, {}, moxsFFTFwd_##opI, moxsFFTInv_##opI);       \
      EXPECT_EQ(moxsFFTFree_##record(built.state), moxStatusOk);            \
    }                                                                       \
  }
// Real and imaginary parts are separate arrays, so a call out of place takes four of n elements
// and one in place takes two. For order 3 that is 8 elements in each. The free call comes after
// the last run, as the record must not be used once released; the carved memory itself goes with
// `built`.
#define FFT_SPLIT(record, op, opI)                                           \
  {                                                                          \
    "FFT_" #record, kOrders, [](int order, size_t offset) {                  \
      auto built = fftRecord(moxsFFTGetSize_##record, moxsFFTInit_##record,  \
                             moxsFFTGetBufSize_##record, order, offset);     \
      const size_t n = pow2(order);                                          \
      expectRuns(built, {n, n, n, n}, {}, moxsFFTFwd_##op, moxsFFTInv_##op); \
      expectRuns(built, {n, n}, {}, moxsFFTFwd_##opI, moxsFFTInv_##opI);     \
      EXPECT_EQ(moxsFFTFree_##record(built.state), moxStatusOk);             \
    }                                                                        \
  }
// Perm and Pack spectra fit in n reals, while CCS needs n + 2: for order 3, 8 and 10. In place,
// both CCS directions need the longer array, because it holds the spectrum at one end of the call.
// `mode` and `modeI` are pasted onto the names as suffixes, so each list groups functions whose
// arrays have equal sizes.
#define FFT_REAL(record, type, mode, modeI)                                          \
  {                                                                                  \
    "FFT_" #record, kOrders, [](int order, size_t offset) {                          \
      auto built = fftRecord(moxsFFTGetSize_##record, moxsFFTInit_##record,          \
                             moxsFFTGetBufSize_##record, order, offset);             \
      const size_t n = pow2(order);                                                  \
      expectRuns(built, {n, n}, {}, moxsFFTFwd_RToPerm_##type##mode,                 \
                 moxsFFTFwd_RToPack_##type##mode, moxsFFTInv_PermToR_##type##mode,   \
                 moxsFFTInv_PackToR_##type##mode);                                   \
      expectRuns(built, {n, n + 2}, {}, moxsFFTFwd_RToCCS_##type##mode);             \
      expectRuns(built, {n + 2, n}, {}, moxsFFTInv_CCSToR_##type##mode);             \
      expectRuns(built, {n}, {}, moxsFFTFwd_RToPerm_##type##modeI,                   \
                 moxsFFTFwd_RToPack_##type##modeI, moxsFFTInv_PermToR_##type##modeI, \
                 moxsFFTInv_PackToR_##type##modeI);                                  \
      expectRuns(built, {n + 2}, {}, moxsFFTFwd_RToCCS_##type##modeI,                \
                 moxsFFTInv_CCSToR_##type##modeI);                                   \
      EXPECT_EQ(moxsFFTFree_##record(built.state), moxStatusOk);                     \
    }                                                                                \
  }

// One export serves both cases: InPlace wraps it for dst = src. Copying `len` to a size_t is
// needed because a non-constant int in a braced list of counts would be a narrowing error. There
// is no free call, as the record lives entirely in memory owned by `built`.
#define DFT_COMPLEX(record, op)                                                                   \
  {                                                                                               \
    "DFT_" #record, kDftLengths, [](int len, size_t offset) {                                     \
      auto built = dftRecord(moxsDFTGetSize_##record, moxsDFTInit_##record,                       \
                             moxsDFTGetBufSize_##record, len, offset);                            \
      const size_t n = len;                                                                       \
      expectRuns(built, {n, n}, {}, moxsDFTFwd_##op, moxsDFTInv_##op);                            \
      expectRuns(built, {n}, {}, InPlace<moxsDFTFwd_##op>::call, InPlace<moxsDFTInv_##op>::call); \
    }                                                                                             \
  }
// Runs out of place only. The four data pointers of a split transform do not match the signatures
// that InPlace accepts.
#define DFT_SPLIT(record, op)                                                \
  {                                                                          \
    "DFT_" #record, kDftLengths, [](int len, size_t offset) {                \
      auto built = dftRecord(moxsDFTGetSize_##record, moxsDFTInit_##record,  \
                             moxsDFTGetBufSize_##record, len, offset);       \
      const size_t n = len;                                                  \
      expectRuns(built, {n, n, n, n}, {}, moxsDFTFwd_##op, moxsDFTInv_##op); \
    }                                                                        \
  }
// Expects `built` and `n` in the scope where it is expanded, and leaves off the last semicolon for
// the caller to write. CCS arrays take ccs(n) elements, which for odd lengths is n + 1 and not n +
// 2; a fixed n + 2 would leave one spare element that hides an overrun.
#define DFT_REAL_RUNS(type, mode)                                                                 \
  expectRuns(built, {n, n}, {}, moxsDFTFwd_RToPerm_##type##mode, moxsDFTFwd_RToPack_##type##mode, \
             moxsDFTInv_PermToR_##type##mode, moxsDFTInv_PackToR_##type##mode);                   \
  expectRuns(built, {n, ccs(n)}, {}, moxsDFTFwd_RToCCS_##type##mode);                             \
  expectRuns(built, {ccs(n), n}, {}, moxsDFTInv_CCSToR_##type##mode);                             \
  expectRuns(built, {n}, {}, InPlace<moxsDFTFwd_RToPerm_##type##mode>::call,                      \
             InPlace<moxsDFTInv_PackToR_##type##mode>::call);                                     \
  expectRuns(built, {ccs(n)}, {}, InPlace<moxsDFTFwd_RToCCS_##type##mode>::call,                  \
             InPlace<moxsDFTInv_CCSToR_##type##mode>::call)
// The empty second argument is intentional: pasting it adds nothing, so the names end in the type
// alone.
#define DFT_REAL(record, type)                                              \
  {                                                                         \
    "DFT_" #record, kDftLengths, [](int len, size_t offset) {               \
      auto built = dftRecord(moxsDFTGetSize_##record, moxsDFTInit_##record, \
                             moxsDFTGetBufSize_##record, len, offset);      \
      const size_t n = len;                                                 \
      DFT_REAL_RUNS(type, );                                                \
    }                                                                       \
  }

// Builds two records, as dctRecord serves one direction at a time; the forward one is still alive
// while the inverse one is built and run. Both directions take n reals in and give n out, so one
// array of n is enough in place.
#define DCT(type, mode, modeI)                                                  \
  {                                                                             \
    "DCT_" #type, kDctLengths, [](int len, size_t offset) {                     \
      const size_t n = len;                                                     \
      auto forward = dctRecord(moxsDCTFwdGetSize_##type, moxsDCTFwdInit_##type, \
                               moxsDCTFwdGetBufSize_##type, len, offset);       \
      expectRuns(forward, {n, n}, {}, moxsDCTFwd_##type##mode);                 \
      expectRuns(forward, {n}, {}, moxsDCTFwd_##type##modeI);                   \
      auto inverse = dctRecord(moxsDCTInvGetSize_##type, moxsDCTInvInit_##type, \
                               moxsDCTInvGetBufSize_##type, len, offset);       \
      expectRuns(inverse, {n, n}, {}, moxsDCTInv_##type##mode);                 \
      expectRuns(inverse, {n}, {}, moxsDCTInv_##type##modeI);                   \
    }                                                                           \
  }

// Includes a single tap, for which FIR_SPEC passes delay lines of t - 1 = 0 elements, and lengths
// on both sides of 4, 8 and 16.
inline const std::vector<int> kTapLengths = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33};

// Factors of the multi-rate records: none, down, up, and both.
inline constexpr int kFactors[][2] = {{1, 1}, {1, 3}, {2, 1}, {3, 2}, {5, 4}};

// Single-rate records: build, filter, one step, delay line and taps read and set, release.
#define FIR(pair, mode, modeI)                                                                  \
  {                                                                                             \
    "FIR" #pair, kTapLengths, [](int taps, size_t offset) {                                     \
      const size_t t = taps;                                                                    \
      auto built = filterRecord<MoxsFIRState##pair>(sizeOf(moxsFIRGetStateSize##pair, taps),    \
                                                    moxsFIRInit##pair, {t, t}, {taps}, offset); \
      filterRuns(built, 1, 1, moxsFIR##pair##mode, moxsFIR##pair##modeI);                       \
      expectRuns(built, {1}, {}, moxsFIROne##pair##mode);                                       \
      expectRuns(built, {t}, {}, moxsFIRGetDlyLine##pair, moxsFIRSetDlyLine##pair,              \
                 moxsFIRGetTaps##pair, moxsFIRSetTaps##pair);                                   \
      EXPECT_EQ(moxsFIRFree##pair(built.state), moxStatusOk);                                   \
    }                                                                                           \
  }
// Records of integer taps with a taps factor.
#define FIR_INTEGER(pair)                                                                       \
  {                                                                                             \
    "FIR" #pair, kTapLengths, [](int taps, size_t offset) {                                     \
      const size_t t = taps;                                                                    \
      auto built = filterRecord<MoxsFIRState##pair>(sizeOf(moxsFIRGetStateSize##pair, taps),    \
                                                    moxsFIRInit##pair, {t, t}, {taps}, offset); \
      filterRuns(built, 1, 1, moxsFIR##pair##_Sfs, moxsFIR##pair##_ISfs);                       \
      expectRuns(built, {1}, {}, moxsFIROne##pair##_Sfs);                                       \
      expectRuns(built, {t}, {}, moxsFIRGetDlyLine##pair, moxsFIRSetDlyLine##pair,              \
                 moxsFIRSetTaps##pair);                                                         \
      expectRuns(built, {t, 1}, {}, moxsFIRGetTaps##pair);                                      \
      EXPECT_EQ(moxsFIRFree##pair(built.state), moxStatusOk);                                   \
    }                                                                                           \
  }
// Multi-rate records, which the single-rate exports filter; integer taps take a taps factor.
#define FIR_MR(pair, mode, modeI, ...)                                                           \
  {                                                                                              \
    "FIRMR" #pair, kTapLengths, [](int taps, size_t offset) {                                    \
      const size_t t = taps;                                                                     \
      for (const auto& [up, down] : kFactors) {                                                  \
        const size_t line = (t + up - 1) / up;                                                   \
        auto built = filterRecord<MoxsFIRMRState##pair>(                                         \
            sizeOf(moxsFIRMRGetStateSize##pair, taps, up, down), moxsFIRMRInit##pair, {t, line}, \
            {taps, __VA_ARGS__ up, up - 1, down, down / 2}, offset);                             \
        filterRuns(built, up, down, moxsFIR##pair##mode, moxsFIR##pair##modeI);                  \
        expectRuns(built, {line}, {}, moxsFIRGetDlyLine##pair, moxsFIRSetDlyLine##pair);         \
        EXPECT_EQ(moxsFIRFree##pair(built.state), moxStatusOk);                                  \
      }                                                                                          \
    }                                                                                            \
  }

// The `n` of the IIR macro, either an order or a number of sections. With a = 2, b = 2 and c = 1,
// n = 3 gives 8 taps and 3 delay values; with a = 6, b = 0 and c = 2 it gives 18 and 6.
inline const std::vector<int> kIirOrders = {1, 2, 3, 4, 8, 9};

// IIR records of an order or of biquad sections: taps a * n + b, delay line c * n values.
#define IIR(P, B, D, mode, modeI, a, b, c, line, ...)                                        \
  {                                                                                          \
    "IIR" #P #B #D, kIirOrders, [](int n, size_t offset) {                                   \
      const size_t taps = a * n + b, delays = c * n;                                         \
      auto built = filterRecord<MoxsIIRState##P##D>(sizeOf(moxsIIRGetStateSize##P##B##D, n), \
                                                    moxsIIRInit##P##B##D, {taps, delays},    \
                                                    {n, __VA_ARGS__}, offset);               \
      filterRuns(built, 1, 1, moxsIIR##P##D##mode, moxsIIR##P##D##modeI);                    \
      expectRuns(built, {delays}, {}, moxsIIRGetDlyLine##P##line##D,                         \
                 moxsIIRSetDlyLine##P##line##D);                                             \
      EXPECT_EQ(moxsIIRFree##P##D(built.state), moxStatusOk);                                \
    }                                                                                        \
  }

// Specs of the size-and-init filters, whose delay lines are the caller's.
#define FIR_SPEC(T, dataType, record)                                                      \
  {                                                                                        \
    "FIRSR_" #T, kTapLengths, [](int taps, size_t offset) {                                \
      const size_t t = taps;                                                               \
      int specBytes = -1, bufferBytes = -1;                                                \
      EXPECT_EQ(moxsFIRSRGetSize(taps, dataType, &specBytes, &bufferBytes), moxStatusOk);  \
      Built<const Mox8u> built;                                                            \
      Mox8u* spec = built.add(specBytes, offset);                                          \
      built.buffer = built.add(bufferBytes, offset);                                       \
      EXPECT_EQ(GuardedCall<const Mox8u>(nullptr, nullptr, spec, {t}, {taps},              \
                                         0)(moxsFIRSRInit_##record),                       \
                moxStatusOk);                                                              \
      built.state = spec;                                                                  \
      for (const int len : kRunLengths)                                                    \
        expectRuns(built, {size_t(len), size_t(len), t - 1, t - 1}, {len}, moxsFIRSR_##T); \
      for (const auto& [up, down] : kFactors) {                                            \
        EXPECT_EQ(moxsFIRMRGetSize(taps, up, down, dataType, &specBytes, &bufferBytes),    \
                  moxStatusOk);                                                            \
        Built<const Mox8u> multi;                                                          \
        spec = multi.add(specBytes, offset);                                               \
        multi.buffer = multi.add(bufferBytes, offset);                                     \
        EXPECT_EQ(GuardedCall<const Mox8u>(nullptr, nullptr, spec, {t},                    \
                                           {taps, up, up - 1, down, down - 1},             \
                                           0)(moxsFIRMR_Init_##record),                    \
                  moxStatusOk);                                                            \
        multi.state = spec;                                                                \
        const size_t line = up == 1 && down == 1 ? t : (t + up - 1) / up;                  \
        for (const int len : kRunLengths)                                                  \
          expectRuns(multi, {size_t(len) * down, size_t(len) * up, line, line}, {len},     \
                     moxsFIRMR_##T);                                                       \
      }                                                                                    \
    }                                                                                      \
  }

// Generator records, built at the exact address given.
#define GENERATOR(Kind, T)                                                                       \
  [](size_t offset) {                                                                            \
    Built<Moxs##Kind##State_##T> built;                                                          \
    built.state = reinterpret_cast<Moxs##Kind##State_##T*>(                                      \
        built.add(sizeOf(moxs##Kind##GetSize_##T), offset));                                     \
    EXPECT_EQ(moxs##Kind##Init_##T(built.state, 1, 3, 7), moxStatusOk);                          \
    for (const int len : kRunLengths) expectRuns(built, {size_t(len)}, {len}, moxs##Kind##_##T); \
  }

// The families of each unit, in the order in which they run.
std::vector<Family> transformFamilies();
// Only declared here, so including this header does not expand the family macros; that cost falls
// on the unit that defines each list.
std::vector<Family> filterFamilies();
std::vector<Family> iirFamilies();
std::vector<Family> otherFamilies();

}  // namespace mox::test::sweep::records
