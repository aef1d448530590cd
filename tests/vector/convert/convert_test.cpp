#include "mox/convert.h"

#include <emmintrin.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "frame/fp_control.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;
constexpr float kNaN = NAN, kInf = INFINITY;

// x * 2^-scaleFactor rounded as rndMode says (0 toward zero, 1 ties to even, 2 ties away) and
// saturated; a NaN gives nanValue.
template <class Dst>
Dst roundedExactly(long double x, int scaleFactor, int rndMode, Dst nanValue) {
  if (std::isnan(x)) return nanValue;
  const long double v = std::ldexp(x, -std::clamp(scaleFactor, -20000, 20000));
  const long double r = rndMode == 0   ? std::trunc(v)
                        : rndMode == 1 ? std::nearbyint(v)
                                       : std::round(v);
  return saturated<Dst>(r);
}

// Values around every rounding and saturation edge, and random ones of every size.
template <class T>
std::vector<T> floatCases() {
  std::vector<T> values = {0,
                           -0.0,
                           0.5,
                           -0.5,
                           1.5,
                           2.5,
                           -2.5,
                           3.5,
                           0.49999997,
                           127.5,
                           -128.5,
                           -129.5,
                           254.5,
                           255.5,
                           32766.5,
                           32767.5,
                           -32768.5,
                           65535.5,
                           2147483520.0,
                           2147483648.0,
                           -2147483648.0,
                           -3e9,
                           1e10,
                           std::numeric_limits<T>::denorm_min(),
                           -std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max(),
                           kInf,
                           -kInf,
                           kNaN,
                           -kNaN};
  Random random(7);
  while (values.size() < kCount) {
    const T magnitude = std::ldexp(T(random.between(0.5, 1)), random.below(80) - 40);
    values.push_back(random.below(2) ? magnitude : -magnitude);
    values.push_back(std::round(values.back()) + T(0.5));  // a tie
  }
  values.resize(kCount);
  return values;
}

// Values whose products with 2^3 lie within the 32-bit range, ties among them: whole arrays of them
// take the quicker paths, which every length reaches in its own way.
template <class T>
std::vector<T> inRangeCases() {
  std::vector<T> values = {0, -0.0, 0.5, -2.5, 127.5, -129.5, 255.5, 32767.5, -32768.5, 65535.5};
  Random random(11);
  while (values.size() < kCount) {
    const T magnitude = std::ldexp(T(random.between(0.5, 1)), random.below(40) - 12);
    values.push_back(random.below(2) ? magnitude : -magnitude);
    values.push_back(std::round(values.back()) + T(0.5));
  }
  values.resize(kCount);
  return values;
}

// A member's NaN for ties away and for the other modes; with bySign the lowest value stands for the
// bound of the NaN's sign. Scale factors are first clamped to [lowest, highest].
template <class Dst, class Src, class Function>
void expectFloatToInteger(Function convert, Dst nanTiesAway, Dst nanOtherwise, bool bySign = false,
                          int lowest = INT_MIN, int highest = INT_MAX,
                          const std::vector<Src>& src = floatCases<Src>(),
                          bool everyScaleFactor = true) {
  for (const int mode : {0, 1, 2, 7}) {
    const int rounding = std::min(mode, 2);
    const auto reference = [&](int s) {
      return [=](Src x) {
        Dst nan = rounding == 2 ? nanTiesAway : nanOtherwise;
        if (bySign && nan == lowestOf<Dst> && !std::signbit(x)) nan = highestOf<Dst>;
        return roundedExactly<Dst>(x, std::clamp(s, lowest, highest), rounding, nan);
      };
    };
    for (const int s : {0, 1, -3}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", scale factor " << s);
      expectMap<Dst>(withLast(convert, MoxRoundMode(mode), s), reference(s), src);
    }
    for (const int s : kScaleFactors) {
      if (!everyScaleFactor) break;
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", scale factor " << s);
      Guarded<Dst> dst(src.size());
      ASSERT_EQ(convert(src.data(), dst, kCount, MoxRoundMode(mode), s), moxStatusOk);
      std::vector<Dst> expected;
      for (const Src x : src) expected.push_back(reference(s)(x));
      ASSERT_TRUE(sameValues(dst.values(), expected));
    }
  }
}

TEST(Convert, FloatsToIntegersRoundTheExactScaledValue) {
  expectFloatToInteger<Mox8s, Mox32f>(moxsConvert_32f8s_Sfs, 127, 0);
  expectFloatToInteger<Mox8u, Mox32f>(moxsConvert_32f8u_Sfs, 255, 0);
  expectFloatToInteger<Mox16s, Mox32f>(moxsConvert_32f16s_Sfs, 32767, 0);
  expectFloatToInteger<Mox16u, Mox32f>(moxsConvert_32f16u_Sfs, 0, 0);
  expectFloatToInteger<Mox16s, Mox64f>(moxsConvert_64f16s_Sfs, 32767, 32767, false, -1008, 1022);
  expectFloatToInteger<Mox32s, Mox64f>(moxsConvert_64f32s_Sfs, 2147483647, -2147483648);
  const auto singles = inRangeCases<Mox32f>();
  const auto doubles = inRangeCases<Mox64f>();
  // Only the small scale factors keep these in range; a NaN value is never asked for.
  const auto inRange = [](auto convert, auto nothing, const auto& src) {
    using Dst = decltype(nothing);
    using Src = typename std::decay_t<decltype(src)>::value_type;
    expectFloatToInteger<Dst, Src>(convert, 0, 0, false, INT_MIN, INT_MAX, src, false);
  };
  inRange(moxsConvert_32f8s_Sfs, Mox8s{}, singles);
  inRange(moxsConvert_32f8u_Sfs, Mox8u{}, singles);
  inRange(moxsConvert_32f16s_Sfs, Mox16s{}, singles);
  inRange(moxsConvert_32f16u_Sfs, Mox16u{}, singles);
  inRange(moxsConvert_32f32s_Sfs, Mox32s{}, singles);
  inRange(moxsConvert_64f16s_Sfs, Mox16s{}, doubles);
  inRange(moxsConvert_64f32s_Sfs, Mox32s{}, doubles);
}

// Singles to words of the same size in place, long enough that the source could be read twice.
TEST(Convert, WordsInPlaceAreTheWordsOfTheSource) {
  for (const bool withNaN : {false, true}) {
    auto src = inRangeCases<Mox32f>();
    if (withNaN) src[200] = kNaN;
    std::vector<Mox32s> expected(src.size());
    ASSERT_EQ(moxsConvert_32f32s_Sfs(src.data(), expected.data(), kCount, moxRoundNearestEven, -3),
              moxStatusOk);
    std::vector<Mox32f> both = src;
    ASSERT_EQ(moxsConvert_32f32s_Sfs(both.data(), reinterpret_cast<Mox32s*>(both.data()), kCount,
                                     moxRoundNearestEven, -3),
              moxStatusOk);
    EXPECT_EQ(std::memcmp(expected.data(), both.data(), sizeof(Mox32s) * kCount), 0) << withNaN;
  }
}

// A caller that unmasks the invalid exception gets no trap where the stated 16-bit conversion
// raises no flag: a NaN in a long array, which a first pass that takes every lane as in range
// would convert.
TEST(Convert, UnmaskedInvalidDoesNotTrapOnLongArrays) {
  auto src = inRangeCases<Mox32f>();
  src[200] = kNaN;
  std::vector<Mox16s> expected(kCount), got(kCount);
  ASSERT_EQ(moxsConvert_32f16s_Sfs(src.data(), expected.data(), kCount, moxRoundNearestEven, 0),
            moxStatusOk);
  const unsigned entry = _mm_getcsr();
  _mm_setcsr(0x1F00);
  const MoxStatus status =
      moxsConvert_32f16s_Sfs(src.data(), got.data(), kCount, moxRoundNearestEven, 0);
  const unsigned after = _mm_getcsr();
  _mm_setcsr(entry);
  ASSERT_EQ(status, moxStatusOk);
  EXPECT_EQ(after & mxcsr::kInvalidFlag, 0u);
  EXPECT_EQ(got, expected);
}

TEST(Convert, NaNsOfThe32BitFormsFollowTheirSign) {
  for (const auto& [x, tiesAway] : {std::pair{kNaN, 2147483647}, {-kNaN, -2147483648}}) {
    Mox32s dst[3];
    const Mox32f src[3] = {x, x, x};
    for (const int mode : {0, 1, 2}) {
      ASSERT_EQ(moxsConvert_32f32s_Sfs(src, dst, 3, MoxRoundMode(mode), 0), moxStatusOk);
      EXPECT_EQ(dst[2], mode == 2 ? tiesAway : 0);
    }
  }
  expectFloatToInteger<Mox32s, Mox32f>(moxsConvert_32f32s_Sfs, -2147483648, 0, true);
}

TEST(Convert, DoublesTo64BitIntegersAreExact) {
  const auto convert = [](const Mox64f* src, Mox64s* dst, int len, MoxRoundMode mode, int s) {
    return moxsConvert_64f64s_Sfs(src, dst, len, mode, s);
  };
  std::vector<Mox64f> src = floatCases<Mox64f>();
  src.resize(kCount - 8);
  for (const double x :
       {0x1p52 + 1, 0x1p53 - 1, 0.49999999999999994, -0x1p63, 0x1p63, 9e18, -9.3e18, 0x1p62 + 0.5})
    src.push_back(x);
  for (const int mode : {0, 1, 2, 7}) {
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", scale factor " << s);
      std::vector<Mox64s> expected;
      for (const double x : src) {
        const Mox64s nan = mode == 2 || std::signbit(x) ? lowestOf<Mox64s> : highestOf<Mox64s>;
        expected.push_back(roundedExactly<Mox64s>(x, s, mode == 7 ? 0 : mode, nan));
      }
      Guarded<Mox64s> dst(src.size());
      ASSERT_EQ(convert(src.data(), dst, kCount, MoxRoundMode(mode), s), moxStatusOk);
      ASSERT_TRUE(sameValues(dst.values(), expected));
    }
  }
  expectMap<Mox64s>(
      withLast(convert, moxRoundNearestAway, 1),
      [](double x) {
        return std::isnan(x) ? lowestOf<Mox64s> : roundedExactly<Mox64s>(x, 1, 2, 0);
      },
      uniformSignal<Mox64f>(kCount, -1e6, 1e6));
}

TEST(Convert, FixedResultsAtTheEdges) {
  Mox32s to32s;
  const Mox64f tiny = 1e-300, huge = 0x1p170;
  ASSERT_EQ(moxsConvert_64f32s_Sfs(&tiny, &to32s, 1, moxRoundZero, -128), moxStatusOk);
  EXPECT_EQ(to32s, 0);
  ASSERT_EQ(moxsConvert_64f32s_Sfs(&huge, &to32s, 1, moxRoundNearestEven, 160), moxStatusOk);
  EXPECT_EQ(to32s, 1024);
  const Mox64f half = 2.5;
  ASSERT_EQ(moxsConvert_64f32s_Sfs(&half, &to32s, 1, MoxRoundMode(7), 0), moxStatusOk);
  EXPECT_EQ(to32s, 3);
  Mox64s to64s;
  ASSERT_EQ(moxsConvert_64f64s_Sfs(&half, &to64s, 1, MoxRoundMode(7), 0), moxStatusOk);
  EXPECT_EQ(to64s, 2);
  const Mox64f odd = 0x1p52 + 1;
  ASSERT_EQ(moxsConvert_64f64s_Sfs(&odd, &to64s, 1, moxRoundNearestAway, 0), moxStatusOk);
  EXPECT_EQ(to64s, (int64_t{1} << 52) + 1);
  // A large length is refused, also where it is unsigned.
  EXPECT_EQ(moxsConvert_64f64s_Sfs(&odd, &to64s, 0x80000000u, moxRoundZero, 0), moxStatusBadLength);
  const Mox64s one = 1;
  Mox64f back;
  EXPECT_EQ(moxsConvert_64s64f(&one, &back, 0x80000000u), moxStatusBadLength);
  EXPECT_EQ(moxsConvert_64s64f(&one, &back, 0), moxStatusBadLength);
  EXPECT_EQ(moxsConvert_64s64f(nullptr, &back, 0), moxStatusNullPointer);
}

// The caller's rounding mode changes nothing, and every control bit comes back: for short arrays,
// and for the long ones that the processor converts in a mode of its own.
TEST(Convert, FloatToIntegerIgnoresTheCallersRounding) {
  auto src = floatCases<Mox32f>();
  for (int i = 0; i < 5 * kCount; ++i) src.push_back(src[i]);
  const unsigned entry = _mm_getcsr();
  for (const unsigned control : {0x1F80u | 0x4000, 0x1F80u | 0x6000, 0x1F80u | 0x2000 | 0x8000}) {
    for (const int mode : {0, 1, 2}) {
      std::vector<Mox16s> dst(src.size()), expected;
      for (const float x : src)
        expected.push_back(roundedExactly<Mox16s>(x, 2, mode, mode == 2 ? 32767 : 0));
      _mm_setcsr(control);
      const MoxStatus status =
          moxsConvert_32f16s_Sfs(src.data(), dst.data(), int(src.size()), MoxRoundMode(mode), 2);
      const unsigned after = _mm_getcsr();
      _mm_setcsr(entry);
      ASSERT_EQ(status, moxStatusOk);
      EXPECT_EQ(after & ~0x3Fu, control);
      EXPECT_TRUE(sameValues(dst, expected)) << std::hex << control << " mode " << mode;
    }
  }
}

// The word on exit: where the conversion changed the rounding field (mode 1 sets nearest) or the
// invalid flag, the caller's word with denormals-are-zero cleared, which drops the flags raised;
// otherwise the word with the flags raised.
TEST(Convert, FloatToIntegerLeavesTheStatedWord) {
  const float src[] = {1.5f, kNaN, 1e10f, -3};
  const unsigned entry = _mm_getcsr();
  struct Case {
    unsigned caller;
    int mode;
    unsigned after;
  };
  // The bound meets the NaN with the processor's minimum, which raises the invalid flag: the entry
  // word comes back without denormals-are-zero and without the flags raised.
  for (const Case c : {Case{0x7F80, 1, 0x7F80}, Case{0x1F80, 1, 0x1F80}, Case{0x7FC0, 1, 0x7F80},
                       Case{0x7F80, 0, 0x7F80}, Case{0x1FC0, 1, 0x1F80}}) {
    Mox16s dst[4];
    _mm_setcsr(c.caller);
    const MoxStatus status = moxsConvert_32f16s_Sfs(src, dst, 4, MoxRoundMode(c.mode), 0);
    const unsigned after = _mm_getcsr();
    _mm_setcsr(entry);
    ASSERT_EQ(status, moxStatusOk);
    EXPECT_EQ(after, c.after) << std::hex << c.caller << " mode " << c.mode;
    EXPECT_EQ(dst[0], c.mode ? 2 : 1);
    EXPECT_EQ(dst[1], 0);
    EXPECT_EQ(dst[2], 32767);
    EXPECT_EQ(dst[3], -3);
  }
  // Ties away to 32 bits work toward zero: under another caller's field the word comes back
  // without the flags raised; under that field its control bits stay, denormals-are-zero too.
  const float halves[] = {1.5f, -2.5f, 0.25f};
  Mox32s rounded[3];
  for (const unsigned caller : {0x1F80u, 0x7FC0u}) {
    _mm_setcsr(caller);
    ASSERT_EQ(moxsConvert_32f32s_Sfs(halves, rounded, 3, moxRoundNearestAway, 0), moxStatusOk);
    const unsigned word = _mm_getcsr();
    _mm_setcsr(entry);
    EXPECT_EQ(rounded[0], 2);
    EXPECT_EQ(rounded[1], -3);
    EXPECT_EQ(rounded[2], 0);
    if (caller == 0x1F80u)
      EXPECT_EQ(word, 0x1F80u);
    else
      EXPECT_EQ(word & ~0x3Fu, 0x7FC0u);
  }
  // A conversion that raises the invalid flag, clear at entry, gives the entry word back.
  const float big = 3e9f;
  Mox32s wide = 0;
  _mm_setcsr(0x1FC0);
  ASSERT_EQ(moxsConvert_32f32s_Sfs(&big, &wide, 1, moxRoundZero, 0), moxStatusOk);
  const unsigned after = _mm_getcsr();
  _mm_setcsr(entry);
  EXPECT_EQ(wide, 2147483647);
  if (after & 0x1) ADD_FAILURE() << "invalid flag left raised: " << std::hex << after;
  EXPECT_EQ(after & ~0x3Fu, 0x1F80u);
  // Each member on {1.25, x} (or the half {1.0, x}) from each caller's word in each mode: whether
  // the stated steps raise the invalid flag on x is written out by hand ('+' for modes 0, 1, 2),
  // and the word after follows from it by the exit steps. Where the factor is no normal power of
  // two it depends on the caller's rounding field. The steps raise no flag but invalid and
  // inexact here beyond what these instructions raise, so the other flags are not compared.
  enum Member { To8s, To8u, To16s, To16u, To32s, From64fTo16s, From64fTo32s, To64s, FromHalf };
  struct Row {
    Member member;
    double x;
    int scaleFactor;
    const char* raises;
    std::vector<unsigned> callers = {0x1F80, 0x7F80, 0x1FC0, 0x7FC0, 0x1F81};
  };
  const std::vector<unsigned> nearest = {0x1F80, 0x1FC0}, truncating = {0x7F80, 0x7FC0};
  const double nan = NAN, inf = INFINITY, belowInt = -3e9;
  const Row rows[] = {
      {To8s, nan, 0, "+++"},
      {To8s, belowInt, 0, "+++"},
      {To8s, -0x1p31, 0, "---"},  // the lowest Mox32s
      {To8s, -inf, 0, "+++"},
      {To8u, nan, 0, "+++"},
      {To8u, belowInt, 0, "+++"},
      {To8u, -0x1p31 - 256, 0, "++-"},  // plus one half, truncated, is -2^31
      {To16s, nan, 0, "+++"},
      {To16s, 1e10, 0, "---"},
      {To16s, belowInt, 0, "+++"},
      {To16s, -inf, 0, "+++"},
      {To16s, -1e10, -20, "+++"},
      {To16u, 0x1p31, 0, "+++"},
      {To16u, 0x1p31 - 128, 0, "---"},
      {To16u, inf, 0, "+++"},
      {To16u, -inf, 0, "---"},
      {To16u, belowInt, 0, "---"},
      {To16u, nan, 0, "+++"},
      {To16u, 0x1p20, -11, "+++"},
      {To32s, nan, 0, "+++"},
      {To32s, -nan, 0, "+++"},
      {To32s, nan, -20, "+++"},
      {To32s, 3e9, 0, "+++"},
      {To32s, -0x1p31, 0, "---"},
      {To32s, belowInt, 0, "+++"},
      {To32s, 0x1p31 - 128, 0, "---"},
      {To32s, inf, 0, "+++"},
      {From64fTo16s, -1e10, 0, "---"},
      {From64fTo16s, 1e300, 0, "---"},
      {From64fTo16s, -inf, 0, "---"},
      {From64fTo16s, nan, 0, "---"},
      {From64fTo16s, -1e10, -20, "---"},
      {From64fTo32s, -1e10, 0, "--+"},
      {From64fTo32s, 1e10, 0, "---"},
      {From64fTo32s, nan, 0, "+++"},
      {From64fTo32s, -2147483648.5, 0, "--+"},
      {From64fTo32s, -2147483648.4, 0, "---"},
      {From64fTo32s, -inf, 0, "--+"},
      {From64fTo32s, -1e4, -20, "--+"},
      {To64s, nan, 0, "---"},
      {To64s, 1e19, 0, "---"},
      {To64s, -inf, 0, "---"},
      // Factors that are no normal power of two: +infinity below -127 when the caller rounds to
      // nearest, the largest float when it truncates (so for ties away to 8 and 16 bits); from
      // 150 on 0; from 128 on 0 also when denormals are zero, and else a subnormal.
      {To32s, 0.0, -128, "+++", nearest},
      {To32s, 0.0, -128, "---", truncating},
      {To16s, 0.0, -128, "++-", nearest},
      {To16s, 0.0, -128, "---", truncating},
      {To16s, -1.0, -128, "+++"},
      {To8u, 0.0, -200, "++-", nearest},
      {To16s, inf, 150, "+++"},
      {To16s, -inf, 150, "+++"},
      {To16s, 1.0, 150, "---"},
      {To16u, inf, 1000, "+++"},
      {To16s, inf, 130, "+++", {0x1FC0, 0x7FC0}},
      {To16s, inf, 130, "---", {0x1F80, 0x7F80}},
      {From64fTo32s, 0.0, -128, "+++", nearest},
      {From64fTo32s, 0.0, -128, "---", truncating},
      {From64fTo32s, inf, 150, "+++"},
      {From64fTo32s, 1e300, 150, "---"},
      // From half precision: exact here, and what the kernels raise they take back.
      {FromHalf, -inf, 0, "---"},
      {FromHalf, -inf, -14, "---"},
      {FromHalf, -inf, -15, "---"},
      {FromHalf, nan, 0, "---"},
  };
  // x after an element that every mode rounds inexactly to 1, or after 299 of them; alone (or
  // 300 times) where the factor overflows or underflows, which raises the inexact flag in its own
  // way. Short and long vectors tell whether the flag was raised by different means.
  struct Sources {
    std::vector<float> single;
    std::vector<double> pair;
    int count;
  };
  const auto extreme = [](const Row& row) { return std::abs(row.scaleFactor) > 100; };
  // Sizes: a few elements, a short vector (checked before the word is read), a long one.
  constexpr int kFew = 0, kShort = 1;
  const auto sourcesOf = [&](const Row& row, int size) {
    const int count = size == kFew ? (extreme(row) ? 1 : 2) : size == kShort ? 64 : 300;
    const double first = extreme(row) ? row.x : std::ldexp(1.25, row.scaleFactor);
    Sources in{std::vector<float>(count, float(first)), std::vector<double>(count, first), count};
    in.single.back() = float(row.x);
    in.pair.back() = row.x;
    return in;
  };
  const auto convertPair = [](const Row& row, const Sources& in, int mode) {
    const auto rounding = MoxRoundMode(mode);
    MoxStatus status = moxStatusOk;
    int64_t first = 0;
    const auto run = [&](auto convert, const auto* src, auto* dst) {
      status = convert(src, dst, in.count, rounding, row.scaleFactor);
      first = dst[0];
    };
    Mox8s to8s[300];
    Mox8u to8u[300];
    Mox16s to16s[300];
    Mox16u to16u[300];
    Mox32s to32s[300];
    Mox64s to64s[300];
    switch (row.member) {
      case To8s: run(moxsConvert_32f8s_Sfs, in.single.data(), to8s); break;
      case To8u: run(moxsConvert_32f8u_Sfs, in.single.data(), to8u); break;
      case To16s: run(moxsConvert_32f16s_Sfs, in.single.data(), to16s); break;
      case To16u: run(moxsConvert_32f16u_Sfs, in.single.data(), to16u); break;
      case To32s: run(moxsConvert_32f32s_Sfs, in.single.data(), to32s); break;
      case From64fTo16s: run(moxsConvert_64f16s_Sfs, in.pair.data(), to16s); break;
      case From64fTo32s: run(moxsConvert_64f32s_Sfs, in.pair.data(), to32s); break;
      case To64s:
        status = moxsConvert_64f64s_Sfs(in.pair.data(), to64s, in.count, rounding, row.scaleFactor);
        first = to64s[0];
        break;
      case FromHalf: break;
    }
    return std::pair{status, first};
  };
  // Halves of 1.0, and x second or in the second of the blocks that the work goes through.
  Mox16s fromHalves[600];
  // All but the denormal, zero-divide and range flags, and inexact where the factor is extreme.
  const auto compared = [&](const Row& row) { return extreme(row) ? ~0x3Eu : ~0x1Eu; };
  for (const Row& row : rows) {
    for (const unsigned caller : row.callers) {
      for (const int size : {0, 1, 2}) {
        for (int mode = 0; mode <= 2; ++mode) {
          const bool raises = row.raises[mode] == '+';
          const unsigned field = caller & 0x6000, cleared = caller & ~0x40u;
          const bool raisedFresh = raises && !(caller & 1);
          const unsigned left = caller | 0x20 | raises;  // 1.25 is inexact in every mode
          unsigned want = left;
          switch (row.member) {
            case To8s:
            case To8u:
            case To16s:
            case To16u:
              if (mode == 2) {
                // Under truncation that the export sets and then ORs its saved word back over.
                const unsigned kernel = raisedFresh ? (caller | 0x6000) & ~0x40u : left | 0x6000;
                want = field == 0x6000 ? kernel : (kernel & ~0x6000u) | caller;
                break;
              }
              [[fallthrough]];
            case To32s: {
              const bool setsField = mode == 1 ? field != 0 : mode == 2 && field != 0x6000;
              if (setsField || raisedFresh) want = cleared;
              break;
            }
            case From64fTo16s:
              if (mode == 1 && field != 0) want = caller;
              break;
            case From64fTo32s:
              if (mode == 2 && raisedFresh) want = cleared;
              break;
            case To64s:
              if (mode != 2) want = caller;
              break;
            case FromHalf: want = caller; break;
          }
          MoxStatus status;
          int64_t first;
          if (row.member == FromHalf) {
            const int count = size == kFew ? 2 : size == kShort ? 64 : 600;
            std::vector<Mox16f> ones(count, 0x3C00);
            Mox32f x = float(row.x);
            ASSERT_EQ(moxsConvert_32f16f(&x,
                                         &ones[size == kFew     ? 1
                                               : size == kShort ? 40
                                                                : 550],
                                         1, moxRoundZero),
                      moxStatusOk);
            _mm_setcsr(caller);
            status = moxsConvert_16f16s_Sfs(ones.data(), fromHalves, count, MoxRoundMode(mode == 1),
                                            row.scaleFactor);
            first = fromHalves[0];
          } else {
            const Sources in = sourcesOf(row, size);
            _mm_setcsr(caller);
            std::tie(status, first) = convertPair(row, in, mode);
          }
          const unsigned word = _mm_getcsr();
          _mm_setcsr(entry);
          ASSERT_EQ(status, moxStatusOk);
          EXPECT_EQ(word & compared(row), want & compared(row))
              << "member " << row.member << " of " << row.x << ", scale factor " << row.scaleFactor
              << ", mode " << mode << ", size " << size << ", caller " << std::hex << caller << ": "
              << word;
          if (row.member != FromHalf && !extreme(row)) {
            EXPECT_EQ(first, 1) << "member " << row.member;
          }
        }
      }
    }
  }
}

// The kernels that set their own rounding field clear denormals-are-zero with it: mode 1 under
// another field than nearest, and ties away to 32 bits under another than toward zero. A
// subnormal source then counts, scaled up by 2^126; where the field is kept, it counts as zero.
TEST(Convert, KernelsThatSetTheirFieldCountSubnormals) {
  const float tiny = -0x1.fffffcp-127f;  // -(1 - 2^-23) * 2^-126
  const unsigned entry = _mm_getcsr();
  struct Case {
    unsigned caller;
    int mode;
    int wanted;
  };
  for (const Case c : {Case{0x3FC0, 1, -1}, Case{0x5FC0, 1, -1}, Case{0x1FC0, 1, 0},
                       Case{0x1FC0, 2, -1}, Case{0x7FC0, 2, 0}, Case{0x3FC0, 0, 0}}) {
    for (const int len : {2, 9, 40, 300}) {
      std::vector<float> src(len, 1.0f);
      src[len / 2] = tiny;
      std::vector<Mox16s> narrow(len);
      std::vector<Mox32s> wide(len);
      _mm_setcsr(c.caller);
      const MoxStatus narrowStatus =
          moxsConvert_32f16s_Sfs(src.data(), narrow.data(), len, MoxRoundMode(c.mode), -126);
      const unsigned narrowWord = _mm_getcsr();
      _mm_setcsr(c.caller);
      const MoxStatus wideStatus =
          moxsConvert_32f32s_Sfs(src.data(), wide.data(), len, MoxRoundMode(c.mode), -126);
      const unsigned wideWord = _mm_getcsr();
      _mm_setcsr(entry);
      ASSERT_EQ(narrowStatus, moxStatusOk);
      ASSERT_EQ(wideStatus, moxStatusOk);
      const auto where = testing::Message() << std::hex << c.caller << " mode " << c.mode
                                            << std::dec << " len " << len;
      EXPECT_EQ(wide[len / 2], c.wanted) << where;
      EXPECT_EQ(wide[0], 2147483647) << where;
      // Ties away to 16 bits runs under the export's truncation, which keeps the caller's bit.
      EXPECT_EQ(narrow[len / 2], c.mode == 1 ? c.wanted : 0) << where;
      EXPECT_EQ(narrow[0], 32767) << where;
      // Where the field was set, the entry word comes back without denormals-are-zero.
      const bool cleared = c.mode == 1 ? (c.caller & 0x6000) != 0 : false;
      EXPECT_EQ(narrowWord & ~0x3Fu, cleared ? c.caller & ~0x40u : c.caller) << where;
      // The saturated 2^126 raises the invalid flag in every mode to 32 bits.
      EXPECT_EQ(wideWord, c.caller & ~0x40u) << where;
    }
  }
}

// A signalling NaN raises the invalid flag fresh, as any length states: the caller's word comes
// back with denormals-are-zero cleared and without the flag, also where short arrays are checked
// before the word is read.
TEST(Convert, SignallingNaNGivesTheStatedWordAtEveryLength) {
  const unsigned entry = _mm_getcsr();
  const float signalling = std::bit_cast<float>(0x7FA00000u);
  for (const int len : {2, 16, 300}) {
    std::vector<float> src(len, 1.0f);
    src.back() = signalling;
    std::vector<Mox16s> shorts(len);
    std::vector<Mox32s> words(len);
    for (const unsigned caller : {0x1F80u, 0x1FC0u, 0x7FC0u}) {
      for (const MoxRoundMode mode : {moxRoundZero, moxRoundNearestEven}) {
        _mm_setcsr(caller);
        moxsConvert_32f16s_Sfs(src.data(), shorts.data(), len, mode, 0);
        const unsigned toShorts = _mm_getcsr();
        _mm_setcsr(caller);
        moxsConvert_32f32s_Sfs(src.data(), words.data(), len, mode, 0);
        const unsigned toWords = _mm_getcsr();
        _mm_setcsr(entry);
        const unsigned want = caller & ~0x40u;
        EXPECT_EQ(toShorts & ~0x3Eu, want) << std::hex << caller << " mode " << mode << " " << len;
        EXPECT_EQ(toWords & ~0x3Eu, want) << std::hex << caller << " mode " << mode << " " << len;
      }
    }
  }
}

// Under the caller's x87 rounding field, whatever MXCSR says.
TEST(Convert, SixtyFourBitIntegersRoundByTheX87Field) {
  const Mox64s src[] = {(Mox64s{1} << 53) + 3, -((Mox64s{1} << 53) + 3), (Mox64s{1} << 62) + 1};
  const unsigned entry = _mm_getcsr();
  const uint32_t x87 = ownGetFpuControl();
  struct Case {
    uint32_t field;
    double want[3];
  };
  const double up62 = 0x1p62 + 0x1p10;
  for (const Case c : {Case{x87::kNearest, {0x1p53 + 4, -(0x1p53 + 4), 0x1p62}},
                       Case{x87::kTowardZero, {0x1p53 + 2, -(0x1p53 + 2), 0x1p62}},
                       Case{0x0400, {0x1p53 + 2, -(0x1p53 + 4), 0x1p62}},   // down
                       Case{0x0800, {0x1p53 + 4, -(0x1p53 + 2), up62}}}) {  // up
    for (const unsigned mxcsr : {0x1F80u, 0x7F80u}) {
      Mox64f dst[3];
      _mm_setcsr(mxcsr);
      ownRestoreFpuControl((x87 & ~x87::kRounding) | c.field);
      const MoxStatus status = moxsConvert_64s64f(src, dst, 3);
      const uint32_t x87After = ownGetFpuControl();
      ownRestoreFpuControl(x87);
      _mm_setcsr(entry);
      ASSERT_EQ(status, moxStatusOk);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dst[i], c.want[i]) << "x87 field " << c.field << ", element " << i;
      EXPECT_EQ(x87After & 0x1F3F, ((x87 & ~x87::kRounding) | c.field) & 0x1F3F);
    }
  }
}

// Where the conversion alone gives an infinity, or rounds down to the largest single, in each of
// the caller's modes.
TEST(Convert, DoublesBeyondTheSingleRangeGiveTheLargestSingle) {
  const Mox64f src[] = {0x1.fffffefp127, -0x1.fffffefp127, 0x1.ffffff1p127, -0x1.ffffff1p127, 1e300,
                        -1e300,          INFINITY,         -INFINITY,       0x1.fffffep127};
  constexpr int kLen = sizeof src / sizeof src[0];
  const unsigned entry = _mm_getcsr();
  for (const unsigned rounding : {0x0000u, 0x2000u, 0x4000u, 0x6000u}) {
    Mox32f dst[kLen];
    _mm_setcsr((entry & ~0x6000u) | rounding);
    const MoxStatus status = moxsConvert_64f32f(src, dst, kLen);
    _mm_setcsr(entry);
    ASSERT_EQ(status, moxStatusOk);
    for (int i = 0; i < kLen; ++i)
      EXPECT_EQ(dst[i], std::copysign(FLT_MAX, src[i])) << i << " rounding " << rounding;
  }
}

// The stated steps one element at a time under the word `control`: the upper limit, the lower
// one (a NaN x is the second operand of both), then the conversion. Returns the word after.
[[gnu::noinline]] unsigned narrowAsStated(const std::vector<double>& src, float* dst,
                                          unsigned control) {
  const __m128d upper = _mm_set_sd(FLT_MAX), lower = _mm_set_sd(-FLT_MAX);
  const unsigned entry = _mm_getcsr();
  _mm_setcsr(control);
  for (size_t i = 0; i < src.size(); ++i) {
    __m128d y = _mm_set_sd(src[i]);
    asm volatile("" : "+x"(y));
    y = _mm_max_sd(lower, _mm_min_sd(upper, y));
    __m128 single = _mm_cvtsd_ss(__m128{}, y);
    asm volatile("" : "+x"(single));
    dst[i] = _mm_cvtss_f32(single);
  }
  const unsigned after = _mm_getcsr();
  _mm_setcsr(entry);
  return after;
}

// Blocks are narrowed plainly where no value lies beyond the singles: with one beyond them, a NaN
// or a subnormal in some block, or none, every length gives the stated values bit for bit and the
// stated word, in each rounding mode, with flush-to-zero and with denormals-are-zero. Also in
// place. Values below one in magnitude leave the blocks before the odd one plain; values up to 3,
// which have exponents on both sides of 2, still give the stated values and word; the lengths, all
// of them up to 80, end after the blocks with each kind of tail.
TEST(Convert, NarrowingGivesTheStatedValuesAndWord) {
  const std::vector<double> odd = {1e300,          -0x1.ffffff1p127, INFINITY, -NAN,
                                   0x1p125,        0x1.fffffep127,   1e-310,   1e-40,
                                   0x1.fffffefp127};
  const unsigned entry = _mm_getcsr();
  for (const double range : {1e38, 0.99, 3.0}) {
    std::vector<int> lengths = {100, 1001, 2050};
    for (int len = 1; len <= 80; ++len) lengths.push_back(len);
    for (const int len : lengths) {
      for (const unsigned control : {0x1F80u, 0x3F80u, 0x5F80u, 0x7F80u, 0x9F80u, 0x1FC0u}) {
        for (int which = -1; which < int(odd.size()); ++which) {
          for (const int at : {0, len / 2, len - 1}) {
            std::vector<double> src = uniformSignal<double>(len, -range, range, at + len);
            if (which >= 0) src[at] = odd[which];
            std::vector<float> dst(len), stated(len);
            std::vector<double> inPlace = src;
            const unsigned statedWord = narrowAsStated(src, stated.data(), control);
            _mm_setcsr(control);
            ASSERT_EQ(moxsConvert_64f32f(src.data(), dst.data(), len), moxStatusOk);
            const unsigned word = _mm_getcsr();
            _mm_setcsr(control);
            const auto floats = reinterpret_cast<float*>(inPlace.data());
            moxsConvert_64f32f(inPlace.data(), floats, len);
            const unsigned inPlaceWord = _mm_getcsr();
            _mm_setcsr(entry);
            SCOPED_TRACE(testing::Message()
                         << std::hex << control << std::dec << " length " << len << " range "
                         << range << " odd " << which << " at " << at);
            EXPECT_EQ(word, statedWord);
            EXPECT_EQ(inPlaceWord, statedWord);
            EXPECT_TRUE(sameValues(dst, stated));
            EXPECT_TRUE(sameValues(std::vector<float>(floats, floats + len), stated));
          }
        }
      }
    }
  }
}

// Long arrays read each block twice, once to test it and once to convert it, which a dst a little
// above src would change in between: such a dst still gets the values of separate arrays, also
// where a value needs the limits.
TEST(Convert, NarrowingToALittleAboveTheSourceGivesTheValues) {
  for (const int len : {100, 1000}) {
    for (const size_t shift : {8, 32, 64}) {
      for (const bool odd : {false, true}) {
        std::vector<double> src = uniformSignal<double>(len, -1, 1, len);
        if (odd) src[len / 2] = 1e300;
        std::vector<float> stated(len);
        const unsigned entry = _mm_getcsr();
        const unsigned statedWord = narrowAsStated(src, stated.data(), entry & ~mxcsr::kFlags);
        std::vector<double> buffer(len + 32);
        std::memcpy(buffer.data(), src.data(), sizeof(double) * len);
        const auto dst = reinterpret_cast<float*>(reinterpret_cast<char*>(buffer.data()) + shift);
        _mm_setcsr(entry & ~mxcsr::kFlags);
        ASSERT_EQ(moxsConvert_64f32f(buffer.data(), dst, len), moxStatusOk);
        const unsigned word = _mm_getcsr();
        _mm_setcsr(entry);
        SCOPED_TRACE(testing::Message()
                     << "length " << len << " shift " << shift << " odd " << odd);
        EXPECT_EQ(word, statedWord);
        EXPECT_TRUE(sameValues(std::vector<float>(dst, dst + len), stated));
      }
    }
  }
}

// Short calls, up to two blocks of the plain conversion and beyond: one value that needs the
// limits, at any position, must leave the values and the word of the stated steps. The others
// convert exactly, so that only the odd one can raise a flag, and the singles must match bit for
// bit: NaN payloads and zero signs too. With the precision or overflow exception unmasked, a value
// beyond the singles must not reach the plain conversion, which would trap; only values that the
// stated steps convert exactly are tried there.
TEST(Convert, ShortNarrowingFallsBackFromEveryPosition) {
  struct Odd {
    double value;
    bool exact;
  };
  const Odd odds[] = {
      {0x1.fffffefp127, true},   // plainly the largest single, but inexact
      {-0x1.ffffff1p127, true},  // plainly an infinity
      {-1e39, true},
      {INFINITY, true},
      {FLT_MAX, true},
      {-0.0, true},
      {std::bit_cast<double>(0x7FF4000000000123ull), true},  // signalling, with a payload
      {std::bit_cast<double>(0xFFF8765432100000ull), true},  // quiet and negative
      {1e-40, false},                                        // a subnormal single
      {0x1p-151, false},                                     // below the least subnormal
      {1e-310, false},                                       // a subnormal double
  };
  // Each rounding mode, flush-to-zero, denormals-are-zero, precision or overflow unmasked, and
  // flags already raised on entry.
  const unsigned controls[] = {0x1F80, 0x3F80, 0x5F80, 0x7F80, 0x9F80,
                               0x1FC0, 0x0F80, 0x1B80, 0x1FA1};
  const unsigned entry = _mm_getcsr();
  for (const unsigned control : controls) {
    const bool trapsWhenInexact = (control & 0x1400) != 0x1400;
    for (const auto& [value, exact] : odds) {
      if (trapsWhenInexact && !exact) continue;
      for (int len = 1; len <= 70; ++len) {
        for (int at = 0; at < len; ++at) {
          std::vector<double> src(len);
          for (int i = 0; i < len; ++i) src[i] = (i % 9 - 4) * 0.375;
          src[at] = value;
          std::vector<float> dst(len), stated(len);
          const unsigned statedWord = narrowAsStated(src, stated.data(), control);
          _mm_setcsr(control);
          const MoxStatus status = moxsConvert_64f32f(src.data(), dst.data(), len);
          const unsigned word = _mm_getcsr();
          _mm_setcsr(entry);
          ASSERT_EQ(status, moxStatusOk);
          ASSERT_EQ(word, statedWord) << std::hex << control << std::dec << " length " << len
                                      << " at " << at << " value " << value;
          ASSERT_EQ(std::memcmp(dst.data(), stated.data(), sizeof(float) * len), 0)
              << std::hex << control << std::dec << " length " << len << " at " << at << " value "
              << value;
        }
      }
    }
  }
}

TEST(Convert, WideningIsExact) {
  expectMap<Mox16s>(
      moxsConvert_8s16s, [](Mox8s x) { return x; }, randomSignal<Mox8s>(kCount));
  expectMap<Mox32f>(
      moxsConvert_8s32f, [](Mox8s x) { return x; }, randomSignal<Mox8s>(kCount));
  expectMap<Mox32f>(
      moxsConvert_8u32f, [](Mox8u x) { return x; }, randomSignal<Mox8u>(kCount));
  expectMap<Mox32s>(
      moxsConvert_16s32s, [](Mox16s x) { return x; }, randomSignal<Mox16s>(kCount));
  expectMap<Mox32f>(
      moxsConvert_16s32f, [](Mox16s x) { return x; }, randomSignal<Mox16s>(kCount));
  expectMap<Mox32f>(
      moxsConvert_16u32f, [](Mox16u x) { return x; }, randomSignal<Mox16u>(kCount));
  expectMap<Mox64f>(
      moxsConvert_32s64f, [](Mox32s x) { return x; }, randomSignal<Mox32s>(kCount));
  expectMap<Mox64f>(
      moxsConvert_32f64f, [](Mox32f x) { return x; }, floatCases<Mox32f>());
  expectMap<Mox32f>(
      moxsConvert_32s32f, [](Mox32s x) { return Mox32f(x); }, randomSignal<Mox32s>(kCount));
  expectMap<Mox64f>(
      withLast(moxsConvert_64s64f), [](Mox64s x) { return Mox64f(x); },
      randomSignal<Mox64s>(kCount));
  // The largest single stands in for what is beyond it.
  expectMap<Mox32f>(
      moxsConvert_64f32f,
      [](Mox64f x) { return std::isnan(x) ? x : Mox32f(std::clamp<Mox64f>(x, -FLT_MAX, FLT_MAX)); },
      floatCases<Mox64f>());
}

TEST(Convert, IntegersScaleUpExactly) {
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto exact = [](int lowest, int highest, int s) {
      return [=](auto x) { return std::ldexp((long double)x, -std::clamp(s, lowest, highest)); };
    };
    expectMap<Mox32f>(withLast(moxsConvert_16s32f_Sfs, s), exact(-112, 126, s),
                      randomSignal<Mox16s>(40));
    expectMap<Mox64f>(withLast(moxsConvert_16s64f_Sfs, s), exact(-1008, 1022, s),
                      randomSignal<Mox16s>(40));
    expectMap<Mox64f>(withLast(moxsConvert_32s64f_Sfs, s), exact(-992, 1022, s),
                      randomSignal<Mox32s>(40));
    expectMap<Mox32f>(
        withLast(moxsConvert_32s32f_Sfs, s),
        [s](Mox32s x) { return std::ldexp(Mox32f(x), -std::clamp(s, -96, 126)); },
        randomSignal<Mox32s>(40));
  }
}

TEST(Convert, OverlappingScaledConversionsGoInOrder) {
  std::vector<Mox32s> values = randomSignal<Mox32s>(1000);
  std::vector<Mox32f> expected;
  for (const Mox32s x : values) expected.push_back(std::ldexp(Mox32f(x), -3));
  ASSERT_EQ(
      moxsConvert_32s32f_Sfs(values.data(), reinterpret_cast<Mox32f*>(values.data()), 1000, 3),
      moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox32f>(reinterpret_cast<Mox32f*>(values.data()),
                                             reinterpret_cast<Mox32f*>(values.data()) + 1000),
                         expected));
  // A double destination below its source: each element is read before it is overwritten.
  std::vector<Mox64f> room(12);
  auto* src = reinterpret_cast<Mox32s*>(room.data()) + 8;
  for (int i = 0; i < 8; ++i) src[i] = i - 3;
  std::vector<Mox64f> wanted;
  for (int i = 0; i < 8; ++i) wanted.push_back((i - 3) * 0.5);
  ASSERT_EQ(moxsConvert_32s64f_Sfs(src, room.data(), 8, 1), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox64f>(room.begin(), room.begin() + 8), wanted));
}

template <class Dst, class Src, bool HasMode = true>
void expectNarrowing(auto convert, int lowest, int highest, const std::vector<Src>& src) {
  for (const int mode : {0, 1, 2, 5}) {
    if (!HasMode && mode != 1) continue;
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", scale factor " << s);
      const int clamped = std::clamp(s, lowest, highest);
      const auto reference = [&](Src x) {
        return roundedExactly<Dst>(x, clamped, std::min(mode, 2), 0);
      };
      if constexpr (HasMode)
        expectMap<Dst>(withLast(convert, MoxRoundMode(mode), s), reference, src);
      else
        expectMap<Dst>(withLast(convert, s), reference, src);
    }
  }
}

TEST(Convert, IntegerNarrowingRoundsExactly) {
  expectMap<Mox16s>(
      moxsConvert_32s16s, [](Mox32s x) { return saturated<Mox16s>(x); },
      randomSignal<Mox32s>(kCount));
  expectNarrowing<Mox16s, Mox32s, false>(moxsConvert_32s16s_Sfs, -15, 31, randomSignal<Mox32s>(40));
  expectNarrowing<Mox32s, Mox64s>(moxsConvert_64s32s_Sfs, -31, 63, randomSignal<Mox64s>(40));
  expectNarrowing<Mox8s, Mox16s>(
      [](const Mox16s* src, Mox8s* dst, int len, MoxRoundMode mode, int s) {
        return moxsConvert_16s8s_Sfs(src, dst, len, mode, s);
      },
      INT_MIN, INT_MAX, randomSignal<Mox16s>(40));
}

// 24-bit samples as bytes.
std::vector<Mox8u> packed(const std::vector<Mox32s>& values) {
  std::vector<Mox8u> bytes;
  for (const Mox32s v : values)
    bytes.insert(bytes.end(), {Mox8u(v), Mox8u(v >> 8), Mox8u(v >> 16)});
  return bytes;
}

template <class Dst>
void expectFrom24(auto convert, bool isSigned) {
  std::vector<Mox32s> values = {-8388608, 8388607, -1, 0, 1, 8388608 - 1, 0x800000, 0xFFFFFF};
  Random random(3);
  while (values.size() < 131) values.push_back(static_cast<Mox32s>(random.bits() & 0xFFFFFF));
  for (Mox32s& v : values) v = isSigned ? (v << 8) >> 8 : v & 0xFFFFFF;
  const auto bytes = packed(values);
  for (const int len : kLengths) {
    Guarded<Mox8u> src(bytes.data(), 3 * len, {Placement::AtStart, 0});
    Guarded<Dst> dst(len);
    ASSERT_EQ(convert(src, dst, len), moxStatusOk);
    const std::vector<Mox32s> wanted(values.begin(), values.begin() + len);
    ASSERT_TRUE(sameValues(dst.values(), wanted)) << "len " << len;
    Guarded<Mox8u> atEnd(bytes.data(), 3 * len);
    ASSERT_EQ(convert(atEnd, dst, len), moxStatusOk);
    ASSERT_TRUE(sameValues(dst.values(), wanted)) << "len " << len;
  }
  Dst one;
  EXPECT_EQ(convert(nullptr, &one, 1), moxStatusNullPointer);
  EXPECT_EQ(convert(bytes.data(), nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(convert(bytes.data(), &one, 0), moxStatusBadLength);
}

TEST(Convert, PackedSamplesAreRead) {
  expectFrom24<Mox32s>(moxsConvert_24s32s, true);
  expectFrom24<Mox32f>(moxsConvert_24s32f, true);
  expectFrom24<Mox32u>(moxsConvert_24u32u, false);
  expectFrom24<Mox32f>(moxsConvert_24u32f, false);
}

template <class Src>
void expectTo24(auto convert, const std::vector<Src>& src, auto reference) {
  for (const int s : kScaleFactors) {
    std::vector<Mox32s> values;
    for (const Src x : src) values.push_back(reference(x, s));
    const auto bytes = packed(values);
    for (const int len : kLengths) {
      for (const Placement placement : {kPlacements[0], kPlacements[2]}) {
        Guarded<Mox8u> dst(3 * len, placement);
        ASSERT_EQ(convert(src.data(), dst, len, s), moxStatusOk);
        ASSERT_EQ(std::memcmp(dst, bytes.data(), 3 * len), 0) << "len " << len << ", sf " << s;
      }
    }
    Mox8u untouched[3] = {1, 2, 3};
    EXPECT_EQ(convert(src.data(), untouched, 0, s), moxStatusBadLength);
    EXPECT_EQ(convert(nullptr, untouched, 1, s), moxStatusNullPointer);
    EXPECT_EQ(untouched[0], 1);
  }
}

TEST(Convert, PackedSamplesAreWrittenExactly) {
  const auto range = [](bool isSigned) {
    return std::pair{isSigned ? -8388608.0L : 0.0L, isSigned ? 8388607.0L : 16777215.0L};
  };
  for (const bool isSigned : {true, false}) {
    const long double low = range(isSigned).first, high = range(isSigned).second;
    const auto integer = [=](auto x, int s) {
      const int clamped = std::clamp(s, -31, 31);
      return Mox32s(std::clamp(std::nearbyint(std::ldexp((long double)x, -clamped)), low, high));
    };
    const auto single = [=](Mox32f x, int s) {
      const int clamped = std::clamp(s, -127, 127);
      if (std::isnan(x)) return Mox32s(low);
      const long double v =
          clamped == 127 && std::isfinite(x) ? 0 : std::ldexp((long double)x, -clamped);
      return Mox32s(std::clamp(std::nearbyint(v), low, high));
    };
    if (isSigned) {
      expectTo24(moxsConvert_32s24s_Sfs, randomSignal<Mox32s>(131), integer);
      expectTo24(moxsConvert_32f24s_Sfs, floatCases<Mox32f>(), single);
    } else {
      expectTo24(moxsConvert_32u24u_Sfs, randomSignal<Mox32u>(131), integer);
      expectTo24(moxsConvert_32f24u_Sfs, floatCases<Mox32f>(), single);
    }
  }
}

// The conversions to 24 bits and the joins work to nearest: a caller in another mode gets its whole
// word back, without the inexact flag that 1.5 * 2^-1 and 0.1 * 32767.5 raise; a caller at
// nearest keeps the flags.
TEST(Convert, RoundingToNearestGivesTheCallersWordBack) {
  const Mox32f inexact[4] = {1.5f, 0.1f, -0.3f, 2.5f};
  const Mox32f* planes[1] = {inexact};
  Mox8u bytes[12];
  Mox16s shorts[4];
  const std::pair<const char*, std::function<MoxStatus()>> calls[] = {
      {"32f24s_Sfs", [&] { return moxsConvert_32f24s_Sfs(inexact, bytes, 4, 1); }},
      {"32f24u_Sfs", [&] { return moxsConvert_32f24u_Sfs(inexact, bytes, 4, 1); }},
      {"32f24s_Sfs sf 0", [&] { return moxsConvert_32f24s_Sfs(inexact, bytes, 4, 0); }},
      {"JoinScaled_32f16s", [&] { return moxsJoinScaled_32f16s_D2L(planes, 1, 4, shorts); }},
      {"JoinScaled_32f24s", [&] { return moxsJoinScaled_32f24s_D2L(planes, 1, 4, bytes); }},
  };
  const unsigned entry = _mm_getcsr();
  for (const auto& [name, call] : calls) {
    for (const unsigned word : {0x7F80u, 0x3F80u, 0x5F80u, 0x1F80u}) {
      _mm_setcsr(word);
      const MoxStatus status = call();
      const unsigned after = _mm_getcsr();
      _mm_setcsr(entry);
      ASSERT_EQ(status, moxStatusOk) << name;
      if (word & mxcsr::kRounding)
        EXPECT_EQ(after, word) << name << std::hex << ", caller " << word;
      else
        EXPECT_EQ(after & ~mxcsr::kFlags, word) << name << std::hex << ", caller " << word;
    }
  }
  // The rounding is to nearest in every case: 1.5 / 2 = 0.75 gives 1, 2.5 / 2 = 1.25 gives 1.
  _mm_setcsr(0x7F80);
  ASSERT_EQ(moxsConvert_32f24s_Sfs(inexact, bytes, 4, 1), moxStatusOk);
  _mm_setcsr(entry);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[9], 1);
}

// Half precision, decoded by the definition.
long double halfValue(Mox16f h) {
  const int e = h >> 10 & 31, m = h & 1023;
  const long double magnitude = e == 31  ? (m ? NAN : INFINITY)
                                : e == 0 ? std::ldexp((long double)m, -24)
                                         : std::ldexp((long double)(1024 + m), e - 25);
  return h & 0x8000 ? -magnitude : magnitude;
}

// The half that x rounds to, for the finite and infinite x.
Mox16f halfOf(long double x, bool nearest) {
  const Mox16f sign = std::signbit(x) ? 0x8000 : 0;
  const long double a = std::fabs(x);
  int exponent;
  std::frexp(a, &exponent);
  const long double quantum = std::ldexp(1.0L, std::max(exponent - 11, -24));
  long double r =
      nearest ? std::nearbyint(a / quantum) * quantum : std::trunc(a / quantum) * quantum;
  if (std::isinf(a)) r = a;
  if (r > 65504) return sign | (nearest || std::isinf(a) ? 0x7C00 : 0x7BFF);
  if (r < 0x1p-14L) return sign | Mox16f(r * 0x1p24L);
  std::frexp(r, &exponent);
  return sign | Mox16f((exponent + 14) << 10 | Mox16f(std::ldexp(r, 11 - exponent) - 1024));
}

TEST(Convert, HalvesWidenExactly) {
  std::vector<Mox16f> all(65536);
  for (int h = 0; h < 65536; ++h) all[h] = Mox16f(h);
  Guarded<Mox32f> dst(all.size());
  ASSERT_EQ(moxsConvert_16f32f(all.data(), dst, 65536), moxStatusOk);
  for (int h = 0; h < 65536; ++h) {
    const Mox32u bits = std::bit_cast<Mox32u>(dst[h]);
    if (std::isnan(halfValue(h))) {
      ASSERT_EQ(bits, Mox32u(h & 0x8000) << 16 | 0x7FC00000 | Mox32u(h & 0x3FF) << 13) << h;
    } else {
      ASSERT_TRUE(sameValues(std::vector{dst[h]}, std::vector{halfValue(h)})) << h;
    }
  }
  expectMap<Mox32f>(
      moxsConvert_16f32f, [](Mox16f h) { return Mox32f(halfValue(h)); },
      randomSignal<Mox16u>(kCount));
}

TEST(Convert, SinglesRoundToHalvesOnce) {
  std::vector<Mox32f> src = floatCases<Mox32f>();
  // Around each half, halfway between, and in the denormal range.
  Random random(5);
  for (int i = 0; i < 300; ++i) {
    const long double h = halfValue(Mox16f(random.bits() & 0x7BFF));
    src.push_back(Mox32f(h + std::ldexp(1.0L, -25) * random.below(4)));
    src.push_back(std::nextafter(Mox32f(h), 1.0f));
  }
  src.push_back(0x1p-25f * (1 + 0x1p-23f));
  src.push_back(65519.996f);
  src.push_back(65520.0f);
  for (const int mode : {0, 1, 3}) {
    const bool nearest = mode == 1;
    std::vector<Mox16f> expected;
    for (const Mox32f x : src) expected.push_back(std::isnan(x) ? 0 : halfOf(x, nearest));
    Guarded<Mox16f> dst(src.size());
    ASSERT_EQ(moxsConvert_32f16f(src.data(), dst, int(src.size()), MoxRoundMode(mode)),
              moxStatusOk);
    for (size_t i = 0; i < src.size(); ++i) {
      if (!std::isnan(src[i])) {
        ASSERT_EQ(dst[i], expected[i]) << src[i] << " mode " << mode;
      } else if (nearest) {
        ASSERT_TRUE((dst[i] & 0x7FFF) == 0x7FFF || (dst[i] & 0x7FFF) == 0x7E00) << dst[i];
      } else {
        ASSERT_EQ(dst[i], (std::signbit(src[i]) ? 0xFE00 : 0x7E00)) << dst[i];
      }
    }
    expectMap<Mox16f>(
        withLast(moxsConvert_32f16f, MoxRoundMode(mode)),
        [=](Mox32f x) { return halfOf(x, nearest); }, uniformSignal<Mox32f>(kCount, -7e4, 7e4));
    expectMap<Mox16f>(
        withLast(moxsConvert_16s16f, MoxRoundMode(mode)),
        [=](Mox16s x) { return halfOf(x, nearest); }, randomSignal<Mox16s>(kCount));
  }
  // Flush-to-zero does not reach the denormal halves.
  const unsigned entry = _mm_getcsr();
  const Mox32f tiny = 0x1p-20f;
  Mox16f half = 0;
  _mm_setcsr(entry | 0x8000);
  const MoxStatus status = moxsConvert_32f16f(&tiny, &half, 1, moxRoundNearestEven);
  const unsigned after = _mm_getcsr();
  _mm_setcsr(entry);
  EXPECT_EQ(status, moxStatusOk);
  EXPECT_EQ(half, 0x0010);
  EXPECT_EQ(after & ~0x3Fu, (entry | 0x8000) & ~0x3Fu);
}

TEST(Convert, HalvesToIntegers) {
  std::vector<Mox16f> src = randomSignal<Mox16u>(kCount - 10);
  for (const Mox16f h :
       {0x3E00, 0x4100, 0xFC00, 0x7C01, 0x7BFF, 0x0001, 0x0201, 0x8201, 0xF8E2, 0x7C00})
    src.push_back(h);
  const unsigned entry = _mm_getcsr();
  // Mode 1 rounds to nearest even whatever field the caller holds.
  for (const auto& [mode, field] : {std::pair{0, 0x0000u},
                                    {1, 0x0000u},
                                    {1, 0x2000u},
                                    {1, 0x4000u},
                                    {1, 0x6000u},
                                    {4, 0x0000u},
                                    {4, 0x4000u}}) {
    for (const int s : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", field " << std::hex << field
                                      << std::dec << ", scale factor " << s);
      Guarded<Mox16s> dst(src.size());
      _mm_setcsr((entry & ~0x6000u) | field);
      const MoxStatus status =
          moxsConvert_16f16s_Sfs(src.data(), dst, int(src.size()), MoxRoundMode(mode), s);
      _mm_setcsr(entry);
      ASSERT_EQ(status, moxStatusOk);
      std::vector<Mox16s> expected;
      for (const Mox16f h : src)
        expected.push_back(roundedExactly<Mox16s>(halfValue(h), s, mode == 1, 0));
      ASSERT_TRUE(sameValues(dst.values(), expected));
    }
  }
  expectMap<Mox16s>(
      withLast(moxsConvert_16f16s_Sfs, moxRoundNearestEven, -3),
      [](Mox16f h) { return roundedExactly<Mox16s>(halfValue(h), -3, 1, 0); }, src);
}

TEST(Convert, HalfPrecisionRefusesTiesAway) {
  Mox16f half = 7;
  Mox32f single = 1;
  Mox16s integer = 9;
  EXPECT_EQ(moxsConvert_32f16f(&single, &half, 1, moxRoundNearestAway), moxStatusBadRoundMode);
  EXPECT_EQ(moxsConvert_16s16f(&integer, &half, 1, moxRoundNearestAway), moxStatusBadRoundMode);
  EXPECT_EQ(moxsConvert_16f16s_Sfs(&half, &integer, 1, moxRoundNearestAway, 0),
            moxStatusBadRoundMode);
  EXPECT_EQ(moxsConvert_16f16s_Sfs(&half, &integer, 0, moxRoundNearestAway, 0), moxStatusBadLength);
  EXPECT_EQ(moxsConvert_32f16f(nullptr, &half, 0, moxRoundNearestAway), moxStatusNullPointer);
  EXPECT_EQ(half, 7);
  EXPECT_EQ(integer, 9);
}

}  // namespace
}  // namespace mox::test
