// The dot products of the fixed-ratio resampler on 16-bit data, one for each kind of taps.
#pragma once

#include "kernels/vec_convert.h"
#include "stats/exact_sums.h"

namespace mox {

// *dp = sum of src[k] taps[k] for k < len, in double. The first 4 floor(len / 4) products are
// rounded to float (the sample converted, times the tap), the last len mod 4 are exact.
inline void ownsResampleDotProd_16s32f64f(const Mox16s* src, const Mox32f* taps, int len,
                                          Mox64f* dp) {
  using Wide = Vec<Mox64f, 4>;
  const size_t count = static_cast<size_t>(len), rounded = count & ~size_t{3};
  Wide low = 0.0, high = 0.0;
  size_t k = 0;
  for (; rounded - k >= 8; k += 8) {
    const auto products =
        convert<Mox32f>(Vec<Mox16s, 8>::load(src + k)) * Vec<Mox32f, 8>::load(taps + k);
    low += convert<Mox64f>(lowHalf(products));
    high += convert<Mox64f>(highHalf(products));
  }
  Mox64f sum = sumOfLanes(low + high);
  for (; k < rounded; ++k) sum += static_cast<Mox32f>(src[k]) * taps[k];
  for (; k < count; ++k) sum += static_cast<Mox64f>(src[k]) * static_cast<Mox64f>(taps[k]);
  *dp = sum;
}

// *dp = sum of src[k] taps[k] for k < len, exactly but for one wrap: the products of each pair
// (2m, 2m + 1) are added in 32 bits, so that four factors of -32768 give -2^31.
inline void ownsResampleDotProd_16s64s(const Mox16s* src, const Mox16s* taps, Mox64s* dp, int len) {
  const auto pairs = [](auto x, auto y) { return convert<Mox64s>(multiplyAddPairs(x, y)); };
  *dp = sumOfLanes(exactTotal(static_cast<size_t>(len), Vec<Mox64s, 4>(0), pairs, src, taps));
}

}  // namespace mox
