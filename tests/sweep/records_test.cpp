// Records, initialisation buffers and work buffers of exactly the reported size, carved at the end
// of a guarded region at several offsets from 64-byte alignment: building, running over guarded
// data in place and not, reading back and releasing touch nothing outside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "mox/mox.h"
#include "support/guarded.h"
#include "sweep/guarded_call.h"

namespace mox::test::sweep {
namespace {

constexpr size_t kOffsets[] = {0, 1, 8, 40, 63};

// Lengths of data around the vector widths.
constexpr int kRunLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 65, 100, 1100};

// A record in carved memory, with its work buffer.
template <class State>
struct Built {
  std::vector<GuardedBytes> memory;
  State* state = nullptr;
  Mox8u* buffer = nullptr;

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
  size_t placement = 0;
  const auto run = [&](auto function) {
    EXPECT_EQ(GuardedCall<State>(state, nullptr, buffer, counts, ints, placement++)(function),
              moxStatusOk);
  };
  (run(functions), ...);
}

template <class State>
void expectRuns(const Built<State>& built, std::initializer_list<size_t> counts,
                std::initializer_list<int> ints, auto... functions) {
  expectRuns(built.state, built.buffer, counts, ints, functions...);
}

/* ---- Transforms ---------------------------------------------------------------------------- */

template <class State>
Built<State> fftRecord(MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*),
                       MoxStatus(MOX_CALL* init)(State**, int, int, MoxHint, Mox8u*, Mox8u*),
                       MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int order,
                       size_t offset) {
  Built<State> built;
  int specBytes = -1, initBytes = -1, bufferBytes = -1;
  EXPECT_EQ(getSize(order, moxFFTScaleFwd, moxHintNone, &specBytes, &initBytes, &bufferBytes),
            moxStatusOk);
  Mox8u* spec = built.add(specBytes, offset);
  Mox8u* scratch = built.add(initBytes, offset);
  EXPECT_EQ(init(&built.state, order, moxFFTScaleFwd, moxHintNone, spec, scratch), moxStatusOk);
  int reported = -1;
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  EXPECT_EQ(reported, bufferBytes);
  built.buffer = built.add(reported, offset);
  return built;
}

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
  built.state = reinterpret_cast<State*>(spec);
  int reported = -1;
  EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  EXPECT_LE(reported, bufferBytes);
  built.buffer = built.add(reported, offset);
  return built;
}

// A record of InitAlloc, whose work buffer alone is the caller's.
template <class State>
Built<State> allocatedRecord(MoxStatus(MOX_CALL* initAlloc)(State**, int, int, MoxHint),
                             MoxStatus(MOX_CALL* getBufSize)(const State*, int*), int len,
                             size_t offset) {
  Built<State> built;
  EXPECT_EQ(initAlloc(&built.state, len, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  int reported = -1;
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  built.buffer = built.add(reported, offset);
  return built;
}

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
  EXPECT_EQ(init(&built.state, len, moxHintNone, spec, scratch), moxStatusOk);
  int reported = -1;
  if (built.state) {
    EXPECT_EQ(getBufSize(built.state, &reported), moxStatusOk);
  }
  EXPECT_LE(reported, bufferBytes);
  built.buffer = built.add(reported, offset);
  return built;
}

size_t pow2(int order) { return size_t{1} << order; }

/* ---- Filters --------------------------------------------------------------------------------- */

// What a size query reports.
int sizeOf(auto getSize, auto... arguments) {
  int bytes = -1;
  EXPECT_EQ(getSize(arguments..., &bytes), moxStatusOk);
  return bytes;
}

// Builds a filter record in memory of exactly `bytes`, from guarded arrays of `counts` elements.
template <class State, class Init>
Built<State> filterRecord(int bytes, Init init, std::initializer_list<size_t> counts,
                          std::initializer_list<int> ints, size_t offset) {
  Built<State> built;
  Mox8u* memory = built.add(bytes, offset);
  EXPECT_EQ(GuardedCall<State>(nullptr, &built.state, memory, counts, ints, offset)(init),
            moxStatusOk);
  return built;
}

// Block filtering of `len` iterations that take `down` inputs and give `up` outputs, in place
// and not, at every run length.
template <class State>
void filterRuns(const Built<State>& built, int up, int down, auto block, auto inPlace) {
  if (!built.state) return;
  for (const int len : kRunLengths) {
    const size_t in = static_cast<size_t>(len) * down, out = static_cast<size_t>(len) * up;
    expectRuns(built, {in, out}, {len, 0}, block);
    expectRuns(built, {std::max(in, out)}, {len, 0}, inPlace);
  }
}

// The call of a transform with dst = src.
template <auto f>
struct InPlace;
template <class T, class S, MoxStatus(MOX_CALL* f)(const T*, T*, const S*, Mox8u*)>
struct InPlace<f> {
  static MoxStatus MOX_CALL call(T* srcDst, const S* state, Mox8u* buffer) {
    return f(srcDst, srcDst, state, buffer);
  }
};
template <class T, class S, MoxStatus(MOX_CALL* f)(const T*, T*, const S*, int, Mox8u*)>
struct InPlace<f> {
  static MoxStatus MOX_CALL call(T* srcDst, const S* state, int scaleFactor, Mox8u* buffer) {
    return f(srcDst, srcDst, state, scaleFactor, buffer);
  }
};

size_t ccs(size_t n) { return n + 2 - n % 2; }

struct Family {
  const char* name;
  std::vector<int> sizes;
  void (*check)(int size, size_t offset);
};

const std::vector<int> kOrders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
const std::vector<int> kDftLengths = {1,  2,  3,  4,  5,  7,  8,   12,  16,
                                      17, 31, 32, 33, 64, 97, 100, 1000};
const std::vector<int> kDctLengths = {1, 2, 3, 4, 5, 8, 9, 16, 17, 33, 36, 64, 100, 128};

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
#define DFT_SPLIT(record, op)                                                \
  {                                                                          \
    "DFT_" #record, kDftLengths, [](int len, size_t offset) {                \
      auto built = dftRecord(moxsDFTGetSize_##record, moxsDFTInit_##record,  \
                             moxsDFTGetBufSize_##record, len, offset);       \
      const size_t n = len;                                                  \
      expectRuns(built, {n, n, n, n}, {}, moxsDFTFwd_##op, moxsDFTInv_##op); \
    }                                                                        \
  }
#define DFT_REAL_RUNS(type, mode)                                                                 \
  expectRuns(built, {n, n}, {}, moxsDFTFwd_RToPerm_##type##mode, moxsDFTFwd_RToPack_##type##mode, \
             moxsDFTInv_PermToR_##type##mode, moxsDFTInv_PackToR_##type##mode);                   \
  expectRuns(built, {n, ccs(n)}, {}, moxsDFTFwd_RToCCS_##type##mode);                             \
  expectRuns(built, {ccs(n), n}, {}, moxsDFTInv_CCSToR_##type##mode);                             \
  expectRuns(built, {n}, {}, InPlace<moxsDFTFwd_RToPerm_##type##mode>::call,                      \
             InPlace<moxsDFTInv_PackToR_##type##mode>::call);                                     \
  expectRuns(built, {ccs(n)}, {}, InPlace<moxsDFTFwd_RToCCS_##type##mode>::call,                  \
             InPlace<moxsDFTInv_CCSToR_##type##mode>::call)
#define DFT_REAL(record, type)                                              \
  {                                                                         \
    "DFT_" #record, kDftLengths, [](int len, size_t offset) {               \
      auto built = dftRecord(moxsDFTGetSize_##record, moxsDFTInit_##record, \
                             moxsDFTGetBufSize_##record, len, offset);      \
      const size_t n = len;                                                 \
      DFT_REAL_RUNS(type, );                                                \
    }                                                                       \
  }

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

const std::vector<int> kTapLengths = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 33};

// Factors of the multi-rate records: none, down, up, and both.
constexpr int kFactors[][2] = {{1, 1}, {1, 3}, {2, 1}, {3, 2}, {5, 4}};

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

const std::vector<int> kIirOrders = {1, 2, 3, 4, 8, 9};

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

const std::vector<Family>& families() {
  static const std::vector<Family> table = {
      FFT_COMPLEX(C_32fc, CToC_32fc, CToC_32fc_I),
      FFT_COMPLEX(C_64fc, CToC_64fc, CToC_64fc_I),
      FFT_COMPLEX(C_16sc, CToC_16sc_Sfs, CToC_16sc_ISfs),
      FFT_COMPLEX(C_32sc, CToC_32sc_Sfs, CToC_32sc_ISfs),
      FFT_SPLIT(C_32f, CToC_32f, CToC_32f_I),
      FFT_SPLIT(C_64f, CToC_64f, CToC_64f_I),
      FFT_SPLIT(C_16s, CToC_16s_Sfs, CToC_16s_ISfs),
      FFT_SPLIT(C_32s, CToC_32s_Sfs, CToC_32s_ISfs),
      FFT_REAL(R_32f, 32f, , _I),
      FFT_REAL(R_64f, 64f, , _I),
      FFT_REAL(R_16s, 16s, _Sfs, _ISfs),
      FFT_REAL(R_32s, 32s, _Sfs, _ISfs),
      {"FFT_R_16s32s", kOrders,
       [](int order, size_t offset) {
         auto built = fftRecord(moxsFFTGetSize_R_16s32s, moxsFFTInit_R_16s32s,
                                moxsFFTGetBufSize_R_16s32s, order, offset);
         const size_t n = pow2(order);
         expectRuns(built, {n, n + 2}, {}, moxsFFTFwd_RToCCS_16s32s_Sfs);
         expectRuns(built, {n + 2, n}, {}, moxsFFTInv_CCSToR_32s16s_Sfs);
         EXPECT_EQ(moxsFFTFree_R_16s32s(built.state), moxStatusOk);
       }},
      DFT_COMPLEX(C_32fc, CToC_32fc),
      DFT_COMPLEX(C_64fc, CToC_64fc),
      DFT_SPLIT(C_32f, CToC_32f),
      DFT_SPLIT(C_64f, CToC_64f),
      DFT_REAL(R_32f, 32f),
      DFT_REAL(R_64f, 64f),
      {"DFT_16s", kDftLengths,
       [](int len, size_t offset) {
         const size_t n = len;
         auto complex =
             allocatedRecord(moxsDFTInitAlloc_C_16sc, moxsDFTGetBufSize_C_16sc, len, offset);
         expectRuns(complex, {n, n}, {}, moxsDFTFwd_CToC_16sc_Sfs, moxsDFTInv_CToC_16sc_Sfs);
         expectRuns(complex, {n}, {}, InPlace<moxsDFTFwd_CToC_16sc_Sfs>::call);
         EXPECT_EQ(moxsDFTFree_C_16sc(complex.state), moxStatusOk);
         auto split = allocatedRecord(moxsDFTInitAlloc_C_16s, moxsDFTGetBufSize_C_16s, len, offset);
         expectRuns(split, {n, n, n, n}, {}, moxsDFTFwd_CToC_16s_Sfs, moxsDFTInv_CToC_16s_Sfs);
         EXPECT_EQ(moxsDFTFree_C_16s(split.state), moxStatusOk);
         auto built = allocatedRecord(moxsDFTInitAlloc_R_16s, moxsDFTGetBufSize_R_16s, len, offset);
         DFT_REAL_RUNS(16s, _Sfs);
         EXPECT_EQ(moxsDFTFree_R_16s(built.state), moxStatusOk);
       }},
      {"DFTOutOrd",
       {1, 7, 16, 100, 2100, 6144},
       [](int len, size_t offset) {
         const size_t n = len;
         auto single = allocatedRecord(moxsDFTOutOrdInitAlloc_C_32fc,
                                       moxsDFTOutOrdGetBufSize_C_32fc, len, offset);
         expectRuns(single, {n, n}, {}, moxsDFTOutOrdFwd_CToC_32fc, moxsDFTOutOrdInv_CToC_32fc);
         expectRuns(single, {n}, {}, InPlace<moxsDFTOutOrdFwd_CToC_32fc>::call,
                    InPlace<moxsDFTOutOrdInv_CToC_32fc>::call);
         EXPECT_EQ(moxsDFTOutOrdFree_C_32fc(single.state), moxStatusOk);
         auto twice = allocatedRecord(moxsDFTOutOrdInitAlloc_C_64fc, moxsDFTOutOrdGetBufSize_C_64fc,
                                      len, offset);
         expectRuns(twice, {n, n}, {}, moxsDFTOutOrdFwd_CToC_64fc, moxsDFTOutOrdInv_CToC_64fc);
         EXPECT_EQ(moxsDFTOutOrdFree_C_64fc(twice.state), moxStatusOk);
       }},
      DCT(32f, , _I),
      DCT(64f, , _I),
      DCT(16s, _Sfs, _ISfs),
      FIR(_32f, , _I),
      FIR(_32fc, , _I),
      FIR(_64f, , _I),
      FIR(_64fc, , _I),
      FIR(64f_32f, , _I),
      FIR(64fc_32fc, , _I),
      FIR(32f_16s, _Sfs, _ISfs),
      FIR(32fc_16sc, _Sfs, _ISfs),
      FIR(64f_16s, _Sfs, _ISfs),
      FIR(64f_32s, _Sfs, _ISfs),
      FIR(64fc_16sc, _Sfs, _ISfs),
      FIR(64fc_32sc, _Sfs, _ISfs),
      FIR_INTEGER(32s_16s),
      FIR_INTEGER(32sc_16sc),
      FIR_INTEGER(_16s),
      FIR_MR(_32f, , _I),
      FIR_MR(_32fc, , _I),
      FIR_MR(_64f, , _I),
      FIR_MR(_64fc, , _I),
      FIR_MR(64f_32f, , _I),
      FIR_MR(64fc_32fc, , _I),
      FIR_MR(32f_16s, _Sfs, _ISfs),
      FIR_MR(32fc_16sc, _Sfs, _ISfs),
      FIR_MR(64f_16s, _Sfs, _ISfs),
      FIR_MR(64f_32s, _Sfs, _ISfs),
      FIR_MR(64fc_16sc, _Sfs, _ISfs),
      FIR_MR(64fc_32sc, _Sfs, _ISfs),
      FIR_MR(32s_16s, _Sfs, _ISfs, 0, ),
      FIR_MR(32sc_16sc, _Sfs, _ISfs, 0, ),
      FIR_MR(_16s, _Sfs, _ISfs, 0, ),
      IIR(, , _32f, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _32f, , _I, 6, 0, 2, , ),
      IIR(, _BiQuad_DF1, _32f, , _I, 6, 0, 4, , ),
      IIR(, , _64f, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _64f, , _I, 6, 0, 2, , ),
      IIR(, , _32fc, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _32fc, , _I, 6, 0, 2, , ),
      IIR(, , _64fc, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _64fc, , _I, 6, 0, 2, , ),
      IIR(32f, , _16s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(32f, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32s, , _16s, _Sfs, _ISfs, 2, 2, 1, , 0),
      IIR(32s, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , 0),
      IIR(64f, , _32f, , _I, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _32f, , _I, 6, 0, 2, , ),
      IIR(64f, , _32s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _32s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(64f, _BiQuad_DF1, _32s, _Sfs, _ISfs, 6, 0, 4, _DF1, ),
      IIR(64f, , _16s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32fc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(32fc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32sc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , 0),
      IIR(32sc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , 0),
      IIR(64fc, , _32fc, , _I, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _32fc, , _I, 6, 0, 2, , ),
      IIR(64fc, , _32sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _32sc, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(64fc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , ),
      FIR_SPEC(32f, moxData32f, 32f),
      FIR_SPEC(32fc, moxData32fc, 32fc),
      FIR_SPEC(64f, moxData64f, 64f),
      FIR_SPEC(64fc, moxData64fc, 64fc),
      FIR_SPEC(16s, moxData32f, 32f),
      FIR_SPEC(16sc, moxData32fc, 32fc),
      {"FIRStream", kTapLengths,
       [](int taps, size_t offset) {
         const size_t t = taps;
         auto single = filterRecord<MoxsFIRStreamState_32f>(
             sizeOf(moxsFIRStreamGetStateSize_32f, taps), moxsFIRStreamInit_32f, {t}, {taps},
             offset);
         for (const int len : kRunLengths)
           expectRuns(single, {len + t - 1, size_t(len)}, {len}, moxsFIR_32f);
         EXPECT_EQ(moxsFIRFree_32f(single.state), moxStatusOk);
         for (const auto& [up, down] : kFactors) {
           auto multi = filterRecord<MoxsFIRMRStreamState_32f>(
               sizeOf(moxsFIRMRStreamGetStateSize_32f, taps, up, down),
               moxsFIRMRStreamInit_32f, {t}, {taps, up, 0, down, 0}, offset);
           for (const int len : kRunLengths) {
             const size_t outputs = size_t(len) * up;
             const size_t inputs = ((outputs - 1) * down + t - 1) / up + 1;
             expectRuns(multi, {inputs, outputs}, {len}, moxsFIR_32f);
           }
           EXPECT_EQ(moxsFIRFree_32f(multi.state), moxStatusOk);
           auto integer = filterRecord<MoxsFIRMRStreamState_16s>(
               sizeOf(moxsFIRMRStreamGetStateSize_16s, taps, up, down),
               moxsFIRMRStreamInit_16s, {t}, {taps, 0, up, 0, down, 0}, offset);
           expectRuns(integer, {t, 1}, {}, moxsFIRGetTaps_16s);
           EXPECT_EQ(moxsFIRFree_16s(integer.state), moxStatusOk);
         }
         auto integer = filterRecord<MoxsFIRStreamState_16s>(
             sizeOf(moxsFIRStreamGetStateSize_16s, taps), moxsFIRStreamInit_16s, {t}, {taps, 0},
             offset);
         expectRuns(integer, {t, 1}, {}, moxsFIRGetTaps_16s);
         EXPECT_EQ(moxsFIRFree_16s(integer.state), moxStatusOk);
       }},
      {"Sparse", {1, 2, 3, 5, 8, 17},
       [](int nonzero, size_t offset) {
         // Positions 0, 3, 6, ...: the last is the order.
         const size_t n = nonzero;
         const Guarded<Mox32f> taps(n);
         fillSmall(taps.data(), n);
         Guarded<Mox32s> positions(2 * n);
         for (size_t j = 0; j < n; ++j) positions[j] = positions[n + j] = 3 * j + (j == 0 ? 0 : 1);
         positions[n] = 1;
         const int order = positions[n - 1];
         const size_t line = std::max(order, 1);
         Built<MoxsFIRSparseState_32f> fir;
         Mox8u* memory = fir.add(sizeOf(moxsFIRSparseGetStateSize_32f, nonzero, line), offset);
         const Guarded<Mox32f> delays(line);
         EXPECT_EQ(
             moxsFIRSparseInit_32f(&fir.state, taps, positions, nonzero, delays, memory),
             moxStatusOk);
         for (const int len : kRunLengths)
           expectRuns(fir, {size_t(len), size_t(len)}, {len}, moxsFIRSparse_32f);
         expectRuns(fir, {line}, {}, moxsFIRSparseGetDlyLine_32f, moxsFIRSparseSetDlyLine_32f);

         const Guarded<Mox32f> both(2 * n);
         fillSmall(both.data(), 2 * n);
         const int feedback = positions[2 * n - 1];
         const Guarded<Mox32f> history(order + feedback);
         Built<MoxsIIRSparseState_32f> iir;
         memory = iir.add(
             sizeOf(moxsIIRSparseGetStateSize_32f, nonzero, nonzero, order, feedback), offset);
         EXPECT_EQ(moxsIIRSparseInit_32f(&iir.state, both, positions, nonzero, nonzero, history,
                                         memory),
                   moxStatusOk);
         for (const int len : kRunLengths)
           expectRuns(iir, {size_t(len), size_t(len)}, {len}, moxsIIRSparse_32f);
       }},
      {"ResamplePolyphaseFixed", {1, 4, 7, 16, 33},
       [](int filterLen, size_t offset) {
         for (const auto& [inRate, outRate] : {std::pair{1, 1}, {2, 3}, {3, 2}, {7, 4}}) {
           int bytes = -1, length = -1, phases = -1;
           EXPECT_EQ(moxsResamplePolyphaseFixedGetSize_32f(inRate, outRate, filterLen, &bytes,
                                                           &length, &phases, moxHintNone),
                     moxStatusOk);
           Built<MoxsResamplePolyphaseFixedState_32f> built;
           auto* state = reinterpret_cast<MoxsResamplePolyphaseFixedState_32f*>(
               built.add(bytes, offset));
           EXPECT_EQ(moxsResamplePolyphaseFixedInit_32f(inRate, outRate, filterLen, 0.9f, 5.0f,
                                                        state, moxHintNone),
                     moxStatusOk);
           const int half = length / 2;
           for (const int len : kRunLengths) {
             const Guarded<Mox32f> src(len + 2 * half);
             fillSmall(src.data(), src.size());
             const Guarded<Mox32f> dst((static_cast<size_t>(len) * outRate + inRate - 1) / inRate);
             Guarded<Mox64f> time(1);
             Guarded<int> outLen(1);
             time[0] = half;
             EXPECT_EQ(moxsResamplePolyphaseFixed_32f(src, len, dst, 1.0f, time, outLen, state),
                       moxStatusOk);
           }
         }
       }},
      {"Generators", {0},
       [](int, size_t offset) {
         GENERATOR(RandUniform, 8u)(offset);
         GENERATOR(RandUniform, 16s)(offset);
         GENERATOR(RandUniform, 32f)(offset);
         GENERATOR(RandGauss, 8u)(offset);
         GENERATOR(RandGauss, 16s)(offset);
         GENERATOR(RandGauss, 32f)(offset);
         Built<MoxsToneState_16s> tone;
         tone.state = reinterpret_cast<MoxsToneState_16s*>(
             tone.add(sizeOf(moxsToneGetStateSizeQ15_16s), offset));
         EXPECT_EQ(moxsToneInitQ15_16s(tone.state, 1000, 1234, 5678), moxStatusOk);
         Built<MoxsTriangleState_16s> triangle;
         triangle.state = reinterpret_cast<MoxsTriangleState_16s*>(
             triangle.add(sizeOf(moxsTriangleGetStateSizeQ15_16s), offset));
         EXPECT_EQ(moxsTriangleInitQ15_16s(triangle.state, 1000, 1234, 5678, 100), moxStatusOk);
         for (const int len : kRunLengths) {
           expectRuns(tone, {size_t(len)}, {len}, moxsToneQ15_16s);
           expectRuns(triangle, {size_t(len)}, {len}, moxsTriangleQ15_16s);
         }
       }},
      {"LMS", kTapLengths,
       [](int taps, size_t offset) {
         // Records of InitAlloc: the windows and taps of each run stay inside exact arrays.
         const size_t t = taps;
         Built<MoxsFIRLMSState_32f> single;
         EXPECT_EQ(GuardedCall<MoxsFIRLMSState_32f>(nullptr, &single.state, nullptr, {t, t},
                                                     {taps, 0}, offset)(moxsFIRLMSInitAlloc_32f),
                   moxStatusOk);
         Built<MoxsFIRLMSState32f_16s> integer;
         EXPECT_EQ(
             GuardedCall<MoxsFIRLMSState32f_16s>(nullptr, &integer.state, nullptr, {t, t},
                                                 {taps, 0}, offset)(moxsFIRLMSInitAlloc32f_16s),
             moxStatusOk);
         for (const int len : kRunLengths) {
           const size_t n = len;
           expectRuns(single, {n, n, n}, {len}, moxsFIRLMS_32f);
           expectRuns(integer, {n, n, n}, {len}, moxsFIRLMS32f_16s);
         }
         expectRuns(single, {t}, {}, moxsFIRLMSGetTaps_32f);
         EXPECT_EQ(moxsFIRLMSFree_32f(single.state), moxStatusOk);
         EXPECT_EQ(moxsFIRLMSFree32f_16s(integer.state), moxStatusOk);
       }},
      {"Hilbert", kDftLengths,
       [](int len, size_t offset) {
         // Records of InitAlloc, over exact arrays.
         const size_t n = len;
#define HILBERT(pair, mode)                                                              \
  {                                                                                      \
    Built<MoxsHilbertState_##pair> built;                                                \
    EXPECT_EQ(moxsHilbertInitAlloc_##pair(&built.state, len, moxHintNone), moxStatusOk); \
    expectRuns(built, {n, n}, {}, moxsHilbert_##pair##mode);                             \
    EXPECT_EQ(moxsHilbertFree_##pair(built.state), moxStatusOk);                         \
  }
         HILBERT(32f32fc, );
         HILBERT(16s32fc, );
         HILBERT(16s16sc, _Sfs);
#undef HILBERT
         (void)offset;
       }},
      {"Wavelet", {1, 2, 4, 7, 9, 17},
       [](int taps, size_t offset) {
         // Records of InitAlloc with a low band at offset 0 and a high band at offset 1, over
         // exact arrays; the delay lines hold taps - 1 and taps values.
         const size_t t = taps;
#define WAVELET(pair, back)                                                                        \
  {                                                                                                \
    Built<MoxsWTFwdState_##pair> forward;                                                          \
    EXPECT_EQ(                                                                                     \
        GuardedCall<MoxsWTFwdState_##pair>(nullptr, &forward.state, nullptr, {t, t},               \
                                           {taps, 0, taps, 1}, offset)(moxsWTFwdInitAlloc_##pair), \
        moxStatusOk);                                                                              \
    Built<MoxsWTInvState_##back> inverse;                                                          \
    EXPECT_EQ(                                                                                     \
        GuardedCall<MoxsWTInvState_##back>(nullptr, &inverse.state, nullptr, {t, t},               \
                                           {taps, 0, taps, 1}, offset)(moxsWTInvInitAlloc_##back), \
        moxStatusOk);                                                                              \
    for (const int len : kRunLengths) {                                                            \
      const size_t n = len;                                                                        \
      expectRuns(forward, {2 * n, n, n}, {len}, moxsWTFwd_##pair);                                 \
      expectRuns(inverse, {n, n, 2 * n}, {len}, moxsWTInv_##back);                                 \
    }                                                                                              \
    expectRuns(forward, {t - 1, t}, {}, moxsWTFwdGetDlyLine_##pair, moxsWTFwdSetDlyLine_##pair);   \
    EXPECT_EQ(moxsWTFwdFree_##pair(forward.state), moxStatusOk);                                   \
    EXPECT_EQ(moxsWTInvFree_##back(inverse.state), moxStatusOk);                                   \
  }
         WAVELET(32f, 32f);
         WAVELET(8u32f, 32f8u);
         WAVELET(8s32f, 32f8s);
         WAVELET(16u32f, 32f16u);
         WAVELET(16s32f, 32f16s);
#undef WAVELET
       }},
      {"ResamplePolyphase", {4, 16, 128},
       [](int nStep, size_t offset) {
         // The record at its exact size; the source with the filter's reach on both sides.
         const Mox32f window = 8.0f;
         for (const Mox64f factor : {0.75, 1.0, 1.5, 3.0}) {
           Built<MoxsResamplePolyphaseState_32f> built;
           int bytes = -1;
           EXPECT_EQ(moxsResamplePolyphaseGetSize_32f(window, nStep, &bytes, moxHintNone),
                     moxStatusOk);
           auto* state =
               reinterpret_cast<MoxsResamplePolyphaseState_32f*>(built.add(bytes, offset));
           EXPECT_EQ(moxsResamplePolyphaseInit_32f(window, nStep, 0.9f, 5.0f, state, moxHintNone),
                     moxStatusOk);
           const int reach = static_cast<int>(window / 2 / std::min(factor, 1.0)) + 2;
           for (const int len : kRunLengths) {
             const Guarded<Mox32f> src(len + 2 * reach);
             fillSmall(src.data(), src.size());
             const Guarded<Mox32f> dst(static_cast<size_t>(len * factor) + 2);
             Guarded<Mox64f> time(1);
             Guarded<int> outLen(1);
             time[0] = reach;
             EXPECT_EQ(moxsResamplePolyphase_32f(src, len, dst, factor, 1.0f, time, outLen, state),
                       moxStatusOk);
           }
         }
       }},
  };
  return table;
}

class Records : public testing::TestWithParam<size_t> {};

TEST_P(Records, StayInsideTheirReportedSizes) {
  const Family& family = families()[GetParam()];
  for (const int size : family.sizes)
    for (const size_t offset : kOffsets) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", offset " << offset);
      family.check(size, offset);
      if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Records, testing::Range(size_t{0}, families().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return std::string(families()[info.param].name);
                         });

}  // namespace
}  // namespace mox::test::sweep
