// The generic-radix stage on interleaved blocks, whose columns go through the pair-form sums in
// groups: each column must come out as it does alone.
#include "transform/dft/generic_radix.h"

#include <utility>
#include <vector>

#include "frame/fp_control.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/column_model.h"
#include "transform/dft/generic_radix_passes.h"
#include "transform/dft/roots.h"

namespace mox::test {
namespace {

template <class T, Direction D>
void expectColumnsAsAlone(int r, int length) {
  SCOPED_TRACE(testing::Message() << "radix " << r << ", L " << length << ", " << sizeof(T) * 8
                                  << " bits, " << (D == Direction::Fwd ? "forward" : "inverse"));
  const int n = r * length;
  std::vector<Complex<T>> roots(r), table(2 * r), pairs(r);
  fillRootTable(r, roots.data());
  fillPointTable(r, roots.data(), r, table.data());
  const auto x = randomSignal<ComplexOf<T>>(n, n);
  const auto factors = randomSignal<ComplexOf<T>>(n, n + 1);
  Guarded<ComplexOf<T>> src(x), dst(n), inPlace(x);
  auto parts = [](ComplexOf<T>* values) { return reinterpret_cast<T*>(values); };
  const T* w = reinterpret_cast<const T*>(factors.data());
  genericStage<D>(parts(src.data()), parts(dst.data()), r, length, table.data(), w, pairs.data());
  genericStage<D>(parts(inPlace.data()), parts(inPlace.data()), r, length, table.data(), w,
                  pairs.data());
  EXPECT_TRUE(sameValues(inPlace, dst));

  // Column j alone: y_m = x_m t(m, j), except in column 0, through the one-column sums.
  std::vector<ComplexOf<T>> expected(n);
  for (int j = 0; j < length; ++j) {
    std::vector<Complex<T>> y(r), X(r);
    for (int m = 0; m < r; ++m) {
      const ComplexOf<T> v = x[size_t(m) * length + j], t = factors[size_t(r) * j + m];
      y[m] = oriented<D>(Complex<T>{v.re, v.im});
      if (m > 0 && j > 0) y[m] = {y[m].re * t.re - y[m].im * t.im, y[m].re * t.im + y[m].im * t.re};
    }
    pairFormDft<kGenericSums<T, false>>(y.data(), X.data(), r, table.data(), pairs.data());
    for (int k = 0; k < r; ++k) {
      const Complex<T> z = oriented<D>(X[k]);
      expected[size_t(k) * length + j] = {z.re, z.im};
    }
  }
  EXPECT_TRUE(sameValues(dst, expected));
}

TEST(GenericRadix, InterleavedColumnsInGroupsAsAlone) {
  for (const int r : {17, 19, 23})
    for (const int length : {1, 3, 5, 7, 9, 11}) {
      expectColumnsAsAlone<Mox32f, Direction::Fwd>(r, length);
      expectColumnsAsAlone<Mox32f, Direction::Inv>(r, length);
      expectColumnsAsAlone<Mox64f, Direction::Fwd>(r, length);
      expectColumnsAsAlone<Mox64f, Direction::Inv>(r, length);
    }
}

// The r outputs of one column y as the generic members state them: s_m and d_m of the opposite
// points, X_0 = y_0 + s_1 + ... + s_P, then for each k the sums A_k of c(mk) s_m and B_k of
// n(mk) d_m, m ascending, B from zero: in single precision on interleaved data two partial sums
// (odd m from y_0, even m from zero) joined before a last odd term, in double precision on blocked
// data A from zero with y_0 added last, otherwise A from y_0. Forward X_k = A + iB, inverse A - iB.
template <class T>
std::vector<Z<T>> genericColumnModel(const std::vector<Z<T>>& y, Direction d, bool blocked,
                                     const Complex<T>* table) {
  const int r = int(y.size()), half = (r - 1) / 2;
  const auto add = [](Z<T> a, Z<T> b) { return Z<T>{a.re + b.re, a.im + b.im}; };
  const auto times = [](T c, Z<T> a) { return Z<T>{c * a.re, c * a.im}; };
  std::vector<Z<T>> s(half + 1), dd(half + 1), X(r);
  X[0] = y[0];
  for (int m = 1; m <= half; ++m) {
    s[m] = add(y[m], y[r - m]);
    dd[m] = {y[m].re - y[r - m].re, y[m].im - y[r - m].im};
    X[0] = add(X[0], s[m]);
  }
  const bool twoPartials = sizeof(T) == 4 && !blocked, centreLast = sizeof(T) == 8 && blocked;
  for (int k = 1; k <= half; ++k) {
    const auto c = [&](int m) { return table[m * k % r].re; };
    const auto n = [&](int m) { return table[m * k % r].im; };
    Z<T> A = centreLast ? Z<T>{0, 0} : y[0], B{0, 0};
    int m = 1;
    if (twoPartials) {
      Z<T> evenA{0, 0}, evenB{0, 0};
      for (; m + 1 <= half; m += 2) {
        A = add(A, times(c(m), s[m])), B = add(B, times(n(m), dd[m]));
        evenA = add(evenA, times(c(m + 1), s[m + 1]));
        evenB = add(evenB, times(n(m + 1), dd[m + 1]));
      }
      A = add(A, evenA), B = add(B, evenB);
    }
    for (; m <= half; ++m) A = add(A, times(c(m), s[m])), B = add(B, times(n(m), dd[m]));
    if (centreLast) A = add(y[0], A);
    const Z<T> plus{A.re - B.im, A.im + B.re}, minus{A.re + B.im, A.im - B.re};
    X[k] = d == Direction::Fwd ? plus : minus;
    X[r - k] = d == Direction::Fwd ? minus : plus;
  }
  return X;
}

// A generic stage against the model, bit for bit in every rounding mode, on data that cancels to
// zeros of both signs and on random data: y_m = x_m t(m, j), the conjugate inverse, column 0
// unmultiplied only on interleaved data. Blocked data in groups of eight (single precision), four
// and two; factors of blocked data in units of four or two columns. Also as a last stage, into
// split arrays.
template <class T, Direction D>
void expectStageAsStated(int r, int length, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << "radix " << r << ", L " << length << ", " << sizeof(T) * 8
                                  << " bits, " << (D == Direction::Fwd ? "forward" : "inverse")
                                  << ", seed " << seed << ", rounding " << (rounding >> 13));
  const int n = r * length, group = groupOf<T>(length);
  const bool blocked = group != 0;
  std::vector<Complex<T>> roots(r), table(2 * r);
  fillRootTable(r, roots.data());
  fillPointTable(r, roots.data(), r, table.data());
  const auto x = seed % 2 ? zerosSignal<T>(n, seed) : randomSignal<ComplexOf<T>>(n, seed);
  const auto t = randomSignal<ComplexOf<T>>(n, seed + 1);
  constexpr int kG = kGenericColumns<T>;
  std::vector<T> twiddles(2 * size_t(n));
  for (int j = 0; j < length; ++j)
    for (int m = 0; m < r; ++m) {
      const ComplexOf<T> w = t[size_t(r) * j + m];
      const size_t at =
          blocked ? 2 * size_t(kG) * (size_t(r) * (j / kG) + m) + j % kG : 2 * (size_t(r) * j + m);
      twiddles[at] = w.re, twiddles[at + (blocked ? kG : 1)] = w.im;
    }
  Guarded<T> src(2 * size_t(n)), dst(2 * size_t(n)), dstRe(n), dstIm(n);
  for (int i = 0; i < n; ++i) setElement(src.data(), i, group, x[i]);
  std::vector<Complex<Vec<T, kG>>> scratch(r);
  withRounding(rounding, [&] {
    genericStage<D>(src.data(), dst.data(), r, length, table.data(), twiddles.data(),
                    scratch.data());
    genericStageTo<D>(src.data(), butterfly::SplitSink<T>{dstRe.data(), dstIm.data()}, r, length,
                      table.data(), twiddles.data(), scratch.data());
  });
  int failures = 0;
  for (int j = 0; j < length; ++j) {
    std::vector<Z<T>> y(r), want;
    withRounding(rounding, [&] {
      for (int m = 0; m < r; ++m) {
        const ComplexOf<T> v = x[size_t(m) * length + j], w = t[size_t(r) * j + m];
        if (m == 0 || (!blocked && j == 0))
          y[m] = {v.re, v.im};
        else if (D == Direction::Fwd)
          y[m] = {v.re * w.re - v.im * w.im, v.im * w.re + v.re * w.im};
        else
          y[m] = {v.re * w.re + v.im * w.im, v.im * w.re - v.re * w.im};
      }
      want = genericColumnModel<T>(y, D, blocked, table.data());
    });
    for (int k = 0; k < r; ++k) {
      const size_t i = size_t(k) * length + j;
      for (const ComplexOf<T> got : {elementOf(dst.data(), i, group), {dstRe[i], dstIm[i]}})
        if (!sameBits(got, want[k]) && failures++ < 4)
          ADD_FAILURE() << "column " << j << ", X_" << k << " = (" << got.re << ", " << got.im
                        << ") for (" << want[k].re << ", " << want[k].im << ")";
    }
  }
}

// A generic first pass against the model: columns j of points stride apart, point m of a column
// count stride after point m - 1, interleaved and split.
template <class T, Direction D>
void expectFirstPassAsStated(int r, int count, int stride, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << "radix " << r << ", count " << count << ", stride " << stride
                                  << ", " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", seed "
                                  << seed << ", rounding " << (rounding >> 13));
  const size_t n = size_t(r) * count * stride;
  std::vector<Complex<T>> roots(r), table(2 * r), scratch(r);
  fillRootTable(r, roots.data());
  fillPointTable(r, roots.data(), r, table.data());
  const auto x = seed % 2 ? zerosSignal<T>(n, seed) : randomSignal<ComplexOf<T>>(n, seed);
  std::vector<T> re, im;
  for (const auto& z : x) re.push_back(z.re), im.push_back(z.im);
  const Guarded<ComplexOf<T>> src(x);
  const Guarded<T> srcRe(re), srcIm(im);
  Guarded<ComplexOf<T>> interleaved(size_t(r) * count), split(size_t(r) * count);
  withRounding(rounding, [&] {
    genericFirstPass<D>(butterfly::InterleavedSource<T>{&src[0].re}, stride, &interleaved[0].re, r,
                        count, table.data(), scratch.data());
    genericFirstPass<D>(butterfly::SplitSource<T>{srcRe.data(), srcIm.data()}, stride, &split[0].re,
                        r, count, table.data(), scratch.data());
  });
  int failures = 0;
  for (int j = 0; j < count; ++j) {
    std::vector<Z<T>> y(r), want;
    for (int m = 0; m < r; ++m) {
      const ComplexOf<T> v = x[(size_t(j) + size_t(m) * count) * stride];
      y[m] = {v.re, v.im};
    }
    withRounding(rounding, [&] { want = genericColumnModel<T>(y, D, false, table.data()); });
    for (int k = 0; k < r; ++k)
      for (const ComplexOf<T> got : {interleaved[size_t(j) * r + k], split[size_t(j) * r + k]})
        if (!sameBits(got, want[k]) && failures++ < 4)
          ADD_FAILURE() << "column " << j << ", X_" << k << " = (" << got.re << ", " << got.im
                        << ") for (" << want[k].re << ", " << want[k].im << ")";
  }
}

TEST(GenericRadix, StagesKeepTheStatedSums) {
  for (const uint32_t rounding : kRoundings)
    for (const uint64_t seed : {1, 2, 3})
      for (const int r : {3, 17, 19, 23}) {
        for (const int length : {1, 2, 3, 4, 6, 7, 8, 12, 16, 24}) {
          expectStageAsStated<Mox32f, Direction::Fwd>(r, length, seed, rounding);
          expectStageAsStated<Mox32f, Direction::Inv>(r, length, seed, rounding);
        }
        for (const int length : {1, 2, 3, 4, 5, 6, 8, 10}) {
          expectStageAsStated<Mox64f, Direction::Fwd>(r, length, seed, rounding);
          expectStageAsStated<Mox64f, Direction::Inv>(r, length, seed, rounding);
        }
      }
}

TEST(GenericRadix, FirstPassesKeepTheStatedSums) {
  for (const uint32_t rounding : kRoundings)
    for (const uint64_t seed : {1, 2, 3})
      for (const int r : {3, 17, 19, 47, 89})
        for (const auto& [count, stride] : {std::pair{1, 1}, {3, 1}, {2, 3}}) {
          expectFirstPassAsStated<Mox32f, Direction::Fwd>(r, count, stride, seed, rounding);
          expectFirstPassAsStated<Mox32f, Direction::Inv>(r, count, stride, seed, rounding);
          expectFirstPassAsStated<Mox64f, Direction::Fwd>(r, count, stride, seed, rounding);
          expectFirstPassAsStated<Mox64f, Direction::Inv>(r, count, stride, seed, rounding);
        }
}

}  // namespace
}  // namespace mox::test
