// Sums and means.
#include "frame/checks.h"
#include "mox/stats.h"
#include "stats/exact_sums.h"
#include "stats/finishers.h"
#include "stats/float_sums.h"

using namespace mox;

namespace {

constexpr size_t kFastBlock = 8192;

// The accurate sum, in double: one element at a time below 16; from 16 on, groups of 16 into two
// accumulators of four (elements 0 to 3 and 8 to 11 of each into the first) joined as
// (C0 + C2) + (C1 + C3), then groups of four into four lanes that start from that total, joined
// alike, then the last elements one at a time.
Mox64f accurateSumOf(const Mox32f* src, size_t len) {
  size_t i = 0;
  Mox64f total = 0;
  if (len >= 16) {
    const auto group = [src](size_t at) { return convert<Mox64f>(Vec<Mox32f, 4>::load(src + at)); };
    Vec<Mox64f, 4> a = 0.0, b = 0.0;
    for (; len - i >= 16; i += 16) {
      a = a + group(i);
      b = b + group(i + 4);
      a = a + group(i + 8);
      b = b + group(i + 12);
    }
    total = sumOfLanes(a + b);
    if (len - i >= 4) {
      const Mox64f first[4] = {total, 0, 0, 0};
      auto lanes = Vec<Mox64f, 4>::load(first);
      for (; len - i >= 4; i += 4) lanes = lanes + convert<Mox64f>(Vec<Mox32f, 4>::load(src + i));
      total = sumOfLanes(lanes);
    }
  }
  for (; i < len; ++i) total += src[i];
  return total;
}

// The double sum of a 32f vector by the path that the hint chooses.
Mox64f sumOf(const Mox32f* src, size_t len, MoxHint hint) {
  if (addsInSinglePrecision(hint, src))
    return sumOfNeighbours(blockTotals<kFastBlock>(src, len, Values()));
  return accurateSumOf(src, len);
}

LanePair<Mox64f> sumOf(const Mox32fc* src, size_t len, MoxHint hint) {
  const Vec<Mox64f, 2> pair = addsInSinglePrecision(hint, src)
                                  ? foldToPair(blockTotals<kFastBlock>(src, len, Values()))
                                  : foldToPair(pairedTotals<Mox64f, 2>(src, len, Values()));
  return {pair[0], pair[1]};
}

// Sixteen partial sums in double: groups of 16 into four accumulators joined in pairs, the last
// elements in pieces, then (E0 + E1) + (E2 + E3).
MOX_INLINE Mox64f sumOf(const Mox64f* src, size_t len) {
  return sumOfNeighbours(pairedTotals<Mox64f, 4>(src, len, Values()));
}

// As the 64f sum over the parts, with re = E0 + E2 and im = E1 + E3.
MOX_INLINE Mox64fc sumOf(const Mox64fc* src, size_t len) {
  const Vec<Mox64f, 2> pair = foldToPair(pairedTotals<Mox64f, 2>(src, len, Values()));
  return {pair[0], pair[1]};
}

// The 16-bit sums and means in double: the exact sum scaled, then perhaps divided by len.
template <class Dst>
Dst scaledSum(Mox64s sum, int scaleFactor) {
  return roundInCurrentMode<Dst>(scaledValue(static_cast<Mox64f>(sum), scaleFactor));
}

template <class Dst>
Dst scaledMean(Mox64s sum, size_t len, int scaleFactor) {
  const Mox64f mean = scaledValue(static_cast<Mox64f>(sum), scaleFactor) / static_cast<Mox64f>(len);
  return saturate<Dst>(roundInCurrentMode<Mox32s>(mean));
}

// a / b rounded to nearest, ties to even.
uint64_t roundedQuotient(uint64_t a, uint64_t b) {
  const uint64_t q = a / b, twiceRest = 2 * (a - q * b);
  return q + (twiceRest > b || (twiceRest == b && (q & 1)));
}

// The mean of moxsMean_32s_Sfs: rounded to an integer, then scaled; see the header.
Mox32s meanOf32(Mox64s sum, uint64_t len, int scaleFactor) {
  const bool negative = sum < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(sum) : sum;
  const auto withSign = [negative](uint64_t m) {
    const Mox64s value = static_cast<Mox64s>(m);
    return saturate<Mox32s>(negative ? -value : value);
  };
  if (scaleFactor >= 0) {
    uint64_t mean = roundedQuotient(magnitude, len);
    if (scaleFactor > 0) {
      mean = scaleFactor < 64 ? (mean + (uint64_t{1} << (scaleFactor - 1))) >> scaleFactor : 0;
    }
    return withSign(mean);
  }
  const int shift = -static_cast<int64_t>(scaleFactor) >= 32 ? 32 : -scaleFactor;
  const uint64_t mean = roundedQuotient(magnitude, len);
  if (shift == 32) return mean == 0 ? 0 : negative ? lowestOf<Mox32s> : highestOf<Mox32s>;
  // |sum| <= 2^31 and mean <= 2^31 here, so neither shift can overflow.
  if (sum >= lowestOf<Mox32s> && sum <= highestOf<Mox32s>)
    return withSign(roundedQuotient(magnitude << shift, len));
  return withSign(mean << shift);
}

}  // namespace

MoxStatus MOX_CALL moxsSum_16s32s_Sfs(const Mox16s* src, int len, Mox32s* sum, int scaleFactor) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = scaledSum<Mox32s>(exactSumOf16(src, len), scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_16s_Sfs(const Mox16s* src, int len, Mox16s* sum, int scaleFactor) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = saturate<Mox16s>(scaledSum<Mox32s>(exactSumOf16(src, len), scaleFactor));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_16sc32sc_Sfs(const Mox16sc* src, int len, Mox32sc* sum,
                                        int scaleFactor) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  const auto [re, im] = exactSumOf16(src, len);
  *sum = {scaledSum<Mox32s>(re, scaleFactor), scaledSum<Mox32s>(im, scaleFactor)};
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_16sc_Sfs(const Mox16sc* src, int len, Mox16sc* sum, int scaleFactor) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  const auto [re, im] = exactSumOf16(src, len);
  *sum = {saturate<Mox16s>(scaledSum<Mox32s>(re, scaleFactor)),
          saturate<Mox16s>(scaledSum<Mox32s>(im, scaleFactor))};
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_32s_Sfs(const Mox32s* src, int len, Mox32s* sum, int scaleFactor) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = scaled<Mox32s>(exactSumOf32(src, len), scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_32f(const Mox32f* src, int len, Mox32f* sum, MoxHint hint) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = static_cast<Mox32f>(sumOf(src, len, hint));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_32fc(const Mox32fc* src, int len, Mox32fc* sum, MoxHint hint) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  const auto [re, im] = sumOf(src, len, hint);
  *sum = {static_cast<Mox32f>(re), static_cast<Mox32f>(im)};
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_64f(const Mox64f* src, int len, Mox64f* sum) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = sumOf(src, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSum_64fc(const Mox64fc* src, int len, Mox64fc* sum) {
  if (const auto error = checkArrays(len, src, sum)) return error;
  *sum = sumOf(src, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_16s_Sfs(const Mox16s* src, int len, Mox16s* mean, int scaleFactor) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  *mean = scaledMean<Mox16s>(exactSumOf16(src, len), len, scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_16sc_Sfs(const Mox16sc* src, int len, Mox16sc* mean, int scaleFactor) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  const auto [re, im] = exactSumOf16(src, len);
  *mean = {scaledMean<Mox16s>(re, len, scaleFactor), scaledMean<Mox16s>(im, len, scaleFactor)};
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_32s_Sfs(const Mox32s* src, int len, Mox32s* mean, int scaleFactor) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  *mean = meanOf32(exactSumOf32(src, len), len, scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_32f(const Mox32f* src, int len, Mox32f* mean, MoxHint hint) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  *mean = static_cast<Mox32f>(sumOf(src, len, hint) / len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_32fc(const Mox32fc* src, int len, Mox32fc* mean, MoxHint hint) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  const auto [re, im] = sumOf(src, len, hint);
  *mean = {static_cast<Mox32f>(re / len), static_cast<Mox32f>(im / len)};
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_64f(const Mox64f* src, int len, Mox64f* mean) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  *mean = sumOf(src, len) / len;
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMean_64fc(const Mox64fc* src, int len, Mox64fc* mean) {
  if (const auto error = checkArrays(len, src, mean)) return error;
  const Mox64f reciprocal = 1.0 / len;
  const Mox64fc sum = sumOf(src, len);
  *mean = {sum.re * reciprocal, sum.im * reciprocal};
  return moxStatusOk;
}
