// The direct DFT of an odd length up to 50 (single) or 90 (double) points, for lengths that no
// mixed-radix plan serves: the pair-form sums on the length's own point table.
#pragma once

#include "transform/butterflies/radix.h"
#include "transform/codelets/direction.h"

namespace mox {

// Complex data: single precision takes the terms of odd and even j in two sums, double precision
// one sum.
template <class T>
constexpr PairSums kDirectSums{sizeof(T) == 4, true};

// dst = the DFT of the n points of src, forward when direction >= 0, unscaled. Each array is
// interleaved (step 2, im at +1) or the real half of a split pair (step 1, im in `srcIm`). table
// is the length's point table (the n roots exp(-2 pi i m / n), then the steps of the root index);
// buffer n - 1 complex values. dst may be src.
template <class T>
void directTransform(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, int step, int n,
                     int direction, const Complex<T>* table, Complex<T>* buffer) {
  auto run = [&]<Direction D>() {
    pairFormSums<kDirectSums<T>, T>(
        [&](int i) {
          return oriented<D>(Complex<T>{srcRe[i * step], srcIm[i * step]});
        },
        [&](int k, Complex<T> z) {
          z = oriented<D>(z);
          dstRe[k * step] = z.re, dstIm[k * step] = z.im;
        },
        n, table, buffer);
  };
  if (direction >= 0)
    run.template operator()<Direction::Fwd>();
  else
    run.template operator()<Direction::Inv>();
}

// The real direct kernels take two partial sums in both precisions. Forward: the n real values of
// src give the packed half spectrum R_0, R_1, I_1, ..., R_h, I_h. Inverse: that spectrum gives the
// n real values, x_m = R_0 + 2 sum (R_k cos - I_k sin)(2 pi mk / n). buffer holds n - 1 values; dst
// may be src.
constexpr PairSums kDirectRealSums{true, true};

template <Direction D, class T>
void directRealTransform(const T* src, T* dst, int n, const Complex<T>* table, T* buffer) {
  const int half = (n - 1) / 2;
  // Records (S, D) forward, (2 R_k, 2 I_k) inverse; the sums come back as (A, B).
  const T centre = src[0];
  T total = centre;
  for (int j = 1; j <= half; ++j) {
    T s, d;
    if constexpr (D == Direction::Fwd) {
      s = src[j] + src[n - j], d = src[j] - src[n - j];
    } else {
      s = src[2 * j - 1] + src[2 * j - 1], d = src[2 * j] + src[2 * j];
    }
    total += s;
    buffer[2 * j - 2] = s, buffer[2 * j - 1] = d;
  }
  dst[0] = total;
  using Lanes = pair_form::Part<T, 2>;
  const Lanes start = generate<Lanes>([&](int lane) { return lane == 0 ? centre : T(0); });
  pair_form::steps<kDirectRealSums, 2>(buffer, half, n, table, start, start,
                                       [&](int k, Lanes sums) {
                                         const T a = sums[0], b = sums[1];
                                         if constexpr (D == Direction::Fwd) {
                                           dst[2 * k - 1] = a, dst[2 * k] = b;
                                         } else {
                                           dst[k] = a + b, dst[n - k] = a - b;
                                         }
                                       });
}

}  // namespace mox
