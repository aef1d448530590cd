// The out-of-order DFT exports: the stage order against the defining sums, the round trip, the
// natural-order lengths, buffer sizes and the checks.
#include <cmath>
#include <numbers>
#include <vector>

#include "mox/dft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_api.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// Declared without a body, so a helper instantiated for a type other than the two specialised
// below does not compile.
template <class T>
struct Api;

// Binds the 32-bit exports to common names as function-pointer constants. One test body then
// covers both precisions, and a direction can be picked in an expression such as forward ? A::fwd
// : A::inv.
template <>
struct Api<Mox32f> {
  using State = MoxsDFTOutOrdState_C_32fc;
  using Element = Mox32fc;
  static constexpr auto initAlloc = moxsDFTOutOrdInitAlloc_C_32fc;
  static constexpr auto release = moxsDFTOutOrdFree_C_32fc;
  static constexpr auto bufSize = moxsDFTOutOrdGetBufSize_C_32fc;
  static constexpr auto fwd = moxsDFTOutOrdFwd_CToC_32fc;
  static constexpr auto inv = moxsDFTOutOrdInv_CToC_32fc;
};

// The member names have to match those of the 32-bit specialisation, since the templates use the
// two alike.
template <>
struct Api<Mox64f> {
  using State = MoxsDFTOutOrdState_C_64fc;
  using Element = Mox64fc;
  static constexpr auto initAlloc = moxsDFTOutOrdInitAlloc_C_64fc;
  static constexpr auto release = moxsDFTOutOrdFree_C_64fc;
  static constexpr auto bufSize = moxsDFTOutOrdGetBufSize_C_64fc;
  static constexpr auto fwd = moxsDFTOutOrdFwd_CToC_64fc;
  static constexpr auto inv = moxsDFTOutOrdInv_CToC_64fc;
};

// The bin at each output position for the radices of the passes in the order they run: the
// digits of the position, first pass most significant, read the other way round.
std::vector<size_t> stageOrder(const std::vector<int>& passes) {
  // An empty list gives n = 1 and the single bin 0, not natural order of some length; the caller
  // handles that case itself.
  size_t n = 1;
  for (const int r : passes) n *= r;
  std::vector<size_t> bins(n);
  for (size_t t = 0; t < n; ++t) {
    // After its division by r, weight is the number of positions that one step of the current
    // digit spans.
    size_t rest = t, k = 0, weight = n;
    for (const int r : passes) {
      weight /= r;
      const size_t digit = rest / weight;
      rest %= weight;
      // n / weight is the product of the radices so far, r included, so n / weight / r is the
      // product of the earlier ones, and the first pass supplies the lowest digit of the bin. For
      // the passes {5, 5, 5, 4, 4}, position 4 has digit 1 in the fourth pass, where weight is 4,
      // hence bin 2000 / 4 / 4 = 125.
      k += digit * (n / weight / r);
    }
    bins[t] = k;
  }
  return bins;
}

// X_k at the sampled positions, in long double.
template <class E>
ExactComplex binOf(const std::vector<E>& x, size_t k, int sign) {
  const size_t n = x.size();
  ExactComplex sum = 0;
  // i * k is reduced modulo n in integers before the angle is formed, so the angle stays below one
  // turn and loses no digits to a large argument. One bin costs n steps, which is why the callers
  // sample positions instead of checking them all.
  for (size_t i = 0; i < n; ++i)
    sum += ExactComplex(x[i].re, x[i].im) *
           std::polar(1.0L, sign * 2 * std::numbers::pi_v<long double> *
                                static_cast<long double>(i * k % n) / n);
  return sum;
}

// The product of the passes must be n: stageOrder takes its length from them, while the positions
// looked up in its result run to n - 1.
struct OrderCase {
  int n;
  std::vector<int> passes;  // radices in the order they run; empty for natural order
};

// Forward: every sampled position holds its bin of the stage order; then the inverse of the
// forward gives N x back, in place and not, with a null buffer and with the caller's.
template <class T>
void expectStageOrder(const OrderCase& c) {
  using A = Api<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << c.n << " points, " << sizeof(T) * 8 << " bits");
  const int n = c.n;
  const auto x = randomSignal<E>(n, n);
  typename A::State* state = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  int bytes = -1;
  ASSERT_EQ(A::bufSize(state, &bytes), moxStatusOk);
  // Exactly the reported size remains after the offset of 3, so a write beyond it leaves the
  // Guarded block. With a size of 0 the pointer is still not null but has no byte behind it.
  Guarded<Mox8u> work(bytes + 3);
  Guarded<E> src(x), dst(n);
  ASSERT_EQ(A::fwd(src, dst, state, work.data() + 3), moxStatusOk);
  // The out-of-place call may not use its source as scratch.
  EXPECT_TRUE(sameValues(src, x));

  // The identity stays in force when no passes are listed, that is, for natural order.
  std::vector<size_t> bins(n);
  for (int t = 0; t < n; ++t) bins[t] = t;
  if (!c.passes.empty()) bins = stageOrder(c.passes);
  // Positions 0, 1, N - 1 and a spread of others.
  std::vector<int> positions = {0, 1, 2, n - 1};
  // The step keeps the samples to about a hundred: 2000 points give a step of 21. For 16 points
  // the step is 1, and with the four fixed positions every bin is checked.
  for (int t = 3; t < n - 1; t += 1 + n / 97) positions.push_back(t);
  std::vector<E> actual;
  std::vector<ExactComplex> expected;
  for (const int t : positions) {
    actual.push_back(dst[t]);
    expected.push_back(binOf(x, bins[t], -1));
  }
  EXPECT_TRUE(nearPeak(actual, expected, 4 * kTransformTolerance<T>));

  // In place gives the same bits; the inverse of the spectrum is n x.
  Guarded<E> inPlace(x);
  // The null buffer leaves the work memory to the function. Equal bits show that neither this nor
  // the shared source and destination changes the result.
  ASSERT_EQ(A::fwd(inPlace, inPlace, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(inPlace, dst));
  Guarded<E> back(n);
  // The inverse takes the spectrum in the order the forward transform left it; nothing is sorted
  // in between.
  ASSERT_EQ(A::inv(dst, back, state, nullptr), moxStatusOk);
  // moxFFTScaleNone scales neither direction, so the round trip gains the factor n.
  std::vector<ExactComplex> scaled(n);
  for (int i = 0; i < n; ++i)
    scaled[i] = ExactComplex(x[i].re, x[i].im) * static_cast<long double>(n);
  EXPECT_TRUE(nearPeak(back, scaled, 4 * kTransformTolerance<T>));
  // inPlace still holds the forward spectrum here, so this is the same inverse with the two buffer
  // choices swapped: in place, and in the caller's memory.
  ASSERT_EQ(A::inv(inPlace, inPlace, state, work.data() + 3), moxStatusOk);
  EXPECT_TRUE(sameValues(inPlace, back));
  EXPECT_EQ(A::release(state), moxStatusOk);
}

// Each list starts with the first pass and then takes the plan's stages from last to first. The
// out-of-order plan of 2100 has the stages 4, 3, 5, 5 and a first pass of 7, hence {7, 5, 5, 3,
// 4}.
TEST(OutOfOrderDft, StageOrderAndRoundTrip) {
  // Breadth first (2000, 2444 with a generic first pass, 2312 with a generic stage), depth first
  // with rows of up to 2000 points (2058) and above (6144, 37800), two levels deep (24576).
  const std::vector<OrderCase> single = {
      {2000, {5, 5, 5, 4, 4}},
      {2058, {7, 7, 7, 3, 2}},
      {2100, {7, 5, 5, 3, 4}},
      {2187, {3, 3, 3, 3, 3, 3, 3}},
      {2312, {17, 17, 4, 2}},
      {2444, {47, 13, 4}},
      {6144, {3, 4, 4, 4, 4, 4, 2}},
      {24576, {3, 4, 4, 4, 4, 4, 4, 2}},
      {37800, {7, 5, 5, 3, 3, 3, 4, 2}},
      // Natural order: short, a power of two, below the threshold, no out-of-order factors.
      {16, {}},
      {1998, {}},
      {1999, {}},
      {2096, {}},
      {4096, {}}};
  for (const OrderCase& c : single) expectStageOrder<Mox32f>(c);
  // 2000 points are reordered in 32f but natural in 64f, so the two precisions start reordering at
  // different lengths. 5429 = 89 * 61 has nothing but generic radices.
  const std::vector<OrderCase> twice = {{2000, {}},
                                        {5000, {5, 5, 5, 5, 4, 2}},
                                        {5429, {89, 61}},
                                        {6144, {3, 4, 4, 4, 4, 4, 2}},
                                        {8192, {}}};
  for (const OrderCase& c : twice) expectStageOrder<Mox64f>(c);
}

TEST(OutOfOrderDft, StageOrderOfTheExamples) {
  // Fixed values for the helper that the other test relies on. Position 1 sets only the digit of
  // the last radix 2, worth 6144 / 2 = 3072; position 2 sets that of the last radix 4, worth 6144
  // / 2 / 4 = 768; position 3 sets both, 3840. Position 2048 = 6144 / 3 sets the digit of the
  // first pass, worth 1.
  const auto bins = stageOrder({3, 4, 4, 4, 4, 4, 2});
  EXPECT_EQ(bins[1], 3072u);
  EXPECT_EQ(bins[2], 768u);
  EXPECT_EQ(bins[3], 3840u);
  EXPECT_EQ(bins[2048], 1u);
  EXPECT_EQ(bins[4096], 2u);
  EXPECT_EQ(stageOrder({3, 3, 3, 3, 3, 3, 3})[3], 243u);
  EXPECT_EQ(stageOrder({5, 5, 5, 4, 4})[4], 125u);
}

// Natural-order lengths run the ordinary plan of the same length: the same bits.
template <class T>
void expectOrdinary(int n, int flag) {
  using A = Api<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto x = randomSignal<E>(n, 3);
  typename A::State* state = nullptr;
  typename ComplexApi<T>::State* ordinary = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, flag, moxHintNone), moxStatusOk);
  ASSERT_EQ(ComplexApi<T>::initAlloc(&ordinary, n, flag, moxHintNone), moxStatusOk);
  for (const bool forward : {true, false}) {
    Guarded<E> src(x), dst(n), expected(n);
    // The parentheses select the function first; both directions share one pointer type, so a
    // single call serves the two.
    ASSERT_EQ((forward ? A::fwd : A::inv)(src, dst, state, nullptr), moxStatusOk);
    ASSERT_EQ((forward ? ComplexApi<T>::fwd : ComplexApi<T>::inv)(src, expected, ordinary, nullptr),
              moxStatusOk);
    // Bits are compared, not a tolerance: a different algorithm of equal accuracy would fail here.
    EXPECT_TRUE(sameValues(dst, std::vector<E>(expected.begin(), expected.end())));
  }
  ComplexApi<T>::release(ordinary);
  A::release(state);
}

TEST(OutOfOrderDft, NaturalOrderLengthsAreTheOrdinaryTransform) {
  for (const int n : {1, 2, 13, 17, 47, 360, 1009, 1999, 2003, 4096})
    expectOrdinary<Mox32f>(n, moxFFTScaleFwd);
  // 2000 can stand only in this list, since in 32f it is reordered. 4096 stands in both, being a
  // power of two.
  for (const int n : {5, 89, 2000, 4999, 4096}) expectOrdinary<Mox64f>(n, moxFFTScaleSqrt);
}

TEST(OutOfOrderDft, ScalingGivesTheSignalBack) {
  const int n = 6144;
  const auto x = randomSignal<Mox32fc>(n, 5);
  // Whichever direction carries the factor, the two together must come to 1 / 6144, so the
  // expected signal is the input itself for all three flags.
  for (const int flag : {moxFFTScaleFwd, moxFFTScaleInv, moxFFTScaleSqrt}) {
    MoxsDFTOutOrdState_C_32fc* state = nullptr;
    ASSERT_EQ(moxsDFTOutOrdInitAlloc_C_32fc(&state, n, flag, moxHintNone), moxStatusOk);
    Guarded<Mox32fc> data(x);
    ASSERT_EQ(moxsDFTOutOrdFwd_CToC_32fc(data, data, state, nullptr), moxStatusOk);
    ASSERT_EQ(moxsDFTOutOrdInv_CToC_32fc(data, data, state, nullptr), moxStatusOk);
    std::vector<ExactComplex> expected;
    for (const Mox32fc& v : x) expected.emplace_back(v.re, v.im);
    EXPECT_TRUE(nearPeak(data, expected, 4 * kTransformTolerance<Mox32f>)) << flag;
    moxsDFTOutOrdFree_C_32fc(state);
  }
}

TEST(OutOfOrderDft, BufferSizes) {
  struct Case {
    int n, bytes;
  };
  // No generic radix: none; 2312 has 17 (8 x 17 + 128), 2444 has 47.
  for (const Case c :
       {Case{16, 0}, Case{6144, 0}, Case{2100, 0}, Case{2312, 264}, Case{2444, 504}}) {
    MoxsDFTOutOrdState_C_32fc* state = nullptr;
    ASSERT_EQ(moxsDFTOutOrdInitAlloc_C_32fc(&state, c.n, moxFFTScaleNone, moxHintNone),
              moxStatusOk);
    int bytes = -1;
    EXPECT_EQ(moxsDFTOutOrdGetBufSize_C_32fc(state, &bytes), moxStatusOk);
    EXPECT_EQ(bytes, c.bytes) << c.n;
    moxsDFTOutOrdFree_C_32fc(state);
  }
  // 64 bits: 16 x 89 + 128 for 5429 = 61 x 89; the ordinary plan's size below the threshold.
  MoxsDFTOutOrdState_C_64fc* state = nullptr;
  ASSERT_EQ(moxsDFTOutOrdInitAlloc_C_64fc(&state, 5429, moxFFTScaleNone, moxHintNone), moxStatusOk);
  int bytes = -1;
  moxsDFTOutOrdGetBufSize_C_64fc(state, &bytes);
  // Both radices are generic, but only the larger one counts: 1424 + 128 = 1552 bytes.
  EXPECT_EQ(bytes, 16 * 89 + 128);
  moxsDFTOutOrdFree_C_64fc(state);
  // Both lengths are in natural order in 64f, one for being short and one as a power of two, so
  // the size has to be the one the ordinary plan reports.
  for (const int n : {2000, 4096}) {
    MoxsDFTState_C_64fc* ordinary = nullptr;
    ASSERT_EQ(moxsDFTOutOrdInitAlloc_C_64fc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDFTInitAlloc_C_64fc(&ordinary, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int expected = -1;
    moxsDFTOutOrdGetBufSize_C_64fc(state, &bytes);
    moxsDFTGetBufSize_C_64fc(ordinary, &expected);
    EXPECT_EQ(bytes, expected) << n;
    moxsDFTFree_C_64fc(ordinary);
    moxsDFTOutOrdFree_C_64fc(state);
  }
}

TEST(OutOfOrderDft, Checks) {
  // An address that serves only as a recognisable value: kept is compared with it after each
  // refusal and never read through.
  int marker = 0;
  auto* kept = reinterpret_cast<MoxsDFTOutOrdState_C_32fc*>(&marker);
  EXPECT_EQ(moxsDFTOutOrdInitAlloc_C_32fc(nullptr, 2000, moxFFTScaleNone, moxHintNone),
            moxStatusNullPointer);
  // 2000 is a good length, so its refusal can come only from the flag 3. The last length, 2^26 -
  // 5, is one for which complexDftPath names Bluestein in 32f, yet the plan is still refused with
  // moxStatusBadLength.
  struct Refused {
    int n, flag;
    MoxStatus status;
  };
  for (const Refused& c :
       {Refused{0, moxFFTScaleNone, moxStatusBadLength}, Refused{2000, 3, moxStatusBadScalingFlag},
        Refused{(1 << 27) + 1, moxFFTScaleNone, moxStatusBadLength},
        Refused{(1 << 26) - 5, moxFFTScaleNone, moxStatusBadLength}}) {
    // Made anew for each case, before the call, so that the count of live blocks covers this
    // refusal alone.
    const AllocationWatch watch;
    EXPECT_EQ(moxsDFTOutOrdInitAlloc_C_32fc(&kept, c.n, c.flag, moxHintNone), c.status) << c.n;
    EXPECT_EQ(static_cast<void*>(kept), &marker);
    EXPECT_EQ(watch.liveBlocks(), 0);
  }
  MoxsDFTOutOrdState_C_64fc* keptTwice = nullptr;
  EXPECT_EQ(moxsDFTOutOrdInitAlloc_C_64fc(&keptTwice, (1 << 26) + 1, moxFFTScaleNone, moxHintNone),
            moxStatusBadLength);
  EXPECT_EQ(keptTwice, nullptr);

  // Plans of the other kind and of the other precision are refused.
  MoxsDFTOutOrdState_C_32fc* state = nullptr;
  MoxsDFTState_C_32fc* ordinary = nullptr;
  ASSERT_EQ(moxsDFTOutOrdInitAlloc_C_32fc(&state, 2000, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&ordinary, 2000, moxFFTScaleNone, moxHintNone), moxStatusOk);
  // The casts get the wrong kind of plan past the compiler, so the refusal has to come from the id
  // kept in the plan at run time.
  auto* ordinaryAsOut = reinterpret_cast<MoxsDFTOutOrdState_C_32fc*>(ordinary);
  auto* outAsTwice = reinterpret_cast<const MoxsDFTOutOrdState_C_64fc*>(state);
  std::vector<Mox32fc> data(2000);
  std::vector<Mox64fc> twice(2000);
  // A value to be recognised later: the refused size query must leave it as it is.
  int bytes = 7;
  EXPECT_EQ(moxsDFTOutOrdFwd_CToC_32fc(data.data(), data.data(), ordinaryAsOut, nullptr),
            moxStatusBadStateId);
  EXPECT_EQ(moxsDFTOutOrdInv_CToC_64fc(twice.data(), twice.data(), outAsTwice, nullptr),
            moxStatusBadStateId);
  EXPECT_EQ(moxsDFTOutOrdGetBufSize_C_32fc(ordinaryAsOut, &bytes), moxStatusBadStateId);
  // A refused free must not release anything, because the ordinary plan is still freed through its
  // own function below.
  EXPECT_EQ(moxsDFTOutOrdFree_C_32fc(ordinaryAsOut), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFwd_CToC_32fc(data.data(), data.data(),
                                 reinterpret_cast<const MoxsDFTState_C_32fc*>(state), nullptr),
            moxStatusBadStateId);
  EXPECT_EQ(bytes, 7);
  // Null pointers, the plan first.
  EXPECT_EQ(moxsDFTOutOrdFwd_CToC_32fc(nullptr, data.data(), nullptr, nullptr),
            moxStatusNullPointer);
  // With a valid plan in these two calls, the status can come only from the data pointer.
  EXPECT_EQ(moxsDFTOutOrdFwd_CToC_32fc(nullptr, data.data(), state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTOutOrdInv_CToC_32fc(data.data(), nullptr, state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTOutOrdGetBufSize_C_32fc(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTOutOrdGetBufSize_C_32fc(nullptr, &bytes), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTOutOrdFree_C_32fc(nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTOutOrdFree_C_64fc(nullptr), moxStatusNullPointer);
  moxsDFTFree_C_32fc(ordinary);
  // The plan has been through all the refused calls above and must still be accepted by its own
  // free.
  EXPECT_EQ(moxsDFTOutOrdFree_C_32fc(state), moxStatusOk);
}

TEST(OutOfOrderDft, AllocationFailuresLeakNothing) {
  // An out-of-order mixed-radix plan with a generic radix, and a chirp-z fallback; then their
  // transforms with a temporary buffer.
  for (const int n : {2312, 2003})
    expectAllocationFailuresHandled([n] {
      // Starts from null on each run, as the harness may call the lambda repeatedly.
      MoxsDFTOutOrdState_C_32fc* state = nullptr;
      MoxStatus status = moxsDFTOutOrdInitAlloc_C_32fc(&state, n, moxFFTScaleNone, moxHintNone);
      // A failed init leaves no plan to free, so the status goes straight back.
      if (status) return status;
      std::vector<Mox32fc> data(n, Mox32fc{1, 0});
      status = moxsDFTOutOrdFwd_CToC_32fc(data.data(), data.data(), state, nullptr);
      // Freed before the status is returned, also when the transform failed for want of its
      // temporary buffer; otherwise the test itself would leave the plan behind.
      moxsDFTOutOrdFree_C_32fc(state);
      return status;
    });
}

}  // namespace
}  // namespace mox::test
