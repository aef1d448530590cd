/*
 * Combines each element of an array with one constant, in three ways: the constant is added,
 * subtracted, or has the element subtracted from it. An entry point picks the operation as a
 * template argument and passes the rest on, to withConstant for floats and to scaledWithConstant
 * for integers. In-place forms give srcDst as both source and destination. The last two functions
 * take no scale factor from the caller and supply 0 themselves. Nothing is checked at this level,
 * and the status of the template is returned unchanged.
 */
#include "mox/add.h"

#include "vector/arithmetic/additive.h"

using namespace mox;

// The constant has the element type of the array, so it is rounded to single precision before the
// call: 0.1 arrives as about 0.100000001. Double constants keep their precision only in the 64f
// forms.
MoxStatus MOX_CALL moxsAddC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

// The complex forms take a complex constant by value, and its real and imaginary parts apply to
// the matching parts of every element.
MoxStatus MOX_CALL moxsAddC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

// The in-place signatures put val before the array, while the template takes source, constant,
// destination and length. The arguments are therefore reordered here, not just passed through.
MoxStatus MOX_CALL moxsAddC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

// The element is the first operand and val is taken from it: an element of 3 with val = 10 stands
// for 3 - 10 = -7. The SubCRev forms cover the other direction.
MoxStatus MOX_CALL moxsSubC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

// srcDst holds the values that val is subtracted from, and the differences replace them. A second
// call with the same val subtracts it again.
MoxStatus MOX_CALL moxsSubC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

// Here the constant comes first in the difference: an element of 3 with val = 10 stands for 10 - 3
// = 7. The argument order is the same as for SubC, so the operation type alone decides the
// direction.
MoxStatus MOX_CALL moxsSubCRev_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

// With val = 0 this form changes the sign of the array in place, though an element of +0 stays +0,
// since 0 - 0 is +0 in the default rounding mode.
MoxStatus MOX_CALL moxsSubCRev_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

// Integer forms carry a scale factor because the exact result may not fit the element: 200 + 100
// is 300, above the 255 that 8 bits hold. The factor is not range-checked here.
MoxStatus MOX_CALL moxsAddC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                   int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// val is signed, so a negative constant lowers the elements. The exact sums run from -65536 to
// 65534 and need 17 bits.
MoxStatus MOX_CALL moxsAddC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                     int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// An element and a constant near the 32-bit limit give a sum of up to 4294967294, which needs 33
// bits with its sign.
MoxStatus MOX_CALL moxsAddC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// One scaleFactor serves both parts of the complex elements; there is no way to scale the real and
// imaginary parts differently in one call.
MoxStatus MOX_CALL moxsAddC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                     int scaleFactor) {
  return scaledWithConstant<AddConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAddC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// An unsigned constant cannot be negative, so subtraction needs its own operation: -5 turned into
// Mox8u would be 251. The exact difference may still be negative, as in 5 - 7 = -2.
MoxStatus MOX_CALL moxsSubC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                   int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// Adding -val would not serve for every constant: val = -32768 has the negative 32768, which 16
// bits cannot hold.
MoxStatus MOX_CALL moxsSubC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                     int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// The exact difference spans -4294967295 to 4294967295, as for the two-array form moxsSub_32s_Sfs.
MoxStatus MOX_CALL moxsSubC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                    int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                     int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// With val = 255 no exact difference is negative: an element of 10 gives 245. A smaller val can
// fall below zero, as 100 - 200 = -100 does.
MoxStatus MOX_CALL moxsSubCRev_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                      int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                       int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// With val = 0 the elements are negated, and -32768 then has the exact result 32768, one more than
// 16 bits hold.
MoxStatus MOX_CALL moxsSubCRev_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                       int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                        int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// For val = -1 every exact difference fits 32 bits, since -1 - x is the bitwise complement of x:
// -2147483648 gives 2147483647. Other constants can leave the range.
MoxStatus MOX_CALL moxsSubCRev_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                       int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                        int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsSubCRev_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len, int scaleFactor) {
  return scaledWithConstant<SubtractFromConstant>(srcDst, val, srcDst, len, scaleFactor);
}

// The fixed factor of 0 makes this the same call as moxsAddC_16s_ISfs with scaleFactor 0, so both
// treat a sum such as 32767 + 1 alike. A change to scaledWithConstant reaches this form too.
MoxStatus MOX_CALL moxsAddC_16s_I(Mox16s val, Mox16s* srcDst, int len) {
  return scaledWithConstant<AddConstant>(srcDst, val, srcDst, len, 0);
}

// This matches moxsSubC_16s_ISfs at factor 0 in the same way, with val subtracted from each
// element and not the reverse.
MoxStatus MOX_CALL moxsSubC_16s_I(Mox16s val, Mox16s* srcDst, int len) {
  return scaledWithConstant<SubtractConstant>(srcDst, val, srcDst, len, 0);
}
