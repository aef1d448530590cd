// Floating-point sums in a grouping that the length alone decides.
//
// laneTotals adds terms of the elements into Ways accumulators of Step elements each, in the
// shape of reduce; pairedTotals into four, joined in pairs, with the last elements in pieces;
// blockTotals as pairedTotals in blocks of Block elements, each block's lanes carried into
// double. All start every lane at +0, so the zero padding of a last step changes no lane in any
// rounding mode.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>

#include "kernels/lane_pair.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/types.h"

namespace mox {

// The elements as Acc lanes.
struct Values {
  template <class V>
  MOX_INLINE V operator()(V x) const {
    return x;
  }
};
struct ValuesAndSquares {
  template <class V>
  MOX_INLINE LanePair<V> operator()(V x) const {
    return {x, x * x};
  }
};

template <class Acc, int Step, class T>
using AccumulatorOf = decltype(convert<Acc>(std::declval<VecOf<T, Step>>()));

// Ways accumulators of Step elements (complex elements as their parts), each taking every
// Ways-th step, joined as ((A0 + A1) + A2) + A3, then the rest of the steps and a padded last one.
template <class Acc, int Step, int Ways, class Terms, class T>
MOX_INLINE auto laneTotals(const T* src, size_t len, Terms terms) {
  using V = AccumulatorOf<Acc, Step, T>;
  using Total = decltype(terms(std::declval<V>()));
  const auto accumulate = [terms](Total total, auto x) { return total + terms(convert<Acc>(x)); };
  return reduce<Padding::Zeros, Step, Ways>(len, terms(V(Acc(0))), accumulate, std::plus(), src);
}

// The four double lanes that the two halves of `lanes` make, added lane by lane.
template <class V>
MOX_INLINE Vec<double, 4> widenedHalves(V lanes) {
  if constexpr (std::is_same_v<LaneOf<V>, double>)
    return lanes;
  else
    return convert<double>(lowHalf(lanes)) + convert<double>(highHalf(lanes));
}

// Four accumulators of Step elements (complex elements as their parts) over rounds of four
// steps, F0 to F3, joined as the pairs H = F0 + F2 and K = F1 + F3; one more step into H and the
// next into K where two remain; E = H + K, then one more step into E, and the last elements in
// pieces of half a step, a quarter, ..., each into E's first lanes. Whole rounds alone give
// (F0 + F2) + (F1 + F3).
template <class Acc, int Step, class Terms, class T>
MOX_INLINE auto pairedTotals(const T* src, size_t len, Terms terms) {
  using V = AccumulatorOf<Acc, Step, T>;
  using Total = decltype(terms(std::declval<V>()));
  const auto add = [terms](Total total, auto x) { return total + terms(convert<Acc>(x)); };
  Total f[4];
  unroll<4>([&](int way) { f[way] = terms(V(Acc(0))); });
  size_t i = 0;
  for (; len - i >= 4 * Step; i += 4 * Step)
    unroll<4>([&](int way) { f[way] = add(f[way], loadElements<Step>(src + i + way * Step)); });
  Total h = f[0] + f[2], k = f[1] + f[3];
  if (len - i >= 2 * Step) {
    h = add(h, loadElements<Step>(src + i));
    k = add(k, loadElements<Step>(src + i + Step));
    i += 2 * Step;
  }
  Total e = h + k;
  if (len - i >= Step) {
    e = add(e, loadElements<Step>(src + i));
    i += Step;
  }
  // Pieces of Step / 2, Step / 4, ..., 1 elements, each of a length known to the compiler.
  unroll<std::bit_width(unsigned(Step)) - 1>([&](auto halving) {
    constexpr size_t kPiece = Step >> (halving + 1);
    if (len - i >= kPiece) {
      e = add(e, loadPartial<Step>(src + i, kPiece));
      i += kPiece;
    }
  });
  return e;
}

// (v0 + v1) + (v2 + v3).
MOX_INLINE double sumOfNeighbours(Vec<double, 4> v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// pairedTotals over blocks of Block parts in single precision; each block's 8 lanes are added to
// four double lanes as (double)lane[j] + (double)lane[j + 4].
template <size_t Block, class Terms, class T>
MOX_INLINE auto blockTotals(const T* src, size_t len, Terms terms) {
  constexpr size_t kElements = Block / partCount<T>;
  using Wide = decltype(terms(Vec<double, 4>(0.0)));
  Wide total = terms(Vec<double, 4>(0.0));
  for (size_t i = 0; i < len; i += kElements) {
    const auto block =
        pairedTotals<float, 8 / partCount<T>>(src + i, std::min(kElements, len - i), terms);
    if constexpr (std::is_same_v<Wide, Vec<double, 4>>)
      total = total + widenedHalves(block);
    else
      total = total + Wide{widenedHalves(block.first), widenedHalves(block.second)};
  }
  return total;
}

// moxHintFast adds single-precision data in single precision; every other hint, and floats that
// do not lie at a multiple of their size, widen each element to double.
template <class T>
bool addsInSinglePrecision(MoxHint hint, const T* src) {
  return hint == moxHintFast && reinterpret_cast<uintptr_t>(src) % sizeof(PartOf<T>) == 0;
}

// Lanes 0 and 1 of the sum of all lanes, pairs added in halves: re and im of complex totals.
template <class T, int N>
MOX_INLINE Vec<T, 16 / sizeof(T)> foldToPair(Vec<T, N> v) {
  if constexpr (N * sizeof(T) > 16) {
    return foldToPair(lowHalf(v) + highHalf(v));
  } else if constexpr (N == 4) {
    return v + rotateLanes<2>(v);
  } else {
    return v;
  }
}

}  // namespace mox
