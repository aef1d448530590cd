// Filters without a record: Mox16s taps whose scale word s stands where a0 stands, each tap its
// value times 2^-s, and a Mox32s delay line of transposed direct form II state times 2^s.
//
// One sample runs in wrapping 32-bit integers and is exact. A block runs through a temporary
// Mox32f record for Mox16s data, built from the taps and delay line and read back at the end.
#include <climits>
#include <cmath>

#include "filter/iir/mixed.h"
#include "kernels/scale.h"
#include "mox/iir.h"

namespace mox {
namespace {

// acc * 2^-s rounded to nearest, ties to even, for s >= 0.
int32_t roundScaled(int32_t acc, int s) {
  if (s == 0) return acc;
  if (s > 32) return 0;  // |acc| * 2^-s < 1/2
  return static_cast<int32_t>(shiftRightEven<32>(int64_t{acc}, s));
}

// A product of 32 bits that wraps.
uint32_t times(int32_t a, int32_t b) { return uint32_t(a) * uint32_t(b); }

MoxStatus oneDirect(Mox16s src, Mox16s* pDstVal, const Mox16s* pTaps, int order, Mox32s* pDlyLine) {
  if (order < 1) return moxStatusBadFilterOrder;
  if (anyNull(pDstVal, pTaps, pDlyLine)) return moxStatusNullPointer;
  const Mox16s *b = pTaps, *a = pTaps + int64_t{order} + 1;  // a[0] is the scale word
  if (a[0] < 0) return moxStatusNegativeTapsScale;
  const int32_t y =
      roundScaled(static_cast<int32_t>(times(b[0], src) + uint32_t(pDlyLine[0])), a[0]);
  for (int k = 0; k < order; ++k) {
    const uint32_t next = k + 1 < order ? uint32_t(pDlyLine[k + 1]) : 0;
    pDlyLine[k] = static_cast<int32_t>(times(b[k + 1], src) - times(a[k + 1], y) + next);
  }
  *pDstVal = saturate<Mox16s>(y);
  return moxStatusOk;
}

// Each section passes its unsaturated output on; all scale words are tested before any section
// advances.
MoxStatus oneBiQuad(Mox16s src, Mox16s* pDstVal, const Mox16s* pTaps, int numBq, Mox32s* pDlyLine) {
  if (numBq < 1) return moxStatusBadFilterOrder;
  if (anyNull(pDstVal, pTaps, pDlyLine)) return moxStatusNullPointer;
  for (int i = 0; i < numBq; ++i)
    if (pTaps[6 * int64_t{i} + 3] < 0) return moxStatusNegativeTapsScale;
  int32_t x = src;
  for (int i = 0; i < numBq; ++i) {
    const Mox16s* t = pTaps + 6 * int64_t{i};
    Mox32s* d = pDlyLine + 2 * int64_t{i};
    const int32_t y = roundScaled(static_cast<int32_t>(times(t[0], x) + uint32_t(d[0])), t[3]);
    d[0] = static_cast<int32_t>(times(t[1], x) + uint32_t(d[1]) - times(t[4], y));
    d[1] = static_cast<int32_t>(times(t[2], x) - times(t[5], y));
    x = y;
  }
  *pDstVal = saturate<Mox16s>(x);
  return moxStatusOk;
}

// value * 2^-s, rounded once to single precision, for every s >= 0.
float toRecord(double value, int s) {
  const OutputScale f(s);
  return static_cast<float>(value * f.first * f.second);
}

// A record value times 2^s, rounded by `round` and saturated; NaN gives the largest value.
template <class Round>
Mox32s fromRecord(float value, int s, Round round) {
  const OutputScale f(-s);
  const double v = round(double(value) * f.first * f.second);
  if (v != v) return INT_MAX;
  return static_cast<Mox32s>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The temporary record of a block call; null if it would exceed 2^31 - 1 bytes or is not had.
MoxStatus takeRecord(const IirKind& kind, int count, Block<>& block) {
  const int64_t size = iirSize<Mox32f>(kind.shape(count));
  if (size > INT_MAX) return moxStatusBadFilterOrder;
  block = Block<>(size);
  return block ? moxStatusOk : moxStatusAllocFailed;
}

MoxStatus filterDirect(const Mox16s* pSrc, Mox16s* pDst, int len, const Mox16s* pTaps, int order,
                       Mox32s* pDlyLine) {
  if (order < 1) return moxStatusBadFilterOrder;
  if (anyNull(pSrc, pTaps, pDlyLine, pDst)) return moxStatusNullPointer;
  const int s = pTaps[int64_t{order} + 1];
  if (s < 0) return moxStatusNegativeTapsScale;
  if (len < 1) return moxStatusBadLength;
  Block<> block;
  if (const auto error = takeRecord(kArbitrary32f16sKind, order, block)) return error;
  IirRecord<Mox32f>& record = layIir<Mox32f>(kArbitrary32f16sKind, order, block.data(), 0);
  // b0 .. bN, then a1 .. aN: the taps with a0 = 1.
  for (int i = 0; i <= order; ++i) record.taps[i] = toRecord(pTaps[i], s);
  for (int k = 1; k <= order; ++k) record.taps[order + k] = toRecord(pTaps[order + 1 + k], s);
  for (int k = 0; k < order; ++k) record.dlyLine[k] = toRecord(pDlyLine[k], s);
  record.dlyLine[order] = 0;
  buildPoleTables(record);
  runMixed(record, pSrc, pDst, len, 0);
  // Nearest, ties away from zero.
  for (int k = 0; k < order; ++k)
    pDlyLine[k] = fromRecord(record.dlyLine[k], s, [](double v) { return std::round(v); });
  return moxStatusOk;
}

MoxStatus filterBiQuad(const Mox16s* pSrc, Mox16s* pDst, int len, const Mox16s* pTaps, int numBq,
                       Mox32s* pDlyLine) {
  if (numBq < 1) return moxStatusBadFilterOrder;
  if (anyNull(pSrc, pTaps, pDlyLine, pDst)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  Block<> block;
  if (const auto error = takeRecord(kBiQuad32f16sKind, numBq, block)) return error;
  for (int i = 0; i < numBq; ++i)
    if (pTaps[6 * int64_t{i} + 3] < 0) return moxStatusNegativeTapsScale;
  // The loader of the records would refuse b0 = 0, which these taps may hold.
  IirRecord<Mox32f>& record = layIir<Mox32f>(kBiQuad32f16sKind, numBq, block.data(), 0);
  for (int i = 0; i < numBq; ++i) {
    const Mox16s* from = pTaps + 6 * int64_t{i};
    const int s = from[3];
    Mox32f* to = record.taps + 5 * int64_t{i};
    for (const int k : {0, 1, 2}) to[k] = toRecord(from[k], s);
    for (const int k : {4, 5}) to[k - 1] = toRecord(from[k], s);
    for (const int k : {0, 1})
      record.dlyLine[2 * int64_t{i} + k] = toRecord(pDlyLine[2 * i + k], s);
  }
  buildPoleTables(record);
  runMixed(record, pSrc, pDst, len, 0);
  // Truncated toward zero.
  for (int64_t k = 0; k < 2 * int64_t{numBq}; ++k)
    pDlyLine[k] = fromRecord(record.dlyLine[k], pTaps[6 * (k / 2) + 3],
                             [](double v) { return std::trunc(v); });
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsIIROne_Direct_16s(Mox16s src, Mox16s* pDstVal, const Mox16s* pTaps,
                                         int order, Mox32s* pDlyLine) {
  return oneDirect(src, pDstVal, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIROne_Direct_16s_I(Mox16s* pSrcDstVal, const Mox16s* pTaps, int order,
                                           Mox32s* pDlyLine) {
  if (pSrcDstVal == nullptr) return moxStatusNullPointer;
  return oneDirect(*pSrcDstVal, pSrcDstVal, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIROne_BiQuadDirect_16s(Mox16s src, Mox16s* pDstVal, const Mox16s* pTaps,
                                               int numBq, Mox32s* pDlyLine) {
  return oneBiQuad(src, pDstVal, pTaps, numBq, pDlyLine);
}
MoxStatus MOX_CALL moxsIIROne_BiQuadDirect_16s_I(Mox16s* pSrcDstVal, const Mox16s* pTaps, int numBq,
                                                 Mox32s* pDlyLine) {
  if (pSrcDstVal == nullptr) return moxStatusNullPointer;
  return oneBiQuad(*pSrcDstVal, pSrcDstVal, pTaps, numBq, pDlyLine);
}

MoxStatus MOX_CALL moxsIIR_Direct_16s(const Mox16s* pSrc, Mox16s* pDst, int len,
                                      const Mox16s* pTaps, int order, Mox32s* pDlyLine) {
  return filterDirect(pSrc, pDst, len, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIR_Direct_16s_I(Mox16s* pSrcDst, int len, const Mox16s* pTaps, int order,
                                        Mox32s* pDlyLine) {
  return filterDirect(pSrcDst, pSrcDst, len, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIR_BiQuadDirect_16s(const Mox16s* pSrc, Mox16s* pDst, int len,
                                            const Mox16s* pTaps, int numBq, Mox32s* pDlyLine) {
  return filterBiQuad(pSrc, pDst, len, pTaps, numBq, pDlyLine);
}
MoxStatus MOX_CALL moxsIIR_BiQuadDirect_16s_I(Mox16s* pSrcDst, int len, const Mox16s* pTaps,
                                              int numBq, Mox32s* pDlyLine) {
  return filterBiQuad(pSrcDst, pSrcDst, len, pTaps, numBq, pDlyLine);
}
