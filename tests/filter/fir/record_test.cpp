#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "filter/fir/grouped_sum.h"
#include "mox/fft.h"
#include "mox/fir.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

int64_t align(int64_t bytes, int64_t multiple) {
  return (bytes + multiple - 1) / multiple * multiple;
}

// The stated sizes, with the FFT part that the stated thresholds give.
template <class Tap>
int64_t statedSize(int64_t L) {
  constexpr bool kComplex = isComplex<Tap>, kDouble = sizeof(PartOf<Tap>) == 8;
  const int threshold = kComplex ? (kDouble ? 32 : 16) : 64;
  int64_t F = 0;
  int spec = 0, init = 0, work = 0;
  if (L >= threshold) {
    int k = 2;
    while ((int64_t{1} << k) <= L) ++k;
    const auto query = [&](auto getSize) {
      if (getSize(k + 1, 2, moxHintNone, &spec, &init, &work) == moxStatusOk)
        F = int64_t{1} << (k + 1);
      else
        spec = init = work = 0;
    };
    if constexpr (!kComplex && !kDouble) query(moxsFFTGetSize_R_32f);
    if constexpr (!kComplex && kDouble) query(moxsFFTGetSize_R_64f);
    if constexpr (kComplex && !kDouble) query(moxsFFTGetSize_C_32fc);
    if constexpr (kComplex && kDouble) query(moxsFFTGetSize_C_64fc);
  }
  const int64_t fft = int64_t{spec} + init + work;
  if constexpr (!kComplex && !kDouble)
    return ((L + 16) & ~7) * 36 + ((32 * L + 63) & ~31) + ((32 * L + 120) & ~127) + fft +
           2 * align(4 * F, 16) + 17072;
  if constexpr (kComplex && !kDouble)
    return ((24 * L + 47) & ~15) + 13 * align(8 * L, 16) + fft + 2 * align(8 * F, 16) + 34032;
  if constexpr (!kComplex && kDouble)
    return ((L + 2) & ~1) * 48 + ((24 * L + 63) & ~31) + fft + 2 * align(8 * F, 16) + 33984;
  return ((48 * L + 95) & ~31) + 5 * align(16 * L, 32) + fft + 32 * F + 67760;
}

template <class TapType, class DataType, class StateType, auto GetSize, auto Init, auto InitAlloc,
          auto Free, auto Block, auto BlockInPlace, auto One, auto GetTaps, auto SetTaps,
          auto GetDlyLine, auto SetDlyLine>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto getSize = GetSize;
  static constexpr auto init = Init;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
  static constexpr auto one = One;
  static constexpr auto getTaps = GetTaps;
  static constexpr auto setTaps = SetTaps;
  static constexpr auto getDlyLine = GetDlyLine;
  static constexpr auto setDlyLine = SetDlyLine;
};

using Record32f =
    Kind<Mox32f, Mox32f, MoxsFIRState_32f, moxsFIRGetStateSize_32f, moxsFIRInit_32f,
         moxsFIRInitAlloc_32f, moxsFIRFree_32f, moxsFIR_32f, moxsFIR_32f_I, moxsFIROne_32f,
         moxsFIRGetTaps_32f, moxsFIRSetTaps_32f, moxsFIRGetDlyLine_32f, moxsFIRSetDlyLine_32f>;
using Record32fc =
    Kind<Mox32fc, Mox32fc, MoxsFIRState_32fc, moxsFIRGetStateSize_32fc, moxsFIRInit_32fc,
         moxsFIRInitAlloc_32fc, moxsFIRFree_32fc, moxsFIR_32fc, moxsFIR_32fc_I, moxsFIROne_32fc,
         moxsFIRGetTaps_32fc, moxsFIRSetTaps_32fc, moxsFIRGetDlyLine_32fc, moxsFIRSetDlyLine_32fc>;
using Record64f =
    Kind<Mox64f, Mox64f, MoxsFIRState_64f, moxsFIRGetStateSize_64f, moxsFIRInit_64f,
         moxsFIRInitAlloc_64f, moxsFIRFree_64f, moxsFIR_64f, moxsFIR_64f_I, moxsFIROne_64f,
         moxsFIRGetTaps_64f, moxsFIRSetTaps_64f, moxsFIRGetDlyLine_64f, moxsFIRSetDlyLine_64f>;
using Record64fc =
    Kind<Mox64fc, Mox64fc, MoxsFIRState_64fc, moxsFIRGetStateSize_64fc, moxsFIRInit_64fc,
         moxsFIRInitAlloc_64fc, moxsFIRFree_64fc, moxsFIR_64fc, moxsFIR_64fc_I, moxsFIROne_64fc,
         moxsFIRGetTaps_64fc, moxsFIRSetTaps_64fc, moxsFIRGetDlyLine_64fc, moxsFIRSetDlyLine_64fc>;
using Record64f32f =
    Kind<Mox64f, Mox32f, MoxsFIRState64f_32f, moxsFIRGetStateSize64f_32f, moxsFIRInit64f_32f,
         moxsFIRInitAlloc64f_32f, moxsFIRFree64f_32f, moxsFIR64f_32f, moxsFIR64f_32f_I,
         moxsFIROne64f_32f, moxsFIRGetTaps64f_32f, moxsFIRSetTaps64f_32f, moxsFIRGetDlyLine64f_32f,
         moxsFIRSetDlyLine64f_32f>;
using Record64fc32fc =
    Kind<Mox64fc, Mox32fc, MoxsFIRState64fc_32fc, moxsFIRGetStateSize64fc_32fc,
         moxsFIRInit64fc_32fc, moxsFIRInitAlloc64fc_32fc, moxsFIRFree64fc_32fc, moxsFIR64fc_32fc,
         moxsFIR64fc_32fc_I, moxsFIROne64fc_32fc, moxsFIRGetTaps64fc_32fc, moxsFIRSetTaps64fc_32fc,
         moxsFIRGetDlyLine64fc_32fc, moxsFIRSetDlyLine64fc_32fc>;

template <class K>
class FirRecord : public testing::Test {};
using Kinds =
    testing::Types<Record32f, Record32fc, Record64f, Record64fc, Record64f32f, Record64fc32fc>;
TYPED_TEST_SUITE(FirRecord, Kinds);

// Products and sums in the taps' precision, grouped as the direct kernels group them: output n of
// x, or of every n, `tail` marking the last outputs of a call.
template <class Tap, class Data>
Data groupedOutput(const std::vector<Tap>& taps, const std::vector<Data>& x, size_t n,
                   bool tail = false) {
  using Part = PartOf<Tap>;
  const int L = taps.size();
  const auto [re, im] = windowSum<Tap, Part>(
      L, [&](int k) { return taps[L - 1 - k]; },
      [&](int k) {
        const ptrdiff_t at = ptrdiff_t(n) - (L - 1 - k);
        return at >= 0 ? x[at] : Data{};
      },
      tail);
  if constexpr (isComplex<Data>)
    return {PartOf<Data>(re), PartOf<Data>(im)};
  else
    return Data(re);
}

template <class Tap, class Data>
std::vector<Data> ascendingSums(const std::vector<Tap>& taps, const std::vector<Data>& x) {
  std::vector<Data> y(x.size());
  for (size_t n = 0; n < x.size(); ++n) y[n] = groupedOutput(taps, x, n);
  return y;
}

TYPED_TEST(FirRecord, ReportsTheStatedSizes) {
  using K = TypeParam;
  for (const int L : {1, 2, 15, 16, 31, 32, 33, 63, 64, 65, 128, 1000}) {
    int size = -1;
    ASSERT_EQ(K::getSize(L, &size), moxStatusOk);
    EXPECT_EQ(size, statedSize<typename K::Tap>(L)) << L << " taps";
  }
  if constexpr (std::is_same_v<K, Record32f>) {
    int size = 0;
    ASSERT_EQ(K::getSize(1, &size), moxStatusOk);
    EXPECT_EQ(size, 17840);
  }
  int size = 7;
  EXPECT_EQ(K::getSize(0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::getSize(0, &size), moxStatusBadTapsLength);
  EXPECT_EQ(K::getSize(1 << 27, &size), moxStatusAllocFailed);
  EXPECT_EQ(K::getSize(INT_MAX, &size), moxStatusAllocFailed);
  EXPECT_EQ(size, 7);
}

// Records in caller memory of exactly the reported size, at any offset, and allocated ones filter
// one signal by blocks, in place and by single samples.
TYPED_TEST(FirRecord, BlocksAndStepsContinueOneSignal) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  for (const int L : {1, 3, 8, 31, 32, 64, 100}) {
    const auto taps = randomSignal<Tap>(L, L);
    const auto history = randomSignal<Data>(L, 50 + L);
    const int total = 1200;
    // The delay line is given newest first; it stands for the inputs before the signal.
    std::vector<Data> x(history.rbegin(), history.rend());
    const auto signal = randomSignal<Data>(total, 100 + L);
    x.insert(x.end(), signal.begin(), signal.end());
    const auto all = ascendingSums(taps, x);
    std::vector<Data> expected(all.begin() + L, all.end());
    int size = 0;
    ASSERT_EQ(K::getSize(L, &size), moxStatusOk);
    for (const bool allocated : {false, true}) {
      const Guarded<Mox8u> buffer(size, kPlacements[L % 4]);
      typename K::State* state = nullptr;
      if (allocated)
        ASSERT_EQ(K::initAlloc(&state, taps.data(), L, history.data()), moxStatusOk);
      else
        ASSERT_EQ(K::init(&state, taps.data(), L, history.data(), buffer), moxStatusOk);
      Random random(L);
      std::vector<Data> y(total);
      // Steps and blocks through the FFT have sums of their own grouping.
      std::vector<bool> inexact(total);
      constexpr bool kComplex = isComplex<Tap>;
      const int fftTaps = kComplex ? (sizeof(PartOf<Tap>) == 4 ? 16 : 32) : 64;
      const int fftFrom = kComplex ? 256 : 512;
      for (int done = 0; done < total;) {
        const int choice = random.below(3);
        if (choice == 0) {
          ASSERT_EQ(K::one(signal[done], &y[done], state), moxStatusOk);
          inexact[done++] = true;
          continue;
        }
        const int n =
            std::min(total - done, 1 + random.below(random.below(2) ? 2 * L + 300 : 1000));
        const bool byFft = L >= fftTaps && n >= fftFrom;
        std::fill(inexact.begin() + done, inexact.begin() + done + n, byFft);
        const Guarded<Data> src(&signal[done], n, kPlacements[random.below(4)]);
        if (choice == 1) {
          const Guarded<Data> dst(n, kPlacements[random.below(4)]);
          ASSERT_EQ(K::block(src, dst, n, state), moxStatusOk);
          std::copy(dst.begin(), dst.end(), &y[done]);
        } else {
          ASSERT_EQ(K::blockInPlace(src, n, state), moxStatusOk);
          std::copy(src.begin(), src.end(), &y[done]);
        }
        // The last n mod 4 outputs of a direct call of complex double taps.
        if (std::is_same_v<Tap, Mox64fc> && !byFft)
          for (int i = done + n - n % 4; i < done + n; ++i)
            expected[i] = groupedOutput(taps, x, L + i, true);
        // Long calls of 64f data: the unrolled kernel's paired chains (one chunk in place).
        if constexpr (std::is_same_v<Tap, Mox64f> && std::is_same_v<Data, Mox64f>) {
          if (L >= 8 && n >= 256 && !byFft) {
            for (int i = 0; i < n; ++i) {
              const size_t last = L + done + i;  // x index of the output's newest sample
              const auto sample = [&](int k) { return x[last - (L - 1) + k]; };
              double sum = 0;
              if (pairedOutput(L, n, i)) {
                sum = pairedChainsSum(
                    L, i % 2, [&](int j) { return taps[L - 1 - j]; }, sample);
              } else {
                for (int k = 0; k < L; ++k) sum += taps[L - 1 - k] * sample(k);
              }
              expected[done + i] = sum;
            }
          }
        }
        done += n;
        // The delay line holds the newest inputs whatever the path.
        const Guarded<Data> got(L);
        ASSERT_EQ(K::getDlyLine(state, got), moxStatusOk);
        for (int k = 0; k < L; ++k)
          ASSERT_EQ(partsOf(&got[k])[0], partsOf(&x[L + done - 1 - k])[0]) << k;
      }
      std::vector<Data> blocks, blockReference;
      for (int i = 0; i < total; ++i) {
        if (inexact[i]) continue;
        blocks.push_back(y[i]);
        blockReference.push_back(expected[i]);
      }
      EXPECT_TRUE(sameValues(blocks, blockReference)) << L << " taps";
      EXPECT_TRUE(nearPeak(y, expected, sizeof(PartOf<Tap>) == 4 ? 1e-5 : 1e-6)) << L << " taps";
      EXPECT_EQ(K::release(state), moxStatusOk);
    }
  }
}

// In place, short filters go through the work buffer, and long ones through the FFT in chunks of
// the work buffer, the last short chunk through the delay area: the outputs are those of the
// out-of-place form, up to the rounding of the FFT.
TYPED_TEST(FirRecord, InPlaceEqualsOutOfPlace) {
  using K = TypeParam;
  using Data = typename K::Data;
  for (const int L : {5, 4000}) {
    const auto taps = randomSignal<typename K::Tap>(L, 1);
    const int n = kEmulated ? 4500 : 8800;
    const auto x = randomSignal<Data>(n, 2);
    typename K::State *a = nullptr, *b = nullptr;
    ASSERT_EQ(K::initAlloc(&a, taps.data(), L, nullptr), moxStatusOk);
    ASSERT_EQ(K::initAlloc(&b, taps.data(), L, nullptr), moxStatusOk);
    std::vector<Data> y(n), z(x);
    ASSERT_EQ(K::block(x.data(), y.data(), n, a), moxStatusOk);
    ASSERT_EQ(K::blockInPlace(z.data(), n, b), moxStatusOk);
    if (L == 5)
      EXPECT_TRUE(sameValues(z, y));
    else
      EXPECT_TRUE(nearPeak(z, y, sizeof(PartOf<typename K::Tap>) == 4 ? 1e-5 : 1e-12));
    K::release(a);
    K::release(b);
  }
}

// In place, records test each chunk of 4224 samples by what remains after it, so the last chunk
// goes direct; double taps on single-precision data choose the FFT for the whole call and take
// every chunk of 8448 through it. Out-of-place calls of the same pieces give the same bits: a
// piece of 512 samples or more goes through the FFT, shorter pieces go direct.
TYPED_TEST(FirRecord, InPlaceChunksTakeTheStatedPaths) {
  using K = TypeParam;
  using Data = typename K::Data;
  constexpr bool kWholeCall = sizeof(PartOf<typename K::Tap>) > sizeof(PartOf<Data>);
  constexpr int kFftFrom = isComplex<Data> ? 256 : 512;
  constexpr int kDirectPiece = 200;  // below the FFT's least length, real or complex
  // 64f data from 8 taps groups a direct call's sums by where the call ends, so its direct chunks
  // have no out-of-place twin beyond the FFT's least length.
  constexpr bool kCutsChangeSums = std::is_same_v<Data, Mox64f>;
  const int L = 100;
  const auto taps = randomSignal<typename K::Tap>(L, 3);
  // Each case: the call's length, and the pieces that the record's paths cut it into, a
  // negative piece going direct.
  struct Case {
    int n;
    std::vector<int> pieces;
  };
  const std::vector<Case> cases =
      kWholeCall ? std::vector<Case>{{4224, {4224}}, {8448 + 600, {8448, 600}}, {300, {-300}}}
                 : std::vector<Case>{{4224, {-4224}}, {4224 + 600, {4224, -600}}, {300, {-300}}};
  for (const Case& c : cases) {
    if (kCutsChangeSums &&
        std::any_of(c.pieces.begin(), c.pieces.end(), [](int p) { return -p >= kFftFrom; }))
      continue;
    const auto x = randomSignal<Data>(c.n, 4);
    typename K::State *a = nullptr, *b = nullptr;
    ASSERT_EQ(K::initAlloc(&a, taps.data(), L, nullptr), moxStatusOk);
    ASSERT_EQ(K::initAlloc(&b, taps.data(), L, nullptr), moxStatusOk);
    std::vector<Data> inPlace(x), y(c.n);
    ASSERT_EQ(K::blockInPlace(inPlace.data(), c.n, a), moxStatusOk);
    int at = 0;
    for (const int piece : c.pieces) {
      if (piece > 0) {
        ASSERT_EQ(K::block(x.data() + at, y.data() + at, piece, b), moxStatusOk);
        at += piece;
      } else {
        for (const int end = at - piece; at < end;) {
          const int count = -piece < kFftFrom ? -piece : std::min(kDirectPiece, end - at);
          ASSERT_EQ(K::block(x.data() + at, y.data() + at, count, b), moxStatusOk);
          at += count;
        }
      }
    }
    EXPECT_TRUE(sameValues(inPlace, y)) << c.n << " samples";
    K::release(a);
    K::release(b);
  }
}

TYPED_TEST(FirRecord, RefusesBadArgumentsAndOtherRecords) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  const std::vector<Tap> taps = randomSignal<Tap>(4, 1);
  int size = 0;
  ASSERT_EQ(K::getSize(4, &size), moxStatusOk);
  const Guarded<Mox8u> buffer(size);
  typename K::State* state = nullptr;
  EXPECT_EQ(K::init(nullptr, taps.data(), 4, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, nullptr, 4, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, taps.data(), 4, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, taps.data(), 0, nullptr, buffer), moxStatusBadTapsLength);
  EXPECT_EQ(K::init(&state, taps.data(), 1 << 27, nullptr, buffer), moxStatusAllocFailed);
  EXPECT_EQ(K::initAlloc(nullptr, taps.data(), 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::initAlloc(&state, nullptr, 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::initAlloc(&state, taps.data(), 0, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(K::initAlloc(&state, taps.data(), 1 << 27, nullptr), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(buffer.untouched());
  expectAllocationFailuresHandled([&] {
    typename K::State* allocated = nullptr;
    const MoxStatus status = K::initAlloc(&allocated, taps.data(), 4, nullptr);
    if (status == moxStatusOk) return K::release(allocated);
    EXPECT_EQ(allocated, nullptr);
    return status;
  });

  ASSERT_EQ(K::init(&state, taps.data(), 4, nullptr, buffer), moxStatusOk);
  const Guarded<Data> x(randomSignal<Data>(4, 2)), y(4);
  Data one{};
  EXPECT_EQ(K::block(x, y, 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::block(nullptr, y, 4, state), moxStatusNullPointer);
  EXPECT_EQ(K::block(x, nullptr, 4, state), moxStatusNullPointer);
  EXPECT_EQ(K::block(x, y, 0, state), moxStatusBadLength);
  EXPECT_EQ(K::blockInPlace(nullptr, 4, state), moxStatusNullPointer);
  EXPECT_EQ(K::blockInPlace(y, 0, state), moxStatusBadLength);
  EXPECT_EQ(K::one(x[0], nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(K::one(x[0], &one, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::release(nullptr), moxStatusNullPointer);

  // A record of another pair: the 64fc record serves as the stranger of every other kind, and the
  // 32f record as that of 64fc.
  typename K::State* stranger = nullptr;
  MoxsFIRState_64fc* other64fc = nullptr;
  MoxsFIRState_32f* other32f = nullptr;
  const Mox64fc tap64fc = {1, 0};
  const Mox32f tap32f = 1;
  if constexpr (std::is_same_v<K, Record64fc>) {
    ASSERT_EQ(moxsFIRInitAlloc_32f(&other32f, &tap32f, 1, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other32f);
  } else {
    ASSERT_EQ(moxsFIRInitAlloc_64fc(&other64fc, &tap64fc, 1, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other64fc);
  }
  EXPECT_EQ(K::block(x, y, 4, stranger), moxStatusBadStateId);
  EXPECT_EQ(K::blockInPlace(y, 4, stranger), moxStatusBadStateId);
  EXPECT_EQ(K::one(x[0], &one, stranger), moxStatusBadStateId);
  EXPECT_EQ(K::release(stranger), moxStatusBadStateId);
  EXPECT_TRUE(y.untouched());
  if (other32f) moxsFIRFree_32f(other32f);
  if (other64fc) moxsFIRFree_64fc(other64fc);
  // Free leaves a record in caller memory usable.
  EXPECT_EQ(K::release(state), moxStatusOk);
  EXPECT_EQ(K::block(x, y, 4, state), moxStatusOk);
}

// Taps and delay lines go out and in in the caller's order, and a replaced line or taps act as
// those of a fresh record.
TYPED_TEST(FirRecord, TapsAndDelayLinesRoundTrip) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  for (const int L : {1, 5, 40}) {
    const auto taps = randomSignal<Tap>(L, 1), newTaps = randomSignal<Tap>(L, 2);
    const auto line = randomSignal<Data>(L, 3), newLine = randomSignal<Data>(L, 4);
    const auto x = randomSignal<Data>(100, 5);
    typename K::State *state = nullptr, *fresh = nullptr;
    ASSERT_EQ(K::initAlloc(&state, taps.data(), L, line.data()), moxStatusOk);
    const Guarded<Tap> gotTaps(L);
    const Guarded<Data> gotLine(L);
    ASSERT_EQ(K::getTaps(state, gotTaps), moxStatusOk);
    EXPECT_TRUE(sameValues(gotTaps, taps));
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, line));
    // After steps, the newest input comes first.
    Data y{};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(K::one(x[i], &y, state), moxStatusOk);
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(
        sameValues(std::vector<Data>(gotLine.begin(), gotLine.begin() + std::min(L, 3)),
                   std::vector<Data>(std::make_reverse_iterator(x.begin() + 3),
                                     std::make_reverse_iterator(x.begin() + 3 - std::min(L, 3)))));
    ASSERT_EQ(K::setTaps(newTaps.data(), state), moxStatusOk);
    ASSERT_EQ(K::setDlyLine(state, newLine.data()), moxStatusOk);
    ASSERT_EQ(K::initAlloc(&fresh, newTaps.data(), L, newLine.data()), moxStatusOk);
    std::vector<Data> a(100), b(100);
    ASSERT_EQ(K::block(x.data(), a.data(), 100, state), moxStatusOk);
    ASSERT_EQ(K::block(x.data(), b.data(), 100, fresh), moxStatusOk);
    EXPECT_TRUE(sameValues(a, b));
    ASSERT_EQ(K::setDlyLine(state, nullptr), moxStatusOk);
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, std::vector<Data>(L)));
    K::release(state);
    K::release(fresh);
  }
  typename K::State* state = nullptr;
  const Tap tap{};
  ASSERT_EQ(K::initAlloc(&state, &tap, 1, nullptr), moxStatusOk);
  Tap t{};
  Data d{};
  EXPECT_EQ(K::getTaps(nullptr, &t), moxStatusNullPointer);
  EXPECT_EQ(K::getTaps(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::setTaps(nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(K::setTaps(&t, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::getDlyLine(nullptr, &d), moxStatusNullPointer);
  EXPECT_EQ(K::getDlyLine(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::setDlyLine(nullptr, &d), moxStatusNullPointer);
  MoxsFIRState_64fc* other64fc = nullptr;
  MoxsFIRState_32f* other32f = nullptr;
  const Mox64fc tap64fc = {1, 0};
  const Mox32f tap32f = 1;
  typename K::State* stranger = nullptr;
  if constexpr (std::is_same_v<K, Record64fc>) {
    ASSERT_EQ(moxsFIRInitAlloc_32f(&other32f, &tap32f, 1, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other32f);
  } else {
    ASSERT_EQ(moxsFIRInitAlloc_64fc(&other64fc, &tap64fc, 1, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other64fc);
  }
  EXPECT_EQ(K::getTaps(stranger, &t), moxStatusBadStateId);
  EXPECT_EQ(K::setTaps(&t, stranger), moxStatusBadStateId);
  EXPECT_EQ(K::getDlyLine(stranger, &d), moxStatusBadStateId);
  EXPECT_EQ(K::setDlyLine(stranger, &d), moxStatusBadStateId);
  if (other32f) moxsFIRFree_32f(other32f);
  if (other64fc) moxsFIRFree_64fc(other64fc);
  K::release(state);
}

// 3 taps, a zero line, one input: the output is the first tap times the input.
// Direct blocks of the unrolled kernel's length that are shorter than the filter keep the older
// history behind the new samples.
TEST(FirRecord64f, BlocksShorterThanTheTapsKeepTheHistory) {
  const int L = 400, block = 300, total = 3 * block;
  const auto taps = randomSignal<Mox64f>(L, 1);
  const auto x = randomSignal<Mox64f>(total, 2);
  const auto expected = ascendingSums(taps, x);
  for (const bool inPlace : {false, true}) {
    MoxsFIRState_64f* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc_64f(&state, taps.data(), L, nullptr), moxStatusOk);
    std::vector<Mox64f> y(x);
    for (int done = 0; done < total; done += block) {
      if (inPlace)
        ASSERT_EQ(moxsFIR_64f_I(&y[done], block, state), moxStatusOk);
      else
        ASSERT_EQ(moxsFIR_64f(&x[done], &y[done], block, state), moxStatusOk);
    }
    moxsFIRFree_64f(state);
    EXPECT_TRUE(nearPeak(y, expected, 1e-13)) << "in place " << inPlace;
  }
}

TEST(FirRecord32f, FirstOutputMeetsTheFirstTap) {
  const Mox32f taps[] = {1, 2, 3};
  MoxsFIRState_32f* state = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc_32f(&state, taps, 3, nullptr), moxStatusOk);
  Mox32f y = 0;
  const Mox32f x = 5;
  ASSERT_EQ(moxsFIR_32f(&x, &y, 1, state), moxStatusOk);
  EXPECT_EQ(y, 5);
  ASSERT_EQ(moxsFIROne_32f(1, &y, state), moxStatusOk);
  EXPECT_EQ(y, 1 + 2 * 5);
  moxsFIRFree_32f(state);
}

// The block filters of 64f taps on 32f data limit an output beyond the single range to its largest
// value with the sign, on the direct and the FFT path, in place and not; NaN stays NaN. The
// complex twin and the single-sample form convert plainly.
TEST(FirRecord64f32f, BlockOutputsBeyondTheRangeComeOutAsTheLargestSingle) {
  constexpr float kLargest = 3.4028234663852886e38f;
  for (const int L : {1, 5, 64}) {
    for (const int n : {1, 16, 600}) {
      SCOPED_TRACE(testing::Message() << L << " taps, " << n << " samples");
      std::vector<Mox64f> taps(L);
      taps[0] = 2;  // y[i] = 2 x[i]
      const bool fft = L == 64 && n >= 512;
      std::vector<Mox32f> x(n);
      for (int i = 0; i < n; ++i) x[i] = i % 3 == 0 ? 3e38f : i % 3 == 1 ? -3e38f : 1;
      if (L == 1 && n > 5) x[5] = NAN;  // a zero tap times NaN is NaN
      for (const bool inPlace : {false, true}) {
        MoxsFIRState64f_32f* state = nullptr;
        ASSERT_EQ(moxsFIRInitAlloc64f_32f(&state, taps.data(), L, nullptr), moxStatusOk);
        Guarded<Mox32f> src(x), dst(n);
        if (inPlace)
          ASSERT_EQ(moxsFIR64f_32f_I(src, n, state), moxStatusOk);
        else
          ASSERT_EQ(moxsFIR64f_32f(src, dst, n, state), moxStatusOk);
        const Mox32f* y = inPlace ? src.data() : dst.data();
        for (int i = 0; i < n; ++i) {
          if (std::isnan(x[i]))
            EXPECT_TRUE(std::isnan(y[i])) << i;
          else if (x[i] == 1)  // the transforms' rounding is relative to the largest values
            EXPECT_NEAR(y[i], 2, fft ? 1e25 : 0) << i;
          else
            EXPECT_EQ(y[i], std::copysign(kLargest, x[i])) << i;
        }
        moxsFIRFree64f_32f(state);
      }
    }
  }
  const Mox64f one = 2;
  MoxsFIRState64f_32f* state = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc64f_32f(&state, &one, 1, nullptr), moxStatusOk);
  Mox32f y = 0;
  ASSERT_EQ(moxsFIROne64f_32f(-3e38f, &y, state), moxStatusOk);
  EXPECT_EQ(y, -INFINITY);
  moxsFIRFree64f_32f(state);
  // The stateless form runs such a record from 64 taps and 512 inputs, and its own sums below.
  std::vector<Mox64f> taps(64);
  taps[0] = 2;
  for (const int n : {16, 600}) {
    std::vector<Mox32f> x(n, -3e38f), y(n);
    std::vector<Mox32f> line(128);
    int index = 0;
    ASSERT_EQ(moxsFIR64f_Direct_32f(x.data(), y.data(), n, taps.data(), 64, line.data(), &index),
              moxStatusOk);
    EXPECT_EQ(y[n - 1], n >= 512 ? -kLargest : -INFINITY) << n;
  }
  const Mox64fc complexTap = {2, 0};
  MoxsFIRState64fc_32fc* twin = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc64fc_32fc(&twin, &complexTap, 1, nullptr), moxStatusOk);
  const Mox32fc big[] = {{3e38f, -3e38f}, {1, 1}};
  Mox32fc out[2];
  ASSERT_EQ(moxsFIR64fc_32fc(big, out, 2, twin), moxStatusOk);
  EXPECT_EQ(out[0].re, INFINITY);
  EXPECT_EQ(out[0].im, -INFINITY);
  moxsFIRFree64fc_32fc(twin);
}

}  // namespace
}  // namespace mox::test
