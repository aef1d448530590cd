// The fixed-ratio polyphase resampler: its records, their rows, and the run.
//
// A record is a header of seven 32-bit words, two reserved tables (a step table and a row-pointer
// table in the sizes that callers allocate for, which nothing here needs: the window start follows
// from the position, and the rows lie at a fixed distance), the u rows of taps, and the design
// table, which only Init uses. Nothing is aligned: the record starts where the caller's memory
// does, and every part where the one before it ends (the design table at 4 mod 8 from the start).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "filter/resample/away_from_zero.h"
#include "filter/resample/dot_products.h"
#include "filter/resample/kaiser_sinc.h"
#include "frame/checks.h"
#include "mox/resample.h"
#include "mox/stats.h"
#include "stats/single_dot_product.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

struct FixedHeader {
  int32_t inRate;   // d
  int32_t outRate;  // u, the number of phases
  Mox32f gain;      // 1, or 2^-14 for 16-bit taps
  int32_t halfLen;  // H
  int32_t mode;     // 1 accurate, 2 fast
  int32_t rowBytes;
  int32_t rowsAt;  // bytes from the start of the record to row 0
};
static_assert(sizeof(FixedHeader) == 28);

constexpr int kAccurate = 1, kFast = 2;
constexpr int64_t kLargestRecord = 0x7FFFFFFE;

// All that the arguments decide about a record. Sizes beyond any record are kLargestRecord + 1.
struct FixedGeometry {
  int64_t d, u, halfLen, points;  // points n = H u + 1
  int64_t rowLen;                 // elements of a row
  int64_t rowsAt, designAt;       // bytes from the start
  int64_t size;                   // what GetSize reports
  int64_t need;                   // the bytes that Init touches
};

FixedGeometry geometryOf(int inRate, int outRate, int filterLen, bool floatTaps) {
  FixedGeometry g;
  const int64_t divisor = std::gcd(inRate, outRate);
  g.d = inRate / divisor;
  g.u = outRate / divisor;
  const int64_t len = (int64_t{filterLen} + 3) & ~int64_t{3};
  g.halfLen = len / 2;
  g.rowLen = floatTaps ? len + 4 : (len + 8) & ~int64_t{7};
  const int64_t a4 = (g.u + 4) & ~int64_t{3}, a8 = (g.u + 7) & ~int64_t{7};
  g.rowsAt = 28 + 2 * a8 + 4 * a4;
  if (g.halfLen * g.u > kLargestRecord || g.u * g.rowLen > kLargestRecord) {
    g.points = 0;
    g.size = g.need = kLargestRecord + 1;
    return g;
  }
  g.points = g.halfLen * g.u + 1;
  const int64_t rows = g.u * g.rowLen * (floatTaps ? 4 : 2);
  g.designAt = g.rowsAt + rows;
  g.size = g.designAt + (floatTaps ? 8 * g.points + 8 : 10 * g.points + 14);
  g.need = g.size - (floatTaps ? 8 : 10);
  return g;
}

MoxStatus writeSize(int inRate, int outRate, int filterLen, int* pSize, int* pFilterLen,
                    int* pNumPhases, bool floatTaps) {
  if (anyNull(pSize, pFilterLen, pNumPhases)) return moxStatusNullPointer;
  if (inRate < 1 || outRate < 1 || filterLen < 1) return moxStatusBadLength;
  const FixedGeometry g = geometryOf(inRate, outRate, filterLen, floatTaps);
  if (g.size > kLargestRecord) return moxStatusBadArgument;
  *pSize = static_cast<int>(g.size);
  *pFilterLen = static_cast<int>(2 * g.halfLen);
  *pNumPhases = static_cast<int>(g.u);
  return moxStatusOk;
}

FixedHeader headerOf(const void* record) {
  FixedHeader header;
  std::memcpy(&header, record, sizeof header);
  return header;
}

// Row p, as taps of type Tap; const in a const record.
template <class Tap, class Byte>
auto* rowOf(const FixedHeader& header, Byte* record, int64_t p) {
  using Row = std::conditional_t<std::is_const_v<Byte>, const Tap, Tap>;
  return reinterpret_cast<Row*>(record + header.rowsAt + p * header.rowBytes);
}

// Fills row p from the design table h: phase 0 with h(|H - i| u) for i <= 2H, phase p with
// h(|p + (H - 1 - i) u|) for i < 2H; the rest of the row with zeros. `tap` turns a design value
// into a tap.
template <class Row, class MakeTap>
void fillRow(Row* row, const FixedGeometry& g, int64_t p, const Mox64f* h, MakeTap tap) {
  const int64_t halfLen = g.halfLen, u = g.u;
  const int64_t count = p == 0 ? 2 * halfLen + 1 : 2 * halfLen;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t position = p == 0 ? (halfLen - i) * u : p + (halfLen - 1 - i) * u;
    row[i] = tap(h[position < 0 ? -position : position]);
  }
  for (int64_t i = count; i < g.rowLen; ++i) row[i] = 0;
}

// Floating-point taps unless Tap is Mox16s.
template <class Tap>
MoxStatus initFixed(int inRate, int outRate, int filterLen, Mox32f rollOff, Mox32f alpha,
                    void* state, int mode) {
  if (!state) return moxStatusNullPointer;
  if (inRate < 1 || outRate < 1 || filterLen < 1) return moxStatusBadLength;
  if (!(rollOff > 0 && rollOff <= 1) || !isKaiserAlpha(alpha)) return moxStatusBadArgument;
  constexpr bool kFloatTaps = sizeof(Tap) == 4;
  const FixedGeometry g = geometryOf(inRate, outRate, filterLen, kFloatTaps);
  if (g.need > kLargestRecord) return moxStatusBadArgument;

  auto* record = static_cast<Mox8u*>(state);
  auto* h = reinterpret_cast<Mox64f*>(record + g.designAt);
  ownsResampleKaiserTable_64f(std::max(g.u, g.d), g.points - 1, rollOff, alpha, h,
                              WholeSampleSum::Doubled);
  const FixedHeader header = {static_cast<int32_t>(g.d),
                              static_cast<int32_t>(g.u),
                              kFloatTaps ? 1.0f : 0x1p-14f,
                              static_cast<int32_t>(g.halfLen),
                              mode,
                              static_cast<int32_t>(g.rowLen * sizeof(Tap)),
                              static_cast<int32_t>(g.rowsAt)};
  for (int64_t p = 0; p < g.u; ++p) {
    if constexpr (kFloatTaps)
      fillRow(rowOf<Tap>(header, record, p), g, p, h,
              [](double value) { return static_cast<Mox32f>(value); });
    else
      fillRow(rowOf<Tap>(header, record, p), g, p, h,
              [](double value) { return awayFromZero16s(16384.0 * value); });
  }
  std::memcpy(record, &header, sizeof header);
  return moxStatusOk;
}

int modeOf(MoxHint hint) { return hint == moxHintAccurate ? kAccurate : kFast; }

// Rows r < height, `step` elements apart in the caller's array, each min(2H + 4, step) elements
// of the record's row r: into the record when the caller's rows are const, else out of it.
template <class Element, class State>
MoxStatus copyRows(Element* rows, int step, int height, State* state) {
  if (anyNull(state, rows)) return moxStatusNullPointer;
  if (step < 1 || height < 1) return moxStatusBadLength;
  const FixedHeader header = headerOf(state);
  if (height > header.outRate) return moxStatusBadLength;
  using T = std::remove_const_t<Element>;
  using Byte = std::conditional_t<std::is_const_v<State>, const Mox8u, Mox8u>;
  const size_t bytes = std::min<int64_t>(2 * int64_t{header.halfLen} + 4, step) * sizeof(T);
  auto* record = reinterpret_cast<Byte*>(state);
  for (int r = 0; r < height; ++r) {
    Element* row = rows + int64_t{r} * step;
    auto* inRecord = rowOf<T>(header, record, r);
    if constexpr (std::is_const_v<Element>)
      ownsCopy_8u(row, inRecord, bytes);
    else
      ownsCopy_8u(inRecord, row, bytes);
  }
  return moxStatusOk;
}

// Outputs of the record at `state` over len samples of src; `output` takes the input window, its
// length, the row and the factor G, and returns the output sample.
template <class Tap, class T, class Output>
MoxStatus ownsResamplePolyphaseFixed(const T* src, int len, T* dst, Mox32f norm, Mox64f* pTime,
                                     int* pOutLen, const void* state, Output output) {
  if (anyNull(state, src, dst, pOutLen, pTime)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  const double time = *pTime;
  if (!(time >= 0 && time < 0x1p31)) return moxStatusBadArgument;
  const FixedHeader header = headerOf(state);
  const int64_t d = header.inRate, u = header.outRate, halfLen = header.halfLen;
  const auto whole = static_cast<int64_t>(time);
  const double fraction = time - static_cast<double>(whole);
  const auto phase0 = static_cast<int64_t>(std::floor(static_cast<double>(u) * fraction + 0.5));
  // t counts 1/u input samples, exactly.
  const int64_t first = whole * u + phase0, limit = u * (len + whole);
  const int64_t outputs = first < limit ? (limit - first + d - 1) / d : 0;
  if (outputs > INT_MAX) return moxStatusBadArgument;

  const double rate = static_cast<double>(u) / static_cast<double>(d);
  const double factor = (rate > 1 ? 1.0 : rate) * static_cast<double>(header.gain) * norm;
  const auto* record = static_cast<const Mox8u*>(state);
  // The position as c + p / u, advanced by d / u.
  int64_t c = first / u, p = first % u;
  const int64_t wholeStep = d / u, phaseStep = d % u;
  for (int64_t k = 0; k < outputs; ++k) {
    const T* window = src + (p == 0 ? c - halfLen : c - halfLen + 1);
    const int count = static_cast<int>(p == 0 ? 2 * halfLen + 1 : 2 * halfLen);
    dst[k] = output(window, count, rowOf<Tap>(header, record, p), factor);
    c += wholeStep;
    p += phaseStep;
    if (p >= u) {
      p -= u;
      ++c;
    }
  }
  *pOutLen = static_cast<int>(outputs);
  // With no output in the block (a one-sample block whose fraction rounds to phase u), the next
  // output is phase 0 of the next sample: keeping the time would stall a stream of such blocks.
  *pTime = outputs == 0
               ? static_cast<double>(whole + 1)
               : fraction + static_cast<double>(whole * u + outputs * d) / static_cast<double>(u);
  return moxStatusOk;
}

const auto kAccurate32f = [](const Mox32f* window, int count, const Mox32f* row, double factor) {
  Mox64f sum;
  moxsDotProd_32f64f(window, row, count, &sum);
  return static_cast<Mox32f>(sum * factor);
};
const auto kFast32f = [](const Mox32f* window, int count, const Mox32f* row, double factor) {
  const Mox32f sum = singleDotProduct(window, row, count);
  return static_cast<Mox32f>(static_cast<double>(sum) * factor);
};
const auto kFloatTaps16s = [](const Mox16s* window, int count, const Mox32f* row, double factor) {
  Mox64f sum;
  ownsResampleDotProd_16s32f64f(window, row, count, &sum);
  return awayFromZero16s(sum * factor);
};
const auto kShortTaps16s = [](const Mox16s* window, int count, const Mox16s* row, double factor) {
  Mox64s sum;
  ownsResampleDotProd_16s64s(window, row, &sum, count);
  return awayFromZero16s(static_cast<double>(sum) * factor);
};

// The run with the taps and the dot product of the record's mode.
template <class T>
MoxStatus runRecord(const T* src, int len, T* dst, Mox32f norm, Mox64f* pTime, int* pOutLen,
                    const void* state) {
  const bool accurate = state && headerOf(state).mode == kAccurate;
  if constexpr (std::is_same_v<T, Mox32f>) {
    if (accurate)
      return ownsResamplePolyphaseFixed<Mox32f>(src, len, dst, norm, pTime, pOutLen, state,
                                                kAccurate32f);
    return ownsResamplePolyphaseFixed<Mox32f>(src, len, dst, norm, pTime, pOutLen, state, kFast32f);
  } else {
    if (accurate)
      return ownsResamplePolyphaseFixed<Mox32f>(src, len, dst, norm, pTime, pOutLen, state,
                                                kFloatTaps16s);
    return ownsResamplePolyphaseFixed<Mox16s>(src, len, dst, norm, pTime, pOutLen, state,
                                              kShortTaps16s);
  }
}

}  // namespace

MoxStatus MOX_CALL moxsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate, int filterLen,
                                                         int* pSize, int* pFilterLen,
                                                         int* pNumPhases, MoxHint) {
  return writeSize(inRate, outRate, filterLen, pSize, pFilterLen, pNumPhases, true);
}

MoxStatus MOX_CALL moxsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate, int filterLen,
                                                         int* pSize, int* pFilterLen,
                                                         int* pNumPhases, MoxHint hint) {
  return writeSize(inRate, outRate, filterLen, pSize, pFilterLen, pNumPhases,
                   hint == moxHintAccurate);
}

MoxStatus MOX_CALL moxsResamplePolyphaseFixedInit_32f(int inRate, int outRate, int filterLen,
                                                      Mox32f rollOff, Mox32f alpha,
                                                      MoxsResamplePolyphaseFixedState_32f* pState,
                                                      MoxHint hint) {
  return initFixed<Mox32f>(inRate, outRate, filterLen, rollOff, alpha, pState, modeOf(hint));
}

MoxStatus MOX_CALL moxsResamplePolyphaseFixedInit_16s(int inRate, int outRate, int filterLen,
                                                      Mox32f rollOff, Mox32f alpha,
                                                      MoxsResamplePolyphaseFixedState_16s* pState,
                                                      MoxHint hint) {
  if (hint == moxHintAccurate)
    return initFixed<Mox32f>(inRate, outRate, filterLen, rollOff, alpha, pState, kAccurate);
  return initFixed<Mox16s>(inRate, outRate, filterLen, rollOff, alpha, pState, kFast);
}

MoxStatus MOX_CALL moxsResamplePolyphaseGetFixedFilter_32f(
    Mox32f* pDst, int step, int height, const MoxsResamplePolyphaseFixedState_32f* pState) {
  return copyRows(pDst, step, height, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphaseGetFixedFilter_16s(
    Mox16s* pDst, int step, int height, const MoxsResamplePolyphaseFixedState_16s* pState) {
  return copyRows(pDst, step, height, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphaseSetFixedFilter_32f(
    const Mox32f* pSrc, int step, int height, MoxsResamplePolyphaseFixedState_32f* pState) {
  return copyRows(pSrc, step, height, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphaseSetFixedFilter_16s(
    const Mox16s* pSrc, int step, int height, MoxsResamplePolyphaseFixedState_16s* pState) {
  return copyRows(pSrc, step, height, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphaseFixed_32f(
    const Mox32f* pSrc, int len, Mox32f* pDst, Mox32f norm, Mox64f* pTime, int* pOutLen,
    const MoxsResamplePolyphaseFixedState_32f* pState) {
  return runRecord(pSrc, len, pDst, norm, pTime, pOutLen, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphaseFixed_16s(
    const Mox16s* pSrc, int len, Mox16s* pDst, Mox32f norm, Mox64f* pTime, int* pOutLen,
    const MoxsResamplePolyphaseFixedState_16s* pState) {
  return runRecord(pSrc, len, pDst, norm, pTime, pOutLen, pState);
}
