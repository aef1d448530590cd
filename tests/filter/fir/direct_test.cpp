#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "filter/fir/grouped_sum.h"
#include "mox/fir.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Plain arithmetic of one form: products in the taps' precision, sums in Sum.
template <class Tap, class Sample, class Sum>
struct Arithmetic {
  using Part = PartOf<Tap>;
  using Result = std::conditional_t<isComplex<Sample>, std::complex<Sum>, Sum>;

  static Result product(Tap t, Sample x) {
    if constexpr (isComplex<Tap>) {
      const Part xr = x.re, xi = x.im;
      const Part re = t.re * xr - t.im * xi, im = t.re * xi + t.im * xr;
      return {Sum(re), Sum(im)};
    } else {
      return Sum(Part(t) * Part(x));
    }
  }
};

template <class T>
T fromResult(auto value) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(value.real()), PartOf<T>(value.imag())};
  else
    return T(value);
}

// Whether the direct kernels of the form sum in groups of four taps: 64f and 64fc taps on samples
// of their type.
template <class Tap, class Sample>
constexpr bool kGrouped = std::is_same_v<Tap, Sample> &&
                          (std::is_same_v<Tap, Mox64f> || std::is_same_v<Tap, Mox64fc>);

// Output n of x in groups of four taps, `tail` marking the last outputs of a call.
template <class Tap, class Sample>
Sample groupedOutput(const std::vector<Tap>& taps, const std::vector<Sample>& x, size_t n,
                     bool tail = false) {
  const int L = taps.size();
  const auto [re, im] = windowSum<Tap, Mox64f>(
      L, [&](int k) { return taps[L - 1 - k]; },
      [&](int k) {
        const ptrdiff_t at = ptrdiff_t(n) - (L - 1 - k);
        return at >= 0 ? x[at] : Sample{};
      },
      tail);
  if constexpr (isComplex<Sample>)
    return {re, im};
  else
    return re;
}

// The outputs of a whole signal, each summed from its oldest input to its newest, or in groups of
// four taps where the form groups them.
template <class Tap, class Sample, class Sum>
std::vector<Sample> ascendingSums(const std::vector<Tap>& taps, const std::vector<Sample>& x) {
  using A = Arithmetic<Tap, Sample, Sum>;
  const int L = taps.size();
  std::vector<Sample> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) {
    if constexpr (kGrouped<Tap, Sample>) {
      y[n] = groupedOutput(taps, x, n);
      continue;
    }
    typename A::Result sum{};
    for (int k = 0; k < L; ++k) {
      const ptrdiff_t at = ptrdiff_t(n) - (L - 1 - k);
      sum += A::product(taps[L - 1 - k], at >= 0 ? x[at] : Sample{});
    }
    y[n] = fromResult<Sample>(sum);
  }
  return y;
}

template <class Tap, class Sample>
std::vector<Sample> exactSums(const std::vector<Tap>& taps, const std::vector<Sample>& x) {
  std::vector<Sample> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) {
    ExactComplex sum = 0;
    for (size_t k = 0; k < taps.size() && k <= n; ++k) {
      const auto t = ExactComplex(partsOf(&taps[k])[0], isComplex<Tap> ? partsOf(&taps[k])[1] : 0);
      const auto s =
          ExactComplex(partsOf(&x[n - k])[0], isComplex<Sample> ? partsOf(&x[n - k])[1] : 0);
      sum += t * s;
    }
    if constexpr (isComplex<Sample>)
      y[n] = {PartOf<Sample>(sum.real()), PartOf<Sample>(sum.imag())};
    else
      y[n] = Sample(sum.real());
  }
  return y;
}

enum class Rule { Advanced, Last, Kept };

// One stateless family: its block forms, its single-sample forms, and where blocks leave the index.
template <class TapType, class SampleType, class SumType, auto Block, auto BlockInPlace, auto One,
          auto OneInPlace>
struct Family {
  using Tap = TapType;
  using Sample = SampleType;
  using Sum = SumType;
  // The single-sample forms sum in the taps' precision.
  using OneSum = PartOf<Tap>;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
  static constexpr auto one = One;
  static constexpr auto oneInPlace = OneInPlace;
};

using Fir32f = Family<Mox32f, Mox32f, Mox64f, moxsFIR_Direct_32f, moxsFIR_Direct_32f_I,
                      moxsFIROne_Direct_32f, moxsFIROne_Direct_32f_I>;
using Fir32fc = Family<Mox32fc, Mox32fc, Mox32f, moxsFIR_Direct_32fc, moxsFIR_Direct_32fc_I,
                       moxsFIROne_Direct_32fc, moxsFIROne_Direct_32fc_I>;
using Fir64f = Family<Mox64f, Mox64f, Mox64f, moxsFIR_Direct_64f, moxsFIR_Direct_64f_I,
                      moxsFIROne_Direct_64f, moxsFIROne_Direct_64f_I>;
using Fir64fc = Family<Mox64fc, Mox64fc, Mox64f, moxsFIR_Direct_64fc, moxsFIR_Direct_64fc_I,
                       moxsFIROne_Direct_64fc, moxsFIROne_Direct_64fc_I>;
using Fir64f32f = Family<Mox64f, Mox32f, Mox64f, moxsFIR64f_Direct_32f, moxsFIR64f_Direct_32f_I,
                         moxsFIROne64f_Direct_32f, moxsFIROne64f_Direct_32f_I>;
using Fir64fc32fc =
    Family<Mox64fc, Mox32fc, Mox64f, moxsFIR64fc_Direct_32fc, moxsFIR64fc_Direct_32fc_I,
           moxsFIROne64fc_Direct_32fc, moxsFIROne64fc_Direct_32fc_I>;

// Where the index ends, which shows the path that each form takes for its lengths.
template <class F>
Rule ruleOf(int L, int n, bool inPlace) {
  constexpr bool k32f = std::is_same_v<F, Fir32f>, k32fc = std::is_same_v<F, Fir32fc>;
  constexpr bool k64fc = std::is_same_v<F, Fir64fc>;
  if (k32f) return Rule::Advanced;
  if (std::is_same_v<F, Fir64f32f>) return n >= 256 ? Rule::Kept : Rule::Advanced;
  if (std::is_same_v<F, Fir64fc32fc>) return n >= 128 ? Rule::Kept : Rule::Advanced;
  if (inPlace) return Rule::Kept;
  const int shortTaps = k64fc ? 16 : 32;
  if (k32fc && L >= 32) return Rule::Kept;
  if (L < shortTaps) return n >= L ? Rule::Last : Rule::Advanced;
  return n > L ? Rule::Kept : Rule::Advanced;
}

// Whether a block goes through a record's FFT, whose sums have a grouping of their own.
template <class F>
bool throughFft(int L, int n, bool inPlace) {
  using Tap = typename F::Tap;
  const int fftTaps = isComplex<Tap> ? (sizeof(Tap) == 8 ? 16 : 32) : 64;
  const int fftFrom = isComplex<typename F::Sample> ? 256 : 512;
  return ruleOf<F>(L, n, inPlace) == Rule::Kept && L >= fftTaps && n >= fftFrom;
}

// Output n of x summed tap by tap from +0, oldest sample first: in order (real taps), or each
// direct term and then each cross term (complex).
template <class T>
T tapByTap(const std::vector<T>& taps, const std::vector<T>& x, size_t n) {
  const int L = taps.size();
  const auto [re, im] = tapByTapSum<T>(
      L, [&](int k) { return taps[L - 1 - k]; },
      [&](int k) {
        const ptrdiff_t i = ptrdiff_t(n) - (L - 1 - k);
        return i >= 0 ? x[i] : T{};
      });
  if constexpr (isComplex<T>)
    return {re, im};
  else
    return re;
}

// A short-taps block of the double forms, of n outputs from `done`: the first L - 1 are single
// steps, then, up to the next 4-output boundary after them, sums tap by tap, and the rest in
// groups of four, the last (rest mod 4) with the grouping of a call's tail for complex taps.
template <class T>
void expectShortTapsPath(const std::vector<T>& taps, const std::vector<T>& x, size_t done, size_t n,
                         std::vector<bool>& byStep, std::vector<T>& expected) {
  const size_t L = taps.size(), head = std::min(n, L - 1);
  std::fill(byStep.begin() + done, byStep.begin() + done + head, true);
  if (head == n) return;
  const size_t lead = std::min(n - head, (4 - head % 4) % 4), rest = n - head - lead;
  for (size_t i = 0; i < lead; ++i) expected[done + head + i] = tapByTap(taps, x, done + head + i);
  for (size_t i = 0; i < rest; ++i) {
    const size_t at = done + head + lead + i;
    expected[at] = groupedOutput(taps, x, at, isComplex<T> && i >= (rest & ~size_t{3}));
  }
}

template <class F>
class StatelessFir : public testing::Test {};
using Families = testing::Types<Fir32f, Fir32fc, Fir64f, Fir64fc, Fir64f32f, Fir64fc32fc>;
TYPED_TEST_SUITE(StatelessFir, Families);

// Checks the state that a block leaves: the L newest inputs from the index on, both halves alike.
template <class Sample>
void expectLine(const std::vector<Sample>& line, int index, const std::vector<Sample>& signal,
                size_t consumed) {
  const size_t L = line.size() / 2;
  for (size_t m = 0; m < L; ++m) {
    if (consumed + m < L) continue;
    const Sample expected = signal[consumed + m - L];
    const Sample got = line[index + m];
    ASSERT_EQ(partsOf(&got)[0], partsOf(&expected)[0]) << "age " << L - m;
  }
  for (int p = 0; p < index; ++p)
    ASSERT_EQ(partsOf(&line[p])[0], partsOf(&line[p + L])[0]) << "position " << p;
}

// Blocks of several sizes, mixed with single steps, give the outputs of one whole signal, each
// summed in the stated order and precision.
TYPED_TEST(StatelessFir, BlocksAndStepsContinueOneSignal) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  for (const int L : {1, 2, 3, 7, 15, 16, 17, 31, 32, 33, 64, 100}) {
    const auto taps = randomSignal<Tap>(L, L);
    const int total = 700;
    const auto x = randomSignal<Sample>(total, 100 + L);
    auto blockExpected = ascendingSums<Tap, Sample, typename F::Sum>(taps, x);
    const auto exact = exactSums(taps, x);
    std::vector<Sample> line(2 * L);
    std::vector<Sample> y(total);
    int index = L / 2;
    Random random(L);
    size_t done = 0;
    std::vector<bool> byStep(total);
    const Guarded<Tap> guardedTaps(taps, kPlacements[L % 4]);
    while (done < size_t(total)) {
      const int choice = random.below(4);
      if (choice == 0) {
        ASSERT_EQ(F::one(x[done], &y[done], guardedTaps, L, line.data(), &index), moxStatusOk);
        byStep[done++] = true;
      } else if (choice == 1) {
        y[done] = x[done];
        ASSERT_EQ(F::oneInPlace(&y[done], guardedTaps, L, line.data(), &index), moxStatusOk);
        byStep[done++] = true;
      } else {
        const int n = std::min<int>(total - done, 1 + random.below(choice == 2 ? 2 * L + 3 : 300));
        const Placement placement = kPlacements[random.below(4)];
        const Guarded<Sample> src(&x[done], n, placement);
        const bool inPlace = random.below(2);
        Guarded<Sample> dst(n, kPlacements[random.below(4)]);
        if (inPlace) {
          ASSERT_EQ(F::blockInPlace(src, n, guardedTaps, L, line.data(), &index), moxStatusOk);
          std::copy(src.begin(), src.end(), &y[done]);
        } else {
          ASSERT_EQ(F::block(src, dst, n, guardedTaps, L, line.data(), &index), moxStatusOk);
          std::copy(dst.begin(), dst.end(), &y[done]);
        }
        // The double forms' records sum as the records do, which their own tests check.
        const bool record = kGrouped<Tap, Sample> && ruleOf<F>(L, n, inPlace) == Rule::Kept;
        const bool steps = kGrouped<Tap, Sample> && ruleOf<F>(L, n, inPlace) == Rule::Advanced;
        if (throughFft<F>(L, n, inPlace) || record || steps)
          std::fill(byStep.begin() + done, byStep.begin() + done + n, true);
        // The short-taps path of 32fc steps its first outputs.
        if (std::is_same_v<F, Fir32fc> && !inPlace && L < 32)
          std::fill(byStep.begin() + done, byStep.begin() + done + std::min(n, L - 1), true);
        if constexpr (kGrouped<Tap, Sample>)
          if (!record && !steps) expectShortTapsPath(taps, x, done, n, byStep, blockExpected);
        done += n;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, L);
        expectLine(line, index, x, done);
      }
    }
    std::vector<Sample> blockOutputs, blockReference;
    for (int i = 0; i < total; ++i) {
      if (byStep[i]) continue;
      blockOutputs.push_back(y[i]);
      blockReference.push_back(blockExpected[i]);
    }
    EXPECT_TRUE(sameValues(blockOutputs, blockReference)) << L << " taps";
    const double tolerance = sizeof(PartOf<Tap>) == 4 ? 1e-5 : 1e-13;
    EXPECT_TRUE(
        nearPeak(y, exact, sizeof(PartOf<Sample>) == 4 ? std::max(tolerance, 1e-6) : tolerance))
        << L << " taps";
  }
}

// Outputs i of x through a record of the double type built from the line's window, in place or
// not: the stateless long path.
template <class T>
std::vector<T> throughRecord(const std::vector<T>& taps, const std::vector<T>& x,
                             std::vector<T> window, bool inPlace) {
  using State = std::conditional_t<isComplex<T>, MoxsFIRState_64fc, MoxsFIRState_64f>;
  State* state = nullptr;
  std::reverse(window.begin(), window.end());
  std::vector<T> y(x);
  if constexpr (isComplex<T>) {
    EXPECT_EQ(moxsFIRInitAlloc_64fc(&state, taps.data(), taps.size(), window.data()), moxStatusOk);
    EXPECT_EQ(inPlace ? moxsFIR_64fc_I(y.data(), y.size(), state)
                      : moxsFIR_64fc(x.data(), y.data(), y.size(), state),
              moxStatusOk);
    moxsFIRFree_64fc(state);
  } else {
    EXPECT_EQ(moxsFIRInitAlloc_64f(&state, taps.data(), taps.size(), window.data()), moxStatusOk);
    EXPECT_EQ(inPlace ? moxsFIR_64f_I(y.data(), y.size(), state)
                      : moxsFIR_64f(x.data(), y.data(), y.size(), state),
              moxStatusOk);
    moxsFIRFree_64f(state);
  }
  return y;
}

// The double forms at every address: short taps sum their first outputs tap by tap and then in
// groups of four, which cancelling windows tell apart; long blocks and every in-place block are
// those of a record.
template <class F>
void expectDoubleBlockSums() {
  using T = typename F::Tap;
  const T unit = [] {
    if constexpr (isComplex<T>)
      return T{1, 1};
    else
      return T(1);
  }();
  const auto pattern = [](size_t i) {
    const double v[] = {1e17, 1, -1e17, 1};
    if constexpr (isComplex<T>)
      return T{v[i % 4], v[(i + 1) % 4]};
    else
      return T(v[i % 4]);
  };
  for (const int L : {2, 4, 5, 7}) {
    const int n = 23;
    const std::vector<T> taps(L, unit);
    std::vector<T> x(n);
    for (int i = 0; i < n; ++i) x[i] = pattern(i);
    std::vector<T> expected(n);
    std::vector<bool> byStep(n);
    expectShortTapsPath(taps, x, 0, n, byStep, expected);
    for (const Placement placement : kPlacements) {
      const Guarded<T> src(x, placement);
      Guarded<T> dst(n, placement);
      std::vector<T> line(2 * L);
      int index = 0;
      ASSERT_EQ(F::block(src, dst, n, taps.data(), L, line.data(), &index), moxStatusOk);
      for (int i = L - 1; i < n; ++i)
        EXPECT_TRUE(sameValues(std::vector<T>{dst[i]}, std::vector<T>{expected[i]}))
            << L << " taps, output " << i << ", " << placement;
    }
  }
  const int L = (isComplex<T> ? 16 : 32) + 3;
  const auto taps = randomSignal<T>(L, 5);
  const auto before = randomSignal<T>(2 * L, 6);
  for (const int n : {L + 1, 300, 600}) {
    const auto x = randomSignal<T>(n, 7);
    for (const bool inPlace : {false, true}) {
      std::vector<T> line(before);
      int index = 3;
      const Guarded<T> src(x, kPlacements[2]);
      Guarded<T> dst(n, kPlacements[3]);
      ASSERT_EQ(inPlace ? F::blockInPlace(src, n, taps.data(), L, line.data(), &index)
                        : F::block(src, dst, n, taps.data(), L, line.data(), &index),
                moxStatusOk);
      const std::vector<T> window(before.begin() + 3, before.begin() + 3 + L);
      const auto y = throughRecord(taps, x, window, inPlace);
      const std::vector<T> got(inPlace ? src.begin() : dst.begin(),
                               inPlace ? src.end() : dst.end());
      EXPECT_TRUE(sameValues(got, y)) << n << " inputs, in place " << inPlace;
    }
  }
}

TEST(StatelessFirSums, DoubleBlocksSumAsTheirPathsDo) {
  expectDoubleBlockSums<Fir64f>();
  expectDoubleBlockSums<Fir64fc>();
}

// A short-taps block gives its first min(L - 1, n) outputs, its line and its index (below L
// inputs) bit for bit as single-sample steps on the same line do.
TYPED_TEST(StatelessFir, ShortTapsBlocksStepTheirFirstOutputs) {
  using F = TypeParam;
  using Sample = typename F::Sample;
  using Tap = typename F::Tap;
  if constexpr (std::is_same_v<Tap, Sample> && !std::is_same_v<F, Fir32f>) {
    const int shortTaps = std::is_same_v<F, Fir64fc> ? 16 : 32;
    // From shortTaps taps, 64f and 64fc blocks of up to tapsLen inputs are all steps.
    for (const int L : {2, 3, 5, 9, shortTaps - 1, shortTaps + 3}) {
      for (const int n : {1, L - 1, L, L + 7, 40}) {
        if (n < 1 || (L >= shortTaps && (n > L || std::is_same_v<F, Fir32fc>))) continue;
        const auto taps = randomSignal<Tap>(L, L);
        const auto x = randomSignal<Sample>(n, 10 + n);
        std::vector<Sample> start = randomSignal<Sample>(2 * L, 3);
        const int first = (L + n) % L;
        for (int p = 0; p < first; ++p) start[p + L] = start[p];
        std::vector<Sample> blockLine(start), stepLine(start), y(n), steps(n);
        int blockIndex = first, stepIndex = first;
        ASSERT_EQ(F::block(x.data(), y.data(), n, taps.data(), L, blockLine.data(), &blockIndex),
                  moxStatusOk);
        const int head = std::min(n, L - 1);
        for (int i = 0; i < head; ++i)
          ASSERT_EQ(F::one(x[i], &steps[i], taps.data(), L, stepLine.data(), &stepIndex),
                    moxStatusOk);
        EXPECT_TRUE(sameValues(std::vector<Sample>(y.begin(), y.begin() + head),
                               std::vector<Sample>(steps.begin(), steps.begin() + head)))
            << L << " taps, " << n << " inputs";
        if (n < L) {
          EXPECT_EQ(blockIndex, stepIndex);
          EXPECT_TRUE(sameValues(blockLine, stepLine)) << L << " taps, " << n << " inputs";
        }
      }
    }
  }
}

// The short-taps 32fc path: with taps (0.1 + 0.7i, 0.3 - 0.9i), line (0, 0.6 - 0.2i, 0,
// 0.6 - 0.2i) at index 0 and the first sample 0.35 + 0.45i, output 0 is a step's: re = A - B with
// A = 0.6 * 0.3 + 0.35 * 0.1 and B = -0.2 * -0.9 + 0.45 * 0.7, each rounded to single.
TEST(StatelessFirBlock, ShortTaps32fcStepsWithFourSums) {
  const Mox32fc taps[] = {{0.1f, 0.7f}, {0.3f, -0.9f}};
  const float a = 0.6f * 0.3f + 0.35f * 0.1f, b = -0.2f * -0.9f + 0.45f * 0.7f;
  const float c = 0.6f * -0.9f + 0.35f * 0.7f, d = -0.2f * 0.3f + 0.45f * 0.1f;
  ASSERT_EQ(std::bit_cast<uint32_t>(a - b), 3197066281u);
  for (const int n : {1, 3, 8}) {
    Mox32fc line[4] = {{0, 0}, {0.6f, -0.2f}, {0, 0}, {0.6f, -0.2f}};
    int index = 0;
    std::vector<Mox32fc> x(n, Mox32fc{0.25f, -0.5f}), y(n);
    x[0] = {0.35f, 0.45f};
    ASSERT_EQ(moxsFIR_Direct_32fc(x.data(), y.data(), n, taps, 2, line, &index), moxStatusOk);
    EXPECT_EQ(std::bit_cast<uint32_t>(y[0].re), 3197066281u) << n << " inputs";
    EXPECT_EQ(std::bit_cast<uint32_t>(y[0].im), std::bit_cast<uint32_t>(c + d)) << n << " inputs";
  }
}

// The path that each form takes for its lengths shows in the index that it leaves.
TYPED_TEST(StatelessFir, BlocksLeaveTheIndexOfTheirPath) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  const int cases[][2] = {{1, 1},   {1, 5},    {5, 4},    {5, 5},    {15, 20}, {16, 16},
                          {16, 17}, {31, 300}, {32, 1},   {32, 32},  {32, 33}, {40, 40},
                          {40, 41}, {20, 127}, {20, 128}, {20, 255}, {20, 256}};
  for (const auto& [L, n] : cases) {
    for (const bool inPlace : {false, true}) {
      const auto taps = randomSignal<Tap>(L, 1);
      const auto x = randomSignal<Sample>(n, 2);
      std::vector<Sample> line(2 * L), y(x);
      const int start = L > 3 ? 3 : 0;
      int index = start;
      const MoxStatus status =
          inPlace ? F::blockInPlace(y.data(), n, taps.data(), L, line.data(), &index)
                  : F::block(x.data(), y.data(), n, taps.data(), L, line.data(), &index);
      ASSERT_EQ(status, moxStatusOk);
      int expected = start;
      switch (ruleOf<F>(L, n, inPlace)) {
        case Rule::Advanced: expected = (start + n) % L; break;
        case Rule::Last: expected = L - 1; break;
        case Rule::Kept: break;
      }
      EXPECT_EQ(index, expected) << L << " taps, " << n << " inputs, in place " << inPlace;
    }
  }
}

TYPED_TEST(StatelessFir, RefusesBadArgumentsInOrderAndWritesNothing) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  const Guarded<Sample> src(randomSignal<Sample>(4, 1)), dst(4), line(8);
  const Guarded<Tap> taps(randomSignal<Tap>(4, 2));
  Sample* const none = nullptr;
  int index = 0;
  const auto block = [&](const Sample* s, Sample* d, int n, const Tap* t, int L, Sample* l,
                         int* i) { return F::block(s, d, n, t, L, l, i); };
  EXPECT_EQ(block(none, dst, 0, nullptr, 0, line, &index), moxStatusNullPointer);
  EXPECT_EQ(block(src, none, 4, taps, 4, line, &index), moxStatusNullPointer);
  EXPECT_EQ(block(src, dst, 0, nullptr, 0, line, &index), moxStatusBadLength);
  EXPECT_EQ(F::blockInPlace(none, 4, taps, 4, line, &index), moxStatusNullPointer);
  EXPECT_EQ(F::blockInPlace(dst, 0, taps, 4, line, &index), moxStatusBadLength);
  EXPECT_EQ(block(src, dst, 4, nullptr, 0, line, &index), moxStatusNullPointer);
  EXPECT_EQ(block(src, dst, 4, taps, 0, nullptr, &index), moxStatusBadTapsLength);
  EXPECT_EQ(block(src, dst, 4, taps, 4, nullptr, &index), moxStatusNullPointer);
  EXPECT_EQ(block(src, dst, 4, taps, 4, line, nullptr), moxStatusNullPointer);
  for (const int bad : {-1, 4, 1 << 30}) {
    index = bad;
    EXPECT_EQ(block(src, dst, 4, taps, 4, line, &index), moxStatusBadDelayIndex);
    EXPECT_EQ(F::blockInPlace(dst, 4, taps, 4, line, &index), moxStatusBadDelayIndex);
    EXPECT_EQ(F::one(src[0], dst, taps, 4, line, &index), moxStatusBadDelayIndex);
    EXPECT_EQ(F::oneInPlace(dst, taps, 4, line, &index), moxStatusBadDelayIndex);
    EXPECT_EQ(index, bad);
  }
  index = 0;
  EXPECT_EQ(F::one(src[0], nullptr, taps, 4, line, &index), moxStatusNullPointer);
  EXPECT_EQ(F::one(src[0], dst, nullptr, 0, line, &index), moxStatusNullPointer);
  EXPECT_EQ(F::one(src[0], dst, taps, 0, nullptr, &index), moxStatusBadTapsLength);
  EXPECT_EQ(F::one(src[0], dst, taps, 4, nullptr, &index), moxStatusNullPointer);
  EXPECT_EQ(F::one(src[0], dst, taps, 4, line, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::oneInPlace(nullptr, nullptr, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(line.untouched());
}

// Long filters on long blocks go through a temporary record; without memory for it nothing
// changes.
TYPED_TEST(StatelessFir, LongPathsWithoutMemoryChangeNothing) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  if constexpr (!std::is_same_v<F, Fir32f>) {
    const int L = 64, n = 600;
    const auto taps = randomSignal<Tap>(L, 1);
    const auto x = randomSignal<Sample>(n, 2);
    const auto before = randomSignal<Sample>(2 * L, 3);
    expectAllocationFailuresHandled([&] {
      Guarded<Sample> line(before), dst(n);
      int index = 7;
      const MoxStatus status = F::block(x.data(), dst, n, taps.data(), L, line, &index);
      if (status != moxStatusOk) {
        EXPECT_TRUE(dst.untouched());
        EXPECT_TRUE(sameValues(line, before));
        EXPECT_EQ(index, 7);
      }
      return status;
    });
  }
}

// A step stores the sample twice and sums the window against the taps from the last.
TEST(StatelessFirOne, StepsTheDoubledLine) {
  const Mox64f taps[] = {2, 3};
  Mox64f line[4] = {0, 0, 0, 0}, y = 0;
  int index = 0;
  ASSERT_EQ(moxsFIROne_Direct_64f(5, &y, taps, 2, line, &index), moxStatusOk);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(moxsFIROne_Direct_64f(7, &y, taps, 2, line, &index), moxStatusOk);
  EXPECT_EQ(y, 2 * 7 + 3 * 5);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(sameValues(line, std::vector<Mox64f>{5, 7, 5, 7}));

  const Mox32fc tap = {0, 1};
  Mox32fc cline[2] = {}, cy = {1, 0};
  index = 0;
  ASSERT_EQ(moxsFIROne_Direct_32fc_I(&cy, &tap, 1, cline, &index), moxStatusOk);
  EXPECT_EQ(cy.re, 0);
  EXPECT_EQ(cy.im, 1);
  const Mox64fc tap64 = {1, 1};
  Mox64fc dline[2] = {}, dy = {};
  ASSERT_EQ(moxsFIROne_Direct_64fc({1, 1}, &dy, &tap64, 1, dline, &index), moxStatusOk);
  EXPECT_EQ(dy.re, 0);
  EXPECT_EQ(dy.im, 2);
  EXPECT_EQ(index, 0);
}

// Non-finite samples reach only the outputs whose windows hold them.
TEST(StatelessFirBlock, NonFiniteSamplesStayInTheirWindows) {
  const int L = 48, n = 300;
  std::vector<Mox32f> taps(L, 0.5f), x(n, 1.0f), y(n), line(2 * L);
  x[150] = INFINITY;
  int index = 0;
  ASSERT_EQ(moxsFIR_Direct_32f(x.data(), y.data(), n, taps.data(), L, line.data(), &index),
            moxStatusOk);
  for (int i = 0; i < n; ++i) {
    if (i >= 150 && i < 150 + L)
      EXPECT_EQ(y[i], INFINITY) << i;
    else
      EXPECT_TRUE(std::isfinite(y[i])) << i;
  }
}

}  // namespace
}  // namespace mox::test
