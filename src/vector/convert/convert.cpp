// Widening, narrowing and scaled conversions; those from floating-point values to integers lie
// in units of their own.
#include "mox/convert.h"

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/rounded_shift.h"
#include "kernels/scale.h"
#include "vector/convert/float_to_integer.h"

using namespace mox;

namespace {

// The partial step out of line, which keeps the loop small enough to inline.
template <int Step = 0, class Dst, class Src, class Operation>
MoxStatus convertEach(const Src* src, Dst* dst, int64_t len, Operation operation) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map<Step, 4, Tail::OutOfLine>(dst, len, operation, src);
  return moxStatusOk;
}

// Widening, and conversions in the caller's rounding mode. Singles widen to doubles from half
// registers, which the conversion loads itself.
template <class Dst, class Src>
MoxStatus widen(const Src* src, Dst* dst, int64_t len) {
  constexpr int kStep = std::is_same_v<Src, Mox32f> && std::is_same_v<Dst, Mox64f> ? 4 : 0;
  return convertEach<kStep>(src, dst, len, [](auto v) { return convert<Dst>(v); });
}

// The unsigned lengths: 2^31 and more are refused too.
int64_t unsignedLength(Mox32u len) { return len > 0x7FFFFFFF ? 0 : len; }

// x times a factor 2^-scaleFactor that keeps every product exact: Dst has room for all values of
// Src at the factors of [lowest, highest].
template <class Dst, int Lowest, int Highest, class Src>
MoxStatus scaleUp(const Src* src, Dst* dst, int len, int scaleFactor) {
  if (scaleFactor == 0) return widen(src, dst, len);
  const Dst factor = powerOfTwo<Dst>(-std::clamp(scaleFactor, Lowest, Highest));
  return convertEach(src, dst, len, [factor](auto v) { return convert<Dst>(v) * factor; });
}

// As scaleUp, also for overlapping arrays, which are converted one element at a time.
template <class Dst, int Lowest, int Highest>
MoxStatus scaleUpOverlapping(const Mox32s* src, Dst* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const auto from = reinterpret_cast<uintptr_t>(src), to = reinterpret_cast<uintptr_t>(dst);
  const bool overlap =
      to > from ? to - from < sizeof(Mox32s) * size_t(len) : from - to < sizeof(Dst) * size_t(len);
  if (!overlap) return scaleUp<Dst, Lowest, Highest>(src, dst, len, scaleFactor);
  const Dst factor =
      scaleFactor == 0 ? 1 : powerOfTwo<Dst>(-std::clamp(scaleFactor, Lowest, Highest));
  for (int i = 0; i < len; ++i) {
    const Dst value = convert<Dst>(src[i]);
    dst[i] = scaleFactor == 0 ? value : value * factor;
  }
  return moxStatusOk;
}

// Limited to the finite singles, as stated: a NaN passes both bounds, as their second operand.
template <class V>
MOX_INLINE V limitToSingles(V x) {
  const V largest = highestOf<Mox32f>;
  return min(largest, max(-largest, x));
}

template <class V>
MOX_INLINE auto narrowLimited(V x) {
  return convert<Mox32f>(limitToSingles(x));
}

// Whether the plain conversion of `Count` doubles from `from` gives the same singles and flags as
// the limits: where no value lies beyond the finite singles and none is NaN. The exponents OR-ed
// together, which are at least the largest, tell without a flag: they hold no NaN or subnormal for
// the comparison to meet. Each double's high word, read as a single, holds the top eight bits of
// its exponent as the single's exponent: below 2^16 there, the double lies below 2^121. The
// single's mask is one the compiler loads as it stands, where it would build the double's in a
// frame. Exponents on both sides of 2 OR to that of a NaN, so that such blocks take the limits;
// a test of each element, or the limits on every element, would cost as much on all data (2048
// elements: a third more time).
template <size_t Count>
MOX_INLINE bool narrowsPlainly(const Mox64f* from) {
  using Doubles = Vec<Mox64f, 4>;
  auto ored = Doubles::load(from);
  unroll<Count / 4 - 1>([&](auto k) { ored = ored | Doubles::load(from + 4 * (k + 1)); });
  const auto highWords = bitCast<Mox32f>(ored);
  constexpr unsigned kHighLanes = 0xAA;
  return !(topBits(notBelow(exponentOf(highWords), decltype(highWords)(0x1p16f))) & kHighLanes);
}

// How a block that passed the test is read for its conversion.
enum class Reading {
  // All of it into registers before the first store: dst may lie anywhere in src.
  Kept,
  // Each group of four again, as the operand of its conversion, which takes fewer instructions in
  // the loop. The stores of a block's first groups must not reach the groups after them: dst at or
  // below src, or apart from it.
  Again,
};

// Converted plainly, four at a time into stores of 16 bytes, which cost no shuffle to join them.
template <size_t Count>
MOX_INLINE void storeNarrowed(const Mox64f* from, Mox32f* to) {
  unroll<Count / 4>(
      [&](auto k) { convert<Mox32f>(Vec<Mox64f, 4>::load(from + 4 * k)).store(to + 4 * k); });
}

// From registers, eight at a time into stores of 32 bytes: for the short arrays that keep their
// loads, half the stores more than pay for the shuffle that joins each pair (64 elements: 7.9
// against 8.6 ns). Read again, long arrays ran slower so (2048 elements: 247 against 194 ns).
template <class V>
MOX_INLINE void storeNarrowed(V x, Mox32f* to) {
  if constexpr (V::kLanes == 8) {
    join(convert<Mox32f>(x.lo), convert<Mox32f>(x.hi)).store(to);
  } else if constexpr (V::kIsPair) {
    storeNarrowed(x.lo, to);
    storeNarrowed(x.hi, to + V::kLanes / 2);
  } else {
    convert<Mox32f>(x).store(to);
  }
}

// Through the limits: steps of eight, then four at once, then one at a time, each one converted
// from a register of four copies.
[[gnu::noinline]] MoxStatus narrowLimitedRest(const Mox64f* src, Mox32f* dst, size_t len) {
  constexpr size_t kStep = 8;
  const size_t whole = len - len % kStep;
  if (whole)
    map<kStep, 2, Tail::OutOfLine>(
        dst, whole, [](auto v) { return narrowLimited(v); }, src);
  size_t i = whole;
  if (len - i >= 4) {
    narrowLimited(Vec<Mox64f, 4>::load(src + i)).store(dst + i);
    i += 4;
  }
  for (; i < len; ++i) dst[i] = narrowLimited(Vec<Mox64f, 4>(src[i]))[0];
  return moxStatusOk;
}

// Doubles to singles as limitToSingles and the caller's word give them, with their flags.
//
// Each block is looked at whole and then converted plainly, which is cheaper, as long as it may be;
// from the first block that may not, and after the last whole block, the rest goes through the
// limits. The blocks before have raised just the flags that the limits raise there too, and the
// limits raise the rest: the word ends as stated without being read.
template <Reading Read>
MOX_INLINE MoxStatus narrowInBlocks(const Mox64f* src, Mox32f* dst, size_t len) {
  // Kept: half the vector registers, 16 of them in 64-bit code and 8 in 32-bit code. Read again:
  // blocks of 48, whose test costs less per element than in blocks of 32 (2048 elements: 181
  // against 193 ns); blocks of 40 to 80 gave about as much, and 128 less.
  constexpr size_t kKept = sizeof(void*) == 8 ? 32 : 16;
  constexpr size_t kBlock = Read == Reading::Kept ? kKept : 48;
  size_t i = 0;
  for (; len - i >= kBlock; i += kBlock) {
    if constexpr (Read == Reading::Kept) {
      // The test's loads and these are the same ones.
      const auto block = Vec<Mox64f, kBlock>::load(src + i);
      if (!narrowsPlainly<kBlock>(src + i)) break;
      storeNarrowed(block, dst + i);
    } else {
      if (!narrowsPlainly<kBlock>(src + i)) break;
      storeNarrowed<kBlock>(src + i, dst + i);
    }
  }
  if (i < len) return narrowLimitedRest(src + i, dst + i, len - i);
  return moxStatusOk;
}

// Arrays of up to 64 elements keep their loads, in the export's own body, which measured faster
// there (8.6 against 9.9 ns read again). Longer ones are read again (2048 elements: 194 against
// 213 ns), unless dst starts within src above its start, out of line: a test for them in the short
// arrays' body cost those a cycle.
constexpr int kShortNarrowing = 64;

[[gnu::noinline]] MoxStatus narrowLongToSingles(const Mox64f* src, Mox32f* dst, size_t len) {
  const auto from = reinterpret_cast<uintptr_t>(src), to = reinterpret_cast<uintptr_t>(dst);
  if (to > from && to - from < sizeof(Mox64f) * len)
    return narrowInBlocks<Reading::Kept>(src, dst, len);
  return narrowInBlocks<Reading::Again>(src, dst, len);
}

template <class Dst, int MaxShift, class Src>
MoxStatus narrow(const Src* src, Dst* dst, int64_t len, int rndMode, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  using Exact = std::conditional_t<sizeof(Src) < 4, Mox32s, Src>;
  withRounding(rndMode, [&]<Rounding Mode>() {
    withRoundedScale<Dst, Mode>(scaleFactor, MaxShift, [&](auto scale) {
      map(
          dst, len, [scale](auto v) { return scale(convert<Exact>(v)); }, src);
    });
  });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsConvert_8s16s(const Mox8s* src, Mox16s* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_8s32f(const Mox8s* src, Mox32f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_8u32f(const Mox8u* src, Mox32f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_16s32s(const Mox16s* src, Mox32s* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_16s32f(const Mox16s* src, Mox32f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_16u32f(const Mox16u* src, Mox32f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_32s64f(const Mox32s* src, Mox64f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_32f64f(const Mox32f* src, Mox64f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_32s32f(const Mox32s* src, Mox32f* dst, int len) {
  return widen(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_64s64f(const Mox64s* src, Mox64f* dst, Mox32u len) {
  const int64_t n = unsignedLength(len);
  if (const auto error = checkArrays(n, src, dst)) return error;
  // Through the x87 unit with a 64-bit significand: each integer loads exactly and rounds once, on
  // the store, under the caller's x87 rounding field (MXCSR plays no part).
  withX87Control(x87::kExtendedPrecision, x87::kPrecision, [&] {
    for (int64_t i = 0; i < n; ++i) {
      double rounded;
      asm("fildll %1\n\tfstpl %0" : "=m"(rounded) : "m"(src[i]));
      dst[i] = rounded;
    }
    return 0;
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvert_16s32f_Sfs(const Mox16s* src, Mox32f* dst, int len,
                                          int scaleFactor) {
  return scaleUp<Mox32f, -112, 126>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_16s64f_Sfs(const Mox16s* src, Mox64f* dst, int len,
                                          int scaleFactor) {
  return scaleUp<Mox64f, -1008, 1022>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32s32f_Sfs(const Mox32s* src, Mox32f* dst, int len,
                                          int scaleFactor) {
  return scaleUpOverlapping<Mox32f, -96, 126>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32s64f_Sfs(const Mox32s* src, Mox64f* dst, int len,
                                          int scaleFactor) {
  return scaleUpOverlapping<Mox64f, -992, 1022>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_64f32f(const Mox64f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len > kShortNarrowing) return narrowLongToSingles(src, dst, len);
  return narrowInBlocks<Reading::Kept>(src, dst, len);
}

MoxStatus MOX_CALL moxsConvert_32s16s(const Mox32s* src, Mox16s* dst, int len) {
  return convertEach(src, dst, len, [](auto v) { return saturate<Mox16s>(v); });
}

MoxStatus MOX_CALL moxsConvert_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len,
                                          int scaleFactor) {
  return narrow<Mox16s, 31>(src, dst, len, moxRoundNearestEven, std::max(scaleFactor, -15));
}

MoxStatus MOX_CALL moxsConvert_16s8s_Sfs(const Mox16s* src, Mox8s* dst, Mox32u len,
                                         MoxRoundMode rndMode, int scaleFactor) {
  // From 17 on, every result is 0.
  return narrow<Mox8s, 17>(src, dst, len, rndMode, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_64s32s_Sfs(const Mox64s* src, Mox32s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  return narrow<Mox32s, 63>(src, dst, len, rndMode, scaleFactor);
}
