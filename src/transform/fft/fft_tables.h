// The tables of the floating-point FFT records. Every factor is an entry of one quarter-wave sine
// table s[j] = sin(2 pi j / 2^sineOrder), j = 0 .. 2^sineOrder / 4, copied or negated: building
// them takes no arithmetic and adds no rounding.
#pragma once

#include <array>
#include <cstddef>

#include "mox/types.h"
#include "transform/codelets/direction.h"

namespace mox {

// The static quarter-wave sine tables of order 10, 257 values each.
extern const std::array<Mox32f, 257> ownsFFTSinTable1024_32f;
extern const std::array<Mox64f, 257> ownsFFTSinTable1024_64f;
constexpr int kStaticSineOrder = 10;

// The quarter-wave sine table of an order from 11, N/4 + 1 values at the first multiple of 64 in
// dst: sines of the angles 2 pi k / N for k up to N/8, cosines of 2 pi (N/4 - k) / N above, each
// angle rounded to the element type first. Returns the table.
Mox32f* ownsFFTInitSinTable_32f(int order, Mox8u* dst);
Mox64f* ownsFFTInitSinTable_64f(int order, Mox8u* dst);

// exp(-2 pi i m / 2^order) for 0 <= m < 3/4 of 2^order, from the sine table.
template <class T>
Complex<T> twiddleFromSines(const T* sines, int sineOrder, int order, size_t m);

// N/4 + 1 entries: 0, then 2 rev(i) over order - 2 bits for 0 < i < N/4, then 0. Returns the
// first 64-byte boundary behind the table.
Mox8u* ownsFFTInitBitReverse(int order, Mox32s* dst);

// The lanes in which a driver holds the values of a vector-wide group: in their order, or paired
// as two unpacks of real and imaginary parts join them into interleaved values with no exchange of
// 16-byte halves: 0, 1, 4, 5, 2, 3, 6, 7 in 32f, 0, 2, 1, 3 in 64f.
enum class GroupLanes { Natural, Paired };

template <class T>
constexpr std::array<int, 32 / sizeof(T)> kPairedLanes = [] {
  if constexpr (sizeof(T) == 4)
    return std::array<int, 8>{0, 1, 4, 5, 2, 3, 6, 7};
  else
    return std::array<int, 4>{0, 2, 1, 3};
}();

// The factors of every radix-4 level of 2^order points, levels of size 16 or 32, then 4 times
// larger up to 2^order: for each level of size L, in groups of G values of k < L/4 (G = 8 in
// 32f but 4 at L = 16; 4 in 64f), the real parts of w^k, their imaginary parts, the same for w^2k
// and w^3k, with w = exp(-2 pi i / L). Groups of a whole vector hold their values in `lanes`.
// Returns the first 64-byte boundary behind 8N bytes (32f) or 16N bytes (64f), the span that the
// table is given.
template <class T>
Mox8u* ownsFFTInitTwiddles(int order, const T* sines, int sineOrder, T* dst,
                           GroupLanes lanes = GroupLanes::Natural);

}  // namespace mox
