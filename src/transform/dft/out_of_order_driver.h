// The out-of-order driver and its tables, for the units that instantiate them, one a precision and
// direction (out_of_order_32f_fwd.cpp), which keeps each build small.
#pragma once

#include "transform/dft/out_of_order.h"
#include "transform/dft/roots.h"

namespace mox {
namespace out_of_order {

// Calls f(std::integral_constant<int, R>()) for a radix with a butterfly of its own, or returns
// false.
template <class F>
bool withRadix(int radix, F f) {
  bool found = false;
  [&]<int... R>(std::integer_sequence<int, R...>) {
    ((radix == R ? (f(std::integral_constant<int, R>()), found = true) : false), ...);
  }
  (std::integer_sequence<int, 2, 3, 4, 5, 7, 11, 13>());
  return found;
}

// Runs the passes in the order of the plan: breadth first, or, for long plans, each block of up
// to the depth-first threshold through all its remaining stages before the next.
template <Direction D, class T>
struct Driver {
  const OutOfOrderStages<T>& plan;
  Complex<T>* pairs;
  int threshold;

  int radix(int k) const { return plan.stages[k].radix; }
  int blocks(int k) const { return plan.stages[k].blocks; }

  // Stage k on blocks first .. first + count - 1.
  void stage(int k, const T* in, T* out, int first, int count) const {
    const StageShape& s = plan.stages[k];
    const T* twiddles = plan.twiddles[k];
    if (withRadix(s.radix, [&](auto r) {
          out_of_order::stage<r, D>(in, out, s.stride, first, count, twiddles);
        }))
      return;
    for (int b = first; b < first + count; ++b)
      genericStage<D>(in, out, s.radix, s.stride, b, plan.genericTables[k], twiddles, pairs);
  }

  // The first pass (forward) or the last (inverse), in place or not.
  void columns(const T* in, T* out) const {
    const int r = plan.firstPassLen, count = plan.n / r;
    if (!withRadix(r, [&](auto radix) { pass<radix, D>(in, out, count); }))
      genericPass<D>(in, out, r, count, plan.genericTables[plan.stageCount], pairs);
  }

  // Forward: the stages kTop .. 0 of block `row` of stage kTop, which has len points.
  void forward(T* data, int len, int row, int kTop) const {
    if (len > threshold && kTop >= 2) {
      stage(kTop, data, data, row, 1);
      for (int i = 0; i < radix(kTop); ++i)
        forward(data, len / radix(kTop), row * radix(kTop) + i, kTop - 1);
      return;
    }
    for (int k = kTop; k >= 0; --k) stage(k, data, data, row * blocks(k), blocks(k));
  }

  // Inverse: the stages 0 .. kTop of that block, the first from `in`.
  void inverse(const T* in, T* out, int len, int row, int kTop) const {
    if (len > threshold && kTop >= 2) {
      for (int i = 0; i < radix(kTop); ++i)
        inverse(in, out, len / radix(kTop), row * radix(kTop) + i, kTop - 1);
      stage(kTop, out, out, row, 1);
      return;
    }
    for (int k = 0; k <= kTop; ++k) stage(k, k == 0 ? in : out, out, row * blocks(k), blocks(k));
  }

  void run(const T* src, T* dst) const {
    const int last = plan.stageCount - 1, rows = plan.firstPassLen;
    const int count = plan.n / rows;
    const bool depthFirst = plan.n > threshold && last >= 2;
    if constexpr (D == Direction::Fwd) {
      columns(src, dst);
      if (!depthFirst) {
        for (int k = last; k >= 0; --k) stage(k, dst, dst, 0, plan.stages[k].subLen);
        return;
      }
      for (int j = 0; j < rows; ++j) {
        if (count > threshold) {
          stage(last, dst, dst, j, 1);
          for (int i = 0; i < radix(last); ++i)
            forward(dst, count / radix(last), j * radix(last) + i, last - 1);
        } else {
          forward(dst, count, j, last);
        }
      }
    } else {
      if (!depthFirst) {
        for (int k = 0; k <= last; ++k) stage(k, k == 0 ? src : dst, dst, 0, plan.stages[k].subLen);
      } else {
        for (int j = 0; j < rows; ++j) {
          if (count > threshold) {
            for (int i = 0; i < radix(last); ++i)
              inverse(src, dst, count / radix(last), j * radix(last) + i, last - 1);
            stage(last, dst, dst, j, 1);
          } else {
            inverse(src, dst, count, j, last);
          }
        }
      }
      columns(dst, dst);
    }
  }
};

}  // namespace out_of_order

template <Direction D, class T>
void outOfOrderTransform(const OutOfOrderStages<T>& plan, const T* src, T* dst, void* scratch) {
  const int threshold = depthFirstThreshold(sizeof(T) == 4 ? Precision::Single : Precision::Double);
  const out_of_order::Driver<D, T> driver{plan, static_cast<Complex<T>*>(scratch), threshold};
  driver.run(src, dst);
}

template <class T>
void fillOutOfOrderTables(const MixedRadixShape& shape, const Complex<T>* roots, int n,
                          T* const* twiddles, Complex<T>* const* genericTables) {
  const int last = shape.stageCount - 1;
  for (int k = 0; k <= last; ++k) {
    const StageShape& s = shape.stages[k];
    const bool generic = isGenericRadix(s.radix);
    const int first = generic ? 0 : 1, width = generic ? s.radix : s.radix - 1;
    for (int t = 0; t < s.subLen; ++t) {
      // The column order: c_last(t) = t, c_k(i r_(k+1) + p) = c_(k+1)(i) + p n_(k+1).
      int c = 0, rest = t;
      for (int j = k + 1; j <= last; ++j) {
        const int r = shape.stages[j].radix;
        c += rest % r * shape.stages[j].subLen;
        rest /= r;
      }
      c += rest;
      T* at = twiddles[k] + 2 * size_t(t) * width;
      for (int m = first; m < s.radix; ++m) {
        const Complex<T> w = roots[size_t(m) * s.stride * c % n];
        at[2 * (m - first)] = w.re, at[2 * (m - first) + 1] = w.im;
      }
    }
    if (generic) fillPointTable(s.radix, roots, n, genericTables[k]);
  }
  if (isGenericRadix(shape.firstPassLen))
    fillPointTable(shape.firstPassLen, roots, n, genericTables[shape.stageCount]);
}

// The driver of one direction, and the tables, for T; T is a type, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_OUT_OF_ORDER_TRANSFORM(T, D)                                                       \
  template void outOfOrderTransform<Direction::D, T>(const OutOfOrderStages<T>&, const T*, T*, \
                                                     void*);
#define MOX_OUT_OF_ORDER_TABLES(T)                                                                 \
  template void fillOutOfOrderTables<T>(const MixedRadixShape&, const Complex<T>*, int, T* const*, \
                                        Complex<T>* const*);
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace mox
