/*
 * Checks the real transforms of both precisions, forward and inverse, out of place and in place,
 * against a DFT in long double. A table of function pointers per precision lets one templated
 * routine drive both sets of exports. For each order that routine computes the exact spectrum
 * once, then for each scaling flag builds a state, scales the spectrum and arranges it in each
 * layout to compare with the forward result. That result, not the exact spectrum, is then fed to
 * the inverse. A last test pins the three layouts to values worked out by hand.
 */
#include <cmath>
#include <optional>

#include "mox/fft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// The values 0, 1 and 2 index the function arrays of RealForm, so those arrays must list Perm,
// Pack and CCS in this order.
enum Layout { kPerm, kPack, kCCS };

// The half spectrum of a real signal in a layout, from its definition.
std::vector<long double> inLayout(const std::vector<ExactComplex>& spectrum, Layout layout) {
  const size_t n = spectrum.size(), m = n / 2;
  // With one sample m is 0, so the Perm and Pack code below would store the single value twice.
  if (n == 1)
    return layout == kCCS ? std::vector<long double>{spectrum[0].real(), 0}
                          : std::vector<long double>{spectrum[0].real()};
  std::vector<long double> values;
  if (layout == kCCS) {
    // CCS keeps both parts of bins 0 to m, n + 2 values in all. The first and last imaginary parts
    // are written as exact zeros, so rounding residue in the reference does not reach them.
    for (size_t k = 0; k <= m; ++k)
      values.insert(values.end(), {spectrum[k].real(), k == 0 || k == m ? 0 : spectrum[k].imag()});
    return values;
  }
  values.push_back(spectrum[0].real());
  if (layout == kPerm) values.push_back(spectrum[m].real());
  // For n = 8 this adds bins 1 to 3, six values, which with R(0) and R(4) make 8. For n = 2 it
  // adds none.
  for (size_t k = 1; k < m; ++k)
    values.insert(values.end(), {spectrum[k].real(), spectrum[k].imag()});
  if (layout == kPack) values.push_back(spectrum[m].real());
  return values;
}

template <class T>
struct RealForm {
  using State = std::conditional_t<sizeof(T) == 4, MoxsFFTState_R_32f, MoxsFFTState_R_64f>;
  using Transform = MoxStatus(MOX_CALL*)(const T*, T*, const State*, Mox8u*);
  using InPlace = MoxStatus(MOX_CALL*)(T*, const State*, Mox8u*);
  MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*);
  MoxStatus(MOX_CALL* init)(State**, int, int, MoxHint, Mox8u*, Mox8u*);
  MoxStatus(MOX_CALL* release)(State*);
  MoxStatus(MOX_CALL* getBufSize)(const State*, int*);
  Transform forward[3], inverse[3];
  InPlace forwardInPlace[3], inverseInPlace[3];
};

const RealForm<Mox32f> kReal32f = {
    moxsFFTGetSize_R_32f,
    moxsFFTInit_R_32f,
    moxsFFTFree_R_32f,
    moxsFFTGetBufSize_R_32f,
    {moxsFFTFwd_RToPerm_32f, moxsFFTFwd_RToPack_32f, moxsFFTFwd_RToCCS_32f},
    {moxsFFTInv_PermToR_32f, moxsFFTInv_PackToR_32f, moxsFFTInv_CCSToR_32f},
    {moxsFFTFwd_RToPerm_32f_I, moxsFFTFwd_RToPack_32f_I, moxsFFTFwd_RToCCS_32f_I},
    {moxsFFTInv_PermToR_32f_I, moxsFFTInv_PackToR_32f_I, moxsFFTInv_CCSToR_32f_I}};
const RealForm<Mox64f> kReal64f = {
    moxsFFTGetSize_R_64f,
    moxsFFTInit_R_64f,
    moxsFFTFree_R_64f,
    moxsFFTGetBufSize_R_64f,
    {moxsFFTFwd_RToPerm_64f, moxsFFTFwd_RToPack_64f, moxsFFTFwd_RToCCS_64f},
    {moxsFFTInv_PermToR_64f, moxsFFTInv_PackToR_64f, moxsFFTInv_CCSToR_64f},
    {moxsFFTFwd_RToPerm_64f_I, moxsFFTFwd_RToPack_64f_I, moxsFFTFwd_RToCCS_64f_I},
    {moxsFFTInv_PermToR_64f_I, moxsFFTInv_PackToR_64f_I, moxsFFTInv_CCSToR_64f_I}};

template <class T>
class Record {
 public:
  // Runs the caller-allocated setup in its required order: sizes, memory, then init. The record's
  // memory belongs to this object, so the state must not be used after it is gone.
  Record(const RealForm<T>& form, int order, int flag) : form_(form) {
    int specSize, initSize;
    EXPECT_EQ(form.getSize(order, flag, moxHintNone, &specSize, &initSize, &bufSize_), 0);
    spec_.emplace(specSize);
    // A reported size of 0 still gets a one-byte block, but init is then handed null instead of
    // it.
    init_.emplace(std::max(initSize, 1));
    EXPECT_EQ(
        form.init(&state_, order, flag, moxHintNone, *spec_, initSize ? init_->data() : nullptr),
        0);
    // Starts at -1 so that a call which stores nothing cannot pass for a size of 0.
    int reported = -1;
    EXPECT_EQ(form.getBufSize(state_, &reported), 0);
    EXPECT_EQ(reported, bufSize_);
  }
  // The body runs before the members are destroyed, so the record's memory still exists when the
  // state is released.
  ~Record() { EXPECT_EQ(form_.release(state_), 0); }
  const typename RealForm<T>::State* state() const { return state_; }
  int bufSize() const { return bufSize_; }

 private:
  const RealForm<T>& form_;
  int bufSize_ = 0;
  std::optional<Guarded<Mox8u>> spec_, init_;
  typename RealForm<T>::State* state_ = nullptr;
};

template <class T>
void expectRealTransforms(const RealForm<T>& form, std::initializer_list<int> orders) {
  for (const int order : orders) {
    const size_t n = size_t{1} << order;
    const auto x = randomSignal<T>(n, order + 40);
    const auto spectrum = exactFft(x, -1);
    for (const int flag : {moxFFTScaleNone, moxFFTScaleFwd, moxFFTScaleInv, moxFFTScaleSqrt}) {
      const Record<T> record(form, order, flag);
      const long double sqrtFactor = 1 / std::sqrt(static_cast<long double>(n));
      const long double forwardFactor = flag == moxFFTScaleFwd    ? 1.0L / n
                                        : flag == moxFFTScaleSqrt ? sqrtFactor
                                                                  : 1;
      const long double inverseFactor = flag == moxFFTScaleInv    ? 1.0L / n
                                        : flag == moxFFTScaleSqrt ? sqrtFactor
                                                                  : 1;
      for (const Layout layout : {kPerm, kPack, kCCS}) {
        SCOPED_TRACE(testing::Message()
                     << "order " << order << ", flag " << flag << ", layout " << layout);
        std::vector<ExactComplex> scaledSpectrum = spectrum;
        for (auto& value : scaledSpectrum) value *= forwardFactor;
        const auto expected = inLayout(scaledSpectrum, layout);
        const size_t packed = expected.size();
        std::optional<Guarded<Mox8u>> buffer;
        if (record.bufSize()) buffer.emplace(record.bufSize(), Placement{Placement::AtEnd, 8});
        Mox8u* work = buffer ? buffer->data() : nullptr;

        const Guarded<T> src(x);
        Guarded<T> dst(packed);
        ASSERT_EQ(form.forward[layout](src, dst, record.state(), work), 0);
        EXPECT_TRUE(nearPeak(dst, expected, kTransformTolerance<T>));
        // Sized by the spectrum, not the signal: in CCS the result outgrows the n samples by two
        // values.
        Guarded<T> inPlace(packed);
        std::copy(x.begin(), x.end(), inPlace.begin());
        ASSERT_EQ(form.forwardInPlace[layout](inPlace, record.state(), work), 0);
        EXPECT_TRUE(sameValues(inPlace, dst));

        // The inverse reads no slot that holds a zero: fill them with garbage.
        std::vector<T> given(dst.begin(), dst.end());
        if (layout == kCCS) given[1] = given[packed - 1] = 12345;
        const Guarded<T> spectrumIn(given);
        Guarded<T> signal(n);
        // Passes no work buffer, while the in-place inverse below passes the caller's when one is
        // needed; their results must still agree.
        ASSERT_EQ(form.inverse[layout](spectrumIn, signal, record.state(), nullptr), 0);
        std::vector<long double> back(n);
        // For n = 8 the round trip gains 8 without scaling, and 1/8 * 8 = 1 with any of the other
        // three flags.
        for (size_t i = 0; i < n; ++i) back[i] = x[i] * (forwardFactor * inverseFactor * n);
        // The bound is wider because the input already carries the forward transform's rounding
        // error.
        EXPECT_TRUE(nearPeak(signal, back, 4 * kTransformTolerance<T>));
        Guarded<T> again(given);
        ASSERT_EQ(form.inverseInPlace[layout](again, record.state(), work), 0);
        EXPECT_TRUE(sameValues(std::vector<T>(again.begin(), again.begin() + n), signal.values()));
        // In CCS, slot n holds R(n/2), just past the n output samples, and the in-place inverse
        // must leave it as it was. With n = 1 that slot is an imaginary part instead.
        if (layout == kCCS && n > 1) {
          EXPECT_EQ(again[n], given[n]);
        }
      }
    }
  }
}

TEST(RealFFT, EveryLayoutGivesTheRealDftAndBack) {
  expectRealTransforms(kReal32f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  expectRealTransforms(kReal64f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11});
}

// The half-length complex transform goes from the radix to the blocked driver between orders 19
// and 20 for 32f, and 18 and 19 for 64f.
TEST(RealFFT, LargeOrdersOnBothSidesOfEachRoadChange) {
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  expectRealTransforms(kReal32f, {17, 18, 19, 20});
  expectRealTransforms(kReal64f, {17, 18, 19});
}

TEST(RealFFT, ShortSpectraAreAsDefined) {
  const Record<Mox32f> record(kReal32f, 2, moxFFTScaleNone);
  // R(0) = 1 + 2 + 3 + 4 = 10, R(2) = 1 - 2 + 3 - 4 = -2, and bin 1 is (1 - 3) + (4 - 2)i = -2 +
  // 2i. These small integers are exact in float, so the results are compared without a tolerance.
  const std::vector<Mox32f> ramp = {1, 2, 3, 4};
  std::vector<Mox32f> perm(4), pack(4), ccs(6);
  EXPECT_EQ(moxsFFTFwd_RToPerm_32f(ramp.data(), perm.data(), record.state(), nullptr), 0);
  EXPECT_EQ(moxsFFTFwd_RToPack_32f(ramp.data(), pack.data(), record.state(), nullptr), 0);
  EXPECT_EQ(moxsFFTFwd_RToCCS_32f(ramp.data(), ccs.data(), record.state(), nullptr), 0);
  EXPECT_EQ(perm, (std::vector<Mox32f>{10, -2, -2, 2}));
  EXPECT_EQ(pack, (std::vector<Mox32f>{10, -2, 2, -2}));
  EXPECT_EQ(ccs, (std::vector<Mox32f>{10, 0, -2, 2, -2, 0}));
}

}  // namespace
}  // namespace mox::test
