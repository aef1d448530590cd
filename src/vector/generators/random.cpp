/*
 * Fills arrays with uniform or Gaussian pseudo-random numbers, either from a state record or from
 * a bare seed. Both kinds draw on RandomCore, which adds a subtract-with-borrow word to a
 * congruential word at each step. The state forms need an Init call first. They copy the record
 * out, check its id, advance the copy and store it back, so successive calls continue one
 * sequence. The Direct forms seed a fresh core from *pSeed and write its newest word back as the
 * seed of the next call.
 */
#include "mox/generators.h"

#include <algorithm>
#include <cmath>

#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "vector/generators/record.h"

namespace mox {
namespace {

// These two serve both the congruential generator and seeded, which spreads one seed over three
// words with them. The arithmetic is unsigned and wraps modulo 2^32.
constexpr uint32_t kMultiplier = 69069;
constexpr uint32_t kIncrement = 1013904243;
// The same for every seed: a seed changes only the subtract-with-borrow words, while the
// congruential words added to them follow one fixed sequence.
constexpr uint32_t kCongruentialStart = 1131199209;

// Used as written: a little above 2^-32 and a little below 2^-31.
constexpr double kUniformScale = 2.3283064365387e-10;
// Being below 2^-31, it keeps even the word -2^31 strictly above -1 once scaled.
constexpr double kGaussScale = 4.656612873077e-10;

// Bytes of a uniform record, equal for the three element types: id, seed and bounds fill 16 with
// their padding, the line takes 16, the core 20, and 4 pad the end to a multiple of 8.
constexpr int kUniformSize = 56;
constexpr int kGaussSize8u16s = 64;
constexpr int kGaussSize32f = 72;

// x * multiplier + increment, `steps` times over: an affine map raised to a power.
struct Congruence {
  // The defaults are the identity map, so after(0) leaves a word unchanged.
  uint32_t multiplier = 1, increment = 0;

  // Composes the map by repeated squaring, in as many rounds as `steps` has binary digits. For 5
  // steps, binary 101, the result takes in the powers of 1 and 4 steps and skips that of 2.
  static constexpr Congruence after(uint64_t steps) {
    Congruence result, power{kMultiplier, kIncrement};
    for (; steps; steps >>= 1) {
      // Applies power after result. Powers of one map commute, so taking the low bits first does
      // no harm.
      if (steps & 1)
        result = {power.multiplier * result.multiplier,
                  power.multiplier * result.increment + power.increment};
      // The map applied to itself: m(mx + c) + c = m^2 x + (mc + c). The braces build the new pair
      // from the old members before the assignment replaces them.
      power = {power.multiplier * power.multiplier,
               power.multiplier * power.increment + power.increment};
    }
    return result;
  }

  constexpr uint32_t operator()(uint32_t word) const { return word * multiplier + increment; }
};

constexpr Congruence kTwoSteps = Congruence::after(2);
// A check on after: 69069^2 = 4770526761, which less 2^32 is 475559465.
static_assert(kTwoSteps.multiplier == 475559465 && kTwoSteps.increment == 924302730);

// A subtract-with-borrow generator over three words, whose words are added to those of a
// congruential generator.
struct RandomCore {
  // The three words are the last ones made, by age. borrow is 0 or -1 and is added to the next
  // difference as it stands.
  uint32_t congruential, newest, middle, oldest;
  int32_t borrow;

  static RandomCore seeded(uint32_t seed) {
    const uint32_t middle = seed * kMultiplier + kIncrement;
    return {kCongruentialStart, seed, middle, middle * kMultiplier + kIncrement, -1};
  }

  // The subtract-with-borrow part of a step.
  uint32_t nextWord() {
    // Adding a borrow of -1 as an unsigned word subtracts 1, since the sum wraps modulo 2^32.
    const uint32_t difference = middle - oldest + static_cast<uint32_t>(borrow);
    // The sign of the difference decides, not an unsigned comparison of the operands.
    borrow = static_cast<int32_t>(difference) >> 31;
    // Takes off 18 more when the difference is negative, which makes the modulus 2^32 - 18. With
    // middle 5, oldest 9 and borrow -1 the difference is -5 and the word 2^32 - 23. With middle
    // 3000000000, oldest 0 and borrow 0 the sign bit is set too, so the word is 2999999982 and a
    // borrow follows.
    const uint32_t word = difference - (static_cast<uint32_t>(borrow) & 18);
    oldest = middle;
    middle = newest;
    newest = word;
    return word;
  }

  // Two steps at once: the second difference needs only the first borrow.
  void nextWords(uint32_t* to) {
    // In the second step newest has become middle and middle has become oldest, so neither operand
    // depends on word1. A third step would need it.
    const uint32_t first = middle - oldest, second = newest - middle;
    const uint32_t difference1 = first + static_cast<uint32_t>(borrow);
    const int32_t borrow1 = static_cast<int32_t>(difference1) >> 31;
    const uint32_t difference2 = second + static_cast<uint32_t>(borrow1);
    borrow = static_cast<int32_t>(difference2) >> 31;
    const uint32_t word1 = difference1 - (static_cast<uint32_t>(borrow1) & 18);
    const uint32_t word2 = difference2 - (static_cast<uint32_t>(borrow) & 18);
    // Leaves the same state as two calls of nextWord; fillUniform mixes the two forms and relies
    // on that.
    oldest = newest;
    middle = word1;
    newest = word2;
    to[0] = word1;
    to[1] = word2;
  }

  // The output words of two steps.
  void stepTwice(int32_t* to) {
    uint32_t words[2];
    nextWords(words);
    // Each output takes the congruential word after its own step, so the first is one step ahead
    // of the stored word and the second two. fillUniform numbers its lanes the same way.
    const uint32_t first = congruential * kMultiplier + kIncrement;
    congruential = kTwoSteps(congruential);
    to[0] = static_cast<int32_t>(words[0] + first);
    to[1] = static_cast<int32_t>(words[1] + congruential);
  }
};

// ---- Uniform

struct UniformLine {
  double mean, scale;
};

// Maps a signed word w to mean + scale * w. Bounds 10 and 20 give mean 15 and a scale of about 10
// / 2^32, so w = -2^31 lands on 10 and the largest w just below 20. The order of the bounds is not
// checked: swapped ones give a negative scale over the same interval, and equal ones a constant.
template <class T>
UniformLine uniformLine(T low, T high) {
  if constexpr (sizeof(T) < 4) {
    return {(double(low) + high) * 0.5, (double(high) - low) * kUniformScale};
  } else {
    // The sum and the difference are taken in the element's precision.
    const T sum = low + high, difference = high - low;
    // Infinite or NaN bounds do not enter this branch; they pass into the line as they are.
    if (std::isfinite(low) && std::isfinite(high) &&
        !(std::isfinite(sum) && std::isfinite(difference))) {
      // They overflow: halved bounds keep the values in range. Doubling the constant is exact.
      const T halfLow = low * T(0.5), halfHigh = high * T(0.5);
      // The halves already add up to the mean, so it is not halved again. For bounds -max and max
      // the difference overflows, while the halved one is max and the doubled constant restores
      // the factor 2.
      return {double(halfLow + halfHigh), double(halfHigh - halfLow) * (2 * kUniformScale)};
    }
    return {double(sum) * 0.5, double(difference) * kUniformScale};
  }
}

// dst[i] = store(mean + scale * w) for the next len steps of `core`. The serial part of the
// generator runs first, a block at a time; the congruential words, of which each lane keeps every
// Step-th, are added in vectors, and so is the arithmetic.
template <class T, class Store>
void fillUniform(T* dst, size_t len, RandomCore& core, UniformLine line, Store store) {
  // Must stay even: then only the last block can have an odd count, and the single nextWord below
  // runs at most once in a call.
  constexpr size_t kBlock = 256;
  constexpr int kStep = defaultStep<T, Mox32s>;
  using Words = Vec<Mox32s, kStep>;
  // Moves each lane on by a whole vector, from one of its elements to the next.
  constexpr Congruence kLaneStep = Congruence::after(kStep);
  Mox32s words[kBlock];
  for (size_t done = 0; done < len; done += kBlock) {
    const size_t count = std::min(kBlock, len - done);
    size_t i = 0;
#pragma GCC unroll 3
    // Only the subtract-with-borrow words are made here; core.congruential stands still until the
    // block ends. Signed and unsigned forms of one integer type may alias, so the cast is allowed.
    for (; i + 2 <= count; i += 2) core.nextWords(reinterpret_cast<uint32_t*>(words + i));
    if (i < count) words[i] = static_cast<Mox32s>(core.nextWord());
    // Lane 0 starts one step past the stored word, lane 1 two steps, and so on.
    Words congruential = generate<Words>([&](int lane) {
      return static_cast<Mox32s>(Congruence::after(lane + 1)(core.congruential));
    });
    // Keeps state between calls: map has to apply it once per step and in rising order, or words
    // and congruential words no longer match.
    const auto operation = [&](Words word) {
      const Words w = word + congruential;
      congruential = congruential * static_cast<Mox32s>(kLaneStep.multiplier) +
                     static_cast<Mox32s>(kLaneStep.increment);
      return store(convert<Mox64f>(w) * line.scale + line.mean);
    };
    // The same step width as in Words and kLaneStep; a different one would break the lane
    // sequence.
    map<kStep>(dst + done, count, operation, words);
    // Counts elements, not vectors. With 4 lanes and 5 elements, two vector steps carry the lanes
    // 8 words on, but the core must move only 5 for the next block or call to continue correctly.
    core.congruential = Congruence::after(count)(core.congruential);
  }
}

// The stores of the uniform values: truncated (and wrapped, though the values stay in range),
// rounded in the current mode, or rounded to the element's precision.
template <class T>
struct Truncated {
  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return convert<T>(convert<Mox32s>(value));
  }
};
template <class T>
struct RoundedCurrent {
  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return roundTo<T>(value);
  }
};
template <class T>
struct Rounded {
  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return convert<T>(value);
  }
};
// With a bound at the end of the double range, mean + scale * w can pass it by rounding and
// overflow; finite bounds give finite values.
struct Finite {
  template <class V>
  MOX_INLINE auto operator()(V value) const {
    return clamp(value, lowestOf<double>, highestOf<double>);
  }
};

// Tells the element types and, with gaussId, the two distributions apart, so that a state passed
// to the wrong function is refused. The choice goes by size alone: an 8-byte type would share 37
// with the 4-byte one.
template <class T>
constexpr uint32_t uniformId = sizeof(T) == 1   ? 35
                               : sizeof(T) == 2 ? 36
                                                : 37;

// The line is worked out once at initialization; drawing reads only line and core, not the bounds.
template <class T>
struct UniformRecord {
  uint32_t id, seed;
  T low, high;
  UniformLine line;
  RandomCore core;
};

template <class T>
UniformRecord<T> uniformRecord(T low, T high, uint32_t seed) {
  return {uniformId<T>, seed, low, high, uniformLine(low, high), RandomCore::seeded(seed)};
}

template <class T, class Handle>
MoxStatus initUniform(Handle* pState, T low, T high, uint32_t seed) {
  if (pState == nullptr) return moxStatusNullPointer;
  storeRecord(pState, uniformRecord(low, high, seed));
  return moxStatusOk;
}

// Allocates the size that the GetSize functions report, and fills the record just as initUniform
// does.
template <class T, class Handle>
MoxStatus initAllocUniform(Handle** ppState, T low, T high, uint32_t seed) {
  if (ppState == nullptr) return moxStatusNullPointer;
  return allocateRecord<kUniformSize>(ppState, uniformRecord(low, high, seed));
}

// Both checks come before the record is touched, so a failed call leaves the sequence where it
// was. Drawing 4 elements and then 6 gives the same values as drawing 10 at once.
template <class T, class Handle>
MoxStatus uniform(T* dst, int len, Handle* pState) {
  if (const auto error = checkArrays(len, dst, pState)) return error;
  if (recordId(pState) != uniformId<T>) return moxStatusBadStateId;
  auto record = loadRecord<UniformRecord<T>>(pState);
  if constexpr (isFloat<T>)
    fillUniform(dst, len, record.core, record.line, Rounded<T>());
  else
    fillUniform(dst, len, record.core, record.line, Truncated<T>());
  // record is a local copy; without this store the next call would repeat the same numbers.
  storeRecord(pState, record);
  return moxStatusOk;
}

// Each call seeds a new core, and the congruential part starts over with it. Two short calls that
// hand the seed on therefore do not give the values of one long call.
template <class T>
MoxStatus uniformDirect(T* dst, int len, T low, T high, uint32_t* pSeed) {
  if (const auto error = checkArrays(len, dst, pSeed)) return error;
  RandomCore core = RandomCore::seeded(*pSeed);
  const UniformLine line = uniformLine(low, high);
  if constexpr (std::is_same_v<T, Mox64f>) {
    // The clamp is kept for finite bounds, as it would turn the infinite results of an infinite
    // bound into finite ones.
    if (std::isfinite(low) && std::isfinite(high))
      fillUniform(dst, len, core, line, Finite());
    else
      fillUniform(dst, len, core, line, Rounded<T>());
  } else if constexpr (isFloat<T>) {
    fillUniform(dst, len, core, line, Rounded<T>());
  } else {
    // Whole pairs are rounded; an odd last element is truncated.
    fillUniform(dst, len & ~1, core, line, RoundedCurrent<T>());
    // Takes the next step of the same core. With bounds 10 and 20, a value of 19.7 becomes 20
    // among the pairs under round-to-nearest, but 19 here.
    if (len & 1) fillUniform(dst + len - 1, 1, core, line, Truncated<T>());
  }
  *pSeed = core.newest;
  return moxStatusOk;
}

// ---- Gaussian

struct GaussPair {
  // The two deviates are factor * q1 and factor * q2. They are kept unmultiplied because gauss and
  // gaussDirect bring in the standard deviation in different orders, which can round differently.
  double factor, q1, q2;
};

// The polar method: draws points in the square until one falls inside the unit circle, about 79 in
// 100 tries, and each try uses two steps of the core. For q1 = 0.3 and q2 = 0.4, s is 0.25 and the
// factor about 3.33, so the deviates are about 1.00 and 1.33.
GaussPair drawPair(RandomCore& core) {
  for (;;) {
    int32_t words[2];
    core.stepTwice(words);
    const double q1 = words[0] * kGaussScale, q2 = words[1] * kGaussScale;
    const double s = q1 * q1 + q2 * q2;
    // s below 1 makes the logarithm negative and the root real; s = 0 would divide by zero.
    if (s < 1.0 && s != 0.0) return {std::sqrt(std::log(s) * -2.0 / s), q1, q2};
  }
}

// mean + g for a deviation g in double.
template <class T>
T gaussValue(double g, T mean) {
  // The deviation is rounded to float before the mean is added, so the sum is taken in single
  // precision.
  if constexpr (isFloat<T> && sizeof(T) == 4) {
    return static_cast<Mox32f>(g) + mean;
  } else if constexpr (isFloat<T>) {
    return mean + g;
  } else {
    // |g| stays below 9.3 times a standard deviation of the type, so the sum fits an int.
    const auto sum = static_cast<Mox32s>(g + mean);
    // The sum was truncated toward zero before this clamp. For 8u, mean 250 and g = 7.9 give 257
    // and then 255; mean 1 and g = -3.2 give -2 and then 0.
    return static_cast<T>(std::clamp<Mox32s>(sum, lowestOf<T>, highestOf<T>));
  }
}

template <class T>
constexpr uint32_t gaussId = sizeof(T) == 1   ? 38
                             : sizeof(T) == 2 ? 39
                                              : 40;

template <class T>
constexpr int gaussSize = sizeof(T) == 4 ? kGaussSize32f : kGaussSize8u16s;

template <class T>
struct GaussRecord {
  uint32_t id, seed;
  T mean, stdDev;
  RandomCore core;
  // 1 when the next value needs a new pair, 0 when q1 of `pending` is still to be given out.
  int32_t needPair;
  GaussPair pending;
};

template <class T>
GaussRecord<T> gaussRecord(T mean, T stdDev, uint32_t seed) {
  // Starts with needPair at 1, so the zeroed pair is replaced before it is read.
  return {gaussId<T>, seed, mean, stdDev, RandomCore::seeded(seed), 1, {}};
}

template <class T, class Handle>
MoxStatus initGauss(Handle* pState, T mean, T stdDev, uint32_t seed) {
  if (pState == nullptr) return moxStatusNullPointer;
  storeRecord(pState, gaussRecord(mean, stdDev, seed));
  return moxStatusOk;
}

template <class T, class Handle>
MoxStatus initAllocGauss(Handle** ppState, T mean, T stdDev, uint32_t seed) {
  if (ppState == nullptr) return moxStatusNullPointer;
  return allocateRecord<gaussSize<T>>(ppState, gaussRecord(mean, stdDev, seed));
}

// Gives q2 of a pair first and q1 second. After 3 elements the q1 of the second pair waits in the
// record and becomes the first value of the next call.
template <class T, class Handle>
MoxStatus gauss(T* dst, int len, Handle* pState) {
  if (const auto error = checkArrays(len, dst, pState)) return error;
  if (recordId(pState) != gaussId<T>) return moxStatusBadStateId;
  auto record = loadRecord<GaussRecord<T>>(pState);
  const double stdDev = record.stdDev;
  for (int i = 0; i < len; ++i) {
    double q;
    if (record.needPair) {
      record.pending = drawPair(record.core);
      q = record.pending.q2;
    } else {
      q = record.pending.q1;
    }
    record.needPair = !record.needPair;
    // Changing the grouping of this product can change the last bits of the results.
    dst[i] = gaussValue((record.pending.factor * stdDev) * q, record.mean);
  }
  storeRecord(pState, record);
  return moxStatusOk;
}

template <class T>
MoxStatus gaussDirect(T* dst, int len, T mean, T stdDev, uint32_t* pSeed) {
  if (const auto error = checkArrays(len, dst, pSeed)) return error;
  RandomCore core = RandomCore::seeded(*pSeed);
  const double deviation = stdDev;
  const auto value = [&](double q, double factor) {
    return gaussValue((deviation * q) * factor, mean);
  };
  // A pair is drawn ahead of the values that it gives, so the last one is partly or wholly unused.
  GaussPair pair = drawPair(core);
  int i = 0;
  for (; len - i >= 2; i += 2) {
    dst[i] = value(pair.q2, pair.factor);
    dst[i + 1] = value(pair.q1, pair.factor);
    // This draw also moves the core, and so the seed handed back. For len 2 a second pair is drawn
    // whose values go nowhere, yet skipping it would change every later call.
    pair = drawPair(core);
  }
  // An odd last element takes q2 of the pair already drawn; its q1 is dropped, not kept for the
  // next call as gauss does.
  if (i < len) dst[i] = value(pair.q2, pair.factor);
  *pSeed = core.newest;
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsRandUniformGetSize_8u(int* pSize) { return reportSize(pSize, kUniformSize); }
MoxStatus MOX_CALL moxsRandUniformGetSize_16s(int* pSize) {
  return reportSize(pSize, kUniformSize);
}
MoxStatus MOX_CALL moxsRandUniformGetSize_32f(int* pSize) {
  return reportSize(pSize, kUniformSize);
}

// Fills memory that the caller provides, at least as large as the matching GetSize reports.
MoxStatus MOX_CALL moxsRandUniformInit_8u(MoxsRandUniformState_8u* pState, Mox8u low, Mox8u high,
                                          unsigned int seed) {
  return initUniform(pState, low, high, seed);
}
MoxStatus MOX_CALL moxsRandUniformInit_16s(MoxsRandUniformState_16s* pState, Mox16s low,
                                           Mox16s high, unsigned int seed) {
  return initUniform(pState, low, high, seed);
}
MoxStatus MOX_CALL moxsRandUniformInit_32f(MoxsRandUniformState_32f* pState, Mox32f low,
                                           Mox32f high, unsigned int seed) {
  return initUniform(pState, low, high, seed);
}

MoxStatus MOX_CALL moxsRandUniformInitAlloc_8u(MoxsRandUniformState_8u** ppState, Mox8u low,
                                               Mox8u high, unsigned int seed) {
  return initAllocUniform(ppState, low, high, seed);
}
MoxStatus MOX_CALL moxsRandUniformInitAlloc_16s(MoxsRandUniformState_16s** ppState, Mox16s low,
                                                Mox16s high, unsigned int seed) {
  return initAllocUniform(ppState, low, high, seed);
}
MoxStatus MOX_CALL moxsRandUniformInitAlloc_32f(MoxsRandUniformState_32f** ppState, Mox32f low,
                                                Mox32f high, unsigned int seed) {
  return initAllocUniform(ppState, low, high, seed);
}

// Passes the same id that drawing checks, so it must match the element type of the state.
MoxStatus MOX_CALL moxsRandUniformFree_8u(MoxsRandUniformState_8u* pState) {
  return freeRecord(pState, uniformId<Mox8u>);
}
MoxStatus MOX_CALL moxsRandUniformFree_16s(MoxsRandUniformState_16s* pState) {
  return freeRecord(pState, uniformId<Mox16s>);
}
MoxStatus MOX_CALL moxsRandUniformFree_32f(MoxsRandUniformState_32f* pState) {
  return freeRecord(pState, uniformId<Mox32f>);
}

MoxStatus MOX_CALL moxsRandUniform_8u(Mox8u* dst, int len, MoxsRandUniformState_8u* pState) {
  return uniform(dst, len, pState);
}
MoxStatus MOX_CALL moxsRandUniform_16s(Mox16s* dst, int len, MoxsRandUniformState_16s* pState) {
  return uniform(dst, len, pState);
}
MoxStatus MOX_CALL moxsRandUniform_32f(Mox32f* dst, int len, MoxsRandUniformState_32f* pState) {
  return uniform(dst, len, pState);
}

// The element type picks the rounding: 16s rounds pairs, 32f converts, and 64f also clamps when
// both bounds are finite.
MoxStatus MOX_CALL moxsRandUniform_Direct_16s(Mox16s* dst, int len, Mox16s low, Mox16s high,
                                              unsigned int* pSeed) {
  return uniformDirect(dst, len, low, high, pSeed);
}
MoxStatus MOX_CALL moxsRandUniform_Direct_32f(Mox32f* dst, int len, Mox32f low, Mox32f high,
                                              unsigned int* pSeed) {
  return uniformDirect(dst, len, low, high, pSeed);
}
MoxStatus MOX_CALL moxsRandUniform_Direct_64f(Mox64f* dst, int len, Mox64f low, Mox64f high,
                                              unsigned int* pSeed) {
  return uniformDirect(dst, len, low, high, pSeed);
}

MoxStatus MOX_CALL moxsRandGaussGetSize_8u(int* pSize) {
  return reportSize(pSize, gaussSize<Mox8u>);
}
MoxStatus MOX_CALL moxsRandGaussGetSize_16s(int* pSize) {
  return reportSize(pSize, gaussSize<Mox16s>);
}
MoxStatus MOX_CALL moxsRandGaussGetSize_32f(int* pSize) {
  return reportSize(pSize, gaussSize<Mox32f>);
}

MoxStatus MOX_CALL moxsRandGaussInit_8u(MoxsRandGaussState_8u* pState, Mox8u mean, Mox8u stdDev,
                                        unsigned int seed) {
  return initGauss(pState, mean, stdDev, seed);
}
MoxStatus MOX_CALL moxsRandGaussInit_16s(MoxsRandGaussState_16s* pState, Mox16s mean, Mox16s stdDev,
                                         unsigned int seed) {
  return initGauss(pState, mean, stdDev, seed);
}
MoxStatus MOX_CALL moxsRandGaussInit_32f(MoxsRandGaussState_32f* pState, Mox32f mean, Mox32f stdDev,
                                         unsigned int seed) {
  return initGauss(pState, mean, stdDev, seed);
}

MoxStatus MOX_CALL moxsRandGaussInitAlloc_8u(MoxsRandGaussState_8u** ppState, Mox8u mean,
                                             Mox8u stdDev, unsigned int seed) {
  return initAllocGauss(ppState, mean, stdDev, seed);
}
MoxStatus MOX_CALL moxsRandGaussInitAlloc_16s(MoxsRandGaussState_16s** ppState, Mox16s mean,
                                              Mox16s stdDev, unsigned int seed) {
  return initAllocGauss(ppState, mean, stdDev, seed);
}
MoxStatus MOX_CALL moxsRandGaussInitAlloc_32f(MoxsRandGaussState_32f** ppState, Mox32f mean,
                                              Mox32f stdDev, unsigned int seed) {
  return initAllocGauss(ppState, mean, stdDev, seed);
}

MoxStatus MOX_CALL moxsRandGaussFree_8u(MoxsRandGaussState_8u* pState) {
  return freeRecord(pState, gaussId<Mox8u>);
}
MoxStatus MOX_CALL moxsRandGaussFree_16s(MoxsRandGaussState_16s* pState) {
  return freeRecord(pState, gaussId<Mox16s>);
}
MoxStatus MOX_CALL moxsRandGaussFree_32f(MoxsRandGaussState_32f* pState) {
  return freeRecord(pState, gaussId<Mox32f>);
}

MoxStatus MOX_CALL moxsRandGauss_8u(Mox8u* dst, int len, MoxsRandGaussState_8u* pState) {
  return gauss(dst, len, pState);
}
MoxStatus MOX_CALL moxsRandGauss_16s(Mox16s* dst, int len, MoxsRandGaussState_16s* pState) {
  return gauss(dst, len, pState);
}
MoxStatus MOX_CALL moxsRandGauss_32f(Mox32f* dst, int len, MoxsRandGaussState_32f* pState) {
  return gauss(dst, len, pState);
}

// Uses no state record: what passes from call to call is the word in *pSeed, written only when the
// checks succeed.
MoxStatus MOX_CALL moxsRandGauss_Direct_16s(Mox16s* dst, int len, Mox16s mean, Mox16s stdDev,
                                            unsigned int* pSeed) {
  return gaussDirect(dst, len, mean, stdDev, pSeed);
}
MoxStatus MOX_CALL moxsRandGauss_Direct_32f(Mox32f* dst, int len, Mox32f mean, Mox32f stdDev,
                                            unsigned int* pSeed) {
  return gaussDirect(dst, len, mean, stdDev, pSeed);
}
MoxStatus MOX_CALL moxsRandGauss_Direct_64f(Mox64f* dst, int len, Mox64f mean, Mox64f stdDev,
                                            unsigned int* pSeed) {
  return gaussDirect(dst, len, mean, stdDev, pSeed);
}
