/*
 * Checks the single-rate FIR filters that work from a record built in the caller's buffer. Long
 * signals are cut into calls of many lengths and pass through separate, shared and overlapping
 * buffers, with the delivered line handed to the next call. Expected outputs repeat the order in
 * which the kernels add their products, because rounded floating-point sums depend on it. For
 * forms with 32-bit taps that order is taken as the same for the whole signal; for the double
 * forms it is worked out again for each call from its length, chunks and destination offset. The
 * remaining tests cover refusals, 16-bit rounding and reported sizes.
 */
#include <algorithm>
#include <climits>
#include <vector>

#include "filter/fir/grouped_sum.h"
#include "mox/multirate.h"
#include "sized_form.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Sr32f = SizedForm<Mox32f, Mox32f, moxData32f, moxsFIRSRInit_32f, moxsFIRSR_32f>;
using Sr32fc = SizedForm<Mox32fc, Mox32fc, moxData32fc, moxsFIRSRInit_32fc, moxsFIRSR_32fc>;
using Sr64f = SizedForm<Mox64f, Mox64f, moxData64f, moxsFIRSRInit_64f, moxsFIRSR_64f>;
using Sr64fc = SizedForm<Mox64fc, Mox64fc, moxData64fc, moxsFIRSRInit_64fc, moxsFIRSR_64fc>;
using Sr16s = SizedForm<Mox16s, Mox32f, moxData32f, moxsFIRSRInit_32f, moxsFIRSR_16s>;
using Sr16sc = SizedForm<Mox16sc, Mox32fc, moxData32fc, moxsFIRSRInit_32fc, moxsFIRSR_16sc>;

// Each output summed in the taps' precision as the direct kernels group it (`tail`: as the last
// outputs of a call); 16-bit outputs rounded once, halves to even, saturated.
template <class F>
typename F::Data referenceAt(const std::vector<typename F::Tap>& taps,
                             const std::vector<typename F::Data>& x, size_t n, bool tail = false) {
  using Data = typename F::Data;
  using Part = PartOf<typename F::Tap>;
  const int L = taps.size();
  // The window runs from the oldest sample to the newest: j = 0 pairs tap L - 1 with x[n - L + 1],
  // and j = L - 1 pairs tap 0 with x[n]. Reversing it would change the order of the additions and
  // so the rounding.
  const auto [re, im] = windowSum<typename F::Tap, Part>(
      L, [&](int j) { return taps[L - 1 - j]; },
      [&](int j) {
        // Signed, since the window starts before x for the first L - 1 outputs. Those positions
        // read as zero, like a null line.
        const ptrdiff_t at = ptrdiff_t(n) - (L - 1) + j;
        return at >= 0 ? x[at] : Data{};
      },
      tail);
  const auto out = [](Part v) -> PartOf<Data> {
    if constexpr (isFloat<PartOf<Data>>)
      return v;
    else
      return static_cast<PartOf<Data>>(std::clamp<Part>(std::nearbyint(v), -32768, 32767));
  };
  Data y;
  partsOf(&y)[0] = out(re);
  if constexpr (isComplex<Data>) partsOf(&y)[1] = out(im);
  return y;
}

// Treats the signal as one call from a zero history, with no output summed as a tail. For the
// forms with double taps and data, the test overwrites these values call by call.
template <class F>
std::vector<typename F::Data> reference(const std::vector<typename F::Tap>& taps,
                                        const std::vector<typename F::Data>& x) {
  std::vector<typename F::Data> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) y[n] = referenceAt<F>(taps, x, n);
  return y;
}

// Output i of x as a kernel call of the double forms sums it: tap by tap, in pairs of the
// unrolled kernel (64f from 9 taps; `odd` its parity in the call), or in groups of four.
enum class CallSum { TapByTap, Paired, Grouped, GroupedTail };

template <class T>
T kernelOutput(const std::vector<T>& taps, const std::vector<T>& x, size_t i, CallSum how,
               bool odd) {
  const int L = taps.size();
  const auto tap = [&](int j) { return taps[L - 1 - j]; };
  // Positions on either side of x read as zero, so a way of summing may ask for samples around the
  // window without leaving the vector.
  const auto sample = [&](int k) {
    const ptrdiff_t at = ptrdiff_t(i) - (L - 1) + k;
    return at >= 0 && at < ptrdiff_t(x.size()) ? x[at] : T{};
  };
  std::pair<double, double> sum;
  if (how == CallSum::TapByTap) {
    sum = tapByTapSum<T>(L, tap, sample);
  } else if (how == CallSum::Paired) {
    // Pairs are asked for with real types alone, since expectKernelCalls never marks a complex
    // type as unrolled.
    if constexpr (!isComplex<T>) sum = {pairedChainsSum(L, odd, tap, sample), 0};
  } else {
    sum = windowSum<T, Mox64f>(L, tap, sample, how == CallSum::GroupedTail);
  }
  if constexpr (isComplex<T>)
    return {sum.first, sum.second};
  else
    return sum.first;
}

// The outputs of a call of n from `done` of the double forms, in chunks of `chunk`: each chunk
// takes two kernel calls, min(L - 1, c) outputs and then the rest, into a destination that many
// elements past a 64-byte boundary. A general kernel's call sums its outputs before the next
// 32-byte (complex: 64-byte) boundary tap by tap, the rest in groups of four, the last m mod 4 of
// m (complex) pairwise; the unrolled kernel's sums (-offset) mod 8 of them tap by tap, then in
// pairs, except the last 8 to 15 (all of 8 or fewer).
template <class T>
void expectKernelCalls(const std::vector<T>& taps, const std::vector<T>& x, size_t done, size_t n,
                       size_t chunk, std::vector<T>& expected) {
  const size_t L = taps.size();
  const bool unrolled = !isComplex<T> && L >= 9;
  const auto call = [&](size_t from, size_t count, size_t offset) {
    // Counts the outputs before the aligned part, with offset in elements. An offset of 9 gives 7
    // for the unrolled kernel and 3 for a general one, which end at elements 16 and 12, both
    // multiples of 4. A short call may end before the boundary, hence the minimum.
    const size_t peel = std::min(count, unrolled ? (8 - offset % 4) % 8 : (4 - offset % 4) % 4);
    for (size_t i = 0; i < peel; ++i)
      expected[from + i] = kernelOutput(taps, x, from + i, CallSum::TapByTap, false);
    from += peel;
    count -= peel;
    // A multiple of 8 that leaves 8 to 15 outputs for the end: 30 outputs give 16 in pairs and 14
    // tap by tap. The test for more than 8 also keeps the unsigned subtraction from wrapping.
    const size_t pairs = count > 8 ? (count - 8) & ~size_t{7} : 0;
    for (size_t i = 0; i < count; ++i) {
      CallSum how = CallSum::Grouped;
      if (unrolled)
        how = i < pairs ? CallSum::Paired : CallSum::TapByTap;
      else if (isComplex<T> && i >= (count & ~size_t{3}))
        how = CallSum::GroupedTail;
      // The parity counts from the first output after the peeled ones, not from the start of the
      // call.
      expected[from + i] = kernelOutput(taps, x, from + i, how, i % 2);
    }
  };
  for (size_t start = 0; start < n; start += chunk) {
    // The first head outputs have windows that begin before the chunk, so they form a kernel call
    // of their own. The second call then writes head elements past the boundary, which is why head
    // is also its offset. With one tap head is 0 and the first call adds nothing.
    const size_t c = std::min(chunk, n - start), head = std::min(L - 1, c);
    call(done + start, head, 0);
    if (c > head) call(done + start + head, c - head, head);
  }
}

template <class F>
std::vector<typename F::Data> signal(size_t count, uint64_t seed) {
  if constexpr (isFloat<PartOf<typename F::Data>>)
    return randomSignal<typename F::Data>(count, seed);
  else
    return uniformSignal<typename F::Data>(count, -20000, 20000, seed);
}

template <class F>
class SizedSingleRate : public testing::Test {};
using Forms = testing::Types<Sr32f, Sr32fc, Sr64f, Sr64fc, Sr16s, Sr16sc>;
TYPED_TEST_SUITE(SizedSingleRate, Forms);

// How the buffers of a call overlap: none shared, output over input, output over the old line, or
// the old and new lines in one. The test casts a random number below 4 to this type, so the values
// must stay 0 to 3.
enum class Aliasing { Apart, InPlace, OverOldLine, OneLine };

// A signal in calls of many lengths, on every road, gives the outputs of one whole call.
TYPED_TEST(SizedSingleRate, CallsContinueOneSignalOnEveryRoad) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  // 8 and 9 taps lie on either side of the switch to the unrolled kernel for 64f.
  for (const int L : {1, 2, 5, 8, 9, 10, 31, 32, 48, 100}) {
    int specSize = 0, bufSize = 0;
    ASSERT_EQ(moxsFIRSRGetSize(L, F::kCode, &specSize, &bufSize), moxStatusOk);
    const auto taps = randomSignal<Tap>(L, L);
    Guarded<Mox8u> spec(specSize, kPlacements[L % 4]);
    // The guarded copy of the taps is gone once this statement ends, so the later calls cannot
    // depend on the taps' own memory.
    ASSERT_EQ(F::init(Guarded<Tap>(taps), L, moxAlgAuto, spec), moxStatusOk);
    const int total = kEmulated ? 9000 : 21000;
    const auto x = signal<F>(total, 7 + L);
    auto expected = reference<F>(taps, x);
    std::vector<Data> y(total);
    // Keeps one element even for a single tap, where L - 1 is 0, so that data() points to real
    // storage.
    std::vector<Data> line(std::max(L - 1, 1));
    Random random(L);
    // In place, 32768 bytes hold 4096 doubles or 2048 complex doubles, so 4097 and 2049 each leave
    // a last chunk of one output. With one tap, L - 1 is 0 and is raised to 1 below.
    const int lengths[] = {1, L - 1, L, L + 1, 3, 300, 8193, 2049, 4097};
    bool first = true;
    for (size_t done = 0, call = 0; done < size_t(total); ++call) {
      const int n = std::min<int>(total - done, std::max(1, lengths[call % 9]));
      const auto aliasing = Aliasing(random.below(4));
      Guarded<Mox8u> buf(bufSize, kPlacements[random.below(2) ? 0 : 3]);
      const Data* from = first ? nullptr : line.data();  // a null line is a zero history
      const Guarded<Data> old(line.data(), L - 1);
      Guarded<Data> to(L - 1);
      Data* next = to;
      MoxStatus status;
      if (aliasing == Aliasing::InPlace) {
        Guarded<Data> srcDst(&x[done], n);
        status = F::filter(srcDst, srcDst, n, spec, first ? nullptr : old.data(), next, buf);
        std::copy(srcDst.begin(), srcDst.end(), &y[done]);
      } else if (aliasing == Aliasing::OverOldLine && !first) {
        // The outputs start at the address of the old line, so the filter must have taken what it
        // needs from the line before it writes there. The room covers whichever is longer. A first
        // call has no old line and goes to the last branch instead.
        std::vector<Data> oldAndRoom(std::max(n, L - 1));
        std::copy(line.begin(), line.begin() + (L - 1), oldAndRoom.begin());
        Guarded<Data> both(oldAndRoom);
        status = F::filter(&x[done], both, n, spec, both, next, buf);
        std::copy(both.begin(), both.begin() + n, &y[done]);
      } else if (aliasing == Aliasing::OneLine && !first) {
        Guarded<Data> both(line.data(), L - 1);
        Guarded<Data> dst(n);
        status = F::filter(&x[done], dst, n, spec, both, both, buf);
        std::copy(dst.begin(), dst.end(), &y[done]);
        // The new line was delivered over the old one, so it is copied to where the shared code
        // below looks for it.
        std::copy(both.begin(), both.end(), to.begin());
      } else {
        Guarded<Data> dst(n);
        status = F::filter(Guarded<Data>(&x[done], n), dst, n, spec, from ? old.data() : nullptr,
                           next, buf);
        std::copy(dst.begin(), dst.end(), &y[done]);
      }
      ASSERT_EQ(status, moxStatusOk);
      std::copy(to.begin(), to.end(), line.begin());
      // In the double forms the grouping of an output depends on its place in the call, so the
      // expected values of this stretch are replaced before the signal is compared.
      if constexpr (std::is_same_v<PartOf<Tap>, Mox64f> && std::is_same_v<Tap, Data>) {
        // Must match the conditions of the branches above: a first call that drew OverOldLine ran
        // with separate buffers and is not chunked.
        const bool chunked =
            aliasing == Aliasing::InPlace || (aliasing == Aliasing::OverOldLine && !first);
        const size_t chunk = chunked ? 32768 / sizeof(Data) : n;
        expectKernelCalls(taps, x, done, n, chunk, expected);
      }
      done += n;
      first = false;
      // The line is the last L - 1 samples of the signal so far, zeros before it.
      for (int q = 0; q < L - 1; ++q) {
        // A call shorter than the line keeps older samples. With 5 taps and one sample done,
        // elements 0 to 2 are zeros and element 3 is x[0].
        const ptrdiff_t at = ptrdiff_t(done) - (L - 1) + q;
        const Data want = at >= 0 ? x[at] : Data{};
        ASSERT_EQ(partsOf(&line[q])[0], partsOf(&want)[0]) << L << " taps, element " << q;
      }
    }
    EXPECT_TRUE(sameValues(y, expected)) << L << " taps";
  }
}

// With tapsLen 1 the lines are never touched; without dlyDst nothing is delivered.
TYPED_TEST(SizedSingleRate, LeavesLinesAloneWhereThereIsNothingToCarry) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  int specSize = 0, bufSize = 0;
  ASSERT_EQ(moxsFIRSRGetSize(1, F::kCode, &specSize, &bufSize), moxStatusOk);
  Guarded<Mox8u> spec(specSize), buf(bufSize);
  const auto taps = randomSignal<Tap>(1, 3);
  // Asking for the FFT method with a single tap must be accepted and give the direct result.
  ASSERT_EQ(F::init(taps.data(), 1, moxAlgFFT, spec), moxStatusOk);
  const auto x = signal<F>(10, 4);
  // A line of no elements serves as both the old and the new one, so there is nothing in it that
  // the filter may read or write.
  Guarded<Data> dst(10), line(0, {Placement::AtEnd, 0});
  ASSERT_EQ(F::filter(x.data(), dst, 10, spec, line, line, buf), moxStatusOk);
  EXPECT_TRUE(sameValues(dst, reference<F>(taps, x)));
}

TYPED_TEST(SizedSingleRate, RefusesBadArgumentsInOrderAndWritesNothing) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  int specSize = 0, bufSize = 0;
  ASSERT_EQ(moxsFIRSRGetSize(4, F::kCode, &specSize, &bufSize), moxStatusOk);
  Guarded<Mox8u> spec(specSize), buf(bufSize);
  const Guarded<Tap> taps(randomSignal<Tap>(4, 1));
  // The length is checked before the pointers, and the pointers before the algorithm.
  EXPECT_EQ(F::init(nullptr, 0, moxAlgAuto, nullptr), moxStatusBadLength);
  EXPECT_EQ(F::init(taps, 4, moxAlgAuto, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::init(nullptr, 4, MoxAlgType(3), spec), moxStatusNullPointer);
  EXPECT_EQ(F::init(taps, 4, MoxAlgType(3), spec), moxStatusBadAlgType);
  // The low byte of 0x100 is 0, so a check that looked at that byte alone would see a different
  // value.
  EXPECT_EQ(F::init(taps, 4, MoxAlgType(0x100), spec), moxStatusBadAlgType);
  EXPECT_EQ(F::init(taps, 4, MoxAlgType(-1), spec), moxStatusBadAlgType);
  EXPECT_TRUE(spec.untouched());
  ASSERT_EQ(F::init(taps, 4, moxAlgDirect, spec), moxStatusOk);
  const Guarded<Data> src(signal<F>(4, 2)), line(3);
  Guarded<Data> dst(4), out(3);
  const Data* none = nullptr;
  // Null pointers, the work buffer among them, are reported before a bad length.
  EXPECT_EQ(F::filter(src, dst, 4, nullptr, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(none, dst, 0, spec, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, nullptr, 0, spec, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, dst, 0, spec, line, out, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, dst, 0, spec, line, out, buf), moxStatusBadLength);
  EXPECT_EQ(F::filter(src, dst, -5, spec, line, out, buf), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(out.untouched());
  EXPECT_TRUE(buf.untouched());
}

// 16-bit outputs are rounded once, halves to even, and saturated.
TEST(SizedSingleRate, Rounds16BitOutputsToEvenAndSaturates) {
  int specSize = 0, bufSize = 0;
  ASSERT_EQ(moxsFIRSRGetSize(2, moxData32f, &specSize, &bufSize), moxStatusOk);
  std::vector<Mox8u> spec(specSize), buf(bufSize);
  const Mox32f taps[] = {0.5f, 1.5f};
  ASSERT_EQ(moxsFIRSRInit_32f(taps, 2, moxAlgAuto, spec.data()), moxStatusOk);
  // 0.5 * x[n] + 1.5 * x[n - 1], from a history of 0
  const Mox16s x[] = {5, 0, 7, 0, -5, 0, 30000, 30000, -30000, -30000};
  // The first six sums are 2.5, 7.5, 3.5, 10.5, -2.5 and -7.5, so each is a tie that goes to the
  // even neighbour. Then 15000 + 45000 = 60000 saturates at 32767, -15000 + 45000 = 30000 fits,
  // and -60000 saturates at -32768.
  const Mox16s expected[] = {2, 8, 4, 10, -2, -8, 15000, 32767, 30000, -32768};
  const Mox16s history[] = {0};
  Mox16s y[10], line[1];
  ASSERT_EQ(moxsFIRSR_16s(x, y, 10, spec.data(), history, line, buf.data()), moxStatusOk);
  EXPECT_TRUE(sameValues(y, expected));
  // With two taps the line is one sample, the last input.
  EXPECT_EQ(line[0], -30000);
}

TEST(SizedSingleRate, ReportsTheStatedSizes) {
  // Exact byte counts, so a change to the layout of the record or the work buffer must be carried
  // into this table.
  struct {
    int tapsLen;
    MoxDataType type;
    int spec, buf;
  } const cases[] = {
      {1, moxData32f, 639, 32832},   {1, moxData32fc, 191, 32832},   {1, moxData64f, 191, 32832},
      {1, moxData64fc, 191, 32832},  {32, moxData32f, 1663, 33280},  {32, moxData32fc, 1151, 33792},
      {32, moxData64f, 1151, 33792}, {32, moxData64fc, 2175, 34816},
  };
  for (const auto& c : cases) {
    int spec = -1, buf = -1;
    ASSERT_EQ(moxsFIRSRGetSize(c.tapsLen, c.type, &spec, &buf), moxStatusOk);
    EXPECT_EQ(spec, c.spec) << c.tapsLen << " " << c.type;
    EXPECT_EQ(buf, c.buf) << c.tapsLen << " " << c.type;
  }
  int spec = -1, buf = -1;
  EXPECT_EQ(moxsFIRSRGetSize(0, MoxDataType(7), nullptr, nullptr), moxStatusBadLength);
  EXPECT_EQ(moxsFIRSRGetSize(4, MoxDataType(7), nullptr, nullptr), moxStatusBadDataType);
  // One valid pointer is not enough to get its size: spec and buf must still be -1 at the checks
  // further down.
  EXPECT_EQ(moxsFIRSRGetSize(4, moxData32f, &spec, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSRGetSize(4, moxData32f, nullptr, &buf), moxStatusNullPointer);
  // Sizes from 2^31 - 1 bytes do not fit an int.
  EXPECT_EQ(moxsFIRSRGetSize(1 << 26, moxData32f, &spec, &buf), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRSRGetSize(INT_MAX, moxData64fc, &spec, &buf), moxStatusAllocFailed);
  EXPECT_EQ(spec, -1);
  EXPECT_EQ(buf, -1);
  // The record takes 127 + 2147483392 = 2147483519 bytes, 128 below INT_MAX, so one more step of
  // 256 would no longer fit.
  ASSERT_EQ(moxsFIRSRGetSize((1 << 26) - 17, moxData32f, &spec, &buf), moxStatusOk);
  EXPECT_EQ(spec, 127 + ((1 << 23) - 1) * 256);
}

}  // namespace
}  // namespace mox::test
