// The short mixed-radix plans against a literal scalar model of their passes, bit for bit, zeros
// included, in every rounding mode: the first pass's column DFTs, then each stage's twiddle
// products and column DFTs in the forms that the passes state. Plans with a first pass of 16, of 8
// in double precision (its paired forms) or a stage of radix 2, which the model has no form for,
// are compared with the general driver.
#include "transform/dft/short_mixed_radix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "mox/dft.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/column_model.h"
#include "transform/dft/dft_api.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/mixed_radix_transforms.h"
#include "transform/dft/roots.h"

namespace mox::test {
namespace {

template <class T>
Z<T> exchanged(Z<T> z) {
  return {z.im, z.re};
}

// The column DFT of 2, 4, 6 or (single precision) 8 points as the first passes state it: 6 as two
// 3-point DFTs of (x_0, x_2, x_4) and (x_3, x_5, x_1) in the pass's form, joined without twiddles;
// 2, 4 and 8 forward on the values as they are, inverse on their exchanged parts.
template <class T>
std::vector<Z<T>> evenColumnModel(Direction d, const std::vector<Z<T>>& column) {
  const int r = static_cast<int>(column.size());
  auto add = [](Z<T> a, Z<T> b) { return Z<T>{a.re + b.re, a.im + b.im}; };
  auto sub = [](Z<T> a, Z<T> b) { return Z<T>{a.re - b.re, a.im - b.im}; };
  if (r == 6) {
    const Form form = firstPassForm<T>(d, false);
    const auto e = columnModel<T>(form, {column[0], column[2], column[4]});
    const auto o = columnModel<T>(form, {column[3], column[5], column[1]});
    return {add(e[0], o[0]), sub(e[1], o[1]), add(e[2], o[2]),
            sub(e[0], o[0]), add(e[1], o[1]), sub(e[2], o[2])};
  }
  std::vector<Z<T>> x = column, X(r);
  if (d == Direction::Inv)
    for (Z<T>& z : x) z = exchanged(z);
  auto radix4 = [&](Z<T> a, Z<T> b, Z<T> c, Z<T> d) {
    const Z<T> t0 = add(a, c), t1 = sub(a, c), t2 = add(b, d), u = sub(b, d), t3{u.im, -u.re};
    return std::vector<Z<T>>{add(t0, t2), add(t1, t3), sub(t0, t2), sub(t1, t3)};
  };
  if (r == 2) {
    X = {add(x[0], x[1]), sub(x[0], x[1])};
  } else if (r == 4) {
    X = radix4(x[0], x[1], x[2], x[3]);
  } else {
    // Two 4-point DFTs, the odd one's outputs times the roots (1, +0), (h, -h), (+0, -1), (-h, -h)
    // by four products, a subtraction and an addition.
    const T h = T(std::bit_cast<float>(0x3F3504F3u));  // single precision only
    const T c[4] = {1, h, 0, -h}, s[4] = {0, -h, -1, -h};
    const auto e = radix4(x[0], x[2], x[4], x[6]), o = radix4(x[1], x[3], x[5], x[7]);
    for (int k = 0; k < 4; ++k) {
      const Z<T> t{o[k].re * c[k] - o[k].im * s[k], o[k].im * c[k] + o[k].re * s[k]};
      X[k] = add(e[k], t), X[k + 4] = sub(e[k], t);
    }
  }
  if (d == Direction::Inv)
    for (Z<T>& z : X) z = exchanged(z);
  return X;
}

// The transform of a mixed-radix plan by its definition: stage k combines the r_k sub-transforms
// of the points S_k apart from `offset`, column j of sub-transform m times T(m, j) = roots[m S_k j]
// (conjugated inverse), in the form of its stage and step; the first pass takes the F points N / F
// apart.
template <class T>
std::vector<Z<T>> planModel(const MixedRadixShape& shape, const std::vector<Complex<T>>& roots,
                            const std::vector<Z<T>>& x, Direction d) {
  const std::function<std::vector<Z<T>>(int, int, int)> model = [&](int offset, int stride, int k) {
    if (k == shape.stageCount) {
      const int f = shape.firstPassLen;
      std::vector<Z<T>> column(f);
      for (int t = 0; t < f; ++t) column[t] = x[offset + t * stride];
      return f % 2 == 1 ? columnModel<T>(firstPassForm<T>(d, false), column)
                        : evenColumnModel<T>(d, column);
    }
    const StageShape& s = shape.stages[k];
    const int r = s.radix, length = s.subLen;
    std::vector<std::vector<Z<T>>> subs;
    for (int m = 0; m < r; ++m) subs.push_back(model(offset + m * stride, stride * r, k + 1));
    const bool blocked = groupOf<T>(length) != 0;
    const int eightColumns = sizeof(T) == 4 ? length / 8 * 8 : length;
    std::vector<Z<T>> out(size_t(r) * length);
    for (int j = 0; j < length; ++j) {
      std::vector<Z<T>> column(r);
      for (int m = 0; m < r; ++m) {
        const Z<T> v = subs[m][j];
        if (m == 0 || (length % 2 == 1 && j == 0)) {
          column[m] = v;
          continue;
        }
        const Complex<T> w = roots[size_t(m) * s.stride * j];
        column[m] = d == Direction::Fwd
                        ? Z<T>{v.re * w.re - v.im * w.im, v.re * w.im + v.im * w.re}
                        : Z<T>{v.re * w.re + v.im * w.im, w.re * v.im - v.re * w.im};
      }
      const auto X =
          r == 4 ? radix4StageModel<T>(d, column)
                 : columnModel<T>(stageForm<T>(r, d, false, blocked, j >= eightColumns), column);
      for (int q = 0; q < r; ++q) out[size_t(q) * length + j] = X[q];
    }
    return out;
  };
  return model(0, 1, 0);
}

// Whether planModel() has the forms of every pass of the plan.
template <class T>
bool modelled(const MixedRadixShape& shape) {
  for (int k = 0; k < shape.stageCount; ++k)
    if (shape.stages[k].radix % 2 == 0 && shape.stages[k].radix != 4) return false;
  const int f = shape.firstPassLen;
  return f <= 6 || f % 2 == 1 || (f == 8 && sizeof(T) == 4);
}

// shift: the caller's arrays start that many scalars past a 64-byte boundary, src and dst each
// at its own, and end at a guard; a plan that the library does not take as a short plan is
// compared through the export and the general driver alone.
template <class T, Direction D>
void expectShortPlan(const std::vector<Cx<T>>& x, uint32_t rounding, int shift) {
  const int n = static_cast<int>(x.size());
  using A = ComplexApi<T>;
  typename A::State* state = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const auto& record = *reinterpret_cast<const DftRecord<T>*>(state);
  const Precision precision = sizeof(T) == 4 ? Precision::Single : Precision::Double;
  MixedRadixShape shape{};
  ASSERT_TRUE(mixedRadixShape(n, precision, false, shape));
  std::vector<Complex<T>> roots(n);
  fillRootTable(n, roots.data());
  std::vector<Z<T>> z;
  for (const Cx<T>& v : x) z.push_back({v.re, v.im});
  int bytes = 0;
  A::bufSize(state, &bytes);
  constexpr int kScalars = 64 / sizeof(T);
  const size_t arrayBytes = 2 * sizeof(T) * size_t(n);
  auto at = [&](int s) {
    const size_t gap =
        (size_t(kScalars) * 64 - arrayBytes % 64 - size_t(s % kScalars) * sizeof(T)) % 64;
    return Placement{Placement::AtEnd, gap};
  };
  Guarded<Cx<T>> src(x, at(shift)), exported(n, at(shift + 5)), inPlace(x, at(shift + 3)),
      shortPath(n), general(n);
  Guarded<Mox8u> work(bytes);
  std::vector<Z<T>> want;
  bool taken = false;
  withRounding(rounding, [&] {
    if (modelled<T>(shape)) want = planModel<T>(shape, roots, z, D);
    (D == Direction::Fwd ? A::fwd : A::inv)(src.data(), exported.data(), state, work.data());
    (D == Direction::Fwd ? A::fwd : A::inv)(inPlace.data(), inPlace.data(), state, work.data());
    taken = dft_engine::shortMixedRadix<D>(record, n, scalars(src), scalars(shortPath),
                                           reinterpret_cast<T*>(work.data()));
    // The general driver reads its factors in the general layout: those of a plan in crossed
    // quads uncrossed.
    dft_engine::StageTables<T> stages(record);
    std::vector<std::vector<T>> uncrossed;
    if (dft_engine::inCrossedQuads(n, precision))
      for (int k = 0; k < shape.stageCount; ++k) {
        const size_t count = 2 * size_t(shape.stages[k].subLen) * (shape.stages[k].radix - 1);
        uncrossed.emplace_back(stages.twiddles[k], stages.twiddles[k] + count);
        dft_engine::crossQuadLanes(uncrossed.back().data(), count);
        stages.twiddles[k] = uncrossed.back().data();
      }
    mixedRadixTransform<T, D>(n, stages.tables, scalars(src), scalars(general),
                              reinterpret_cast<T*>(work.data()));
  });
  EXPECT_EQ(taken, dft_engine::hasShortPlan(n, precision));
  if (want.empty())
    for (int k = 0; k < n; ++k) want.push_back({general[k].re, general[k].im});
  int failures = 0;
  for (const auto& [name, got] : {std::pair{"exported", &exported},
                                  {"in place", &inPlace},
                                  {"short path", &shortPath},
                                  {"general driver", &general}})
    for (int k = 0; k < n && (taken || got != &shortPath); ++k)
      if (!sameBits((*got)[k], want[k]) && failures++ < 4)
        ADD_FAILURE() << name << " X_" << k << " = (" << (*got)[k].re << ", " << (*got)[k].im
                      << ") for (" << want[k].re << ", " << want[k].im << ")";
  A::release(state);
}

template <class T, Direction D>
void expectShortPlan(int n, uint32_t rounding, uint64_t seed, int shift = 0) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", rounding "
                                  << (rounding >> 13) << ", seed " << seed << ", shift " << shift);
  // Seed 4: parts of many sizes, whose sums are inexact in double precision too, so that
  // directed rounding tells the operand order of every step apart.
  expectShortPlan<T, D>(seed == 0   ? randomSignal<Cx<T>>(n, n)
                        : seed == 4 ? cancellingSignal<Cx<T>>(n, n)
                                    : zerosSignal<T>(n, seed),
                        rounding, shift);
}

// The lengths of the short plans, as the planner makes their plans: the 5-smooth lengths from 17
// to 128 but the powers of two, and in double precision 4, 8 or 16 times an odd 5-smooth number
// up to 1024 (a first pass of as many points, stages of odd radices).
template <class T>
std::vector<int> shortLengths() {
  std::vector<int> lengths;
  for (int n = 17; n <= 1024; ++n) {
    MixedRadixShape shape{};
    int rest = n;
    for (const int p : {2, 3, 5})
      while (rest % p == 0) rest /= p;
    const int twos = std::countr_zero(unsigned(n));
    const bool quads = sizeof(T) == 8 && twos >= 2 && twos <= 4;
    if (rest == 1 && (n & (n - 1)) != 0 && (n <= 128 || quads)) {
      EXPECT_TRUE(mixedRadixShape(n, Precision::Single, false, shape)) << n;
      lengths.push_back(n);
    }
  }
  return lengths;
}

TEST(ShortMixedRadix, PlansGiveTheBitsOfTheirStatedPasses) {
  // Each rounding mode and seed puts the arrays at other addresses: every start that a scalar
  // can take within 64 bytes, for every length.
  for (int r = 0; r < 4; ++r)
    for (uint64_t seed = 0; seed <= 4; ++seed) {
      const uint32_t rounding = kRoundings[r];
      const int shift = int(seed) * 4 + r;
      for (const int n : shortLengths<Mox32f>()) {
        expectShortPlan<Mox32f, Direction::Fwd>(n, rounding, seed, shift);
        expectShortPlan<Mox32f, Direction::Inv>(n, rounding, seed, shift);
      }
      for (const int n : shortLengths<Mox64f>()) {
        expectShortPlan<Mox64f, Direction::Fwd>(n, rounding, seed, shift);
        expectShortPlan<Mox64f, Direction::Inv>(n, rounding, seed, shift);
      }
    }
}

// Zeros whose signs steer part `im` of bin k of the transform in direction d to a zero of the sign
// `negative`: x_n's parts take the signs that give each product x_n exp(-+2 pi i n k / N) that sign
// in that part. Where the plan's paths agree with those signs, the bin keeps the sign only if every
// step gives the zeros on its way their stated signs. Parts whose factor is (nearly) zero take +0.
template <class T>
std::vector<Cx<T>> steeredZeros(int n, int k, bool im, Direction d, bool negative) {
  std::vector<Cx<T>> x(n);
  const long double kTau = 6.283185307179586476925286766559L;
  for (int j = 0; j < n; ++j) {
    const long double angle = kTau * (int64_t(j) * k % n) / n;
    const long double c = std::cos(angle),
                      s = d == Direction::Fwd ? std::sin(angle) : -std::sin(angle);
    // Bin re = x.re c + x.im s, bin im = x.im c - x.re s.
    const long double onRe = im ? -s : c, onIm = im ? c : s;
    auto zero = [&](long double factor) {
      if (std::fabs(factor) < 1e-9L) return T(+0.0);
      return (factor > 0) == negative ? T(-0.0) : T(+0.0);
    };
    x[j] = {zero(onRe), zero(onIm)};
  }
  return x;
}

// Whole short plans on zeros of chosen signs, bit for bit against the model: each of the first 24
// bins (8 under emulation), each part, steered to -0 to nearest and to +0 downward (on zeros the
// other modes round as to nearest), so that a step that gives a zero of the wrong sign on the way
// changes the bin's sign.
TEST(ShortMixedRadix, SteeredSignedZerosGiveTheStatedSigns) {
  auto each = [&]<class T>(std::type_identity<T>) {
    for (const int n : shortLengths<T>())
      for (int k = 0; k < std::min(n, kEmulated ? 8 : 24); ++k)
        for (const bool im : {false, true})
          for (const auto& [rounding, negative] :
               {std::pair{mxcsr::kNearest, true}, std::pair{mxcsr::kDown, false}}) {
            SCOPED_TRACE(testing::Message()
                         << n << " points, " << sizeof(T) * 8 << " bits, bin " << k
                         << (im ? " im" : " re") << (negative ? " -0" : " +0") << ", rounding "
                         << (rounding >> 13));
            expectShortPlan<T, Direction::Fwd>(steeredZeros<T>(n, k, im, Direction::Fwd, negative),
                                               rounding, k);
            expectShortPlan<T, Direction::Inv>(steeredZeros<T>(n, k, im, Direction::Inv, negative),
                                               rounding, k + 3);
          }
  };
  each(std::type_identity<Mox32f>());
  each(std::type_identity<Mox64f>());
}

// The single-precision plans of the general driver whose first pass has 8 points and whose
// stages the model has the forms of, no generic radix (the inverse first pass transforms the
// points with their parts exchanged), at every start of the arrays within 64 bytes.
TEST(ShortMixedRadix, GeneralPlansOfAFirstPassOfEightGiveTheStatedBits) {
  std::vector<int> lengths;
  for (int n = 129; n <= 2000; ++n) {
    MixedRadixShape shape{};
    if ((n & (n - 1)) == 0 || !mixedRadixShape(n, Precision::Single, false, shape) ||
        shape.outOfOrder || shape.firstPassLen != 8 || !modelled<Mox32f>(shape))
      continue;
    bool generic = false;
    for (int k = 0; k < shape.stageCount; ++k) generic |= isGenericRadix(shape.stages[k].radix);
    if (!generic) lengths.push_back(n);
  }
  ASSERT_GE(lengths.size(), 10u);
  for (int r = 0; r < 4; ++r)
    for (const uint64_t seed : {1, 2, 4})
      for (size_t i = 0; i < lengths.size(); ++i) {
        const int shift = int(i + seed * 4 + r);
        expectShortPlan<Mox32f, Direction::Inv>(lengths[i], kRoundings[r], seed, shift);
        expectShortPlan<Mox32f, Direction::Fwd>(lengths[i], kRoundings[r], seed, shift + 7);
      }
}

// The real transforms of twice these lengths run the half-length transform by the same plans, from
// their own records, whose factors are every second root of twice the length: bit for bit as the
// model of the plan with those roots, in every rounding mode.
template <class T>
void expectRealRecordsTakeThePlans() {
  for (const int n : shortLengths<T>()) {
    typename RealApi<T>::State* state = nullptr;
    ASSERT_EQ(RealApi<T>::initAlloc(&state, 2 * n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    const auto& record = *moxAlignPtr(reinterpret_cast<const DftRecord<T>*>(state), 64);
    MixedRadixShape shape{};
    ASSERT_TRUE(
        mixedRadixShape(n, sizeof(T) == 4 ? Precision::Single : Precision::Double, false, shape));
    std::vector<Complex<T>> doubled(2 * size_t(n)), roots(n);
    fillRootTable(2 * n, doubled.data());
    for (int k = 0; k < n; ++k) roots[k] = doubled[2 * size_t(k)];
    for (const uint32_t rounding : kRoundings)
      for (const uint64_t seed : {1, 4}) {
        const auto x = seed == 4 ? cancellingSignal<Cx<T>>(n, n) : zerosSignal<T>(n, seed);
        std::vector<Z<T>> z;
        for (const Cx<T>& v : x) z.push_back({v.re, v.im});
        Guarded<Cx<T>> src(x);
        for (const Direction d : {Direction::Fwd, Direction::Inv}) {
          SCOPED_TRACE(testing::Message()
                       << "real " << 2 * n << ", " << sizeof(T) * 8 << " bits, "
                       << (d == Direction::Fwd ? "forward" : "inverse") << ", rounding "
                       << (rounding >> 13) << ", seed " << seed);
          Guarded<Cx<T>> dst(n);
          Guarded<T> work(2 * size_t(n));
          std::vector<Z<T>> want;
          bool taken = false;
          withRounding(rounding, [&] {
            taken = d == Direction::Fwd ? dft_engine::shortMixedRadix<Direction::Fwd>(
                                              record, n, scalars(src), scalars(dst), work.data())
                                        : dft_engine::shortMixedRadix<Direction::Inv>(
                                              record, n, scalars(src), scalars(dst), work.data());
            if (modelled<T>(shape)) want = planModel<T>(shape, roots, z, d);
          });
          EXPECT_TRUE(taken);
          int failures = 0;
          for (int k = 0; k < n && k < int(want.size()); ++k)
            if (!sameBits(dst[k], want[k]) && failures++ < 4)
              ADD_FAILURE() << "X_" << k << " = (" << dst[k].re << ", " << dst[k].im << ") for ("
                            << want[k].re << ", " << want[k].im << ")";
        }
      }
    RealApi<T>::release(state);
  }
}

TEST(ShortMixedRadix, RealRecordsOfTwiceTheLengthTakeThePlans) {
  expectRealRecordsTakeThePlans<Mox32f>();
  expectRealRecordsTakeThePlans<Mox64f>();
}

// Plans of every other length are left to the general driver, untouched: factors 7, 11 and 13,
// generic radices, direct and chirp-z lengths, powers of two and lengths beyond the short ones.
template <class T>
void expectOtherPlansNotTaken() {
  const std::vector<int> listed = shortLengths<T>();
  for (int n = 1; n <= 1100; ++n) {
    if (std::find(listed.begin(), listed.end(), n) != listed.end()) continue;
    typename ComplexApi<T>::State* state = nullptr;
    ASSERT_EQ(ComplexApi<T>::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    const auto& record = *reinterpret_cast<const DftRecord<T>*>(state);
    std::vector<T> src(2 * size_t(n), 1), dst(2 * size_t(n), 7), work(2 * size_t(n), 7);
    EXPECT_FALSE(
        dft_engine::shortMixedRadix<Direction::Fwd>(record, n, src.data(), dst.data(), work.data()))
        << n;
    EXPECT_FALSE(
        dft_engine::shortMixedRadix<Direction::Inv>(record, n, src.data(), dst.data(), work.data()))
        << n;
    EXPECT_EQ(dst, std::vector<T>(2 * size_t(n), 7)) << n;
    EXPECT_EQ(work, std::vector<T>(2 * size_t(n), 7)) << n;
    ComplexApi<T>::release(state);
  }
}

TEST(ShortMixedRadix, OtherPlansAreNotTaken) {
  expectOtherPlansNotTaken<Mox32f>();
  expectOtherPlansNotTaken<Mox64f>();
}

}  // namespace
}  // namespace mox::test
