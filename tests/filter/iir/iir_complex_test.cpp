/*
 * Checks the complex IIR filters against a recurrence evaluated in long double. Random stable taps
 * go both to exactRun, which yields the expected outputs and the final delay line, and to the
 * library, which filters the same signal in pieces through one state record, so the record has to
 * carry the history from call to call. Outputs and delay line are then compared within a tolerance
 * relative to the largest expected output. Types whose taps and data agree go through the
 * ComplexApi traits, mixed types through tables of function pointers in ComplexPair. A separate
 * test fixes the precision in which the taps are divided by a0, to the last bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "mox/iir.h"
#include "pieces.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Exact = std::complex<long double>;

// Left without a definition, so that a typed test for a type that has no specialisation fails to
// compile instead of running against nothing.
template <class T>
struct ComplexApi;

template <>
struct ComplexApi<Mox32fc> {
  using State = MoxsIIRState_32fc;
  static constexpr auto getStateSize = moxsIIRGetStateSize_32fc;
  static constexpr auto getStateSizeBiQuad = moxsIIRGetStateSize_BiQuad_32fc;
  static constexpr auto init = moxsIIRInit_32fc;
  static constexpr auto initBiQuad = moxsIIRInit_BiQuad_32fc;
  static constexpr auto initAlloc = moxsIIRInitAlloc_32fc;
  static constexpr auto free = moxsIIRFree_32fc;
  static constexpr auto getDlyLine = moxsIIRGetDlyLine_32fc;
  static constexpr auto setDlyLine = moxsIIRSetDlyLine_32fc;
  static constexpr auto setTaps = moxsIIRSetTaps_32fc;
  static constexpr auto filter = moxsIIR_32fc;
  static constexpr auto filterInPlace = moxsIIR_32fc_I;
  static constexpr auto one = moxsIIROne_32fc;
  // Multiplied by the largest expected magnitude before use, so it is a relative bound: with a
  // peak of 20 an output may be off by 0.001.
  static constexpr double kError = 5e-5;
  static constexpr int kSizes[3] = {8848, 9008, 9600};  // orders 1 and 2, one section
};

template <>
struct ComplexApi<Mox64fc> {
  using State = MoxsIIRState_64fc;
  static constexpr auto getStateSize = moxsIIRGetStateSize_64fc;
  static constexpr auto getStateSizeBiQuad = moxsIIRGetStateSize_BiQuad_64fc;
  static constexpr auto init = moxsIIRInit_64fc;
  static constexpr auto initBiQuad = moxsIIRInit_BiQuad_64fc;
  static constexpr auto initAlloc = moxsIIRInitAlloc_64fc;
  static constexpr auto free = moxsIIRFree_64fc;
  static constexpr auto getDlyLine = moxsIIRGetDlyLine_64fc;
  static constexpr auto setDlyLine = moxsIIRSetDlyLine_64fc;
  static constexpr auto setTaps = moxsIIRSetTaps_64fc;
  static constexpr auto filter = moxsIIR_64fc;
  static constexpr auto filterInPlace = moxsIIR_64fc_I;
  static constexpr auto one = moxsIIROne_64fc;
  static constexpr double kError = 1e-10;
  // Same order as in the other specialisation: entries 0 and 1 are compared with getStateSize for
  // orders 1 and 2, entry 2 with getStateSizeBiQuad for one section. The comparison is exact, so a
  // change in the layout of the record shows up here.
  static constexpr int kSizes[3] = {16944, 17232, 17600};
};

// Narrows the real and the imaginary part separately. The explicit conversion is needed because
// braces would reject an implicit narrowing from long double; for Mox32fc and Mox64fc this is
// where the exact taps get rounded, so exactRun has to start from the rounded taps and not from
// the values before them.
template <class T>
T element(Exact z) {
  return {PartOf<T>(z.real()), PartOf<T>(z.imag())};
}
// The way back from element: widening a float or double part to long double loses nothing, so the
// reference works on the very taps the library receives.
template <class T>
Exact exact(T z) {
  return {z.re, z.im};
}

// Sections with poles of radius below 0.9 anywhere in the plane, b0 b1 b2 a0 a1 a2 each, a0 not 1.
template <class T>
std::vector<T> randomSections(int sections, uint64_t seed) {
  Random random(seed);
  std::vector<T> taps;
  // The two poles of a section are drawn independently and are not conjugates of each other, so
  // the denominator gets truly complex taps. A radius below 1 makes the response die out, which
  // keeps the peak, and with it the tolerance, bounded.
  const auto pole = [&] {
    return std::polar<long double>(random.between(0.2, 0.9), random.between(-3.1, 3.1));
  };
  for (int s = 0; s < sections; ++s) {
    const Exact p1 = pole(), p2 = pole(), a0(1, 0.5);
    // The real part of b0 starts at 0.2, so a leading numerator tap is never zero; setTaps is
    // expected to refuse one that is.
    const Exact b[3] = {{random.between(0.2, 1), random.between(-1, 1)},
                        {random.between(-1, 1), random.between(-1, 1)},
                        {random.between(-1, 1), random.between(-1, 1)}};
    // (1 - p1/z)(1 - p2/z) expands to 1, -(p1 + p2), p1 p2, and numerator and denominator are both
    // multiplied by a0 = 1 + 0.5i. With p1 = 0.5 and p2 = 0.5i, a1 becomes -0.25 - 0.75i and a2
    // becomes -0.125 + 0.25i. A filter that forgot to divide by a0, or took its real part alone,
    // would give other outputs.
    for (const Exact value : {b[0] * a0, b[1] * a0, b[2] * a0, a0, -(p1 + p2) * a0, p1 * p2 * a0})
      taps.push_back(element<T>(value));
  }
  return taps;
}

// The exact transposed direct form II, sections of order n in cascade.
template <class T>
std::vector<Exact> exactRun(const std::vector<T>& taps, int order, int sections,
                            std::vector<Exact>& state, const std::vector<T>& x) {
  // The state is both input and result: it needs order * sections values on entry and holds the
  // final delay line on return, which the tests compare with the one read from the library.
  std::vector<Exact> y;
  for (const T sample : x) {
    Exact value = exact(sample);
    for (int s = 0; s < sections; ++s) {
      // A section takes order + 1 numerator taps and then order + 1 denominator taps. For order 2
      // that is a stride of 6 with a0 at index 3 and a1 at index 4.
      const T* t = taps.data() + (2 * order + 2) * s;
      Exact* z = state.data() + order * s;
      // The output is formed from z[0] before the loop below overwrites it.
      const Exact a0 = exact(t[order + 1]), in = value, out = exact(t[0]) / a0 * in + z[0];
      // k has to rise: z[k] takes the old z[k + 1], which the next step replaces. For order 2,
      // z[0] = b1 in - a1 out + z[1] and then z[1] = b2 in - a2 out, the last element having no
      // successor to add.
      for (int k = 0; k < order; ++k)
        z[k] = exact(t[k + 1]) / a0 * in - exact(t[order + 2 + k]) / a0 * out +
               (k + 1 < order ? z[k + 1] : Exact{});
      // The output of this section is the input of the next one, within the same sample.
      value = out;
    }
    y.push_back(value);
  }
  return y;
}

template <class T>
class IirComplex : public testing::Test {};
using ComplexTypes = testing::Types<Mox32fc, Mox64fc>;
TYPED_TEST_SUITE(IirComplex, ComplexTypes);

// Runs three shapes of filter, order 2, order 4 and a cascade of three sections, from a random
// delay line, and compares both the outputs and the delay line that is left.
TYPED_TEST(IirComplex, FollowsTheRecurrence) {
  using T = TypeParam;
  using A = ComplexApi<T>;
  int size = 0;
  EXPECT_EQ(A::getStateSize(1, &size), moxStatusOk);
  EXPECT_EQ(size, A::kSizes[0]);
  EXPECT_EQ(A::getStateSize(2, &size), moxStatusOk);
  EXPECT_EQ(size, A::kSizes[1]);
  EXPECT_EQ(A::getStateSizeBiQuad(1, &size), moxStatusOk);
  EXPECT_EQ(size, A::kSizes[2]);

  // 18 taps, six a section. The first six serve again as the filter of order 2, and the first
  // twelve are multiplied out into the one of order 4.
  const auto sections = randomSections<T>(3, 7);
  const std::vector<T> second(sections.begin(), sections.begin() + 6);
  // One transfer function of order 4: the product of the first two sections.
  std::vector<T> fourth(10);
  {
    // Polynomial product: the coefficient of power i + j collects the products of taps i and j.
    // Numerators sit at 0 and 6, denominators at 3 and 9. The leading denominator tap becomes (1 +
    // 0.5i)^2 = 0.75 + i, so this filter too needs its division by a0.
    std::vector<Exact> b(5), a(5);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        b[i + j] += exact(sections[i]) * exact(sections[6 + j]);
        a[i + j] += exact(sections[3 + i]) * exact(sections[9 + j]);
      }
    for (int i = 0; i < 5; ++i) {
      fourth[i] = element<T>(b[i]);
      fourth[5 + i] = element<T>(a[i]);
    }
  }
  const auto signal = randomSignal<T>(2600, 9);
  const struct {
    const std::vector<T>* taps;
    int order, sections;
  } filters[] = {{&second, 2, 1}, {&fourth, 4, 1}, {&sections, 2, 3}};
  for (const auto& f : filters) {
    // The single section of order 2 has sections == 1 and therefore goes through the
    // arbitrary-order functions; the cascade alone uses the biquad ones.
    const bool biquad = f.sections > 1;
    SCOPED_TRACE(testing::Message() << "order " << f.order << ", sections " << f.sections);
    // The init and size functions take the number of sections for biquads but the order otherwise,
    // in the same parameter. Passing the wrong one would still compile.
    const int count = biquad ? f.sections : f.order;
    ASSERT_EQ((biquad ? A::getStateSizeBiQuad : A::getStateSize)(count, &size), moxStatusOk);
    // Sized by exactly what the library has just reported, with no slack, so init and the filter
    // calls have to get along with that number of bytes.
    Guarded<Mox8u> buffer(size, {Placement::AtStart, 1});
    // A non-zero start, order * sections values, so that init has to take over the caller's delay
    // line: 2, 4 and 6 values for the three filters.
    const auto line = randomSignal<T>(f.order * f.sections, 4);
    typename A::State* state = nullptr;
    ASSERT_EQ(
        (biquad ? A::initBiQuad : A::init)(&state, f.taps->data(), count, line.data(), buffer),
        moxStatusOk);
    std::vector<Exact> exactState;
    for (const T value : line) exactState.push_back(exact(value));
    // Lengths just at and just above four times the count, single samples, short runs and one long
    // run. For count 3 they are 1, 12, 13, 3, 1030 and 12, together 1071, well within the 2600
    // samples of the signal.
    const int pieces[] = {1, 4 * count, 4 * count + 1, 3, 1030, 12};
    size_t total = 0;
    for (const int piece : pieces) total += piece;
    // Covers just the samples the pieces use, so that exactState ends at the same sample as the
    // library's record and the two delay lines can be compared.
    const auto expected = exactRun(*f.taps, f.order, f.sections, exactState,
                                   std::vector<T>(signal.begin(), signal.begin() + total));
    long double peak = 0;
    for (const Exact value : expected) peak = std::max(peak, std::abs(value));
    // The three callbacks share one state, so a sample filtered alone, a block in place and a
    // block from source to destination have to continue one another without a seam.
    const std::vector<T> got = filterInPieces(
        signal, {std::begin(pieces), std::end(pieces)},
        [&](T x, T* y) { return A::one(x, y, state); },
        [&](T* x, int n) { return A::filterInPlace(x, n, state); },
        [&](const T* x, T* y, int n) { return A::filter(x, y, n, state); });
    EXPECT_TRUE(nearValues(got, expected, double(A::kError * peak)));
    std::vector<T> kept(line.size());
    // Reading the line back shows that the record keeps the history in the same form as the
    // reference, however a block was computed inside.
    ASSERT_EQ(A::getDlyLine(state, kept.data()), moxStatusOk);
    EXPECT_TRUE(nearValues(kept, exactState, double(A::kError * peak)));
  }
}

TYPED_TEST(IirComplex, RefusesZeroLeadingTapsAndForeignRecords) {
  using T = TypeParam;
  using A = ComplexApi<T>;
  auto taps = randomSections<T>(2, 3);
  int size = 0;
  ASSERT_EQ(A::getStateSizeBiQuad(2, &size), moxStatusOk);
  Guarded<Mox8u> buffer(size);
  typename A::State* state = nullptr;
  // Index 9 is the a0 of the second section (6 + 3), so a check of the first section alone would
  // miss it. The refusal has to come before the first write: both the state pointer and the buffer
  // are expected to be as they were.
  taps[9] = {0, 0};
  EXPECT_EQ(A::initBiQuad(&state, taps.data(), 2, nullptr, buffer), moxStatusDivByZero);
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(buffer.untouched());
  // A zero real part alone is a valid a0.
  taps[9] = {0, 2};
  ASSERT_EQ(A::initBiQuad(&state, taps.data(), 2, nullptr, buffer), moxStatusOk);
  auto bad = taps;
  // Index 6 is the b0 of the second section, while its a0 at index 9 is still 2i. So setTaps is
  // expected to refuse a zero leading numerator tap as well.
  bad[6] = {0, 0};
  EXPECT_EQ(A::setTaps(bad.data(), state), moxStatusDivByZero);
  // Memory that was not set up by init. filter, one and free have to recognise that and refuse it
  // by status.
  std::vector<uint32_t> other(64, 0x49493031);
  auto* stranger = reinterpret_cast<typename A::State*>(other.data());
  T src[4] = {}, dst[4] = {};
  EXPECT_EQ(A::filter(src, dst, 4, stranger), moxStatusBadStateId);
  EXPECT_EQ(A::one(src[0], dst, stranger), moxStatusBadStateId);
  EXPECT_EQ(A::one(src[0], nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(A::free(stranger), moxStatusBadStateId);
  // free is called on a record placed in the caller's buffer and is expected to succeed there, as
  // it does below for one that initAlloc made.
  EXPECT_EQ(A::free(state), moxStatusOk);
  typename A::State* allocated = nullptr;
  // The second argument counts the order here, so just the first six of the twelve taps are read.
  ASSERT_EQ(A::initAlloc(&allocated, taps.data(), 2, nullptr), moxStatusOk);
  EXPECT_EQ(A::free(allocated), moxStatusOk);
}

// The pairs of complex taps and other data, through one function table each.
template <class Taps, class Data, class State>
struct ComplexPair {
  // The size is asked for order 1 alone, to be compared with the last member; the records
  // themselves live in a buffer of fixed length.
  MoxStatus(MOX_CALL* getStateSize)(int, int*);
  MoxStatus(MOX_CALL* initBiQuad)(State**, const Taps*, int, const Taps*, Mox8u*);
  MoxStatus(MOX_CALL* init)(State**, const Taps*, int, const Taps*, Mox8u*);
  MoxStatus(MOX_CALL* getDlyLine)(const State*, Taps*);
  // The last int is the scale factor. The pair with float data has none in its own functions and
  // goes through the adapters below.
  MoxStatus(MOX_CALL* filter)(const Data*, Data*, int, State*, int);
  MoxStatus(MOX_CALL* filterInPlace)(Data*, int, State*, int);
  MoxStatus(MOX_CALL* one)(Data, Data*, State*, int);
  MoxStatus(MOX_CALL* free)(State*);
  double error;
  int size;  // of order 1
};

// Drops the scale factor so that functions without one fit the table. expectComplexPair passes 0
// for floating-point data, so nothing gets lost.
MoxStatus MOX_CALL filter64fc32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                  MoxsIIRState64fc_32fc* state, int) {
  return moxsIIR64fc_32fc(src, dst, len, state);
}
MoxStatus MOX_CALL filter64fc32fcInPlace(Mox32fc* srcDst, int len, MoxsIIRState64fc_32fc* state,
                                         int) {
  return moxsIIR64fc_32fc_I(srcDst, len, state);
}
MoxStatus MOX_CALL one64fc32fc(Mox32fc src, Mox32fc* dst, MoxsIIRState64fc_32fc* state, int) {
  return moxsIIROne64fc_32fc(src, dst, state);
}

// One part stored: scaled, rounded to nearest with ties to even, saturated.
template <class Part>
long double storedPart(long double value, int scaleFactor) {
  // Floating-point parts are merely rounded to their type; the scale factor is not applied to
  // them.
  if constexpr (std::is_floating_point_v<Part>) {
    return Part(value);
  } else {
    // With a scale factor of 1, 5 becomes 2.5 and is stored as 2, while 7 becomes 3.5 and is
    // stored as 4. nearbyint follows the current rounding mode, so the ties go to even as long as
    // the default mode is set.
    const long double scaled = std::ldexp(value, -scaleFactor);
    return std::nearbyint(std::clamp<long double>(scaled, std::numeric_limits<Part>::lowest(),
                                                  std::numeric_limits<Part>::max()));
  }
}

// Takes one pair through order 2 and then through two biquad sections, each from a zero delay
// line. The expected outputs are computed unscaled and put through storedPart afterwards, because
// the scale factor acts on the stored result and not on the history.
template <class Taps, class Data, class State>
void expectComplexPair(const ComplexPair<Taps, Data, State>& pair) {
  using Part = PartOf<Data>;
  int size = 0;
  EXPECT_EQ(pair.getStateSize(1, &size), moxStatusOk);
  EXPECT_EQ(size, pair.size);
  // Sections of small gain, so that integer outputs seldom saturate.
  auto sections = randomSections<Taps>(2, 13);
  // Scales b0, b1 and b2 of both sections and leaves the denominators, so the poles stay where
  // they were. The cascade gets 0.2 * 0.2 = 0.04 of its former gain.
  for (int i = 0; i < 12; i += 6)
    for (int k = 0; k < 3; ++k) sections[i + k] = element<Taps>(exact(sections[i + k]) * 0.2L);
  const std::vector<Taps> second(sections.begin(), sections.begin() + 6);
  const auto signal = randomSignal<Data>(1400, 14);
  // exactRun takes its samples in the type of the taps. The widening is exact for the pairs
  // tested: 16-bit parts fit a float, 32-bit and float parts fit a double.
  std::vector<Taps> wide;
  for (const Data value : signal) wide.push_back({PartOf<Taps>(value.re), PartOf<Taps>(value.im)});
  const int scaleFactor = std::is_floating_point_v<Part> ? 0 : 1;
  for (const bool biquad : {false, true}) {
    SCOPED_TRACE(biquad ? "biquads" : "order 2");
    std::vector<unsigned char> buffer(40000);
    State* state = nullptr;
    ASSERT_EQ(biquad ? pair.initBiQuad(&state, sections.data(), 2, nullptr, buffer.data())
                     : pair.init(&state, second.data(), 2, nullptr, buffer.data()),
              moxStatusOk);
    // Two sections of order 2 need four values. The single filter touches the first two, which is
    // why the comparison below is cut to that length.
    std::vector<Exact> exactState(4);
    const auto expected = exactRun(biquad ? sections : second, 2, biquad ? 2 : 1, exactState, wide);
    long double peak = 0;
    for (const Exact value : expected) peak = std::max(peak, std::abs(value));
    // The pieces add up to the 1400 samples of the signal, so the outputs and the final delay line
    // belong to the whole of it.
    const std::vector<Data> got = filterInPieces(
        signal, {1, 2, 1030, 367},
        [&](Data x, Data* y) { return pair.one(x, y, state, scaleFactor); },
        [&](Data* x, int n) { return pair.filterInPlace(x, n, state, scaleFactor); },
        [&](const Data* x, Data* y, int n) { return pair.filter(x, y, n, state, scaleFactor); });
    std::vector<Exact> want;
    for (const Exact value : expected)
      want.push_back({storedPart<Part>(value.real(), scaleFactor),
                      storedPart<Part>(value.imag(), scaleFactor)});
    // Integer outputs may differ by one unit through rounding, plus the filter's own error scaled
    // like the output. With error 5e-5, a peak of 20000 and scale factor 1 that is 1 + 1 / 2 =
    // 1.5.
    const double allowed = std::is_floating_point_v<Part>
                               ? double(pair.error * peak)
                               : 1 + std::ldexp(double(pair.error * peak), -scaleFactor);
    EXPECT_TRUE(nearValues(got, want, allowed));
    // The delay line comes back in the type of the taps and without the output scale, so its
    // tolerance is not scaled either.
    std::vector<Taps> line(4);
    ASSERT_EQ(pair.getDlyLine(state, line.data()), moxStatusOk);
    EXPECT_TRUE(
        nearValues(std::vector<Taps>(line.begin(), line.begin() + (biquad ? 4 : 2)),
                   std::vector<Exact>(exactState.begin(), exactState.begin() + (biquad ? 4 : 2)),
                   double(pair.error * peak)));
    EXPECT_EQ(pair.free(state), moxStatusOk);
  }
}

// Mox32fc taps divided by a0: an arbitrary-order filter in double, rounded once; a biquad section
// in single precision, from |a0|^2 formed in double. The first output of an impulse is b0 / a0.
TEST(IirComplex32fc, NormalisesTheTapsInTheirStatedPrecision) {
  Random random(91);
  int mismatchesOfSinglePrecision = 0;
  for (int trial = 0; trial < 64; ++trial) {
    const Mox32fc b0 = {Mox32f(random.between(-3, 3)), Mox32f(random.between(-3, 3))};
    const Mox32fc a0 = {Mox32f(random.between(-3, 3)), Mox32f(random.between(-3, 3))};
    // 1 / a0 is conj(a0) / |a0|^2. For b0 = 1 + i and a0 = 1 + 2i, m is 5, the inverse is 0.2 -
    // 0.4i and the quotient 0.6 - 0.2i. Here the products stay in double up to the one conversion
    // to float.
    const double m = double(a0.re) * a0.re + double(a0.im) * a0.im, inv = 1 / m;
    const double wideRe = a0.re * inv, wideIm = -double(a0.im) * inv;
    const Mox32fc arbitrary = {Mox32f(b0.re * wideRe - b0.im * wideIm),
                               Mox32f(b0.re * wideIm + b0.im * wideRe)};
    // m is rounded to float first, and then the divisions and products are done in float. The
    // results are compared for equality, so the order of the operations here must not be
    // rearranged.
    const Mox32f r = a0.re / Mox32f(m), i = -a0.im / Mox32f(m);
    const Mox32fc biquad = {b0.re * r - b0.im * i, b0.re * i + b0.im * r};
    // The same quotient with |a0|^2 formed in float. Trials in which it differs are counted, since
    // without them the test could not tell which way the library goes.
    const Mox32f rs = a0.re / (a0.re * a0.re + a0.im * a0.im);
    if (rs != r) ++mismatchesOfSinglePrecision;

    // With the other taps zero the filter is a plain gain of b0 / a0, so an input of 1 returns the
    // normalised tap itself.
    const Mox32fc zero = {0, 0}, taps[4] = {b0, zero, a0, zero};
    const Mox32fc sections[6] = {b0, zero, zero, a0, zero, zero};
    MoxsIIRState_32fc *first = nullptr, *second = nullptr;
    ASSERT_EQ(moxsIIRInitAlloc_32fc(&first, taps, 1, nullptr), moxStatusOk);
    ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32fc(&second, sections, 1, nullptr), moxStatusOk);
    Mox32fc y{};
    ASSERT_EQ(moxsIIROne_32fc({1, 0}, &y, first), moxStatusOk);
    EXPECT_EQ(y.re, arbitrary.re) << trial;
    EXPECT_EQ(y.im, arbitrary.im) << trial;
    ASSERT_EQ(moxsIIROne_32fc({1, 0}, &y, second), moxStatusOk);
    EXPECT_EQ(y.re, biquad.re) << trial;
    EXPECT_EQ(y.im, biquad.im) << trial;
    EXPECT_EQ(moxsIIRFree_32fc(first), moxStatusOk);
    EXPECT_EQ(moxsIIRFree_32fc(second), moxStatusOk);
  }
  EXPECT_GT(mismatchesOfSinglePrecision, 0);  // the cases tell the two precisions apart
}

TEST(IirComplexMixed, FollowsTheRecurrenceAndStoresEachPart) {
  // The members are filled by position, with the biquad init before the arbitrary-order one. Both
  // have the same type, so swapping them would compile and fail at run time.
  expectComplexPair(ComplexPair<Mox32fc, Mox16sc, MoxsIIRState32fc_16sc>{
      moxsIIRGetStateSize32fc_16sc, moxsIIRInit32fc_BiQuad_16sc, moxsIIRInit32fc_16sc,
      moxsIIRGetDlyLine32fc_16sc, moxsIIR32fc_16sc_Sfs, moxsIIR32fc_16sc_ISfs,
      moxsIIROne32fc_16sc_Sfs, moxsIIRFree32fc_16sc, 5e-5, 17040});
  expectComplexPair(ComplexPair<Mox32fc, Mox16sc, MoxsIIRState32sc_16sc>{
      moxsIIRGetStateSize32sc_16sc32fc, moxsIIRInit32sc_BiQuad_16sc32fc, moxsIIRInit32sc_16sc32fc,
      moxsIIRGetDlyLine32sc_16sc, moxsIIR32sc_16sc_Sfs, moxsIIR32sc_16sc_ISfs,
      moxsIIROne32sc_16sc_Sfs, moxsIIRFree32sc_16sc, 5e-5, 17040});
  expectComplexPair(ComplexPair<Mox64fc, Mox32fc, MoxsIIRState64fc_32fc>{
      moxsIIRGetStateSize64fc_32fc, moxsIIRInit64fc_BiQuad_32fc, moxsIIRInit64fc_32fc,
      moxsIIRGetDlyLine64fc_32fc, filter64fc32fc, filter64fc32fcInPlace, one64fc32fc,
      moxsIIRFree64fc_32fc, 1e-7, 33344});
  expectComplexPair(ComplexPair<Mox64fc, Mox32sc, MoxsIIRState64fc_32sc>{
      moxsIIRGetStateSize64fc_32sc, moxsIIRInit64fc_BiQuad_32sc, moxsIIRInit64fc_32sc,
      moxsIIRGetDlyLine64fc_32sc, moxsIIR64fc_32sc_Sfs, moxsIIR64fc_32sc_ISfs,
      moxsIIROne64fc_32sc_Sfs, moxsIIRFree64fc_32sc, 1e-12, 33344});
  expectComplexPair(ComplexPair<Mox64fc, Mox16sc, MoxsIIRState64fc_16sc>{
      moxsIIRGetStateSize64fc_16sc, moxsIIRInit64fc_BiQuad_16sc, moxsIIRInit64fc_16sc,
      moxsIIRGetDlyLine64fc_16sc, moxsIIR64fc_16sc_Sfs, moxsIIR64fc_16sc_ISfs,
      moxsIIROne64fc_16sc_Sfs, moxsIIRFree64fc_16sc, 1e-12, 33344});
}

TEST(IirComplexMixed, IntegerTapsBecomeFloatTaps) {
  // The tap scale factor 1 halves the integers: 2, 4i, 8 and 16 + 2i become 1, 2i, 4 and 8 + i,
  // the float taps below.
  const Mox32sc integer[] = {{2, 0}, {0, 4}, {8, 0}, {16, 2}};
  const Mox32fc floats[] = {{1, 0}, {0, 2}, {4, 0}, {8, 1}};
  std::vector<unsigned char> a(40000), b(40000);
  MoxsIIRState32sc_16sc *fromIntegers = nullptr, *fromFloats = nullptr;
  ASSERT_EQ(moxsIIRInit32sc_16sc(&fromIntegers, integer, 1, 1, nullptr, a.data()), moxStatusOk);
  ASSERT_EQ(moxsIIRInit32sc_16sc32fc(&fromFloats, floats, 1, nullptr, b.data()), moxStatusOk);
  const auto signal = randomSignal<Mox16sc>(100, 3);
  std::vector<Mox16sc> x(100), y(100);
  // Both records get the same input and the same output scale, and as their taps are equal the
  // outputs have to agree exactly, without a tolerance.
  ASSERT_EQ(moxsIIR32sc_16sc_Sfs(signal.data(), x.data(), 100, fromIntegers, 2), moxStatusOk);
  ASSERT_EQ(moxsIIR32sc_16sc_Sfs(signal.data(), y.data(), 100, fromFloats, 2), moxStatusOk);
  EXPECT_TRUE(sameValues(x, y));
  // For order 1 the taps are b0 b1 a0 a1, so the zero at index 2 is a0.
  const Mox32sc zeroA0[] = {{2, 0}, {0, 4}, {0, 0}, {16, 2}};
  EXPECT_EQ(moxsIIRSetTaps32sc_16sc(zeroA0, fromIntegers, 0), moxStatusDivByZero);
  MoxsIIRState32sc_16sc* allocated = nullptr;
  ASSERT_EQ(moxsIIRInitAlloc32sc_16sc(&allocated, integer, 1, 1, nullptr), moxStatusOk);
  EXPECT_EQ(moxsIIRFree32sc_16sc(allocated), moxStatusOk);
}

}  // namespace
}  // namespace mox::test
