// The radix and blocked drivers against a literal scalar model of their steps, bit for bit, through
// the exports: every layout, direction and scaling flag, on random values and on values that are
// mostly zeros of both signs and small integers, so that groupings and the signs of zero sums show.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "fft_model.h"
#include "frame/fp_control.h"
#include "mox/fft.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"
#include "transform/fft/blocked_driver.h"

namespace mox::test {
namespace {

using model::Cx;

enum class Form { Interleaved, Split };

// Random values (kind 0), zeros of both signs (1), or zeros with a few small numbers among them
// (2), so that the signs of zero sums show.
template <class T>
std::vector<Cx<T>> inputs(size_t n, int kind) {
  Random random(n + kind);
  const T pool[] = {T(0), T(-0.0), T(1), T(-1), T(0.5), T(2), T(-3), T(0.25)};
  std::vector<Cx<T>> x(n);
  for (auto& z : x) {
    if (kind == 0) {
      z = {static_cast<T>(random.between(-1, 1)), static_cast<T>(random.between(-1, 1))};
    } else if (kind == 1) {
      z = {pool[random.below(2)], pool[random.below(2)]};
    } else {
      const bool zero = random.below(64) != 0;
      z = {zero ? pool[random.below(2)] : pool[random.below(8)],
           zero ? pool[random.below(2)] : pool[random.below(8)]};
    }
  }
  return x;
}

template <class T>
struct Exports {
  static constexpr bool kSingle = sizeof(T) == 4;
  using Complex = ComplexOf<T>;
  using InterleavedState = std::conditional_t<kSingle, MoxsFFTState_C_32fc, MoxsFFTState_C_64fc>;
  using SplitState = std::conditional_t<kSingle, MoxsFFTState_C_32f, MoxsFFTState_C_64f>;

  static MoxStatus init(InterleavedState** s, int order, int flag) {
    if constexpr (kSingle)
      return moxsFFTInitAlloc_C_32fc(s, order, flag, moxHintNone);
    else
      return moxsFFTInitAlloc_C_64fc(s, order, flag, moxHintNone);
  }
  static MoxStatus init(SplitState** s, int order, int flag) {
    if constexpr (kSingle)
      return moxsFFTInitAlloc_C_32f(s, order, flag, moxHintNone);
    else
      return moxsFFTInitAlloc_C_64f(s, order, flag, moxHintNone);
  }
  static void release(InterleavedState* s) {
    if constexpr (kSingle)
      moxsFFTFree_C_32fc(s);
    else
      moxsFFTFree_C_64fc(s);
  }
  static void release(SplitState* s) {
    if constexpr (kSingle)
      moxsFFTFree_C_32f(s);
    else
      moxsFFTFree_C_64f(s);
  }
  static MoxStatus run(bool inv, const Complex* src, Complex* dst, const InterleavedState* s) {
    if constexpr (kSingle)
      return (inv ? moxsFFTInv_CToC_32fc : moxsFFTFwd_CToC_32fc)(src, dst, s, nullptr);
    else
      return (inv ? moxsFFTInv_CToC_64fc : moxsFFTFwd_CToC_64fc)(src, dst, s, nullptr);
  }
  static MoxStatus run(bool inv, const T* sRe, const T* sIm, T* dRe, T* dIm, const SplitState* s) {
    if constexpr (kSingle)
      return (inv ? moxsFFTInv_CToC_32f : moxsFFTFwd_CToC_32f)(sRe, sIm, dRe, dIm, s, nullptr);
    else
      return (inv ? moxsFFTInv_CToC_64f : moxsFFTFwd_CToC_64f)(sRe, sIm, dRe, dIm, s, nullptr);
  }
};

// The transform of x through the exports, out of place or in place.
template <class T>
std::vector<Cx<T>> transformed(Form form, bool inv, int flag, const std::vector<Cx<T>>& x,
                               bool inPlace, Placement dstPlacement = {}) {
  using E = Exports<T>;
  const size_t n = x.size();
  const int order = std::countr_zero(n);
  std::vector<Cx<T>> y(n);
  if (form == Form::Interleaved) {
    typename E::InterleavedState* state = nullptr;
    EXPECT_EQ(E::init(&state, order, flag), moxStatusOk);
    Guarded<typename E::Complex> src(reinterpret_cast<const typename E::Complex*>(x.data()), n),
        dst(n, dstPlacement);
    auto* out = inPlace ? src.data() : dst.data();
    EXPECT_EQ(E::run(inv, src, out, state), moxStatusOk);
    std::memcpy(y.data(), out, n * sizeof(Cx<T>));
    E::release(state);
  } else {
    typename E::SplitState* state = nullptr;
    EXPECT_EQ(E::init(&state, order, flag), moxStatusOk);
    std::vector<T> re(n), im(n);
    for (size_t i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
    Guarded<T> sRe(re), sIm(im), dRe(n, dstPlacement), dIm(n, dstPlacement);
    T* outRe = inPlace ? sRe.data() : dRe.data();
    T* outIm = inPlace ? sIm.data() : dIm.data();
    EXPECT_EQ(E::run(inv, sRe, sIm, outRe, outIm, state), moxStatusOk);
    for (size_t i = 0; i < n; ++i) y[i] = {outRe[i], outIm[i]};
    E::release(state);
  }
  return y;
}

template <class T>
T factorOf(int flag, int order) {
  if (flag == moxFFTScaleSqrt) return static_cast<T>(1.0 / std::sqrt(std::ldexp(1.0, order)));
  return T(1) / static_cast<T>(std::ldexp(1.0, order));
}

template <class T>
void expectSameBits(const std::vector<Cx<T>>& got, const std::vector<Cx<T>>& expected) {
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  size_t differing = 0, first = 0;
  for (size_t i = got.size(); i-- > 0;) {
    if (std::bit_cast<Bits>(got[i].re) != std::bit_cast<Bits>(expected[i].re) ||
        std::bit_cast<Bits>(got[i].im) != std::bit_cast<Bits>(expected[i].im))
      ++differing, first = i;
  }
  EXPECT_EQ(differing, 0u) << "first at " << first << ": (" << got[first].re << ", "
                           << got[first].im << ") for (" << expected[first].re << ", "
                           << expected[first].im << ")";
}

// The model of what an export gives, scaled by the export after the radix driver or by the
// blocked driver after every row.
template <class T>
std::vector<Cx<T>> modelled(Form form, bool inv, int flag, const std::vector<Cx<T>>& x) {
  const int order = std::countr_zero(x.size());
  const bool scaled = flag == moxFFTScaleSqrt || flag == (inv ? moxFFTScaleInv : moxFFTScaleFwd);
  const T factor = factorOf<T>(flag, order);
  const model::Model<T> m(order, inv);
  if (order > (sizeof(T) == 4 ? 18 : 17)) return m.blocked(x, scaled ? &factor : nullptr);
  const bool direct = form == Form::Split && !inv && sizeof(T) == 4;
  // The model's inverse runs the conjugate steps; the direct form is forward only.
  auto y = m.radix(x, direct);
  if (scaled)
    for (auto& z : y) z = {z.re * factor, z.im * factor};
  return y;
}

template <class T>
void expectModel(int order, std::initializer_list<int> flags) {
  for (const Form form : {Form::Interleaved, Form::Split})
    for (const bool inv : {false, true})
      for (const int flag : flags)
        for (const int kind : {0, 1, 2}) {
          SCOPED_TRACE(testing::Message() << (sizeof(T) == 4 ? "32f" : "64f") << " order " << order
                                          << (form == Form::Split ? " split" : " interleaved")
                                          << (inv ? " inverse" : " forward") << ", flag " << flag
                                          << ", inputs " << kind);
          const auto x = inputs<T>(size_t{1} << order, kind);
          const auto expected = modelled<T>(form, inv, flag, x);
          expectSameBits(transformed<T>(form, inv, flag, x, false), expected);
          if (kind == 2) expectSameBits(transformed<T>(form, inv, flag, x, true), expected);
        }
}

const std::initializer_list<int> kEveryFlag = {moxFFTScaleNone, moxFFTScaleFwd, moxFFTScaleInv,
                                               moxFFTScaleSqrt};

TEST(RadixDriver, FollowsTheScalarModel) {
  for (int order = 7; order <= 14; ++order) {
    expectModel<Mox32f>(order, kEveryFlag);
    expectModel<Mox64f>(order, kEveryFlag);
  }
}

// Each step rounds in the caller's mode: the directed ones give other bits and other zero signs,
// and the model follows them.
TEST(RadixDriver, FollowsTheScalarModelInEveryRoundingMode) {
  for (const uint32_t rounding : {mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
    SCOPED_TRACE(testing::Message() << "rounding " << (rounding >> 13));
    withRounding(rounding, [] {
      for (int order = 7; order <= 12; ++order) {
        expectModel<Mox32f>(order, {moxFFTScaleNone, moxFFTScaleSqrt});
        expectModel<Mox64f>(order, {moxFFTScaleNone, moxFFTScaleSqrt});
      }
      if (!kEmulated) {
        expectModel<Mox32f>(19, {moxFFTScaleSqrt});
        expectModel<Mox64f>(18, {moxFFTScaleNone});
      }
    });
  }
}

// The orders whose quarters the block routine splits once more, up to the largest of the driver.
TEST(RadixDriver, FollowsTheScalarModelAtDeepBlocks) {
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  for (int order = 15; order <= 17; ++order) {
    expectModel<Mox32f>(order, {order % 2 ? moxFFTScaleInv : moxFFTScaleFwd});
    if (order < 17) expectModel<Mox64f>(order, {order % 2 ? moxFFTScaleFwd : moxFFTScaleInv});
  }
  expectModel<Mox32f>(18, {moxFFTScaleSqrt});
  expectModel<Mox64f>(17, {moxFFTScaleSqrt});
}

// Split destinations of 2^10 doubles on 32-byte boundaries hold the passes themselves; others
// take the work buffer. Both give the model.
TEST(RadixDriver, SplitDestinationsOffBoundaryGiveTheModel) {
  const auto x = inputs<Mox64f>(size_t{1} << 10, 2);
  for (const Placement placement : kPlacements)
    for (const bool inv : {false, true}) {
      SCOPED_TRACE(testing::Message() << placement << (inv ? " inverse" : " forward"));
      expectSameBits(transformed<Mox64f>(Form::Split, inv, moxFFTScaleFwd, x, false, placement),
                     modelled<Mox64f>(Form::Split, inv, moxFFTScaleFwd, x));
    }
}

// Under emulation the flags that scale one direction only are left to the native runs.
TEST(BlockedDriver, FollowsTheScalarModel) {
  static const std::initializer_list<int> kBothOrNone = {moxFFTScaleNone, moxFFTScaleSqrt};
  const auto& flags = kEmulated ? kBothOrNone : kEveryFlag;
  expectModel<Mox32f>(19, flags);
  expectModel<Mox64f>(18, flags);
}

// 2^23 values and their copies take more contiguous memory than a 32-bit process can count on.
TEST(BlockedDriver, FollowsTheScalarModelWithEightColumnLevels) {
  if (sizeof(void*) < 8) GTEST_SKIP() << "needs a 64-bit address space";
  const auto x32 = inputs<Mox32f>(size_t{1} << 23, 1);
  expectSameBits(transformed<Mox32f>(Form::Interleaved, false, moxFFTScaleFwd, x32, false),
                 modelled<Mox32f>(Form::Interleaved, false, moxFFTScaleFwd, x32));
  const auto x64 = inputs<Mox64f>(size_t{1} << 22, 0);
  expectSameBits(transformed<Mox64f>(Form::Split, true, moxFFTScaleNone, x64, true),
                 modelled<Mox64f>(Form::Split, true, moxFFTScaleNone, x64));
}

// Destinations off a 64-byte boundary take the bit reversal's stores through the caches.
TEST(BlockedDriver, UnalignedDestinationsGiveTheModel) {
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  const Placement offBoundary{Placement::AtEnd, 8};
  for (const Form form : {Form::Interleaved, Form::Split}) {
    const auto x32 = inputs<Mox32f>(size_t{1} << 19, 2);
    expectSameBits(transformed<Mox32f>(form, false, moxFFTScaleNone, x32, false, offBoundary),
                   modelled<Mox32f>(form, false, moxFFTScaleNone, x32));
    const auto x64 = inputs<Mox64f>(size_t{1} << 18, 2);
    expectSameBits(transformed<Mox64f>(form, true, moxFFTScaleNone, x64, false, offBoundary),
                   modelled<Mox64f>(form, true, moxFFTScaleNone, x64));
  }
}

// The largest rows of four-row levels: 2^18 points of 32f at order 22, 2^17 of 64f at order 21.
TEST(BlockedDriver, FollowsTheScalarModelWithTheLargestRows) {
  if (sizeof(void*) < 8 || kEmulated) GTEST_SKIP() << "needs a 64-bit address space";
  const auto x32 = inputs<Mox32f>(size_t{1} << 22, 2);
  expectSameBits(transformed<Mox32f>(Form::Split, true, moxFFTScaleInv, x32, false),
                 modelled<Mox32f>(Form::Split, true, moxFFTScaleInv, x32));
  expectSameBits(transformed<Mox32f>(Form::Interleaved, false, moxFFTScaleSqrt, x32, true),
                 modelled<Mox32f>(Form::Interleaved, false, moxFFTScaleSqrt, x32));
  const auto x64 = inputs<Mox64f>(size_t{1} << 21, 0);
  expectSameBits(transformed<Mox64f>(Form::Interleaved, true, moxFFTScaleInv, x64, false),
                 modelled<Mox64f>(Form::Interleaved, true, moxFFTScaleInv, x64));
  expectSameBits(transformed<Mox64f>(Form::Split, false, moxFFTScaleFwd, x64, true),
                 modelled<Mox64f>(Form::Split, false, moxFFTScaleFwd, x64));
}

// The values that the stated arithmetic fixes for impulses through split 32f at order 19: the last
// column pass forms its second half from stored factors, and every factor is a table entry.
TEST(BlockedDriver, ImpulsesGiveTheStatedValues) {
  const size_t n = size_t{1} << 19;
  std::vector<Cx<Mox32f>> x(n, Cx<Mox32f>{0, 0});
  x[1] = {1, 0};
  EXPECT_EQ(transformed<Mox32f>(Form::Split, false, moxFFTScaleNone, x, false)[65537].im,
            -0.7071153f);
  x[1] = {0, 0};
  x[2] = {1, 0};
  EXPECT_EQ(transformed<Mox32f>(Form::Split, false, moxFFTScaleNone, x, false)[12].re, 0.99999994f);
}

// The row transform of the blocked driver, on its own: its radix-8 first pass joins the odd
// differences x7 - x3 and x6 - x2 in every form and direction, also where the split 32f forward
// radix driver takes x3 - x7 and x2 - x6; zeros of both signs tell the two forms apart.
template <class T>
void expectRowModel(int order) {
  using E = Exports<T>;
  const size_t n = size_t{1} << order;
  typename E::SplitState* state = nullptr;
  ASSERT_EQ(E::init(&state, order, moxFFTScaleNone), moxStatusOk);
  const T* twiddles = reinterpret_cast<const FloatFFTRecord<T>*>(state)->twiddles.get();
  for (const bool inv : {false, true})
    for (const int kind : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message()
                   << (sizeof(T) == 4 ? "32f" : "64f") << " row of order " << order
                   << (inv ? " inverse" : " forward") << ", inputs " << kind);
      auto expected = inputs<T>(n, kind);
      std::vector<T> re(n), im(n);
      for (size_t i = 0; i < n; ++i) re[i] = expected[i].re, im[i] = expected[i].im;
      Guarded<T> gRe(re), gIm(im);
      Guarded<ComplexOf<T>> interleaved(reinterpret_cast<const ComplexOf<T>*>(expected.data()), n);
      std::vector<ComplexOf<T>> buf(n);
      model::Model<T>(order, inv).row(expected.data(), n);
      const int points = static_cast<int>(n);
      if (inv) {
        ownsFFTBlockRow<Direction::Inv, T>(gRe.data(), gIm.data(), points, twiddles);
        ownsFFTBlockRow<Direction::Inv, T>(interleaved.data(), points, twiddles, buf.data(), 1);
      } else {
        ownsFFTBlockRow<Direction::Fwd, T>(gRe.data(), gIm.data(), points, twiddles);
        ownsFFTBlockRow<Direction::Fwd, T>(interleaved.data(), points, twiddles, buf.data(), 1);
      }
      std::vector<Cx<T>> split(n), joined(n);
      for (size_t i = 0; i < n; ++i)
        split[i] = {gRe.data()[i], gIm.data()[i]},
        joined[i] = {interleaved.data()[i].re, interleaved.data()[i].im};
      expectSameBits(split, expected);
      expectSameBits(joined, expected);
    }
  E::release(state);
}

// The nested level of the largest orders on one of its blocks, through the record of the whole
// order: rows scaled after their own transforms, then the combine passes of the level's table.
template <class T>
void expectNestedLevelModel() {
  using E = Exports<T>;
  constexpr bool kSingle = sizeof(T) == 4;
  const int order = kSingle ? 27 : 26, blockOrder = order - 8;
  const size_t n = size_t{1} << blockOrder;
  typename E::SplitState* state = nullptr;
  if (E::init(&state, order, moxFFTScaleSqrt) != moxStatusOk) GTEST_SKIP() << "no memory";
  const auto& record = *reinterpret_cast<const FloatFFTRecord<T>*>(state);
  const T factor = factorOf<T>(moxFFTScaleSqrt, order);
  const model::Model<T> m(order, false);
  std::vector<T> tile(size_t{1} << 17);
  for (const int kind : {0, 2}) {
    SCOPED_TRACE(testing::Message() << (kSingle ? "32f" : "64f") << " nested level of order "
                                    << order << ", inputs " << kind);
    auto expected = inputs<T>(n, kind);
    std::vector<T> re(n), im(n);
    for (size_t i = 0; i < n; ++i) re[i] = expected[i].re, im[i] = expected[i].im;
    m.blockedLevel(expected.data(), blockOrder, &factor);
    const SplitArrays<T*> block{re.data(), im.data()};
    blockedLevels<T>(record, block, block, blockOrder, 1, &factor, tile.data());
    std::vector<Cx<T>> got(n);
    for (size_t i = 0; i < n; ++i) got[i] = {re[i], im[i]};
    expectSameBits(got, expected);
  }
  E::release(state);
}

TEST(BlockedDriver, NestedLevelFollowsTheScalarModel) {
  if (sizeof(void*) < 8 || kEmulated) GTEST_SKIP() << "needs a 64-bit address space";
  expectNestedLevelModel<Mox32f>();
  expectNestedLevelModel<Mox64f>();
}

TEST(BlockedDriver, RowsFollowTheScalarModel) {
  for (const int order : {7, 8, 9, 12, 13}) {
    expectRowModel<Mox32f>(order);
    expectRowModel<Mox64f>(order);
  }
}

// The real transforms of the radix driver's orders through every layout, out of place and in
// place: the complex model of half the length and the split step around it.
template <class T>
struct RealExports {
  static constexpr bool kSingle = sizeof(T) == 4;
  using State = std::conditional_t<kSingle, MoxsFFTState_R_32f, MoxsFFTState_R_64f>;
  using Transform = MoxStatus(MOX_CALL*)(const T*, T*, const State*, Mox8u*);
  using InPlace = MoxStatus(MOX_CALL*)(T*, const State*, Mox8u*);
  static MoxStatus init(State** s, int order, int flag) {
    if constexpr (kSingle)
      return moxsFFTInitAlloc_R_32f(s, order, flag, moxHintNone);
    else
      return moxsFFTInitAlloc_R_64f(s, order, flag, moxHintNone);
  }
  static void release(State* s) {
    if constexpr (kSingle)
      moxsFFTFree_R_32f(s);
    else
      moxsFFTFree_R_64f(s);
  }
  // Perm, Pack and CCS.
  static constexpr Transform kForward[3] = {
      kSingle ? Transform(moxsFFTFwd_RToPerm_32f) : Transform(moxsFFTFwd_RToPerm_64f),
      kSingle ? Transform(moxsFFTFwd_RToPack_32f) : Transform(moxsFFTFwd_RToPack_64f),
      kSingle ? Transform(moxsFFTFwd_RToCCS_32f) : Transform(moxsFFTFwd_RToCCS_64f)};
  static constexpr Transform kInverse[3] = {
      kSingle ? Transform(moxsFFTInv_PermToR_32f) : Transform(moxsFFTInv_PermToR_64f),
      kSingle ? Transform(moxsFFTInv_PackToR_32f) : Transform(moxsFFTInv_PackToR_64f),
      kSingle ? Transform(moxsFFTInv_CCSToR_32f) : Transform(moxsFFTInv_CCSToR_64f)};
  static constexpr InPlace kForwardInPlace[3] = {
      kSingle ? InPlace(moxsFFTFwd_RToPerm_32f_I) : InPlace(moxsFFTFwd_RToPerm_64f_I),
      kSingle ? InPlace(moxsFFTFwd_RToPack_32f_I) : InPlace(moxsFFTFwd_RToPack_64f_I),
      kSingle ? InPlace(moxsFFTFwd_RToCCS_32f_I) : InPlace(moxsFFTFwd_RToCCS_64f_I)};
  static constexpr InPlace kInverseInPlace[3] = {
      kSingle ? InPlace(moxsFFTInv_PermToR_32f_I) : InPlace(moxsFFTInv_PermToR_64f_I),
      kSingle ? InPlace(moxsFFTInv_PackToR_32f_I) : InPlace(moxsFFTInv_PackToR_64f_I),
      kSingle ? InPlace(moxsFFTInv_CCSToR_32f_I) : InPlace(moxsFFTInv_CCSToR_64f_I)};
};

// Perm values in the layout's order: Pack moves R(N/2) to the end, CCS adds the zero parts.
template <class T>
std::vector<T> laidOut(const std::vector<T>& perm, int layout) {
  if (layout == 0) return perm;
  std::vector<T> out;
  out.push_back(perm[0]);
  if (layout == 2) out.push_back(T(0));
  out.insert(out.end(), perm.begin() + 2, perm.end());
  out.push_back(perm[1]);
  if (layout == 2) out.push_back(T(0));
  return out;
}

template <class T>
void expectSameValues(const std::vector<T>& got, const std::vector<T>& want) {
  std::vector<Cx<T>> g(got.size()), w(want.size());
  for (size_t i = 0; i < got.size(); ++i) g[i] = {got[i], 0}, w[i] = {want[i], 0};
  expectSameBits(g, w);
}

template <class T>
void expectRealModel(int order, std::initializer_list<int> flags,
                     std::initializer_list<int> kinds) {
  using E = RealExports<T>;
  const size_t n = size_t{1} << order, m = n / 2;
  for (const int flag : flags)
    for (const int kind : kinds) {
      typename E::State* state = nullptr;
      ASSERT_EQ(E::init(&state, order, flag), moxStatusOk);
      const T factor = factorOf<T>(flag, order);
      const bool scaleFwd = flag == moxFFTScaleFwd || flag == moxFFTScaleSqrt;
      const bool scaleInv = flag == moxFFTScaleInv || flag == moxFFTScaleSqrt;
      const model::Model<T> full(order, false), half(order - 1, false), halfInv(order - 1, true);
      // Forward: the samples as M complex values.
      const auto z = inputs<T>(m, kind);
      const bool blocked = order - 1 > (sizeof(T) == 4 ? 18 : 17);
      auto complex = [&](const model::Model<T>& model, const std::vector<Cx<T>>& values,
                         bool scale) {
        if (blocked) return model.blocked(values, scale ? &factor : nullptr);
        auto y = model.radix(values, false);
        if (scale)
          for (auto& v : y) v = {v.re * factor, v.im * factor};
        return y;
      };
      const auto spectrum = complex(half, z, scaleFwd);
      const auto perm = full.realSplit(spectrum);
      std::vector<T> samples(n), wantPerm(n);
      for (size_t i = 0; i < m; ++i)
        samples[2 * i] = z[i].re, samples[2 * i + 1] = z[i].im, wantPerm[2 * i] = perm[i].re,
                    wantPerm[2 * i + 1] = perm[i].im;
      // Inverse: a Perm spectrum of the same values.
      const auto signal = complex(halfInv, full.realUnsplit(z), scaleInv);
      std::vector<T> wantSignal(n);
      for (size_t i = 0; i < m; ++i)
        wantSignal[2 * i] = signal[i].re, wantSignal[2 * i + 1] = signal[i].im;
      for (int layout = 0; layout < 3; ++layout) {
        SCOPED_TRACE(testing::Message()
                     << (sizeof(T) == 4 ? "32f" : "64f") << " real order " << order << ", flag "
                     << flag << ", layout " << layout << ", inputs " << kind);
        const auto want = laidOut(wantPerm, layout);
        Guarded<T> src(samples), dst(want.size());
        ASSERT_EQ(E::kForward[layout](src, dst, state, nullptr), moxStatusOk);
        expectSameValues(dst.values(), want);
        Guarded<T> same(want.size());
        std::copy(samples.begin(), samples.end(), same.data());
        ASSERT_EQ(E::kForwardInPlace[layout](same, state, nullptr), moxStatusOk);
        expectSameValues(same.values(), want);

        const auto given = laidOut(samples, layout);
        Guarded<T> spectrumIn(given), out(n);
        ASSERT_EQ(E::kInverse[layout](spectrumIn, out, state, nullptr), moxStatusOk);
        expectSameValues(out.values(), wantSignal);
        Guarded<T> again(given);
        ASSERT_EQ(E::kInverseInPlace[layout](again, state, nullptr), moxStatusOk);
        expectSameValues(std::vector<T>(again.data(), again.data() + n), wantSignal);
      }
      E::release(state);
    }
}

TEST(RadixDriver, RealTransformsFollowTheScalarModel) {
  for (const int order : {8, 9, 12, 15}) {
    expectRealModel<Mox32f>(order, kEveryFlag, {0, 2});
    expectRealModel<Mox64f>(order, kEveryFlag, {0, 2});
  }
}

// From 2^18 points the split tables take two levels; the half-length transform is blocked from
// 2^20 (32f) and 2^19 (64f) points.
TEST(BlockedDriver, RealTransformsFollowTheScalarModel) {
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  expectRealModel<Mox32f>(18, {moxFFTScaleFwd, moxFFTScaleInv}, {0, 2});
  expectRealModel<Mox64f>(18, {moxFFTScaleSqrt}, {0, 2});
  expectRealModel<Mox32f>(20, {moxFFTScaleNone, moxFFTScaleSqrt}, {2});
  expectRealModel<Mox64f>(19, {moxFFTScaleInv}, {0});
}

// The model itself against the long double DFT.
template <class T>
void expectModelNearDft(int order, bool inv) {
  const auto x = inputs<T>(size_t{1} << order, 0);
  std::vector<ComplexOf<T>> values(x.size());
  for (size_t i = 0; i < x.size(); ++i) values[i] = {x[i].re, x[i].im};
  const model::Model<T> m(order, inv);
  const auto y = order > (sizeof(T) == 4 ? 18 : 17) ? m.blocked(x, nullptr) : m.radix(x, false);
  std::vector<ComplexOf<T>> got(y.size());
  for (size_t i = 0; i < y.size(); ++i) got[i] = {y[i].re, y[i].im};
  EXPECT_TRUE(nearPeak(got, exactFft(values, inv ? 1 : -1), kTransformTolerance<T>))
      << "order " << order << (inv ? " inverse" : " forward");
}

TEST(RadixDriver, ModelMatchesTheDft) {
  for (const bool inv : {false, true}) {
    for (const int order : {7, 8, 11}) {
      expectModelNearDft<Mox32f>(order, inv);
      expectModelNearDft<Mox64f>(order, inv);
    }
    expectModelNearDft<Mox32f>(19, inv);
    expectModelNearDft<Mox64f>(18, inv);
  }
}

}  // namespace
}  // namespace mox::test
