/*
 * Calls the blocked FFT driver and its building blocks directly and compares their output with
 * long double transforms from exactFft. Each helper draws a seeded random signal, runs one routine
 * on guarded arrays and accepts errors up to kTransformTolerance through nearPeak. The whole
 * transforms and the row transform take their tables from a Record, while the radix-2 combination
 * gets twiddles and sub-spectra built in the test. Arrays are made anew for each run, because the
 * routines may overwrite their input.
 */
#include "transform/fft/blocked_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "mox/fft.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// Moves bit b of i to position bits - 1 - b. With bits = 3, i = 1 gives 4 and i = 6 (110) gives 3;
// with bits = 0 the result is 0.
size_t reversed(size_t i, int bits) {
  size_t r = 0;
  for (int b = 0; b < bits; ++b) r |= (i >> b & 1) << (bits - 1 - b);
  return r;
}

// The length must be a power of two, since its count of trailing zeros serves as the number of
// index bits. For 8 values x[1] lands in y[4].
template <class T>
std::vector<T> bitReversed(const std::vector<T>& x) {
  const int bits = std::countr_zero(x.size());
  std::vector<T> y(x.size());
  for (size_t i = 0; i < x.size(); ++i) y[reversed(i, bits)] = x[i];
  return y;
}

// The length comes from re alone, so im must hold at least as many values.
template <class C>
std::vector<C> joined(const std::vector<PartOf<C>>& re, const std::vector<PartOf<C>>& im) {
  std::vector<C> z(re.size());
  for (size_t i = 0; i < z.size(); ++i) z[i] = {re[i], im[i]};
  return z;
}

// A record of the radix driver's orders, which the blocked driver takes from a direct caller.
template <class T>
struct Record {
  using State = std::conditional_t<sizeof(T) == 4, MoxsFFTState_C_32f, MoxsFFTState_C_64f>;
  // Allocated by the constructor and freed by the destructor, so it is valid only while the Record
  // lives.
  State* state = nullptr;
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow; a failed allocation is reported and the test goes on.
  explicit Record(int order, int flag) {
    if constexpr (sizeof(T) == 4)
      EXPECT_EQ(moxsFFTInitAlloc_C_32f(&state, order, flag, moxHintNone), moxStatusOk);
    else
      EXPECT_EQ(moxsFFTInitAlloc_C_64f(&state, order, flag, moxHintNone), moxStatusOk);
  }
  ~Record() {
    if constexpr (sizeof(T) == 4)
      moxsFFTFree_C_32f(state);
    else
      moxsFFTFree_C_64f(state);
  }
  // Looks behind the opaque public handle: the interleaved driver takes the record itself, and the
  // row transform needs its twiddles.
  const FloatFFTRecord<T>& fields() const {
    return *reinterpret_cast<const FloatFFTRecord<T>*>(state);
  }
};

// The split inverse driver below the tile threshold: out of place, in place and with one pair in
// place, scaled and unscaled.
template <class T>
void expectSplitInverseBelowTiles(int order) {
  using C = ComplexOf<T>;
  const size_t n = size_t{1} << order;
  const auto re = randomSignal<T>(n, 3), im = randomSignal<T>(n, 4);
  for (const int flag : {moxFFTScaleInv, moxFFTScaleSqrt, moxFFTScaleNone}) {
    SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << flag);
    const Record<T> record(order, flag);
    // The factor the record is expected to apply to an inverse: for order 8 it is 1/256 with
    // moxFFTScaleInv, 1/16 with moxFFTScaleSqrt and 1 with moxFFTScaleNone.
    const long double factor = flag == moxFFTScaleInv ? 1.0L / n
                               : flag == moxFFTScaleSqrt
                                   ? 1 / std::sqrt(static_cast<long double>(n))
                                   : 1;
    const auto expected = exactFft(joined<C>(re, im), 1, factor);
    // A bit mask: bit 0 puts the real output over its source, bit 1 the imaginary output. So 0 is
    // fully apart, 3 fully in place, and 1 and 2 mix the two.
    for (int inPlace = 0; inPlace < 4; ++inPlace) {
      Guarded<T> sRe(re), sIm(im), dRe(n), dIm(n);
      T* outRe = inPlace & 1 ? sRe.data() : dRe.data();
      T* outIm = inPlace & 2 ? sIm.data() : dIm.data();
      // Generic, so that one argument list serves both precisions; the last argument passes no
      // work buffer.
      auto run = [&](auto driver) { driver(record.state, sRe, sIm, outRe, outIm, order, nullptr); };
      if constexpr (sizeof(T) == 4)
        run(ownsFFTBlocked_Inv_CToC_32f);
      else
        run(ownsFFTBlocked_Inv_CToC_64f);
      std::vector<T> gotRe(outRe, outRe + n), gotIm(outIm, outIm + n);
      EXPECT_TRUE(nearPeak(joined<C>(gotRe, gotIm), expected, kTransformTolerance<T>));
    }
  }
}

TEST(BlockedDriver, SplitInverseBelowTheTileThreshold) {
  for (const int order : {7, 8, 11}) {
    expectSplitInverseBelowTiles<Mox32f>(order);
    expectSplitInverseBelowTiles<Mox64f>(order);
  }
}

// The interleaved and forward drivers take the same road.
template <class T, Direction D>
void expectInterleavedBelowTiles(int order) {
  using C = ComplexOf<T>;
  const size_t n = size_t{1} << order;
  const auto x = randomSignal<C>(n, 7);
  const Record<T> record(order, moxFFTScaleNone);
  // The record itself is unscaled, so the factor 0.5 expected here can only come from the pointer
  // to half that the driver is given.
  const auto expected = exactFft(x, D == Direction::Fwd ? -1 : 1, 0.5L);
  const T half = 0.5;
  for (const bool inPlace : {false, true}) {
    Guarded<C> src(x), dst(n);
    C* out = inPlace ? src.data() : dst.data();
    ownsFFTBlocked_C<D, T>(record.fields(), src, out, order, nullptr, &half);
    EXPECT_TRUE(nearPeak(std::vector<C>(out, out + n), expected, kTransformTolerance<T>))
        << "order " << order << (inPlace ? " in place" : "");
  }
}

TEST(BlockedDriver, InterleavedBelowTheTileThreshold) {
  for (const int order : {7, 10}) {
    expectInterleavedBelowTiles<Mox32f, Direction::Fwd>(order);
    expectInterleavedBelowTiles<Mox32f, Direction::Inv>(order);
    expectInterleavedBelowTiles<Mox64f, Direction::Fwd>(order);
    expectInterleavedBelowTiles<Mox64f, Direction::Inv>(order);
  }
}

// The row transform on interleaved values: the layout of its result by toInterleaved, and the
// same bits whether it works in src or, off a 32-byte boundary, in buf.
template <class T, Direction D>
void expectRowTransform(int order) {
  using C = ComplexOf<T>;
  // The number of T values in 32 bytes: 8 floats or 4 doubles.
  constexpr int kG = 32 / sizeof(T);
  const size_t n = size_t{1} << order;
  const auto x = randomSignal<C>(n, 11);
  const Record<T> record(order, moxFFTScaleNone);
  const T* twiddles = record.fields().twiddles.get();
  const auto expected = exactFft(x, D == Direction::Fwd ? -1 : 1);
  // Keeps the first result, made with toInterleaved 1 at gap 0; the results of the other modes and
  // placements must equal it bit for bit.
  std::vector<C> interleaved;
  for (const Placement placement :
       {Placement{Placement::AtStart, 0}, Placement{Placement::AtStart, 8}}) {
    SCOPED_TRACE(testing::Message() << "order " << order << ", " << placement);
    for (const int toInterleaved : {1, 0, 2}) {
      SCOPED_TRACE(testing::Message() << "toInterleaved " << toInterleaved);
      // The row transform expects its input already in bit-reversed order and leaves the spectrum
      // in natural order.
      Guarded<C> src(bitReversed(x), placement), buf(n);
      ownsFFTBlockRow<D, T>(src, static_cast<int>(n), twiddles, buf, toInterleaved);
      // The buffer must stay untouched at gap 0 and must have been written at the other placement,
      // which shows which of the two paths ran.
      EXPECT_EQ(buf.untouched(), placement.gap == 0);
      std::vector<C> got = src.values();
      if (toInterleaved != 1) {
        // Octets: G real parts, then G imaginary parts.
        const T* parts = reinterpret_cast<const T*>(src.data());
        // Undoes the grouping: with kG = 8, value 10 is lane 2 of the second group, so its real
        // part is at 2 * 8 + 2 = 18 and its imaginary part at 26.
        for (size_t i = 0; i < n; ++i)
          got[i] = {parts[2 * (i / kG * kG) + i % kG], parts[2 * (i / kG * kG) + kG + i % kG]};
      }
      EXPECT_TRUE(nearPeak(got, expected, kTransformTolerance<T>));
      if (interleaved.empty()) interleaved = got;
      EXPECT_EQ(std::memcmp(got.data(), interleaved.data(), n * sizeof(C)), 0);
    }
  }
}

TEST(BlockedDriver, RowTransformOfInterleavedValues) {
  for (const int order : {7, 8, 12}) {
    expectRowTransform<Mox32f, Direction::Fwd>(order);
    expectRowTransform<Mox32f, Direction::Inv>(order);
    expectRowTransform<Mox64f, Direction::Fwd>(order);
    expectRowTransform<Mox64f, Direction::Inv>(order);
  }
}

// The radix-2 combination: n/L inverse sub-spectra of L points, rows of the bit-reversed input,
// become the inverse spectrum of n points for any run.
template <class T>
void expectRadix2Combine(int order) {
  using C = ComplexOf<T>;
  const size_t n = size_t{1} << order;
  const auto x = randomSignal<C>(n, 13);
  std::vector<T> tw(n / 2);
  // Stores pairs of cos and -sin for angles below a quarter turn. With n = 64, p = 8 gives pi / 4,
  // the pair (0.707, -0.707).
  for (size_t p = 0; p < n / 4; ++p) {
    const long double angle = 2 * std::numbers::pi_v<long double> * p / n;
    tw[2 * p] = static_cast<T>(std::cos(angle));
    tw[2 * p + 1] = static_cast<T>(-std::sin(angle));
  }
  const auto expected = exactFft(x, 1);
  // L grows by 4, so it reaches n only when the order is even: 64 points take 4, 16 and 64, while
  // 512 points stop at 256.
  for (size_t length = 4; length <= n; length *= 4) {
    const size_t blocks = n / length;
    std::vector<T> re(n), im(n);
    for (size_t b = 0; b < blocks; ++b) {
      std::vector<C> samples(length);
      // Row b holds every blocks-th sample from the bit-reversed start. With n = 64 and L = 16,
      // row 1 starts at reversed(1, 2) = 2 and takes x[2], x[6], x[10] and so on.
      for (size_t v = 0; v < length; ++v)
        samples[v] = x[reversed(b, std::countr_zero(blocks)) + blocks * v];
      const auto sub = exactFft(samples, 1);
      for (size_t k = 0; k < length; ++k)
        re[b * length + k] = static_cast<T>(sub[k].real()),
                        im[b * length + k] = static_cast<T>(sub[k].imag());
    }
    // The runs are 4, 32, 256 and so on up to L. The combination works in place, so each run
    // starts from fresh copies of the sub-spectra.
    for (size_t run = 4; run <= length; run *= 8) {
      SCOPED_TRACE(testing::Message() << n << " points, L " << length << ", run " << run);
      Guarded<T> gRe(re), gIm(im);
      auto combine = [&](auto function) {
        function(gRe, gIm, static_cast<int>(n), static_cast<int>(length), tw.data(),
                 static_cast<int>(run));
      };
      if constexpr (sizeof(T) == 4)
        combine(ownsFFTRadix2Combine_Inv_32f);
      else
        combine(ownsFFTRadix2Combine_Inv_64f);
      // A single block is already the whole spectrum, so nothing is left to combine and the values
      // must come back unchanged.
      if (length == n) {
        EXPECT_EQ(gRe.values(), re);
        EXPECT_EQ(gIm.values(), im);
      }
      EXPECT_TRUE(
          nearPeak(joined<C>(gRe.values(), gIm.values()), expected, kTransformTolerance<T>));
    }
  }
}

TEST(BlockedDriver, Radix2Combination) {
  for (const int order : {6, 9, 12}) {
    expectRadix2Combine<Mox32f>(order);
    expectRadix2Combine<Mox64f>(order);
  }
}

}  // namespace
}  // namespace mox::test
