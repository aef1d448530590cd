// Element-wise maxima and minima of two vectors.
#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"
#include "mox/stats.h"

using namespace mox;

namespace {

// dst[n] = a[n] if it is strictly greater (smaller) than b[n], else b[n]: b wherever either is
// NaN or the two compare equal.
struct Larger {
  // The call is the template, not the struct, so Larger can be named without an element type and
  // the functions below let T follow from their pointers.
  template <class V>
  MOX_INLINE V operator()(V a, V b) const {
    // The operand order shows in floats: a = +0.0 with b = -0.0 gives -0.0, and a = 5 with b = NaN
    // gives NaN.
    return max(a, b);
  }
};
// Falls back to b just as Larger does: a = NaN with b = 3 gives 3.
struct Smaller {
  template <class V>
  MOX_INLINE V operator()(V a, V b) const {
    return min(a, b);
  }
};

// The out-of-place forms and 64f_I count in unsigned 32 bits: only 0 is refused.
template <class Pick, class T>
MoxStatus every(const T* a, const T* b, T* dst, Mox32u count) {
  // Pointers are tested before the length, so a null pointer with a count of 0 reports
  // moxStatusNullPointer.
  if (anyNull(a, b, dst)) return moxStatusNullPointer;
  if (count == 0) return moxStatusBadLength;
  map(dst, count, Pick(), a, b);
  return moxStatusOk;
}

// The counterpart of every for int lengths: srcDst is both second operand and destination, so it
// keeps its element on a tie or a NaN.
template <class Pick, class T>
MoxStatus everyInPlace(const T* src, T* srcDst, int len) {
  // A nonzero status ends the call before srcDst is written.
  if (const auto error = checkArrays(len, src, srcDst)) return error;
  // src must come first: with src = NaN and srcDst = 5 the 5 stays, while a NaN already in srcDst
  // stays whatever src holds. Swapping the operands would reverse both.
  map(srcDst, len, Pick(), src, srcDst);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsMaxEvery_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, Mox32u len) {
  return every<Larger>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                    Mox32u len) {
  return every<Larger>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                    Mox32u len) {
  return every<Larger>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                    Mox32u len) {
  return every<Larger>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMinEvery_8u(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, Mox32u len) {
  return every<Smaller>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMinEvery_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                    Mox32u len) {
  return every<Smaller>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMinEvery_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                    Mox32u len) {
  return every<Smaller>(src1, src2, dst, len);
}
MoxStatus MOX_CALL moxsMinEvery_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                    Mox32u len) {
  return every<Smaller>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMaxEvery_8u_I(const Mox8u* src, Mox8u* srcDst, int len) {
  return everyInPlace<Larger>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_16u_I(const Mox16u* src, Mox16u* srcDst, int len) {
  return everyInPlace<Larger>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return everyInPlace<Larger>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_32s_I(const Mox32s* src, Mox32s* srcDst, int len) {
  return everyInPlace<Larger>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return everyInPlace<Larger>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMaxEvery_64f_I(const Mox64f* src, Mox64f* srcDst, Mox32u len) {
  // Goes through every, with srcDst as both b and dst, since len is unsigned: the int of
  // everyInPlace cannot hold a length above 2147483647. Ties and NaN come out as in the other
  // in-place maxima.
  return every<Larger>(src, srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsMinEvery_8u_I(const Mox8u* src, Mox8u* srcDst, int len) {
  return everyInPlace<Smaller>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMinEvery_16u_I(const Mox16u* src, Mox16u* srcDst, int len) {
  return everyInPlace<Smaller>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMinEvery_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return everyInPlace<Smaller>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMinEvery_32s_I(const Mox32s* src, Mox32s* srcDst, int len) {
  return everyInPlace<Smaller>(src, srcDst, len);
}
MoxStatus MOX_CALL moxsMinEvery_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return everyInPlace<Smaller>(src, srcDst, len);
}
// The one form whose operands are the other way round: srcDst where it is smaller, else src.
MoxStatus MOX_CALL moxsMinEvery_64f_I(const Mox64f* src, Mox64f* srcDst, Mox32u len) {
  // With srcDst = NaN and src = 5 this stores 5, where the 32f form above keeps the NaN; with the
  // two values exchanged it stores NaN.
  return every<Smaller>(srcDst, src, srcDst, len);
}
