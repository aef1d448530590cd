// The arbitrary-ratio polyphase resampler: a record that holds one side of the filter as a table,
// and the run, which interpolates the table linearly at each tap's distance from the output time.
//
// A record is a header of eight 32-bit words, the table of n + 1 entries right behind it (entry n
// repeats entry n - 1, so that every entry below n has a right neighbour), and the design table of
// n doubles, which only Init uses. It is not aligned.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "filter/resample/away_from_zero.h"
#include "filter/resample/kaiser_sinc.h"
#include "frame/checks.h"
#include "frame/layout.h"
#include "kernels/vec_math.h"
#include "mox/multiply.h"
#include "mox/resample.h"
#include "mox/stats.h"

using namespace mox;

namespace {

struct TableHeader {
  int32_t reserved[3];
  int32_t nStep;     // table points per input sample
  int32_t tableLen;  // n
  Mox32f gain;       // 1, or what undoes the scaling of a 16-bit table
  int32_t flags;     // 1 accurate (a float table in a Mox16s record), 2 fast
  int32_t tableAt;   // bytes from the start of the record to the table
};
static_assert(sizeof(TableHeader) == 32);

constexpr int kAccurate = 1, kFast = 2;
constexpr int64_t kLongestTable = 268435454;

// The table length n, or 0 when it is beyond every record: trunc((window 0.5f) nStep) + 1, the
// product in single precision.
int64_t tableLenOf(Mox32f window, int nStep) {
  const Mox32f product = (window * 0.5f) * static_cast<Mox32f>(nStep);
  if (!(product < 0x1p40f)) return 0;
  const int64_t n = static_cast<int64_t>(product) + 1;
  return n > kLongestTable ? 0 : n;
}

int64_t tableBytes(int64_t n, bool floatTable) {
  return roundUp((floatTable ? 4 : 2) * (n + 1), 64);
}

// The record size, or INT_MAX + 1 when there is none.
int64_t recordSize(int64_t n, bool floatTable) {
  if (n == 0) return int64_t{INT_MAX} + 1;
  return roundUp(8 * n + 8, 64) + tableBytes(n, floatTable) + 64;
}

// The checks that the size queries and Init share, after the pointer.
MoxStatus checkTable(Mox32f window, int nStep) {
  if (nStep < 1) return moxStatusBadLength;
  if (!(static_cast<double>(window) >= 2.0 / nStep)) return moxStatusBadArgument;
  return moxStatusOk;
}

MoxStatus writeSize(Mox32f window, int nStep, int* pSize, bool floatTable) {
  if (!pSize) return moxStatusNullPointer;
  if (const auto error = checkTable(window, nStep)) return error;
  const int64_t size = recordSize(tableLenOf(window, nStep), floatTable);
  if (size > INT_MAX) return moxStatusBadArgument;
  *pSize = static_cast<int>(size);
  return moxStatusOk;
}

// Builds the record: Tab is Mox32f for a float table, Mox16s for a 16-bit one.
template <class Tab>
MoxStatus initTable(Mox32f window, int nStep, Mox32f rollOff, Mox32f alpha, void* state,
                    int flags) {
  if (!state) return moxStatusNullPointer;
  if (const auto error = checkTable(window, nStep)) return error;
  if (!(rollOff > 0 && rollOff <= 1) || !isKaiserAlpha(alpha)) return moxStatusBadArgument;
  constexpr bool kFloatTable = sizeof(Tab) == 4;
  const int64_t n = tableLenOf(window, nStep);
  if (recordSize(n, kFloatTable) > INT_MAX) return moxStatusBadArgument;

  auto* record = static_cast<Mox8u*>(state);
  auto* h = reinterpret_cast<Mox64f*>(record + 64 + tableBytes(n, kFloatTable));
  ownsResampleKaiserTable_64f(nStep, n - 1, rollOff, alpha, h, WholeSampleSum::AddedTwice);
  const int count = static_cast<int>(n);
  Tab* table = reinterpret_cast<Tab*>(record + sizeof(TableHeader));
  Mox32f gain = 1;
  if constexpr (kFloatTable) {
    for (int k = 0; k < count; ++k) table[k] = static_cast<Mox32f>(h[k]);
  } else {
    Mox64f largest, smallest;
    moxsMax_64f(h, count, &largest);
    moxsMin_64f(h, count, &smallest);
    const Mox64f peak = std::fmax(std::fabs(largest), std::fabs(smallest));
    gain = static_cast<Mox32f>(peak / 16383.0);
    moxsMulC_64f_I(16383.0 / peak, h, count);
    for (int k = 0; k < count; ++k) table[k] = awayFromZero16s(h[k]);
  }
  table[count] = table[count - 1];
  const TableHeader header = {{0, 0, 0}, nStep, count, gain, flags, sizeof(TableHeader)};
  std::memcpy(record, &header, sizeof header);
  return moxStatusOk;
}

int flagsOf(MoxHint hint) { return hint == moxHintAccurate ? kAccurate : kFast; }

// One side of an output at table scale (factor >= 1): the taps at table points j, j + nStep, ..
// below n, weighing sample(0), sample(1), ..; each point interpolated as T(j)(1 - w) + T(j + 1) w,
// which is the two sums over T(j + k nStep) and T(j + 1 + k nStep) weighed once.
template <class Tab, class Sample>
MOX_INLINE double tableScaleSide(const Tab* table, int64_t n, int64_t stride, double p,
                                 Sample sample) {
  const auto j = static_cast<int64_t>(p + 1e-5);
  const double w = p - static_cast<double>(j);
  if (j >= n) return 0;
  const int64_t count = (n - 1 - j) / stride + 1;
  using V = Vec<Mox64f, 4>;
  V left = 0.0, right = 0.0;
  int64_t k = 0;
  for (; count - k >= 4; k += 4) {
    const Tab* at = table + j + k * stride;
    const V x = generate<V>([&](int lane) { return static_cast<double>(sample(k + lane)); });
    left += x * generate<V>([&](int lane) { return static_cast<double>(at[lane * stride]); });
    right += x * generate<V>([&](int lane) { return static_cast<double>(at[lane * stride + 1]); });
  }
  double a = sumOfLanes(left), b = sumOfLanes(right);
  for (; k < count; ++k) {
    const double x = sample(k);
    a += static_cast<double>(table[j + k * stride]) * x;
    b += static_cast<double>(table[j + k * stride + 1]) * x;
  }
  return a * (1 - w) + b * w;
}

// One side of an output with the filter stretched (factor < 1): points p, p + step, .. by repeated
// addition while below n - 1e-5, each interpolated on its own.
template <class Tab, class Sample>
MOX_INLINE double stretchedSide(const Tab* table, int64_t n, double step, double p, Sample sample) {
  const double limit = static_cast<double>(n) - 1e-5;
  double sums[4] = {0, 0, 0, 0};
  for (int64_t k = 0; p < limit; ++k, p += step) {
    const auto q = static_cast<int64_t>(p);
    const double w = p - static_cast<double>(q);
    const double tap =
        static_cast<double>(table[q]) * (1 - w) + static_cast<double>(table[q + 1]) * w;
    sums[k & 3] += tap * static_cast<double>(sample(k));
  }
  return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

template <class Tab, class T>
MoxStatus ownsResamplePolyphase(const T* src, int len, T* dst, double factor, Mox32f norm,
                                Mox64f* pTime, int* pOutLen, const void* state) {
  if (anyNull(state, pTime, src, dst, pOutLen)) return moxStatusNullPointer;
  if (!(factor > 0) || std::isinf(factor) || len < 1) return moxStatusBadLength;
  double t = *pTime;
  if (!(t >= -0x1p31 && t < 0x1p31)) return moxStatusBadArgument;
  const double whole = std::trunc(t);
  if (whole + len > INT_MAX) return moxStatusBadArgument;
  const double end = whole + len, step = 1 / factor;
  // The step must move every time of the call: more than half the spacing of doubles at the
  // largest of them. Each addition then moves a time by the step within half that spacing.
  const double largest = std::fmax(std::fabs(t), std::fabs(end));
  const double spacing = std::nextafter(largest, INFINITY) - largest;
  if (!(2 * step > spacing)) return moxStatusBadArgument;
  const double span = end - t;
  if (span / (step + spacing / 2) > INT_MAX) return moxStatusBadArgument;

  TableHeader header;
  std::memcpy(&header, state, sizeof header);
  const int64_t n = header.tableLen, stride = header.nStep;
  const double points = header.nStep;
  // How far the filter reaches on each side, in samples.
  const double stretch = points * factor;
  const double reach =
      (factor >= 1 ? static_cast<double>(n) / points : static_cast<double>(n) / stretch) + 2;
  if (!(std::floor(t) - reach >= INT_MIN && end + reach <= INT_MAX)) return moxStatusBadArgument;
  // Count the outputs only where the bounds do not settle it: an addition moves a time by at
  // least half the step.
  if (2 * (span / step) + 2 > INT_MAX) {
    int64_t count = 0;
    for (double s = t; s < end && count <= INT_MAX; s += step) ++count;
    if (count > INT_MAX) return moxStatusBadArgument;
  }

  const auto* table =
      reinterpret_cast<const Tab*>(static_cast<const Mox8u*>(state) + header.tableAt);
  const double gain = factor >= 1
                          ? static_cast<double>(norm * header.gain)
                          : static_cast<double>(norm) * factor * static_cast<double>(header.gain);
  int m = 0;
  for (; t < end; t += step, ++m) {
    const double i = std::floor(t), f = t - i;
    const T* at = src + static_cast<int64_t>(i);
    const auto before = [at](int64_t k) { return at[-k]; };
    const auto after = [at](int64_t k) { return at[1 + k]; };
    double sum;
    if (factor >= 1) {
      sum = tableScaleSide(table, n, stride, f * points, before) +
            tableScaleSide(table, n, stride, (1 - f) * points, after);
    } else {
      sum = stretchedSide(table, n, stretch, (f * factor) * points, before) +
            stretchedSide(table, n, stretch, ((1 - f) * factor) * points, after);
    }
    const double y = sum * gain;
    if constexpr (std::is_same_v<T, Mox32f>)
      dst[m] = static_cast<Mox32f>(y);
    else
      dst[m] = awayFromZero16s(y);
  }
  *pTime = t;
  *pOutLen = m;
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsResamplePolyphaseGetSize_32f(Mox32f window, int nStep, int* pSize, MoxHint) {
  return writeSize(window, nStep, pSize, true);
}

MoxStatus MOX_CALL moxsResamplePolyphaseGetSize_16s(Mox32f window, int nStep, int* pSize,
                                                    MoxHint hint) {
  return writeSize(window, nStep, pSize, hint == moxHintAccurate);
}

MoxStatus MOX_CALL moxsResamplePolyphaseInit_32f(Mox32f window, int nStep, Mox32f rollOff,
                                                 Mox32f alpha,
                                                 MoxsResamplePolyphaseState_32f* pState,
                                                 MoxHint hint) {
  return initTable<Mox32f>(window, nStep, rollOff, alpha, pState, flagsOf(hint));
}

MoxStatus MOX_CALL moxsResamplePolyphaseInit_16s(Mox32f window, int nStep, Mox32f rollOff,
                                                 Mox32f alpha,
                                                 MoxsResamplePolyphaseState_16s* pState,
                                                 MoxHint hint) {
  if (hint == moxHintAccurate)
    return initTable<Mox32f>(window, nStep, rollOff, alpha, pState, kAccurate);
  return initTable<Mox16s>(window, nStep, rollOff, alpha, pState, kFast);
}

MoxStatus MOX_CALL moxsResamplePolyphase_32f(const Mox32f* pSrc, int len, Mox32f* pDst,
                                             Mox64f factor, Mox32f norm, Mox64f* pTime,
                                             int* pOutLen,
                                             const MoxsResamplePolyphaseState_32f* pState) {
  return ownsResamplePolyphase<Mox32f>(pSrc, len, pDst, factor, norm, pTime, pOutLen, pState);
}

MoxStatus MOX_CALL moxsResamplePolyphase_16s(const Mox16s* pSrc, int len, Mox16s* pDst,
                                             Mox64f factor, Mox32f norm, Mox64f* pTime,
                                             int* pOutLen,
                                             const MoxsResamplePolyphaseState_16s* pState) {
  TableHeader header;
  if (pState) std::memcpy(&header, pState, sizeof header);
  if (pState && header.flags == kAccurate)
    return ownsResamplePolyphase<Mox32f>(pSrc, len, pDst, factor, norm, pTime, pOutLen, pState);
  return ownsResamplePolyphase<Mox16s>(pSrc, len, pDst, factor, norm, pTime, pOutLen, pState);
}
