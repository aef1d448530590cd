/*
 * Checks the multi-rate FIR filters whose caller asks for sizes, has a record built in its own
 * buffer and then filters with it. A direct evaluation of the definition gives the expected
 * outputs, and the signals are chosen so that floating-point sums have no rounding error. Records
 * come from build, which joins the size query to init, and each call's delivered line becomes the
 * old line of the next call. Further tests make allocation fail, pass bad arguments to find the
 * order of the checks, and compare reported sizes with worked numbers.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "mox/fir.h"
#include "mox/multirate.h"
#include "sized_form.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Mr32f = SizedForm<Mox32f, Mox32f, moxData32f, moxsFIRMR_Init_32f, moxsFIRMR_32f>;
using Mr32fc = SizedForm<Mox32fc, Mox32fc, moxData32fc, moxsFIRMR_Init_32fc, moxsFIRMR_32fc>;
using Mr64f = SizedForm<Mox64f, Mox64f, moxData64f, moxsFIRMR_Init_64f, moxsFIRMR_64f>;
using Mr64fc = SizedForm<Mox64fc, Mox64fc, moxData64fc, moxsFIRMR_Init_64fc, moxsFIRMR_64fc>;
using Mr16s = SizedForm<Mox16s, Mox32f, moxData32f, moxsFIRMR_Init_32f, moxsFIRMR_16s>;
using Mr16sc = SizedForm<Mox16sc, Mox32fc, moxData32fc, moxsFIRMR_Init_32fc, moxsFIRMR_16sc>;

// One iteration takes down inputs and gives up outputs. A valid upPhase lies in 0 to up - 1 and a
// valid downPhase in 0 to down - 1.
struct Shape {
  int tapsLen, up, upPhase, down, downPhase;
};

// Halves for taps and whole numbers for samples keep every sum exact, whatever its order; the
// 16-bit outputs then show their ties.
template <class T>
std::vector<T> halves(size_t count, uint64_t seed) {
  // Taps run from -1.5 to 1.5. With 100 taps and samples up to 1000, a complex sum stays within
  // 100 * 2 * 1.5 * 1000 = 300000 in steps of 0.5, which a float's 24-bit significand holds
  // exactly. Much larger bounds or finer steps would break the comparison for equality.
  Random random(seed);
  return signalFrom<T>(count, [&] { return (random.below(7) - 3) * 0.5; });
}
template <class T>
std::vector<T> wholes(size_t count, uint64_t seed, int bound) {
  Random random(seed);
  return signalFrom<T>(count, [&] { return random.below(2 * bound + 1) - bound; });
}

// The definition: the up-sampled signal filtered, kept at downPhase + j * down. history holds
// the d inputs before x, oldest first.
template <class F>
std::vector<typename F::Data> reference(const std::vector<typename F::Tap>& taps, Shape s,
                                        const std::vector<typename F::Data>& history,
                                        const std::vector<typename F::Data>& x, int numIters) {
  using Data = typename F::Data;
  // Signed, so that -d and d + i below are not worked out in unsigned arithmetic.
  const int64_t d = history.size();
  std::vector<Data> y(int64_t{numIters} * s.up);
  for (int64_t j = 0; j < int64_t(y.size()); ++j) {
    // A position in the up-sampled signal. As downPhase is below down, t stays below numIters * up
    // * down, so i stays below numIters * down, the number of inputs x must hold.
    const int64_t t = s.downPhase + j * s.down;
    ExactComplex sum = 0;
    for (int n = 0; n < s.tapsLen; ++n) {
      // Sample i sits at position i * up + upPhase, with zeros between. For 10 taps at 3:2 and
      // phases 1 and 1, output 0 has t = 1: n = 0 meets x[0], and n = 3 gives at = -3, so i = -1,
      // the newest history sample. The remainder test holds for negative positions too, and the
      // division is then exact.
      const int64_t at = t - n - s.upPhase;
      if (at % s.up != 0) continue;
      const int64_t i = at / s.up;
      const Data v = i >= 0 ? x[i] : (i >= -d ? history[d + i] : Data{});
      // A real element has no second part to read. Asking about Data is enough for the tap as
      // well, because each form pairs real with real or complex with complex.
      const auto tap =
          ExactComplex(partsOf(&taps[n])[0], isComplex<Data> ? partsOf(&taps[n])[1] : 0);
      sum += tap * ExactComplex(partsOf(&v)[0], isComplex<Data> ? partsOf(&v)[1] : 0);
    }
    // In the default rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4. The clamp must come
    // before the cast, which is undefined for a value outside the target type.
    const auto out = [](long double v) -> PartOf<Data> {
      if constexpr (isFloat<PartOf<Data>>)
        return static_cast<PartOf<Data>>(v);
      else
        return static_cast<PartOf<Data>>(std::clamp<long double>(std::nearbyint(v), -32768, 32767));
    };
    partsOf(&y[j])[0] = out(sum.real());
    if constexpr (isComplex<Data>) partsOf(&y[j])[1] = out(sum.imag());
  }
  return y;
}

// A record in a buffer of exactly the reported size, at an address that is not 64-byte aligned.
template <class F>
struct Built {
  Guarded<Mox8u> spec;
  int bufSize;
  Built(const std::vector<typename F::Tap>& taps, Shape s, int specSize, int bufferSize)
      : spec(specSize, {Placement::AtStart, 1}), bufSize(bufferSize) {
    // A fatal ASSERT returns from the enclosing function and cannot be used in a constructor.
    EXPECT_EQ(F::init(taps.data(), s.tapsLen, s.up, s.upPhase, s.down, s.downPhase, spec),
              moxStatusOk);
  }
};

// The returned object is constructed directly in the caller's variable, so the record stays at the
// address where init built it.
template <class F>
Built<F> build(const std::vector<typename F::Tap>& taps, Shape s) {
  int specSize = 0, bufSize = 0;
  EXPECT_EQ(moxsFIRMRGetSize(s.tapsLen, s.up, s.down, F::kCode, &specSize, &bufSize), moxStatusOk);
  return Built<F>(taps, s, specSize, bufSize);
}

template <class F>
class SizedMultiRate : public testing::Test {};
using Forms = testing::Types<Mr32f, Mr32fc, Mr64f, Mr64fc, Mr16s, Mr16sc>;
TYPED_TEST_SUITE(SizedMultiRate, Forms);

constexpr Shape kShapes[] = {{10, 3, 1, 2, 1}, {1, 1, 0, 2, 1},  {1, 2, 1, 1, 0},
                             {8, 2, 0, 3, 2},  {40, 1, 0, 4, 3}, {33, 5, 2, 1, 0},
                             {64, 2, 1, 5, 4}, {7, 4, 3, 4, 0},  {100, 3, 0, 7, 5},
                             {5, 1, 0, 1, 0},  {48, 1, 0, 1, 0}, {1, 1, 0, 1, 0}};

// A signal in calls of many lengths, out of place and in place, with the lines passed on, gives
// the filter's outputs.
TYPED_TEST(SizedMultiRate, CallsContinueOneSignal) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  int seed = 0;
  for (const Shape s : kShapes) {
    const auto taps = halves<Tap>(s.tapsLen, ++seed);
    Built<F> built = build<F>(taps, s);
    const bool singleRate = s.up == 1 && s.down == 1;
    // Past 1:1 this is tapsLen / up rounded up. For 7 taps at 4:4 with phases 3 and 0, the first
    // output reaches back to position -8, which is input -2, and d is (7 + 3) / 4 = 2.
    const int d = singleRate ? s.tapsLen : (s.tapsLen + s.up - 1) / s.up;
    const int total = 700;
    const auto x = wholes<Data>(total * s.down, ++seed, 1000);
    // The line before the first call; at 1:1 its element 0 is not read.
    const auto start = wholes<Data>(d, ++seed, 1000);
    std::vector<Data> history = start;
    // At 1:1 an output needs just tapsLen - 1 past samples, so the reference is not given element
    // 0.
    if (singleRate) history.erase(history.begin());
    const auto expected = reference<F>(taps, s, history, x, total);
    std::vector<Data> y(total * s.up), line = start;
    Random random(seed);
    for (int done = 0, call = 0; done < total; ++call) {
      // Odd calls take at most 5 iterations, often fewer inputs than the line holds, so older
      // samples have to move along within the line.
      const int n = std::min(total - done, 1 + random.below(call % 2 ? 5 : 200));
      Guarded<Mox8u> buf(built.bufSize, kPlacements[call % 4]);
      const int inputs = n * s.down, outputs = n * s.up;
      const bool inPlace = call % 3 == 1, oneLine = call % 3 == 2;
      Guarded<Data> from(line), to(d);
      // With one line, the new samples are delivered over the old ones that the same call filters
      // with.
      Data* next = oneLine ? from.data() : to.data();
      MoxStatus status;
      if (inPlace) {
        // In place the buffer must hold the longer side: 200 iterations of 3:2 read 400 samples
        // and write 600.
        std::vector<Data> both(std::max(inputs, outputs));
        std::copy(&x[done * s.down], &x[done * s.down] + inputs, both.begin());
        Guarded<Data> srcDst(both);
        status = F::filter(srcDst, srcDst, n, built.spec, from, next, buf);
        std::copy(srcDst.begin(), srcDst.begin() + outputs, &y[done * s.up]);
      } else {
        Guarded<Data> dst(outputs);
        status = F::filter(Guarded<Data>(&x[done * s.down], inputs), dst, n, built.spec, from, next,
                           buf);
        std::copy(dst.begin(), dst.end(), &y[done * s.up]);
      }
      ASSERT_EQ(status, moxStatusOk);
      line.assign(next, next + d);
      done += n;
      // The d newest samples, oldest first; at 1:1 element 0 repeats element 1.
      const int carried = singleRate ? d - 1 : d;
      for (int q = 0; q < carried; ++q) {
        // A negative position lies before x. Adding it to the unsigned size wraps to the right
        // index: with 4 history samples, -1 gives element 3.
        const ptrdiff_t at = ptrdiff_t(done) * s.down - carried + q;
        const Data want = at >= 0 ? x[at] : history[history.size() + at];
        ASSERT_EQ(partsOf(&line[d - carried + q])[0], partsOf(&want)[0]) << q;
      }
      if (singleRate && d > 1) {
        ASSERT_EQ(partsOf(&line[0])[0], partsOf(&line[1])[0]);
      }
    }
    EXPECT_TRUE(sameValues(y, expected)) << s.tapsLen << " taps, " << s.up << ":" << s.down
                                         << " phases " << s.upPhase << "," << s.downPhase;
  }
}

// Factors beyond the chunks of the work buffer, and in place with up > down, go through
// temporary blocks; without them nothing is written.
TYPED_TEST(SizedMultiRate, LargeFactorsAndInPlaceGrowthUseTemporaries) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  // 1400 iterations of 3:2 span several 16-bit chunks, whose outputs would cover unread inputs.
  const struct {
    Shape s;
    int numIters;
  } cases[] = {{{9, 5000, 17, 3, 1}, 3},
               {{6, 2, 1, 4500, 100}, 3},
               {{12, 3, 2, 2, 1}, 3},
               {{12, 3, 2, 2, 1}, 1400},
               {{6, 4100, 3, 4200, 7}, 3}};
  int seed = 50;
  for (const auto& c : cases) {
    const Shape s = c.s;
    const int numIters = c.numIters;
    const auto taps = halves<Tap>(s.tapsLen, ++seed);
    Built<F> built = build<F>(taps, s);
    const int d = (s.tapsLen + s.up - 1) / s.up;
    const int inputs = numIters * s.down, outputs = numIters * s.up;
    const auto x = wholes<Data>(inputs, ++seed, 1000);
    const auto history = wholes<Data>(d, ++seed, 1000);
    const auto expected = reference<F>(taps, s, history, x, numIters);
    std::vector<Data> srcDst(std::max(inputs, outputs)), line;
    std::vector<Mox8u> buf(built.bufSize);
    // Both the inputs and the line are restored before each run, since a successful run overwrites
    // them.
    const auto scenario = [&] {
      std::copy(x.begin(), x.end(), srcDst.begin());
      line = history;
      return F::filter(srcDst.data(), srcDst.data(), numIters, built.spec, line.data(), line.data(),
                       buf.data());
    };
    // When a run in place needs temporary blocks. 5000:3 and 3:2 grow, 4100:4200 shrinks but has
    // up above 4096, and 2:4500 needs them for 16-bit data alone. For floating-point data at
    // 2:4500 the failing run is skipped, as there is no allocation to fail.
    const bool copies =
        s.up > s.down || s.up > 4096 || (!isFloat<PartOf<Data>> && std::max(s.up, s.down) > 2048);
    if (copies) {
      AllocationWatch failing(0);
      ASSERT_EQ(scenario(), moxStatusAllocFailed);
      EXPECT_TRUE(sameValues(std::vector<Data>(srcDst.begin(), srcDst.begin() + inputs), x));
      EXPECT_TRUE(sameValues(line, history));
    }
    {
      // The temporary blocks must all be released by the time the call returns.
      AllocationWatch watch;
      ASSERT_EQ(scenario(), moxStatusOk);
      EXPECT_EQ(watch.liveBlocks(), 0);
    }
    EXPECT_TRUE(sameValues(std::vector<Data>(srcDst.begin(), srcDst.begin() + outputs), expected))
        << s.up << ":" << s.down;
    std::vector<Data> y(outputs);
    // The run in place delivered its new samples here, so the old line has to be put back.
    line = history;
    ASSERT_EQ(
        F::filter(x.data(), y.data(), numIters, built.spec, line.data(), line.data(), buf.data()),
        moxStatusOk);
    EXPECT_TRUE(sameValues(y, expected)) << s.up << ":" << s.down;
  }
}

TYPED_TEST(SizedMultiRate, RefusesBadArgumentsInOrderAndWritesNothing) {
  using F = TypeParam;
  using Data = typename F::Data;
  using Tap = typename F::Tap;
  const auto taps = halves<Tap>(4, 1);
  Guarded<Mox8u> spec(8192);
  // Later arguments are bad as well, so the statuses give the order of the checks: taps length,
  // factors, phases, pointers. A phase equal to its factor is the first one refused.
  EXPECT_EQ(F::init(nullptr, 0, 0, 0, 0, 0, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(F::init(nullptr, 4, 0, 0, 1, 0, nullptr), moxStatusBadMRFactor);
  EXPECT_EQ(F::init(nullptr, 4, 2, 0, -1, 0, nullptr), moxStatusBadMRFactor);
  EXPECT_EQ(F::init(nullptr, 4, 2, 2, 1, 0, nullptr), moxStatusBadMRPhase);
  EXPECT_EQ(F::init(nullptr, 4, 2, 0, 3, 3, nullptr), moxStatusBadMRPhase);
  EXPECT_EQ(F::init(nullptr, 4, 1, 0, 1, 0, spec), moxStatusNullPointer);
  EXPECT_EQ(F::init(taps.data(), 4, 2, 1, 3, 2, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(spec.untouched());
  const Shape s{4, 2, 1, 3, 2};
  Built<F> built = build<F>(taps, s);
  Guarded<Mox8u> buf(built.bufSize);
  // Two iterations of 2:3 take 6 inputs and give 4 outputs, and the line holds (4 + 1) / 2 = 2
  // samples.
  const Guarded<Data> src(wholes<Data>(6, 2, 9)), line(2);
  Guarded<Data> dst(4), out(2);
  const Data* none = nullptr;
  EXPECT_EQ(F::filter(src, dst, 2, nullptr, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(none, dst, 0, built.spec, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, nullptr, 0, built.spec, line, out, buf), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, dst, 0, built.spec, line, out, nullptr), moxStatusNullPointer);
  EXPECT_EQ(F::filter(src, dst, 0, built.spec, line, out, buf), moxStatusBadLength);
  // numIters * 3 inputs beyond int
  EXPECT_EQ(F::filter(src, dst, INT_MAX / 2, built.spec, line, out, buf), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(out.untouched());
}

TEST(SizedMultiRate, ReportsSizesThatHoldAnUnalignedRecord) {
  // 1:1 gives the single-rate sizes, with their statuses.
  for (const MoxDataType type : {moxData32f, moxData32fc, moxData64f, moxData64fc}) {
    int spec = 0, buf = 0, srSpec = 0, srBuf = 0;
    ASSERT_EQ(moxsFIRMRGetSize(33, 1, 1, type, &spec, &buf), moxStatusOk);
    ASSERT_EQ(moxsFIRSRGetSize(33, type, &srSpec, &srBuf), moxStatusOk);
    EXPECT_EQ(spec, srSpec);
    EXPECT_EQ(buf, srBuf);
  }
  // The multi-rate record of 8 taps at 2:3, its taps and the 63 bytes of rounding.
  int spec = 0, buf = 0, state = 0;
  ASSERT_EQ(moxsFIRMRGetSize(8, 2, 3, moxData32fc, &spec, &buf), moxStatusOk);
  ASSERT_EQ(moxsFIRMRGetStateSize_32fc(8, 2, 3, &state), moxStatusOk);
  // The last term rounds the state up to a multiple of 64. Eight taps of 8 bytes fill one of the
  // 64s, and the 34559 below is 191 + 537 * 64.
  EXPECT_EQ(spec, 63 + 64 + 64 + (state + 63) / 64 * 64);
  // The worked example: d = 4 and an input room of 19 samples.
  EXPECT_EQ(spec, 34559);
  EXPECT_EQ(buf, 2 * 64 + 320 + 32768);
  int none = -1;
  EXPECT_EQ(moxsFIRMRGetSize(0, 1, 1, moxData32f, &spec, &buf), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRGetSize(4, 1, 1, MoxDataType(7), &spec, &buf), moxStatusBadDataType);
  EXPECT_EQ(moxsFIRMRGetSize(4, 1, 1, moxData32f, nullptr, &buf), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRGetSize(4, 0, 1, moxData32f, nullptr, nullptr), moxStatusBadMRFactor);
  EXPECT_EQ(moxsFIRMRGetSize(4, 2, -1, moxData32f, nullptr, nullptr), moxStatusBadMRFactor);
  EXPECT_EQ(moxsFIRMRGetSize(4, 2, 1, moxData32f, &none, nullptr), moxStatusNullPointer);
  // 2^28 taps of 16 bytes take 2^32 bytes, more than an int can report.
  EXPECT_EQ(moxsFIRMRGetSize(1 << 28, 2, 1, moxData64fc, &none, &none), moxStatusAllocFailed);
  EXPECT_EQ(none, -1);
}

}  // namespace
}  // namespace mox::test
