/*
 * Computes the sine, bit-reversal and twiddle tables. The sines are compile-time constants;
 * ownsFFTInitTwiddles draws its factors from a sine table through twiddleFromSines, which folds an
 * index into the quarter wave. Both init functions write to the caller's memory and return an
 * aligned end, where a next table can start.
 */
#include "transform/fft/fft_tables.h"

#include <cmath>

#include "frame/core.h"
#include "kernels/folded_trig.h"

namespace mox {
namespace {

// sin(2 pi j / 1024) to the nearest, as the compiler evaluates it; entry 128 of the 64f table is
// one unit below the nearest double, as the records have always held it.
template <class T>
constexpr std::array<T, 257> staticSines() {
  std::array<T, 257> sines{};
  for (int j = 1; j < 256; ++j)
    sines[j] = static_cast<T>(foldedSin(6.283185307179586476925286766559L * j / 1024));
  sines[0] = 0;
  sines[256] = 1;
  if constexpr (sizeof(T) == 8) sines[128] = 0.7071067811865475;
  return sines;
}

template <class T>
Mox8u* alignedEnd(T* begin, size_t bytes) {
  return moxAlignPtr(reinterpret_cast<Mox8u*>(begin) + bytes, kBlockAlignment);
}

}  // namespace

constinit const std::array<Mox32f, 257> ownsFFTSinTable1024_32f = staticSines<Mox32f>();
constinit const std::array<Mox64f, 257> ownsFFTSinTable1024_64f = staticSines<Mox64f>();

// Needs 2 <= order <= sineOrder. For order 4, m = 5 and sineOrder 10, quarter is 4 and the second
// branch gives {-s(1), -s(3)}, entries 64 and 192. Past 3 * quarter the unsigned index would wrap.
template <class T>
Complex<T> twiddleFromSines(const T* sines, int sineOrder, int order, size_t m) {
  const size_t quarter = (size_t{1} << order) / 4;
  const int stride = sineOrder - order;
  auto s = [&](size_t j) { return sines[j << stride]; };
  if (m <= quarter) return {s(quarter - m), -s(m)};
  if (m <= 2 * quarter) return {-s(m - quarter), -s(2 * quarter - m)};
  return {-s(3 * quarter - m), s(m - 2 * quarter)};
}

Mox8u* ownsFFTInitBitReverse(int order, Mox32s* dst) {
  const size_t quarter = (size_t{1} << order) / 4;
  dst[0] = 0;
  for (size_t i = 1; i < quarter; ++i) {
    size_t reversed = 0;
    // At order 5, i = 3 is 011 in three bits, reversed 110 = 6, stored as 12.
    for (int b = 0; b < order - 2; ++b) reversed |= (i >> b & 1) << (order - 3 - b);
    dst[i] = static_cast<Mox32s>(2 * reversed);
  }
  dst[quarter] = 0;
  return alignedEnd(dst, (quarter + 1) * sizeof(Mox32s));
}

template <class T>
Mox8u* ownsFFTInitTwiddles(int order, const T* sines, int sineOrder, T* dst, GroupLanes lanes) {
  constexpr size_t kVector = 32 / sizeof(T);
  T* p = dst;
  // Starting at 4 or 5 by parity makes the last level equal order: 7 gives 5, 7; 8 gives 4, 6, 8.
  for (int v = (order & 1) + 4; v <= order; v += 2) {
    const size_t quarter = (size_t{1} << v) / 4;
    const size_t group = sizeof(T) == 4 && v > 4 ? 8 : 4;
    const bool paired = lanes == GroupLanes::Paired && group == kVector;
    for (size_t k0 = 0; k0 < quarter; k0 += group) {
      for (size_t power = 1; power <= 3; ++power) {
        for (size_t t = 0; t < group; ++t) {
          const size_t k = k0 + (paired ? kPairedLanes<T>[t] : t);
          // power * k is at most 3 * (quarter - 1), within the range twiddleFromSines accepts.
          const Complex<T> w = twiddleFromSines(sines, sineOrder, v, power * k);
          p[t] = w.re, p[group + t] = w.im;
        }
        p += 2 * group;
      }
    }
  }
  // Measured from the reserved span, not from p: at order 8 the levels write 504 of 512 values.
  return alignedEnd(dst, (size_t{1} << order) * 2 * sizeof(T));
}

template Complex<Mox32f> twiddleFromSines(const Mox32f*, int, int, size_t);
template Complex<Mox64f> twiddleFromSines(const Mox64f*, int, int, size_t);
template Mox8u* ownsFFTInitTwiddles(int, const Mox32f*, int, Mox32f*, GroupLanes);
template Mox8u* ownsFFTInitTwiddles(int, const Mox64f*, int, Mox64f*, GroupLanes);

}  // namespace mox
