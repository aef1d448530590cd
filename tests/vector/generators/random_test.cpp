/*
 * Tests the uniform and Gaussian random generators by rebuilding their output from a plain model
 * of the word sequence. Words produces the signed 32-bit words; uniformReference scales them into
 * a range, while drawPair and gaussStored turn them into normal deviates. The record forms keep
 * their position in a caller-held state, so successive calls must join up into one sequence. The
 * direct forms instead start from a seed cell and overwrite it with the newest word. Further tests
 * cover overflowing bounds, sample statistics, argument checks, and allocation and release of
 * records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "mox/generators.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The generator from its definition, in 64-bit arithmetic.
class Words {
 public:
  // The seed itself becomes the newest of three history words, and the other two follow from it by
  // the same multiply-and-add step that next() applies to congruential_. The products stay below
  // 2^49, so 64-bit arithmetic holds them before the reduction.
  explicit Words(uint32_t seed) : newest_(seed) {
    middle_ = (uint64_t{seed} * 69069 + 1013904243) % kModulus;
    oldest_ = (middle_ * 69069 + 1013904243) % kModulus;
  }

  // Adds two sequences: a difference of older words with a borrow, and a congruential one. For
  // seed 0 the first difference is 1013904243 - 924302730 - 1 = 89601512; adding 2061989128 gives
  // 2151590640, which as a signed word is -2143376656.
  int32_t next() {
    // kModulus is added twice so that the difference stays non-negative in unsigned arithmetic,
    // even with a borrow of -1.
    uint64_t t = (middle_ + kModulus - oldest_ + kModulus + borrow_) % kModulus;
    borrow_ = 0;
    // A difference in the upper half counts as negative: it is lowered by 18 and leaves a borrow
    // for the next call. The history keeps this adjusted value, not the sum that is returned.
    if (t >= 0x80000000u) {
      t = (t + kModulus - 18) % kModulus;
      borrow_ = -1;
    }
    oldest_ = middle_;
    middle_ = newest_;
    newest_ = t;
    congruential_ = (congruential_ * 69069 + 1013904243) % kModulus;
    const uint64_t w = (t + congruential_) % kModulus;
    return static_cast<int32_t>(w >= 0x80000000u ? int64_t(w) - int64_t(kModulus) : int64_t(w));
  }

  uint64_t congruential() const { return congruential_; }
  // The history word alone, without the congruential part. This is what the direct forms are
  // expected to leave in the seed cell, so it differs from the last value next() returned.
  uint32_t newest() const { return static_cast<uint32_t>(newest_); }

 private:
  static constexpr uint64_t kModulus = uint64_t{1} << 32;
  uint64_t congruential_ = 1131199209, newest_, middle_, oldest_;
  int64_t borrow_ = -1;
};

// A word has a magnitude of at most 2^31, so this factor brings it to about half of the span on
// either side of the mean.
constexpr double kUniformScale = 2.3283064365387e-10;
// Brings a word to roughly -1 to 1, the square from which drawPair picks its points.
constexpr double kGaussScale = 4.656612873077e-10;

TEST(RandomWords, FollowTheDefinition) {
  // Worked out apart from both generators.
  const std::vector<int32_t> seed0 = {-2143376656, -1588453546, -1238212167,
                                      -415855842,  -631588969,  1034660151};
  const std::vector<int32_t> seed12345 = {-852021644, 1853869290, 53130500,
                                          1735112000, 1512398141, 1894285325};
  for (const auto& [seed, expected] : {std::pair(0u, seed0), std::pair(12345u, seed12345)}) {
    Words words(seed);
    std::vector<int32_t> actual;
    std::vector<uint64_t> congruential;
    for (int i = 0; i < 6; ++i) {
      actual.push_back(words.next());
      congruential.push_back(words.congruential());
    }
    EXPECT_EQ(actual, expected);
    // The congruential part does not depend on the seed, so both seeds must show the same three
    // values.
    EXPECT_EQ(congruential[0], 2061989128u);
    EXPECT_EQ(congruential[1], 3720418011u);
    EXPECT_EQ(congruential[2], 2967153618u);
  }
}

// mean and scale as the records form them; single precision for Mox32f.
template <class T>
std::pair<double, double> line(T low, T high) {
  // For float, the sum and the difference are each rounded to single precision before they are
  // widened, and that rounding shows in the results. Reversed bounds are allowed: 200 and 10 give
  // mean 105 and a negative scale, so positive words land below the mean.
  if constexpr (std::is_same_v<T, float>)
    return {double(float(low + high)) * 0.5, double(float(high - low)) * kUniformScale};
  else
    return {(double(low) + double(high)) * 0.5, (double(high) - double(low)) * kUniformScale};
}

// The expected values of a fresh record, with one word consumed per element. Integers are
// truncated toward zero, not rounded. No limit to the bounds is applied, so bounds whose sum or
// span overflows cannot be checked with it.
template <class T>
std::vector<T> uniformReference(size_t count, T low, T high, uint32_t seed) {
  Words words(seed);
  const auto [mean, scale] = line(low, high);
  std::vector<T> values;
  for (size_t i = 0; i < count; ++i) {
    const double u = mean + scale * words.next();
    if constexpr (std::is_floating_point_v<T>)
      values.push_back(static_cast<T>(u));
    else
      values.push_back(static_cast<T>(static_cast<int32_t>(std::trunc(u))));
  }
  return values;
}

// Checks that one record, used for three calls of different lengths, yields the same values as a
// single uninterrupted run. Bit-exact agreement is required, so the reference must repeat the
// library's order of operations.
template <class T, class State>
void expectUniformRecord(MoxStatus(MOX_CALL* init)(State*, T, T, unsigned),
                         MoxStatus(MOX_CALL* generate)(T*, int, State*), T low, T high) {
  for (const int len : kLengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      const uint32_t seed = 7 * len + 1;
      // The record too lies at any alignment, in exactly its reported size.
      Guarded<Mox8u> record(56, placement);
      auto* state = reinterpret_cast<State*>(record.data());
      ASSERT_EQ(init(state, low, high, seed), moxStatusOk);
      // The three calls below take len + 1 + (2 * len - 1) = 3 * len elements in all. A length of
      // 1 still leaves 1 for the last call, so no call gets an empty request.
      const auto expected = uniformReference<T>(3 * len, low, high, seed);

      // One call of len, then calls of 1 and len - 1 continue the sequence.
      Guarded<T> first(len, placement), second(1), third(2 * len - 1);
      ASSERT_EQ(generate(first, len, state), moxStatusOk);
      ASSERT_EQ(generate(second, 1, state), moxStatusOk);
      ASSERT_EQ(generate(third, 2 * len - 1, state), moxStatusOk);
      std::vector<T> all = first.values();
      all.insert(all.end(), second.begin(), second.end());
      all.insert(all.end(), third.begin(), third.end());
      ASSERT_TRUE(sameValues(all, expected));
    }
  }
}

TEST(RandUniform, RecordsContinueTheSequence) {
  expectUniformRecord<Mox8u>(moxsRandUniformInit_8u, moxsRandUniform_8u, 3, 250);
  expectUniformRecord<Mox8u>(moxsRandUniformInit_8u, moxsRandUniform_8u, 200, 10);
  expectUniformRecord<Mox16s>(moxsRandUniformInit_16s, moxsRandUniform_16s, -32768, 32767);
  expectUniformRecord<Mox16s>(moxsRandUniformInit_16s, moxsRandUniform_16s, 100, -7);
  expectUniformRecord<Mox32f>(moxsRandUniformInit_32f, moxsRandUniform_32f, -1.5f, 0.25f);
  expectUniformRecord<Mox32f>(moxsRandUniformInit_32f, moxsRandUniform_32f, 1e30f, -3e20f);
}

// With bounds 0 and 255 the mean is 127.5, and the largest word, 2^31 - 1, adds just under 127.5.
// The result stays below 255 and truncates to 254. 100000 values are enough for this seed to hit
// both 254 and 0.
TEST(RandUniform, Bytes0To255NeverReach255) {
  MoxsRandUniformState_8u* state = nullptr;
  ASSERT_EQ(moxsRandUniformInitAlloc_8u(&state, 0, 255, 99), moxStatusOk);
  std::vector<Mox8u> values(100000);
  ASSERT_EQ(moxsRandUniform_8u(values.data(), values.size(), state), moxStatusOk);
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 254);
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0);
  EXPECT_EQ(moxsRandUniformFree_8u(state), moxStatusOk);
}

TEST(RandUniform, DirectFormsStartFromTheSeedAndStoreTheNewestWord) {
  for (const int len : kLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const uint32_t seed = 1000 + len;
    // Only the len words drawn here advance this generator, so words.newest() is the expected cell
    // content for each of the three types below.
    Words words(seed);
    std::vector<double> u;
    for (int i = 0; i < len; ++i) u.push_back(words.next());

    // Pairs round to nearest, ties to even; an odd last element is truncated.
    std::vector<Mox16s> expected16s;
    const auto [mean16s, scale16s] = line<Mox16s>(-1000, 2001);
    for (int i = 0; i < len; ++i) {
      const double value = mean16s + scale16s * u[i];
      // For len 3, elements 0 and 1 are rounded and element 2 is truncated, so a value of 501.7
      // gives 502 in the pair but 501 at the end. An even len has no truncated element.
      const bool last = i == len - 1 && len % 2;
      expected16s.push_back(static_cast<Mox16s>(last ? std::trunc(value) : std::nearbyint(value)));
    }
    Guarded<Mox16s> dst16s(len);
    unsigned cell = seed;
    ASSERT_EQ(moxsRandUniform_Direct_16s(dst16s, len, -1000, 2001, &cell), moxStatusOk);
    EXPECT_TRUE(sameValues(dst16s, expected16s));
    EXPECT_EQ(cell, words.newest());

    // Mox32f matches a fresh record.
    Guarded<Mox32f> dst32f(len, {Placement::AtStart, 1});
    // The previous call overwrote the cell, so the seed has to be put back before each call.
    cell = seed;
    ASSERT_EQ(moxsRandUniform_Direct_32f(dst32f, len, -2.5f, 7.75f, &cell), moxStatusOk);
    EXPECT_TRUE(sameValues(dst32f, uniformReference<Mox32f>(len, -2.5f, 7.75f, seed)));
    EXPECT_EQ(cell, words.newest());

    for (const Placement placement : kPlacements) {
      Guarded<Mox64f> dst64f(len, placement);
      cell = seed;
      ASSERT_EQ(moxsRandUniform_Direct_64f(dst64f, len, 1e-3, 5e5, &cell), moxStatusOk);
      EXPECT_TRUE(sameValues(dst64f, uniformReference<Mox64f>(len, 1e-3, 5e5, seed)));
      EXPECT_EQ(cell, words.newest());
    }
  }
}

// The cell carries only one word from call to call, while the other history words, the borrow and
// the congruential part start over. The second call must therefore equal a fresh run seeded with
// the stored word, not elements 10 to 19 of the first run.
TEST(RandUniform, DirectCallsDoNotContinueEachOther) {
  unsigned cell = 5;
  std::vector<Mox64f> first(10), second(10);
  ASSERT_EQ(moxsRandUniform_Direct_64f(first.data(), 10, 0, 1, &cell), moxStatusOk);
  const unsigned next = cell;
  ASSERT_EQ(moxsRandUniform_Direct_64f(second.data(), 10, 0, 1, &cell), moxStatusOk);
  EXPECT_TRUE(sameValues(second, uniformReference<Mox64f>(10, 0, 1, next)));
}

TEST(RandUniform, BoundsWhoseSpanOverflowsGiveValuesInRange) {
  // Compares in double, so float and double results share one check. The non-finite test comes
  // first because an overflow inside the generator would show up as infinity or NaN.
  const auto expectInRange = [](const auto& values, double low, double high) {
    for (const double value : values) {
      ASSERT_TRUE(std::isfinite(value));
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
    }
  };
  constexpr int kCount = 5000;
  std::vector<Mox32f> floats(kCount);
  unsigned cell = 3;
  // The pairs overflow float in different places: -3e38 to 3e38 in the difference (6e38), 2e38 and
  // 3e38 in the sum (5e38). The last pair is reversed, hence the min and max below.
  for (const auto& [low, high] : {std::pair(-3e38f, 3e38f), std::pair(-FLT_MAX, FLT_MAX),
                                  std::pair(2e38f, 3e38f), std::pair(3e38f, -3e38f)}) {
    ASSERT_EQ(moxsRandUniform_Direct_32f(floats.data(), kCount, low, high, &cell), moxStatusOk);
    expectInRange(floats, std::min(low, high), std::max(low, high));
    MoxsRandUniformState_32f* state = nullptr;
    ASSERT_EQ(moxsRandUniformInitAlloc_32f(&state, low, high, 8), moxStatusOk);
    ASSERT_EQ(moxsRandUniform_32f(floats.data(), kCount, state), moxStatusOk);
    expectInRange(floats, std::min(low, high), std::max(low, high));
    EXPECT_EQ(moxsRandUniformFree_32f(state), moxStatusOk);
  }
  std::vector<Mox64f> doubles(kCount);
  // The same two cases in double: here the span of 3e308 is too large, and in the next call the
  // sum of 2.7e308 is.
  ASSERT_EQ(moxsRandUniform_Direct_64f(doubles.data(), kCount, -1.5e308, 1.5e308, &cell),
            moxStatusOk);
  expectInRange(doubles, -1.5e308, 1.5e308);
  ASSERT_EQ(moxsRandUniform_Direct_64f(doubles.data(), kCount, 1e308, 1.7e308, &cell), moxStatusOk);
  expectInRange(doubles, 1e308, 1.7e308);

  // This seed's first word is -2^31, which takes mean + scale * w just past the lower bound.
  for (const double high : {DBL_MAX, 0.0}) {
    // kUniformScale is slightly above 2^-32, so 2^31 times it is about 0.5000000000000008. With
    // high 0 that puts mean + scale * w beyond -DBL_MAX, where it would become -infinity; the
    // result has to be the bound itself.
    cell = 1351363748;
    ASSERT_EQ(moxsRandUniform_Direct_64f(doubles.data(), 1, -DBL_MAX, high, &cell), moxStatusOk);
    EXPECT_EQ(doubles[0], -DBL_MAX);
  }
}

// The polar method from its definition.
struct Pair {
  // factor is common to both deviates, q1 * factor and q2 * factor. The parts stay separate
  // because the callers multiply them in different orders.
  double factor, q1, q2;
};

// Draws points in the square until one falls inside the unit circle. Rejected points still use up
// two words each, so the number of words per pair varies and the generator is passed by reference.
// For q1 = 0.5 and q2 = 0, s is 0.25 and factor about 3.33, giving deviates of 1.665 and 0.
Pair drawPair(Words& words) {
  for (;;) {
    // The declarators are evaluated in order, so q1 takes the earlier word.
    const double q1 = words.next() * kGaussScale, q2 = words.next() * kGaussScale;
    const double s = q1 * q1 + q2 * q2;
    // s = 0 must be rejected too, as it would mean log(0) and a division by zero.
    if (s < 1 && s > 0) return {std::sqrt(std::log(s) * -2.0 / s), q1, q2};
  }
}

template <class T>
T gaussStored(double deviation, double mean) {
  // Each type combines deviation and mean in its own way: float rounds both operands to single
  // precision before adding, double adds directly, and integers truncate the sum toward zero and
  // then saturate. For Mox8u with mean 250, a deviation of -300.5 gives -50 and is stored as 0.
  if constexpr (std::is_same_v<T, float>) {
    return static_cast<float>(deviation) + static_cast<float>(mean);
  } else if constexpr (std::is_same_v<T, double>) {
    return mean + deviation;
  } else {
    return static_cast<T>(
        std::clamp<double>(std::trunc(deviation + mean), lowestOf<T>, highestOf<T>));
  }
}

// Expected output of the record forms. Pairs are always drawn whole, so an odd count produces one
// value too many, which resize drops.
template <class T>
std::vector<T> gaussRecordReference(size_t count, T mean, T stdDev, uint32_t seed) {
  Words words(seed);
  std::vector<T> values;
  while (values.size() < count) {
    const Pair pair = drawPair(words);
    // q2 is delivered before q1. Here factor * stdDev is formed first, whereas the direct forms
    // start with stdDev * q; floating-point products depend on grouping, so swapping the two would
    // break bit-exact comparison.
    for (const double q : {pair.q2, pair.q1})
      values.push_back(gaussStored<T>((pair.factor * double(stdDev)) * q, mean));
  }
  values.resize(count);
  return values;
}

// The Gaussian counterpart of expectUniformRecord, where a record must also carry half a pair
// across calls. size is the exact number of bytes the record may occupy, and len doubles as the
// seed.
template <class T, class State>
void expectGaussRecord(MoxStatus(MOX_CALL* init)(State*, T, T, unsigned),
                       MoxStatus(MOX_CALL* generate)(T*, int, State*), T mean, T stdDev, int size) {
  for (const int len : kLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    Guarded<Mox8u> record(size, {Placement::AtStart, 1});
    auto* state = reinterpret_cast<State*>(record.data());
    ASSERT_EQ(init(state, mean, stdDev, len), moxStatusOk);
    const auto expected = gaussRecordReference<T>(3 * len + 2, mean, stdDev, len);
    // Odd lengths leave a value pending, which the next call delivers first.
    std::vector<T> all;
    // The parts add up to 3 * len + 2. The single-element calls switch between drawing a new pair
    // and delivering the pending value, whichever parity len has.
    for (const int part : {len, 1, 1, 1, 2 * len - 1}) {
      Guarded<T> dst(part);
      ASSERT_EQ(generate(dst, part, state), moxStatusOk);
      all.insert(all.end(), dst.begin(), dst.end());
    }
    ASSERT_TRUE(sameValues(all, expected));
  }
}

TEST(RandGauss, RecordsContinueTheSequence) {
  expectGaussRecord<Mox8u>(moxsRandGaussInit_8u, moxsRandGauss_8u, 128, 20, 64);
  expectGaussRecord<Mox8u>(moxsRandGaussInit_8u, moxsRandGauss_8u, 250, 255, 64);
  expectGaussRecord<Mox16s>(moxsRandGaussInit_16s, moxsRandGauss_16s, -100, 3000, 64);
  expectGaussRecord<Mox16s>(moxsRandGaussInit_16s, moxsRandGauss_16s, 32000, 32767, 64);
  expectGaussRecord<Mox32f>(moxsRandGaussInit_32f, moxsRandGauss_32f, 1.5f, 0.125f, 72);
  expectGaussRecord<Mox32f>(moxsRandGaussInit_32f, moxsRandGauss_32f, 0, -2, 72);
}

// The direct forms draw their first pair before the loop and the next one as soon as two values
// are stored. This does not alter the values, but it moves the generator on and so decides what
// ends up in the cell.
template <class T>
void expectGaussDirect(MoxStatus(MOX_CALL* generate)(T*, int, T, T, unsigned*), T mean, T stdDev) {
  for (const int len : kLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const uint32_t seed = 31 * len;
    Words words(seed);
    std::vector<T> expected;
    Pair pair = drawPair(words);
    for (int i = 0; i < len; i += 2) {
      for (const double q : {pair.q2, pair.q1})
        expected.push_back(gaussStored<T>((double(stdDev) * q) * pair.factor, mean));
      // For len 4 this draws after both steps, three pairs in all with the last one unused. For
      // len 5 the third pair supplies the final element, and nothing more is drawn.
      if (len - i >= 2) pair = drawPair(words);
    }
    expected.resize(len);
    Guarded<T> dst(len, {Placement::AtStart, 1});
    unsigned cell = seed;
    ASSERT_EQ(generate(dst, len, mean, stdDev, &cell), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, expected));
    EXPECT_EQ(cell, words.newest()) << "len / 2 + 1 pairs";
  }
}

TEST(RandGauss, DirectFormsDrawAPairAhead) {
  expectGaussDirect<Mox16s>(moxsRandGauss_Direct_16s, 5, 1000);
  expectGaussDirect<Mox16s>(moxsRandGauss_Direct_16s, -32000, 4000);
  expectGaussDirect<Mox32f>(moxsRandGauss_Direct_32f, -3, 0.5f);
  expectGaussDirect<Mox64f>(moxsRandGauss_Direct_64f, 1e6, 1e-3);
}

// A statistical check that does not rely on the reference model. The standard error of the mean is
// 2 / sqrt(200000), about 0.0045, so the 0.02 margin is more than four times that. The fixed seed
// makes the outcome repeatable.
TEST(RandGauss, ValuesHaveTheirMeanAndDeviation) {
  constexpr int kCount = 200000;
  std::vector<Mox64f> values(kCount);
  unsigned cell = 77;
  ASSERT_EQ(moxsRandGauss_Direct_64f(values.data(), kCount, 3, 2, &cell), moxStatusOk);
  long double sum = 0, squares = 0;
  for (const double value : values) sum += value, squares += value * value;
  const long double mean = sum / kCount, variance = squares / kCount - mean * mean;
  EXPECT_NEAR(mean, 3, 0.02);
  EXPECT_NEAR(std::sqrt(variance), 2, 0.02);
  // The smallest non-zero s is kGaussScale squared, about 2.17e-19, and sqrt(-2 * log(s)) is then
  // about 9.27. No deviate can exceed that many standard deviations.
  for (const double value : values) ASSERT_LT(std::fabs(value - 3), 2 * 9.3);
}

TEST(RandomGenerators, ReportSizesAndRefuseBadArguments) {
  using GetSize = MoxStatus(MOX_CALL*)(int*);
  // These sizes match the buffers the record tests above hand to the init functions, so a change
  // in a record's layout has to be followed there too.
  const std::pair<GetSize, int> sizes[] = {
      {moxsRandUniformGetSize_8u, 56},  {moxsRandUniformGetSize_16s, 56},
      {moxsRandUniformGetSize_32f, 56}, {moxsRandGaussGetSize_8u, 64},
      {moxsRandGaussGetSize_16s, 64},   {moxsRandGaussGetSize_32f, 72}};
  int size = 0;
  for (const auto& [getSize, expected] : sizes) {
    EXPECT_EQ(getSize(&size), moxStatusOk);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(getSize(nullptr), moxStatusNullPointer);
  }

  EXPECT_EQ(moxsRandUniformInit_8u(nullptr, 0, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsRandGaussInit_32f(nullptr, 0, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniformInitAlloc_16s(nullptr, 0, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsRandGaussInitAlloc_8u(nullptr, 0, 1, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniformFree_32f(nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsRandGaussFree_16s(nullptr), moxStatusNullPointer);

  Guarded<Mox16s> dst(4);
  unsigned cell = 1;
  // Each refusal must happen before anything is written: the cell still has to hold 1 after the
  // whole group. The call with both a null destination and length 0 shows that null is reported
  // first.
  EXPECT_EQ(moxsRandUniform_Direct_16s(nullptr, 4, 0, 1, &cell), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniform_Direct_16s(dst, 4, 0, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniform_Direct_16s(dst, 0, 0, 1, &cell), moxStatusBadLength);
  EXPECT_EQ(moxsRandGauss_Direct_16s(nullptr, 0, 0, 1, &cell), moxStatusNullPointer);
  EXPECT_EQ(moxsRandGauss_Direct_16s(dst, -1, 0, 1, &cell), moxStatusBadLength);
  EXPECT_EQ(cell, 1u);

  // A record of another kind, type or a damaged one is refused, and stays as it was.
  Guarded<Mox8u> record(72);
  // Both pointers view the same bytes, so the uniform record can be offered to the Gaussian
  // functions. The record lies in Guarded's memory and did not come from InitAlloc, so the Free
  // calls on it below must all be refused.
  auto* uniform16s = reinterpret_cast<MoxsRandUniformState_16s*>(record.data());
  auto* gauss16s = reinterpret_cast<MoxsRandGaussState_16s*>(record.data());
  ASSERT_EQ(moxsRandUniformInit_16s(uniform16s, 0, 1, 0), moxStatusOk);
  const auto bytes = record.values();
  EXPECT_EQ(moxsRandUniform_16s(nullptr, 4, uniform16s), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniform_16s(dst, 4, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsRandUniform_16s(dst, 0, uniform16s), moxStatusBadLength);
  EXPECT_EQ(moxsRandGauss_16s(dst, 4, gauss16s), moxStatusBadStateId);
  EXPECT_EQ(moxsRandGaussFree_16s(gauss16s), moxStatusBadStateId);
  EXPECT_EQ(moxsRandUniform_8u(reinterpret_cast<Mox8u*>(dst.data()), 4,
                               reinterpret_cast<MoxsRandUniformState_8u*>(record.data())),
            moxStatusBadStateId);
  // One changed bit in the first byte is enough for refusal. It is flipped back afterwards so that
  // the comparison with the saved bytes covers the whole record.
  record[0] ^= 1;
  EXPECT_EQ(moxsRandUniform_16s(dst, 4, uniform16s), moxStatusBadStateId);
  EXPECT_EQ(moxsRandUniformFree_16s(uniform16s), moxStatusBadStateId);
  record[0] ^= 1;
  EXPECT_EQ(record.values(), bytes);
  EXPECT_TRUE(dst.untouched());
}

// Builds a record with InitAlloc, uses it and frees it.
template <class T, class State, class Init, class Generate, class Free>
MoxStatus allocatedRecordScenario(Init initAlloc, Generate generate, Free release) {
  // Starts as null so that a failed InitAlloc can be checked to leave no pointer behind.
  State* state = nullptr;
  // moxStatusOk converts to false, so the branch runs only on failure and passes the status back
  // to the caller, with nothing left to release.
  if (const auto error = initAlloc(&state, T(1), T(9), 2)) {
    EXPECT_EQ(state, nullptr);
    return error;
  }
  T dst[3];
  EXPECT_EQ(generate(dst, 3, state), moxStatusOk);
  return release(state);
}

TEST(RandomGenerators, InitAllocHandlesFailureAndFreeReleases) {
  // T and State are given explicitly, while the three function types are deduced from the
  // arguments. The lambda makes the whole allocate, use and free cycle repeatable.
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox8u, MoxsRandUniformState_8u>(
        moxsRandUniformInitAlloc_8u, moxsRandUniform_8u, moxsRandUniformFree_8u);
  });
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox16s, MoxsRandUniformState_16s>(
        moxsRandUniformInitAlloc_16s, moxsRandUniform_16s, moxsRandUniformFree_16s);
  });
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox32f, MoxsRandUniformState_32f>(
        moxsRandUniformInitAlloc_32f, moxsRandUniform_32f, moxsRandUniformFree_32f);
  });
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox8u, MoxsRandGaussState_8u>(
        moxsRandGaussInitAlloc_8u, moxsRandGauss_8u, moxsRandGaussFree_8u);
  });
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox16s, MoxsRandGaussState_16s>(
        moxsRandGaussInitAlloc_16s, moxsRandGauss_16s, moxsRandGaussFree_16s);
  });
  expectAllocationFailuresHandled([] {
    return allocatedRecordScenario<Mox32f, MoxsRandGaussState_32f>(
        moxsRandGaussInitAlloc_32f, moxsRandGauss_32f, moxsRandGaussFree_32f);
  });
}

}  // namespace
}  // namespace mox::test
