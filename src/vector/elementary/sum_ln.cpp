// Sums of logarithms: per chunk of 512 elements, the product of the significands and the sum of
// the exponents, and one logarithm at the end.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "kernels/vec_shuffle.h"
#include "mox/elementary.h"
#include "vector/elementary/exp_ln_tables.h"

using namespace mox;

namespace {

constexpr int kChunk = 512;  // 512 significands in [1, 2) stay below 2^512

// ln(p 2^exponents) in double precision, its parts summed as head and tail.
double lnOfProduct(double p, int64_t exponents) {
  const uint64_t bits = std::bit_cast<uint64_t>(p);
  const double e = static_cast<double>(static_cast<int64_t>(bits >> 52) - 1023 + exponents);
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const int j = static_cast<int>(std::nearbyint(1024 * m - 1014)) >> 4;
  const double* row = kLnTable4096[j];
  const double mHigh = std::bit_cast<double>(std::bit_cast<uint64_t>(m) & ~uint64_t{0x1FFFFF});
  const double rHigh = mHigh * row[0] - 1, rLow = (m - mHigh) * row[0], r = rLow + rHigh;
  double head = (row[1] + rHigh) + e * kLn2Head, tail = row[2] + e * kLn2Tail;
  // Near 1 the low part of r goes to the head, which is then small.
  if (16 * j + 1024 * e == 0)
    head += rLow;
  else
    tail += rLow;
  constexpr double kA2 = -0.5, kA3 = 0.333333333333333, kA4 = -0.25;
  constexpr double kA5 = 0.199999999499556, kA6 = -0.166680014614922, kA7 = 0.142870907231137;
  const double r2 = r * r, r5 = (r2 * r2) * r;
  const double p0 = ((kA7 * r + kA6) * r + kA5) * r5, p1 = ((kA4 * r + kA3) * r + kA2) * r2;
  return ((p0 + p1) + tail) + head;
}

enum class Kind { Positive, Infinite, Zero, Negative, NaN };

template <class T>
Kind kindOf(T x) {
  if constexpr (std::is_integral_v<T>) {
    return x > 0 ? Kind::Positive : x == 0 ? Kind::Zero : Kind::Negative;
  } else {
    if (std::signbit(x)) return Kind::Negative;  // -0 and negative NaNs too
    if (x == 0) return Kind::Zero;
    if (std::isnan(x)) return Kind::NaN;  // quiet or signalling
    return std::isinf(x) ? Kind::Infinite : Kind::Positive;
  }
}

using D2 = Vec<Mox64f, 2>;
using D4 = Vec<Mox64f, 4>;
using F4 = Vec<Mox32f, 4>;
using F8 = Vec<Mox32f, 8>;
using S4 = Vec<Mox32s, 4>;
using S8 = Vec<Mox32s, 8>;

// x = m 2^e for a positive finite float with m in [0.5, 1), or a double with m in [1, 2), as the
// bits give them; a subnormal is normalised, so that it adds its logarithm. An infinity, which
// settles the sum by itself, takes m = 1 and e = 0.
template <class T>
struct Split {
  T m;
  int e;
};
template <class T>
MOX_INLINE Split<T> splitOne(T x) {
  if (x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max()) {
    // A normal number straight from its bits, the common case, without a call.
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    constexpr int kFraction = std::numeric_limits<T>::digits - 1;
    constexpr Bits kFractionMask = (Bits{1} << kFraction) - 1;
    const Bits bits = std::bit_cast<Bits>(x);
    const int biased = static_cast<int>(bits >> kFraction);
    // Mox64f: m in [1, 2) and e the unbiased exponent; floats: m in [0.5, 1) and e one more.
    const Bits exponent = sizeof(T) == 8 ? Bits{1023} : Bits{126};
    return {std::bit_cast<T>((bits & kFractionMask) | (exponent << kFraction)),
            biased - static_cast<int>(exponent)};
  }
  if (std::isinf(x)) return {1, 0};
  int e = 0;
  const T m = std::frexp(x, &e);
  return sizeof(T) == 8 ? Split<T>{2 * m, e - 1} : Split<T>{m, e};
}

// The same for groups of positive normal numbers.
template <int N>
MOX_INLINE Vec<Mox32f, N> significands(Vec<Mox32f, N> x) {
  return bitCast<Mox32f>((bitCast<Mox32u>(x) & 0x007FFFFFu) | 0x3F000000u);
}
template <int N>
MOX_INLINE Vec<Mox32s, N> exponents(Vec<Mox32f, N> x) {
  return (bitCast<Mox32s>(x) >> 23) - 126;
}
MOX_INLINE D4 significands(D4 x) {
  return bitCast<Mox64f>((bitCast<Mox64u>(x) & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
}
MOX_INLINE D4 exponents(D4 x) {
  return bitCast<Mox64f>((bitCast<Mox64u>(x) >> 52) | 0x4330000000000000u) - (0x1p52 + 1023);
}

template <class V>
MOX_INLINE V onlyLane(int lane, LaneOf<V> m) {
  return generate<V>([&](int i) { return i == lane ? m : LaneOf<V>(1); });
}

// The product of a chunk's significands and the sum of its exponents. Single elements multiply
// lane 0 of two double lanes (Mox16s: the four single lanes in turn); groups pair their elements
// as each form states. addGroup takes a group of positive normal numbers, or says that it is not
// one; addSplit takes any group without zeros, negative numbers or NaNs.
//
// Floats: Mox64f groups of 4 multiply lane 0 by m0 m2 and lane 1 by m1 m3. Mox32f groups of 8
// multiply elements i and i + 4: for a Mox32f sum the four products are single, and lane 0 is
// multiplied by products 0 and then 2, lane 1 by 1 and then 3; for a Mox64f sum lane 0 is
// multiplied by (m0 m2)(m4 m6) and lane 1 by (m1 m3)(m5 m7), in double precision.
template <class T, class Sum>
struct Product {
  using Group = Vec<T, 32 / sizeof(T)>;
  using Exponents = decltype(exponents(Group()));
  static constexpr int kGroup = Group::kLanes;
  D2 lanes = 1.0;
  Exponents sum = 0;
  int64_t single = 0;

  void add(Split<T> s) {
    lanes = lanes * onlyLane<D2>(0, s.m);
    single += s.e;
  }
  MOX_INLINE void add(Group m, Exponents e) {
    if constexpr (sizeof(T) == 8) {
      lanes = lanes * (lowHalf(m) * highHalf(m));
    } else if constexpr (sizeof(Sum) == 4) {
      const D4 q = convert<Mox64f>(lowHalf(m) * highHalf(m));
      lanes = (lanes * lowHalf(q)) * highHalf(q);
    } else {
      const D4 a = convert<Mox64f>(lowHalf(m)), b = convert<Mox64f>(highHalf(m));
      lanes = lanes * ((lowHalf(a) * highHalf(a)) * (lowHalf(b) * highHalf(b)));
    }
    sum = sum + e;
  }
  MOX_INLINE bool addGroup(const T* x) {
    const Group v = Group::load(x);
    const T smallest = std::numeric_limits<T>::min(), infinity = std::numeric_limits<T>::infinity();
    if (!all((v >= smallest) & (v < infinity))) return false;
    add(significands(v), exponents(v));
    return true;
  }
  void addSplit(const T* x) {
    add(generate<Group>([&](int i) { return splitOne(x[i]).m; }),
        generate<Exponents>([&](int i) { return LaneOf<Exponents>(splitOne(x[i]).e); }));
  }
  double ln() const {
    int64_t e = single;
    for (int i = 0; i < kGroup; ++i) e += static_cast<int64_t>(sum[i]);
    return lnOfProduct(lanes[0] * lanes[1], e);
  }
};

// Mox16s: a group of 16 multiplies element 2i by element 2i + 8 and element 2i + 1 by 2i + 9 as
// integers, the two products in single precision, and splits that product for lane i. The lanes
// are joined as (l0 l2)(l1 l3) in double precision.
template <>
struct Product<Mox16s, Mox32f> {
  static constexpr int kGroup = 16;
  // In memory, so that single elements multiply their lane alone.
  alignas(16) float lanes[4] = {1, 1, 1, 1};
  S4 sum = 0;
  int64_t single = 0;
  int next = 0;  // the lane of the next single element

  void add(Split<Mox32f> s) {
    lanes[next] *= s.m;
    next = (next + 1) % 4;
    single += s.e;
  }
  MOX_INLINE bool addGroup(const Mox16s* x) {
    const auto v = loadElements<16>(x);
    const S8 low = convert<Mox32s>(lowHalf(v)), high = convert<Mox32s>(highHalf(v));
    if (any((low < S8(1)) | (high < S8(1)))) return false;
    const F8 pairs = convert<Mox32f>(low * high);
    const F4 fours = evenLanes(pairs) * oddLanes(pairs);
    (F4::load(lanes) * significands(fours)).store(lanes);
    sum = sum + exponents(fours);
    return true;
  }
  // A group with an element below 1 always holds a zero or a negative number.
  void addSplit(const Mox16s*) {}
  double ln() const {
    const int64_t e = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    const double p = (double{lanes[0]} * lanes[2]) * (double{lanes[1]} * lanes[3]);
    return lnOfProduct(p, e + single);
  }
};

// The first zero, negative or NaN element decides; else +inf makes the sum +inf.
template <class T, class Sum>
MoxStatus sumLn(const T* src, int len, Sum* sum) {
  if (!src || !sum) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  constexpr Sum kInfinity = std::numeric_limits<Sum>::infinity();
  constexpr Sum kNaN = std::numeric_limits<Sum>::quiet_NaN();
  constexpr int kGroup = Product<T, Sum>::kGroup;
  using Part = std::conditional_t<std::is_same_v<T, Mox64f>, Mox64f, Mox32f>;
  bool infinite = false;
  double total = 0;
  for (int start = 0; start < len; start += kChunk) {
    const int count = std::min(kChunk, len - start);
    const T* chunk = src + start;
    Product<T, Sum> product;
    // Whether an element lets the sum go on; if not, `decision` is the status.
    MoxStatus decision = moxStatusOk;
    const auto admit = [&](T x) {
      switch (kindOf(x)) {
        case Kind::Zero:
          *sum = -kInfinity;
          decision = moxStatusWarnLogOfZero;
          return false;
        case Kind::Negative:
          *sum = -kNaN;
          decision = moxStatusWarnLogOfNegative;
          return false;
        case Kind::NaN: *sum = kNaN; return false;
        case Kind::Infinite: infinite = true; return true;
        case Kind::Positive: return true;
      }
      return true;
    };
    int i = 0;
    for (; count - i >= kGroup; i += kGroup) {
      if (product.addGroup(chunk + i)) continue;
      for (int lane = 0; lane < kGroup; ++lane) {
        if (!admit(chunk[i + lane])) return decision;
      }
      product.addSplit(chunk + i);
    }
    for (; i < count; ++i) {
      if (!admit(chunk[i])) return decision;
      if (kindOf(chunk[i]) == Kind::Positive) product.add(splitOne(static_cast<Part>(chunk[i])));
    }
    total += product.ln();
  }
  *sum = infinite ? kInfinity : static_cast<Sum>(total);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSumLn_32f(const Mox32f* src, int len, Mox32f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_32f64f(const Mox32f* src, int len, Mox64f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_64f(const Mox64f* src, int len, Mox64f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_16s32f(const Mox16s* src, int len, Mox32f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
