/*
 * Adds or subtracts two arrays element by element, for real and complex samples, floats and
 * integers. Most entry points only choose an operation, Add or Subtract, and pass their arguments
 * on: to scaledBinary if they take a scale factor, otherwise to binary. In-place forms give srcDst
 * twice, as the second operand and as the destination. The sums and differences with a result type
 * wider than an input, and the unsigned 32-bit sum, check their arrays and run their own map here.
 * No state is kept between calls.
 */
#include "mox/add.h"

#include "vector/arithmetic/additive.h"

using namespace mox;

namespace {

// An exact sum or difference of 16-bit integers, which single precision holds.
template <class Operation>
MoxStatus widenedToFloat(const Mox16s* src1, const Mox16s* src2, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  map(
      dst, len,
      [](auto a, auto b) {
        // Both operands are widened to 32 bits first, because 16 bits cannot hold the results:
        // 32767 + 32767 is 65534 and -32768 - 32767 is -65535. No magnitude exceeds 65536, far
        // below the 2^24 up to which single precision holds every integer, so the last conversion
        // does not round.
        return convert<Mox32f>(Operation::exact(convert<Mox32s>(a), convert<Mox32s>(b)));
      },
      src1, src2);
  return moxStatusOk;
}

}  // namespace

// The element type follows from the pointers, so only the operation is named. Pointers and length
// are not checked at this level; the status that binary returns is the status of the call.
MoxStatus MOX_CALL moxsAdd_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

// src stands where moxsAdd_32f has src1, and srcDst takes the places of both src2 and dst. The
// loop therefore works with a destination that is also a source.
MoxStatus MOX_CALL moxsAdd_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

// Without a scale factor, 16-bit sums go through binary like the floats. The constant form
// moxsAddC_16s_I differs: it takes the scaled path with a factor of 0.
MoxStatus MOX_CALL moxsAdd_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

// scaleFactor is handed on without a range check, so zero, negative and very large factors all
// reach scaledBinary.
MoxStatus MOX_CALL moxsAdd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                                    int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                     int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

// Operand order matters for a difference: src1 goes in first and src2 second. All the subtracting
// forms keep this order, and swapping the two in one of them would reverse the sign of its
// results.
MoxStatus MOX_CALL moxsSub_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return binary<Subtract>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsSub_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return binary<Subtract>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsSub_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return binary<Subtract>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsSub_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst, int len) {
  return binary<Subtract>(src1, src2, dst, len);
}

// The overwritten array is the second operand, as src2 is in moxsSub_32f. Passing srcDst first
// would compile just as well but turn the difference round.
MoxStatus MOX_CALL moxsSub_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return binary<Subtract>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSub_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return binary<Subtract>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSub_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len) {
  return binary<Subtract>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSub_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len) {
  return binary<Subtract>(src, srcDst, srcDst, len);
}

// No scale factor is needed, as a float holds every possible sum, from -65536 to 65534.
MoxStatus MOX_CALL moxsAdd_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst, int len) {
  return widenedToFloat<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsSub_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst, int len) {
  return widenedToFloat<Subtract>(src1, src2, dst, len);
}

// Two 8-bit values add up to as much as 510, which Mox8u cannot hold unless the sum is scaled or
// limited.
MoxStatus MOX_CALL moxsAdd_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                  int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len, int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len, int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

// The exact sum of two 32-bit integers needs 33 bits: 2147483647 + 2147483647 is 4294967294.
MoxStatus MOX_CALL moxsAdd_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len, int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst, int len,
                                    int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                     int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

// A difference of unsigned values can be negative although neither the inputs nor the result type
// can: for 8 bits it lies between -255 and 255.
MoxStatus MOX_CALL moxsSub_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                  int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len, int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len, int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                                    int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                     int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

// The extremes lie as far apart as 2147483647 and -2147483648, whose difference of 4294967295 in
// magnitude takes 33 bits with its sign.
MoxStatus MOX_CALL moxsSub_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len, int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst, int len,
                                    int scaleFactor) {
  return scaledBinary<Subtract>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                     int scaleFactor) {
  return scaledBinary<Subtract>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSub_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len) {
  return binary<Subtract>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsSub_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return binary<Subtract>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_8u16u(const Mox8u* src1, const Mox8u* src2, Mox16u* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  // Each operand is widened before the addition, so nothing wraps or needs a limit: the largest
  // sum is 255 + 255 = 510, well within 16 bits.
  map(
      dst, len, [](auto a, auto b) { return convert<Mox16u>(a) + convert<Mox16u>(b); }, src1, src2);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsAdd_16s32s_I(const Mox16s* src, Mox32s* srcDst, int len) {
  if (const auto error = checkArrays(len, src, srcDst)) return error;
  map(
      srcDst, len,
      [](auto x, auto y) {
        // x is the 16-bit addend and y the running 32-bit value. Their sum can leave the 32-bit
        // range, so it is formed in double, which holds it exactly, and limited only afterwards:
        // 2147483647 + 10 gives 2147483657 and is stored as 2147483647.
        return saturateExact<Mox32s>(convert<Mox64f>(convert<Mox32s>(x)) + convert<Mox64f>(y));
      },
      src, srcDst);
  return moxStatusOk;
}

// a + b saturates exactly where a exceeds ~b, the room above b.
MoxStatus MOX_CALL moxsAdd_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  // With b = 4294967290 the room ~b is 5. For a = 10 the minimum is 5 and the sum stops at
  // 4294967295; for a = 3 it is 3 and the sum is the plain 4294967293. The addition itself never
  // wraps, so no wider type is needed.
  map(
      dst, len, [](auto a, auto b) { return min(a, ~b) + b; }, src1, src2);
  return moxStatusOk;
}
