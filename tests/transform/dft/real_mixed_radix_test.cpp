#include "transform/dft/real_mixed_radix.h"

#include <vector>

#include "support/guarded.h"
#include "support/signals.h"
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
// (135, 1155), half sub-lengths that fill vectors with one left (1155), and generic radices in the
// first pass and a stage (51, 969, 323).
constexpr int kLengths[] = {21, 45, 51, 125, 135, 243, 323, 343, 675, 969, 1155, 2025};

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

// The inverse in double precision, as its butterflies associate their sums, one scalar at a
// time: stages from 0 that split each spectrum by sample residues, then the last pass.
class InverseByTheSums {
 public:
  explicit InverseByTheSums(const Plan<double>& plan) : plan_(plan) {}

  std::vector<double> operator()(std::vector<double> data) const {
    const MixedRadixShape& shape = plan_.shape;
    const int n = plan_.n;
    // The first sample of each block's sequence; the samples of block b lie S_k apart.
    std::vector<int> bases{0};
    std::vector<double> next(n);
    for (int k = 0; k < shape.stageCount; ++k) {
      const StageShape& s = shape.stages[k];
      std::vector<int> runs;
      for (size_t b = 0; b < bases.size(); ++b) {
        const size_t at = b * s.radix * s.subLen;
        stage(k, data.data() + at, next.data() + at);
        for (int q = 0; q < s.radix; ++q) runs.push_back(bases[b] + s.stride * q);
      }
      bases = runs;
      data.swap(next);
    }
    const int p = shape.firstPassLen, step = n / p;
    std::vector<double> out(n);
    for (size_t b = 0; b < bases.size(); ++b) {
      const std::vector<double> y = samples(p, plan_.points[shape.stageCount], data.data() + b * p);
      for (int t = 0; t < p; ++t) out[bases[b] + t * step] = y[t];
    }
    return out;
  }

 private:
  // cos(2 pi j / r) and -sin(2 pi j / r), j = 0 .. r - 1: the butterflies' constants, folded, or
  // the generic radix's point table.
  static void coefficients(int r, const Complex<double>* points, std::vector<double>& c,
                           std::vector<double>& s) {
    struct Row {
      int r;
      double c[6], s[6];
    };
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
      for (const Row& row : kRows)
        if (row.r == r) {
          const bool low = 2 * j < r;
          c[j] = row.c[(low ? j : r - j) - 1];
          s[j] = low ? row.s[j - 1] : -row.s[r - j - 1];
        }
    }
  }

  // The r samples, times r, of the half spectrum at in: x_0 added last by the butterflies and
  // first by the generic sums.
  static std::vector<double> samples(int r, const Complex<double>* points, const double* in) {
    std::vector<double> c, s, y(r);
    coefficients(r, points, c, s);
    const bool generic = points != nullptr;
    const int h = (r - 1) / 2;
    std::vector<double> d(h + 1), e(h + 1);
    for (int k = 1; k <= h; ++k) d[k] = in[2 * k - 1] + in[2 * k - 1], e[k] = in[2 * k] + in[2 * k];
    const double x0 = in[0];
    double y0 = generic ? x0 + d[1] : d[1];
    for (int k = 2; k <= h; ++k) y0 += d[k];
    y[0] = generic ? y0 : y0 + x0;
    for (int m = 1; m <= h; ++m) {
      double a = generic ? x0 + c[m] * d[1] : c[m] * d[1], b = s[m] * e[1];
      for (int k = 2; k <= h; ++k) a += c[k * m % r] * d[k], b += s[k * m % r] * e[k];
      if (!generic) a += x0;
      y[m] = a + b, y[r - m] = a - b;
    }
    return y;
  }

  void stage(int k, const double* X, double* Y) const {
    const StageShape& st = plan_.shape.stages[k];
    const int r = st.radix, L = st.subLen, h = (r - 1) / 2;
    const bool generic = isGenericRadix(r);
    std::vector<double> c, s;
    coefficients(r, plan_.points[k], c, s);
    // Column 0: real outputs, x_0 with the first term.
    std::vector<double> d(h + 1), e(h + 1);
    for (int q = 1; q <= h; ++q) {
      d[q] = X[2 * q * L - 1] + X[2 * q * L - 1];
      e[q] = X[2 * q * L] + X[2 * q * L];
    }
    double y0 = X[0];
    for (int q = 1; q <= h; ++q) y0 += d[q];
    Y[0] = y0;
    for (int m = 1; m <= h; ++m) {
      double a = X[0], b = s[m] * e[1];
      for (int q = 1; q <= h; ++q) a += c[q * m % r] * d[q];
      for (int q = 2; q <= h; ++q) b += s[q * m % r] * e[q];
      Y[m * L] = a + b, Y[(r - m) * L] = a - b;
    }
    // The other columns: x_0 last by the butterflies, first by the generic sums; the twiddles
    // after the butterfly.
    using C = std::complex<double>;
    for (int j = 1; j <= (L - 1) / 2; ++j) {
      const C x0(X[2 * j - 1], X[2 * j]);
      std::vector<C> t(h + 1), u(h + 1);
      for (int q = 1; q <= h; ++q) {
        const double* f = X + 2 * (q * L + j) - 1;
        const double* g = X + 2 * (q * L - j) - 1;
        t[q] = {f[0] + g[0], f[1] - g[1]};
        u[q] = {f[0] - g[0], f[1] + g[1]};
      }
      auto sum = [&](auto term, bool withCentre) {
        C total = withCentre ? x0 + term(1) : term(1);
        for (int q = 2; q <= h; ++q) total += term(q);
        return total;
      };
      C z0 = sum([&](int q) { return t[q]; }, generic);
      if (!generic) z0 += x0;
      std::vector<C> y(r);
      y[0] = z0;
      for (int m = 1; m <= h; ++m) {
        C a = sum([&](int q) { return c[q * m % r] * t[q]; }, generic);
        if (!generic) a += x0;
        const C B = sum([&](int q) { return s[q * m % r] * u[q]; }, false);
        y[m] = {a.real() + B.imag(), a.imag() - B.real()};
        y[r - m] = {a.real() - B.imag(), a.imag() + B.real()};
      }
      Y[2 * j - 1] = y[0].real(), Y[2 * j] = y[0].imag();
      for (int m = 1; m < r; ++m) {
        const Complex<double> w = plan_.roots[int64_t{m} * st.stride * j % plan_.n];
        Y[m * L + 2 * j - 1] = y[m].real() * w.re + y[m].imag() * w.im;
        Y[m * L + 2 * j] = y[m].imag() * w.re - y[m].real() * w.im;
      }
    }
  }

  const Plan<double>& plan_;
};

TEST(RealMixedRadix, DoubleInverseKeepsTheGroupingOfItsSums) {
  for (const int n : kLengths) {
    SCOPED_TRACE(n);
    const Plan<double> plan(n);
    const auto perm = randomSignal<Mox64f>(n, n + 2);
    Guarded<Mox64f> spectrum(perm), samples(n), work(2 * size_t(n));
    plan.run<Direction::Inv>(spectrum, samples, work);
    EXPECT_TRUE(sameValues(samples, InverseByTheSums(plan)(perm)));
  }
}

}  // namespace
}  // namespace mox::test
