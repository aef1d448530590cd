// The direct DFT of an odd length up to 50 (single) or 90 (double) points, for lengths that no
// mixed-radix plan serves: the pair-form sums on the length's own point table.
#pragma once

#include "transform/butterflies/radix.h"
#include "transform/codelets/direction.h"

namespace mox {

// Single precision takes the terms of odd and even j in two sums; double precision one sum.
template <class T>
constexpr PairSums kDirectSums{sizeof(T) == 4, true};

// dst = the DFT of the n points of src, forward when direction >= 0, unscaled. Each array is
// interleaved (step 2, im at +1) or the real half of a split pair (step 1, im in `srcIm`). table
// holds the n roots exp(-2 pi i m / n); buffer n - 1 complex values. dst may be src.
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

}  // namespace mox
