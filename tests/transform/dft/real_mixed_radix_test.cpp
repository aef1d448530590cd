#include "transform/dft/real_mixed_radix.h"

#include <cmath>
#include <vector>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/real_mixed_radix_transforms.h"
#include "transform/dft/roots.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// An odd real plan of the driver's own: the shape and its tables, as the plan builder makes them.
template <class T>
struct Plan {
  int n;
  MixedRadixShape shape{};
  std::vector<Complex<T>> roots;
  std::vector<std::vector<T>> twiddleStore;
  std::vector<const T*> twiddles;
  std::vector<std::vector<Complex<T>>> pointStore;
  std::vector<const Complex<T>*> points;

  explicit Plan(int length) : n(length), roots(length) {
    const Precision precision = sizeof(T) == 4 ? Precision::Single : Precision::Double;
    EXPECT_TRUE(mixedRadixShape(n, precision, false, shape));
    fillRootTable(n, roots.data());
    for (int k = 0; k <= shape.stageCount; ++k) {
      const bool stage = k < shape.stageCount;
      const int radix = stage ? shape.stages[k].radix : shape.firstPassLen;
      twiddleStore.emplace_back(stage ? 2 * size_t(radix) * shape.stages[k].subLen : 0);
      if (stage)
        fillRealStageTwiddles(radix, shape.stages[k].subLen, shape.stages[k].stride, roots.data(),
                              n, twiddleStore.back().data());
      twiddles.push_back(twiddleStore.back().data());
      // Room for the r roots and the 2r indices.
      pointStore.emplace_back(isGenericRadix(radix) ? 2 * size_t(radix) : 0);
      if (isGenericRadix(radix)) fillPointTable(radix, roots.data(), n, pointStore.back().data());
      points.push_back(isGenericRadix(radix) ? pointStore.back().data() : nullptr);
    }
  }

  // work: n values, then the copy of n more. Sub-problems above `threshold` values run depth
  // first.
  template <Direction D>
  void run(const T* src, T* dst, T* work,
           int threshold = real_mixed_radix::kDepthFirstValues<T>) const {
    const real_mixed_radix::Driver<T> driver{shape, twiddles.data(), points.data(), work + n,
                                             threshold};
    realMixedRadixTransform<D>(driver, src, dst, work);
  }
};

// Every path of the passes: a single stage with fewer columns than lanes (21), first passes of 3,
// 5 and 7 points, shorter than a vector (243, 125, 343), stages whose blocks go one per lane
// (135, 1155), half sub-lengths that fill vectors with one left (1155), stages of 11 and 13 points
// and first passes of 13 (143, 169, 1859), and generic radices in the first pass and a stage (51,
// 969, 323).
constexpr int kLengths[] = {21,  45,  51,  125, 135,  143,  169, 243,
                            323, 343, 675, 969, 1155, 1859, 2025};

template <class T>
void expectTransforms(int n) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const Plan<T> plan(n);
  const auto x = randomSignal<T>(n, n);
  Guarded<T> src(x), dst(n), work(2 * size_t(n));
  plan.template run<Direction::Fwd>(src, dst, work);
  EXPECT_TRUE(nearPeak(dst, permOf(exactDft(x, -1)), kTransformTolerance<T>));
  EXPECT_TRUE(sameValues(src, x));
  // In place, through the same work.
  Guarded<T> data(x);
  plan.template run<Direction::Fwd>(data, data, work);
  EXPECT_TRUE(sameValues(data, dst));

  const auto perm = randomSignal<T>(n, n + 1);
  Guarded<T> spectrum(perm), samples(n);
  plan.template run<Direction::Inv>(spectrum, samples, work);
  EXPECT_TRUE(
      nearPeak(samples, realPartsOf(exactDft(spectrumOfPerm(perm), 1)), kTransformTolerance<T>));
  EXPECT_TRUE(sameValues(spectrum, perm));
  plan.template run<Direction::Inv>(spectrum, spectrum, work);
  EXPECT_TRUE(sameValues(spectrum, samples));
}

TEST(RealMixedRadix, ForwardAndInverseOnEveryPath) {
  for (const int n : kLengths) {
    expectTransforms<Mox32f>(n);
    expectTransforms<Mox64f>(n);
  }
}

// Rows one at a time give the same values as whole stages.
template <class T>
void expectDepthFirstAsBreadthFirst(int n) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const Plan<T> plan(n);
  const auto x = randomSignal<T>(n, n);
  Guarded<T> src(x), whole(n), rows(n), work(2 * size_t(n));
  plan.template run<Direction::Fwd>(src, whole, work);
  plan.template run<Direction::Fwd>(src, rows, work, 40);
  EXPECT_TRUE(sameValues(rows, whole));
  plan.template run<Direction::Inv>(src, whole, work);
  plan.template run<Direction::Inv>(src, rows, work, 40);
  EXPECT_TRUE(sameValues(rows, whole));
}

TEST(RealMixedRadix, DepthFirstAsBreadthFirst) {
  for (const int n : {135, 969, 1155, 2025, 3 * 3 * 5 * 7 * 11 * 13}) {
    expectDepthFirstAsBreadthFirst<Mox32f>(n);
    expectDepthFirstAsBreadthFirst<Mox64f>(n);
  }
}

// The transforms as their passes state them, one operation at a time in the precision T: the
// first pass, the stages and the inverse last pass, each sum grouped and started as stated, the
// sine terms the products by -sin, the twiddles by the stated products.
template <class T>
class BySums {
 public:
  explicit BySums(const Plan<T>& plan) : plan_(plan) {
    std::vector<int> bases{0};
    for (int k = 0; k < plan.shape.stageCount; ++k) {
      bases_.push_back(bases);
      const StageShape& s = plan.shape.stages[k];
      std::vector<int> runs;
      for (const int base : bases)
        for (int q = 0; q < s.radix; ++q) runs.push_back(base + s.stride * q);
      bases.swap(runs);
    }
    bases_.push_back(bases);
  }

  std::vector<T> forward(const std::vector<T>& x) const {
    const MixedRadixShape& shape = plan_.shape;
    const int n = plan_.n, p = shape.firstPassLen, step = n / p;
    std::vector<T> data(n), next(n);
    const std::vector<int>& columns = bases_[shape.stageCount];
    for (size_t b = 0; b < columns.size(); ++b) {
      std::vector<T> points(p);
      for (int t = 0; t < p; ++t) points[t] = x[columns[b] + t * step];
      realSpectrum(p, plan_.points[shape.stageCount], points.data(), data.data() + b * p);
    }
    for (int k = shape.stageCount - 1; k >= 0; --k) {
      const StageShape& s = shape.stages[k];
      for (size_t b = 0; b < bases_[k].size(); ++b) {
        const size_t at = b * s.radix * s.subLen;
        forwardStage(k, data.data() + at, next.data() + at);
      }
      data.swap(next);
    }
    return data;
  }

  std::vector<T> inverse(std::vector<T> data) const {
    const MixedRadixShape& shape = plan_.shape;
    const int n = plan_.n;
    std::vector<T> next(n);
    for (int k = 0; k < shape.stageCount; ++k) {
      const StageShape& s = shape.stages[k];
      for (size_t b = 0; b < bases_[k].size(); ++b) {
        const size_t at = b * s.radix * s.subLen;
        inverseStage(k, data.data() + at, next.data() + at);
      }
      data.swap(next);
    }
    const int p = shape.firstPassLen, step = n / p;
    const std::vector<int>& columns = bases_[shape.stageCount];
    std::vector<T> out(n);
    for (size_t b = 0; b < columns.size(); ++b) {
      const std::vector<T> y = samples(p, plan_.points[shape.stageCount], data.data() + b * p);
      for (int t = 0; t < p; ++t) out[columns[b] + t * step] = y[t];
    }
    return out;
  }

 private:
  struct Z {
    T re, im;
  };
  static Z add(Z a, Z b) { return {a.re + b.re, a.im + b.im}; }
  static Z sub(Z a, Z b) { return {a.re - b.re, a.im - b.im}; }
  static Z scale(T c, Z z) { return {c * z.re, c * z.im}; }

  // cos(2 pi j / r) and -sin(2 pi j / r), j = 0 .. r - 1: the butterflies' constants, folded,
  // or the generic radix's point table.
  static void coefficients(int r, const Complex<T>* points, std::vector<T>& c, std::vector<T>& s) {
    struct Row {
      int r;
      double c[6], s[6];
    };
    // Double precision: the cosines and sines of the double angle (2 pi k) / r.
    static const Row kRows[] = {
        {3, {-0.5}, {-0.8660254037844386}},
        {5, {0.30901699437494745, -0.8090169943749473}, {-0.9510565162951535, -0.5877852522924732}},
        {7,
         {0.6234898018587336, -0.22252093395631434, -0.900968867902419},
         {-0.7818314824680298, -0.9749279121818236, -0.43388373911755823}},
        {11,
         {0.8412535328311812, 0.41541501300188644, -0.142314838273285, -0.654860733945285,
          -0.9594929736144974},
         {-0.5406408174555976, -0.9096319953545183, -0.9898214418809328, -0.7557495743542583,
          -0.28173255684142967}},
        {13,
         {0.8854560256532099, 0.5680647467311559, 0.120536680255323, -0.35460488704253545,
          -0.7485107481711012, -0.970941817426052},
         {-0.4647231720437685, -0.8229838658936564, -0.992708874098054, -0.9350162426854148,
          -0.6631226582407952, -0.23931566428755768}},
    };
    c.assign(r, 1), s.assign(r, 0);
    for (int j = 1; j < r; ++j) {
      if (points) {
        c[j] = points[j].re, s[j] = points[j].im;
        continue;
      }
      const bool low = 2 * j < r;
      const int folded = low ? j : r - j;
      T cosine = 0, sine = 0;
      if constexpr (sizeof(T) == 4) {
        // Single precision: the nearest floats.
        const long double angle = 2 * 3.14159265358979323846264338327950288L * folded / r;
        cosine = static_cast<float>(std::cos(angle)), sine = static_cast<float>(std::sin(angle));
      } else {
        for (const Row& row : kRows)
          if (row.r == r) cosine = row.c[folded - 1], sine = -row.s[folded - 1];
      }
      c[j] = cosine;
      s[j] = low ? -sine : sine;
    }
  }

  // The generic sums start their sine sums from +0 in the forward direction and in single
  // precision, from their first product in the double-precision inverse.
  static bool sineFromZero(bool generic, bool forward) {
    return generic && (forward || sizeof(T) == 4);
  }

  // The half spectrum of the r real points x: x_0 added last by the butterflies and first by the
  // generic sums.
  static void realSpectrum(int r, const Complex<T>* points, const T* x, T* out) {
    std::vector<T> c, s;
    coefficients(r, points, c, s);
    const bool generic = points != nullptr;
    const int h = (r - 1) / 2;
    std::vector<T> a(h + 1), d(h + 1);
    for (int k = 1; k <= h; ++k) a[k] = x[k] + x[r - k], d[k] = x[k] - x[r - k];
    T total = generic ? x[0] + a[1] : a[1];
    for (int k = 2; k <= h; ++k) total += a[k];
    out[0] = generic ? total : x[0] + total;
    for (int m = 1; m <= h; ++m) {
      T re = generic ? x[0] + c[m] * a[1] : c[m] * a[1];
      T im = sineFromZero(generic, true) ? T(0) + s[m] * d[1] : s[m] * d[1];
      for (int k = 2; k <= h; ++k) re += c[k * m % r] * a[k], im += s[k * m % r] * d[k];
      out[2 * m - 1] = generic ? re : x[0] + re;
      out[2 * m] = im;
    }
  }

  // The r samples, times r, of the half spectrum at in: x_0 added last by the butterflies and
  // first by the generic sums.
  static std::vector<T> samples(int r, const Complex<T>* points, const T* in) {
    std::vector<T> c, s, y(r);
    coefficients(r, points, c, s);
    const bool generic = points != nullptr;
    const int h = (r - 1) / 2;
    std::vector<T> d(h + 1), e(h + 1);
    for (int k = 1; k <= h; ++k) d[k] = in[2 * k - 1] + in[2 * k - 1], e[k] = in[2 * k] + in[2 * k];
    const T x0 = in[0];
    T y0 = generic ? x0 + d[1] : d[1];
    for (int k = 2; k <= h; ++k) y0 += d[k];
    y[0] = generic ? y0 : y0 + x0;
    for (int m = 1; m <= h; ++m) {
      T a = generic ? x0 + c[m] * d[1] : c[m] * d[1];
      T b = sineFromZero(generic, false) ? T(0) + s[m] * e[1] : s[m] * e[1];
      for (int k = 2; k <= h; ++k) a += c[k * m % r] * d[k], b += s[k * m % r] * e[k];
      if (!generic) a += x0;
      y[m] = a + b, y[r - m] = a - b;
    }
    return y;
  }

  // The pair sums t and differences u of a column, k = 1 .. h, into y_0, a_m and B_m: x_0 last
  // by the butterflies, first by the generic sums.
  struct Sums {
    Z y0;
    std::vector<Z> a, b;
  };
  static Sums columnSums(int r, bool generic, bool forward, const std::vector<T>& c,
                         const std::vector<T>& s, Z x0, const std::vector<Z>& t,
                         const std::vector<Z>& u) {
    const int h = (r - 1) / 2;
    auto sum = [&](auto term, bool centre, bool zero) {
      Z total = centre ? add(x0, term(1)) : zero ? add(Z{0, 0}, term(1)) : term(1);
      for (int q = 2; q <= h; ++q) total = add(total, term(q));
      return total;
    };
    Sums sums{sum([&](int q) { return t[q]; }, generic, false), std::vector<Z>(h + 1),
              std::vector<Z>(h + 1)};
    if (!generic) sums.y0 = add(sums.y0, x0);
    for (int m = 1; m <= h; ++m) {
      sums.a[m] = sum([&](int q) { return scale(c[q * m % r], t[q]); }, generic, false);
      if (!generic) sums.a[m] = add(sums.a[m], x0);
      sums.b[m] = sum([&](int q) { return scale(s[q * m % r], u[q]); }, false,
                      sineFromZero(generic, forward));
    }
    return sums;
  }

  // Stage k: its radix r, sub-length L, h = (r - 1) / 2, stride, whether its radix is generic, and
  // its coefficients.
  struct StageOf {
    int r, L, h, stride;
    bool generic;
    std::vector<T> c, s;
  };
  StageOf stageOf(int k) const {
    const StageShape& st = plan_.shape.stages[k];
    StageOf stage{st.radix, st.subLen, (st.radix - 1) / 2, st.stride, isGenericRadix(st.radix),
                  {},       {}};
    coefficients(st.radix, plan_.points[k], stage.c, stage.s);
    return stage;
  }

  void forwardStage(int k, const T* X, T* Y) const {
    const auto [r, L, h, stride, generic, c, s] = stageOf(k);
    // Column 0: the real transform of the bins 0.
    std::vector<T> column(r), spectrum(r);
    for (int q = 0; q < r; ++q) column[q] = X[q * L];
    realSpectrum(r, plan_.points[k], column.data(), spectrum.data());
    Y[0] = spectrum[0];
    for (int q = 1; q <= h; ++q)
      Y[2 * q * L - 1] = spectrum[2 * q - 1], Y[2 * q * L] = spectrum[2 * q];
    // The other columns: the twiddles first, then X_q = (a.re - B.im, B.re + a.im) and the
    // conjugate of X_(r-q), (B.im + a.re, B.re - a.im).
    for (int j = 1; j <= (L - 1) / 2; ++j) {
      std::vector<Z> x(r);
      x[0] = {X[2 * j - 1], X[2 * j]};
      for (int q = 1; q < r; ++q) {
        const Complex<T> w = plan_.roots[int64_t{q} * stride * j % plan_.n];
        const T u = X[q * L + 2 * j - 1], v = X[q * L + 2 * j];
        x[q] = {u * w.re - v * w.im, u * w.im + v * w.re};
      }
      std::vector<Z> t(h + 1), u(h + 1);
      for (int q = 1; q <= h; ++q) t[q] = add(x[q], x[r - q]), u[q] = sub(x[q], x[r - q]);
      const Sums sums = columnSums(r, generic, true, c, s, x[0], t, u);
      auto store = [&](int K, Z z) { Y[2 * K - 1] = z.re, Y[2 * K] = z.im; };
      store(j, sums.y0);
      for (int m = 1; m <= h; ++m) {
        const Z a = sums.a[m], b = sums.b[m];
        store(j + m * L, {a.re - b.im, b.re + a.im});
        store(m * L - j, {b.im + a.re, b.re - a.im});
      }
    }
  }

  void inverseStage(int k, const T* X, T* Y) const {
    const auto [r, L, h, stride, generic, c, s] = stageOf(k);
    // Column 0: real outputs, x_0 with the first term.
    std::vector<T> d(h + 1), e(h + 1);
    for (int q = 1; q <= h; ++q) {
      d[q] = X[2 * q * L - 1] + X[2 * q * L - 1];
      e[q] = X[2 * q * L] + X[2 * q * L];
    }
    T y0 = X[0];
    for (int q = 1; q <= h; ++q) y0 += d[q];
    Y[0] = y0;
    for (int m = 1; m <= h; ++m) {
      T a = X[0], b = sineFromZero(generic, false) ? T(0) + s[m] * e[1] : s[m] * e[1];
      for (int q = 1; q <= h; ++q) a += c[q * m % r] * d[q];
      for (int q = 2; q <= h; ++q) b += s[q * m % r] * e[q];
      Y[m * L] = a + b, Y[(r - m) * L] = a - b;
    }
    // The other columns: y_m = (a.re + B.im, a.im - B.re), then times the conjugate twiddles.
    for (int j = 1; j <= (L - 1) / 2; ++j) {
      const Z x0{X[2 * j - 1], X[2 * j]};
      std::vector<Z> t(h + 1), u(h + 1);
      for (int q = 1; q <= h; ++q) {
        const T* f = X + 2 * (q * L + j) - 1;
        const T* g = X + 2 * (q * L - j) - 1;
        t[q] = {f[0] + g[0], f[1] - g[1]};
        u[q] = {f[0] - g[0], f[1] + g[1]};
      }
      const Sums sums = columnSums(r, generic, false, c, s, x0, t, u);
      std::vector<Z> y(r);
      y[0] = sums.y0;
      for (int m = 1; m <= h; ++m) {
        const Z a = sums.a[m], B = sums.b[m];
        y[m] = {a.re + B.im, a.im - B.re};
        y[r - m] = {a.re - B.im, a.im + B.re};
      }
      Y[2 * j - 1] = y[0].re, Y[2 * j] = y[0].im;
      for (int m = 1; m < r; ++m) {
        const Complex<T> w = plan_.roots[int64_t{m} * stride * j % plan_.n];
        Y[m * L + 2 * j - 1] = y[m].re * w.re + y[m].im * w.im;
        Y[m * L + 2 * j] = y[m].im * w.re - y[m].re * w.im;
      }
    }
  }

  const Plan<T>& plan_;
  std::vector<std::vector<int>> bases_;  // [k]: the first sample of each block of stage k
};

// Parts from a few small values and, one time in `zeros`, zeros of both signs, so that sums
// cancel to zeros whose sign the grouping and the forms of the sine terms decide.
template <class T>
std::vector<T> cancellingSignal(int n, int zeros, uint64_t seed) {
  Random random(seed);
  constexpr T kValues[] = {1, -1, 0.5, -0.5, 2, 0.25};
  return signalFrom<T>(n, [&] {
    return random.below(zeros) > 0 ? (random.below(2) ? T(-0.0) : T(+0.0))
                                   : kValues[random.below(6)];
  });
}

// Bit for bit with the model, zeros included, in every rounding mode.
template <class T>
void expectTheStatedSums(int n, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits, rounding "
                                  << (rounding >> 13));
  const Plan<T> plan(n);
  const BySums<T> model(plan);
  for (const auto& x : {cancellingSignal<T>(n, 2, n), cancellingSignal<T>(n, 8, n + 1),
                        cancellingSignal<T>(n, 1000, n + 3), randomSignal<T>(n, n + 2)}) {
    Guarded<T> src(x), dst(n), work(2 * size_t(n));
    std::vector<T> expected;
    withRounding(rounding, [&] {
      plan.template run<Direction::Fwd>(src, dst, work);
      expected = model.forward(x);
    });
    EXPECT_TRUE(sameValues(dst, expected)) << "forward";
    withRounding(rounding, [&] {
      plan.template run<Direction::Inv>(src, dst, work);
      expected = model.inverse(x);
    });
    EXPECT_TRUE(sameValues(dst, expected)) << "inverse";
  }
}

TEST(RealMixedRadix, KeepsTheStatedSums) {
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (const int n : kLengths) {
      expectTheStatedSums<Mox32f>(n, rounding);
      expectTheStatedSums<Mox64f>(n, rounding);
    }
}

}  // namespace
}  // namespace mox::test
