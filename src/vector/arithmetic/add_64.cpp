// Sums of 64-bit integers, which need 65 bits and run element by element, but at scale factor 0,
// where a saturated sum of 64-bit lanes is the rule.
#include "mox/add.h"

#include <cstring>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "vector/arithmetic/fills.h"

using namespace mox;

namespace {

// Elements at any byte address, which plain 64-bit accesses may not assume.
template <class T>
T loadAt(const T* array, size_t i) {
  T value;
  std::memcpy(&value, array + i, sizeof value);
  return value;
}

template <class T>
void storeAt(T* array, size_t i, T value) {
  std::memcpy(array + i, &value, sizeof value);
}

// a + b limited to the range of the lanes, which is the rule at scale factor 0: where the wrapped
// sum overflowed, the limit on the operands' side.
template <class V>
MOX_INLINE V saturatedSum(V a, V b) {
  using T = LaneOf<V>;
  const V sum = a + b;
  if constexpr (std::is_signed_v<T>) {
    const V overflowed = ((a ^ sum) & (b ^ sum)) < V(0);
    return select(overflowed, select(a < V(0), V(lowestOf<T>), V(highestOf<T>)), sum);
  } else {
    return select(sum < a, V(highestOf<T>), sum);
  }
}

// dst[i] = the rule on exactAt(i), rounded by Mode where scaleFactor is positive.
template <Rounding Mode, class T, class ExactAt>
void scaledSums(T* dst, size_t len, int scaleFactor, ExactAt exactAt) {
  if (scaleFactor > 0) {
    for (size_t i = 0; i < len; ++i)
      dst[i] = saturate<T>(shiftRight<Mode>(exactAt(i), scaleFactor));
  } else {
    withScale<T, 65>(scaleFactor, [&](auto scale) {
      for (size_t i = 0; i < len; ++i) storeAt(dst, i, scale(exactAt(i)));
    });
  }
}

// moxsAddC_64s_Sfs and moxsAddC_64u_Sfs: a mode other than 0, 1 and 2 rounds as 1 at scale
// factor 1, as 2 from 2 to 64, and gives 0 at 65.
template <class T>
MoxStatus addConstantRounded(const T* src, T val, T* dst, Mox32u len, int scaleFactor,
                             MoxRoundMode rndMode) {
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (len == 0) return moxStatusBadLength;
  const auto exactAt = [=](size_t i) { return exactSum(loadAt(src, i), val); };
  const bool known = rndMode >= moxRoundZero && rndMode <= moxRoundNearestAway;
  if (scaleFactor > 65 || (scaleFactor == 65 && !known)) {
    fillZeros(dst, len);
  } else if (scaleFactor == 0) {
    map(
        dst, len, [val](auto x) { return saturatedSum(x, decltype(x)(val)); }, src);
  } else if (rndMode == moxRoundZero && scaleFactor > 0) {
    scaledSums<Rounding::TowardZero>(dst, len, scaleFactor, exactAt);
  } else if (rndMode == moxRoundNearestEven || (!known && scaleFactor == 1)) {
    scaledSums<Rounding::NearestEven>(dst, len, scaleFactor, exactAt);
  } else {
    scaledSums<Rounding::NearestAway>(dst, len, scaleFactor, exactAt);
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsAdd_64s_Sfs(const Mox64s* src1, const Mox64s* src2, Mox64s* dst, int len,
                                   int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  // One below the cut-off of the rule, which would still give -1 or 1 at 64.
  if (scaleFactor >= 64) {
    fillZeros(dst, size_t(len));
  } else if (scaleFactor == 0) {
    map(
        dst, len, [](auto a, auto b) { return saturatedSum(a, b); }, src1, src2);
  } else {
    scaledSums<Rounding::NearestEven>(dst, len, scaleFactor, [=](size_t i) {
      return exactSum(loadAt(src1, i), loadAt(src2, i));
    });
  }
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsAddC_64s_Sfs(const Mox64s* src, Mox64s val, Mox64s* dst, Mox32u len,
                                    int scaleFactor, MoxRoundMode rndMode) {
  return addConstantRounded(src, val, dst, len, scaleFactor, rndMode);
}

MoxStatus MOX_CALL moxsAddC_64u_Sfs(const Mox64u* src, Mox64u val, Mox64u* dst, Mox32u len,
                                    int scaleFactor, MoxRoundMode rndMode) {
  if (val == 0 && scaleFactor == 0 && src && dst && len) {
    copyBits(src, dst, len);
    return moxStatusOk;
  }
  return addConstantRounded(src, val, dst, len, scaleFactor, rndMode);
}
