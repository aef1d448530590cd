// Standard deviations, by the one-pass formula (n Q - S^2) / (n (n - 1)).
#include <functional>

#include "frame/checks.h"
#include "mox/stats.h"
#include "stats/exact_sums.h"
#include "stats/finishers.h"
#include "stats/float_sums.h"

using namespace mox;

namespace {

constexpr size_t kFastBlock = 8192;

// sqrt(variance), where only a negative variance, or -0, gives +0: a NaN stays NaN.
Mox64f deviationOf(Mox64f variance) { return std::sqrt(variance <= 0 ? 0 : variance); }

// S and Q of a floating-point vector, with the loops inline: a short vector's accumulators then
// stay in registers instead of passing through the stack.
[[gnu::flatten]] LanePair<Mox64f> momentsOf(const Mox32f* src, size_t len, MoxHint hint) {
  const auto lanes = addsInSinglePrecision(hint, src)
                         ? blockTotals<kFastBlock>(src, len, ValuesAndSquares())
                         : pairedTotals<Mox64f, 4>(src, len, ValuesAndSquares());
  return {sumOfNeighbours(lanes.first), sumOfNeighbours(lanes.second)};
}

// Two double partial sums each, which moxsMeanStdDev_32f keeps whatever the hint, over groups of
// four (elements 0 and 2 into the first); they are joined before the last elements, which are
// added one at a time.
LanePair<Mox64f> twoLaneMomentsOf(const Mox32f* src, size_t len) {
  const auto accumulate = [](LanePair<Vec<Mox64f, 2>> total, Vec<Mox32f, 4> x) {
    const Vec<Mox64f, 4> wide = convert<Mox64f>(x);
    for (const Vec<Mox64f, 2> half : {lowHalf(wide), highHalf(wide)})
      total = total + LanePair<Vec<Mox64f, 2>>{half, half * half};
    return total;
  };
  const LanePair<Vec<Mox64f, 2>> zero = {0.0, 0.0};
  const size_t whole = len - len % 4;
  const auto lanes = reduce<Padding::Zeros, 4, 1>(whole, zero, accumulate, std::plus(), src);
  LanePair<Mox64f> moments = {sumOfLanes(lanes.first), sumOfLanes(lanes.second)};
  for (size_t i = whole; i < len; ++i) {
    const Mox64f x = src[i];
    moments = {moments.first + x, moments.second + x * x};
  }
  return moments;
}

// S and Q of doubles in two accumulators of two lanes each, SA and SB, held as the halves of one
// register: a group of 8 adds g[0..3] and then g[4..7] to S, and g[0..1]^2 + g[2..3]^2 to QA and
// g[4..5]^2 + g[6..7]^2 to QB; the tail takes 4 (into both), 2 and 1 elements (into SA and QA).
// Then (A0 + B0) + (A1 + B1) for each.
MOX_INLINE LanePair<Mox64f> momentsOf(const Mox64f* src, size_t len) {
  using V = Vec<Mox64f, 4>;
  V s = 0.0, q = 0.0;
  size_t i = 0;
  for (; len - i >= 8; i += 8) {
    const V a = V::load(src + i), b = V::load(src + i + 4);
    s = s + a;
    s = s + b;
    const V a2 = a * a, b2 = b * b;
    q = q + join(lowHalf(a2) + highHalf(a2), lowHalf(b2) + highHalf(b2));
  }
  const auto take = [&](V x, size_t count) {
    s = s + x;
    q = q + x * x;
    i += count;
  };
  if (len - i >= 4) take(V::load(src + i), 4);
  if (len - i >= 2) take(loadPartial<4>(src + i, 2), 2);
  if (len - i >= 1) take(loadPartial<4>(src + i, 1), 1);
  return {sumOfLanes(s), sumOfLanes(q)};
}

Mox64f varianceOf(LanePair<Mox64f> moments, size_t len) {
  const Mox64f n = static_cast<Mox64f>(len);
  const auto [sum, squares] = moments;
  return (n * squares - sum * sum) / (n * (n - 1));
}

// The exact S and Q of 16-bit elements.
LanePair<Mox64s> exactMomentsOf(const Mox16s* src, size_t len) {
  const auto terms = [](Vec<Mox16s, 8> x) {
    const Vec<Mox32s, 4> pairs = multiplyAddPairs(x, Vec<Mox16s, 8>(Mox16s{1}));
    // A pair of squares reaches 2^31, which only the unsigned reading holds.
    const Vec<Mox32u, 4> squarePairs = bitCast<Mox32u>(multiplyAddPairs(x, x));
    return LanePair<Vec<Mox64s, 4>>{convert<Mox64s>(pairs),
                                    bitCast<Mox64s>(convert<Mox64u>(squarePairs))};
  };
  const LanePair<Vec<Mox64s, 4>> zero = {Mox64s{0}, Mox64s{0}};
  const auto lanes = exactTotal(len, zero, terms, src);
  return {sumOfLanes(lanes.first), sumOfLanes(lanes.second)};
}

// The scaled 16-bit deviation and mean of the two kinds of result cells.
Mox32s scaledDeviation(LanePair<Mox64s> moments, size_t len, int scaleFactor) {
  const Mox64f n = static_cast<Mox64f>(len);
  const Mox64f sum = static_cast<Mox64f>(moments.first);
  const Mox64f variance = (static_cast<Mox64f>(moments.second) * n - sum * sum) / (n * (n - 1));
  const Mox64f deviation =
      scaledValue(std::signbit(variance) ? 0 : std::sqrt(variance), scaleFactor);
  if (deviation >= 2147483647.0) return highestOf<Mox32s>;
  return static_cast<Mox32s>(round<Rounding::Current>(deviation));
}

Mox32s scaledMean(LanePair<Mox64s> moments, size_t len, int scaleFactor) {
  const Mox64f mean = static_cast<Mox64f>(moments.first) / static_cast<Mox64f>(len);
  return roundInCurrentMode<Mox32s>(scaledValue(mean, scaleFactor));
}

template <class... Cell>
MoxStatus checkDeviation(int len, const void* src, const Cell*... cells) {
  if (anyNull(src, cells...)) return moxStatusNullPointer;
  return len < 2 ? moxStatusBadLength : moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsStdDev_32f(const Mox32f* src, int len, Mox32f* stdDev, MoxHint hint) {
  if (const auto error = checkDeviation(len, src, stdDev)) return error;
  *stdDev = static_cast<Mox32f>(deviationOf(varianceOf(momentsOf(src, len, hint), len)));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsStdDev_64f(const Mox64f* src, int len, Mox64f* stdDev) {
  if (const auto error = checkDeviation(len, src, stdDev)) return error;
  *stdDev = deviationOf(varianceOf(momentsOf(src, len), len));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMeanStdDev_32f(const Mox32f* src, int len, Mox32f* mean, Mox32f* stdDev,
                                      MoxHint) {
  if (const auto error = checkDeviation(len, src, stdDev, mean)) return error;
  const LanePair<Mox64f> moments = twoLaneMomentsOf(src, len);
  *mean = static_cast<Mox32f>(moments.first / len);
  *stdDev = static_cast<Mox32f>(deviationOf(varianceOf(moments, len)));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMeanStdDev_64f(const Mox64f* src, int len, Mox64f* mean, Mox64f* stdDev) {
  if (const auto error = checkDeviation(len, src, stdDev, mean)) return error;
  const LanePair<Mox64f> moments = momentsOf(src, len);
  *mean = moments.first / len;
  *stdDev = deviationOf(varianceOf(moments, len));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsStdDev_16s32s_Sfs(const Mox16s* src, int len, Mox32s* stdDev,
                                         int scaleFactor) {
  if (const auto error = checkDeviation(len, src, stdDev)) return error;
  *stdDev = scaledDeviation(exactMomentsOf(src, len), len, scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsStdDev_16s_Sfs(const Mox16s* src, int len, Mox16s* stdDev, int scaleFactor) {
  if (const auto error = checkDeviation(len, src, stdDev)) return error;
  *stdDev = saturate<Mox16s>(scaledDeviation(exactMomentsOf(src, len), len, scaleFactor));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMeanStdDev_16s32s_Sfs(const Mox16s* src, int len, Mox32s* mean,
                                             Mox32s* stdDev, int scaleFactor) {
  if (const auto error = checkDeviation(len, src, stdDev, mean)) return error;
  const LanePair<Mox64s> moments = exactMomentsOf(src, len);
  *mean = scaledMean(moments, len, scaleFactor);
  *stdDev = scaledDeviation(moments, len, scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMeanStdDev_16s_Sfs(const Mox16s* src, int len, Mox16s* mean, Mox16s* stdDev,
                                          int scaleFactor) {
  if (const auto error = checkDeviation(len, src, stdDev, mean)) return error;
  const LanePair<Mox64s> moments = exactMomentsOf(src, len);
  *mean = saturate<Mox16s>(scaledMean(moments, len, scaleFactor));
  *stdDev = saturate<Mox16s>(scaledDeviation(moments, len, scaleFactor));
  return moxStatusOk;
}
