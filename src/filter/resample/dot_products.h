// The dot products of the fixed-ratio resampler on 16-bit data, one for each kind of taps.
#pragma once

#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"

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
  const size_t count = static_cast<size_t>(len);
  Vec<Mox64s, 4> lanes = Mox64s{0};
  size_t k = 0;
  for (; count - k >= 8; k += 8) {
    lanes += convert<Mox64s>(
        multiplyAddPairs(Vec<Mox16s, 8>::load(src + k), Vec<Mox16s, 8>::load(taps + k)));
  }
  Mox64s sum = sumOfLanes(lanes);
  for (; count - k >= 2; k += 2) {
    const uint32_t pair =
        static_cast<uint32_t>(src[k] * taps[k]) + static_cast<uint32_t>(src[k + 1] * taps[k + 1]);
    sum += static_cast<int32_t>(pair);
  }
  if (k < count) sum += src[k] * taps[k];
  *dp = sum;
}

}  // namespace mox
