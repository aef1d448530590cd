/*
 * Puts checkArrays in front of the exponential kernels: an error returns before a kernel runs, and
 * otherwise the status is moxStatusOk whatever the values were. The in-place functions go through
 * the two-array ones, with one array as source and destination.
 */
#include "frame/checks.h"
#include "mox/elementary.h"
#include "vector/elementary/exp_ln.h"
#include "vector/elementary/exp_ln_64f.h"

using namespace mox;

MoxStatus MOX_CALL moxsExp_32f(const Mox32f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  ownsVecExp_32f(src, dst, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsExp_32f_I(Mox32f* srcDst, int len) {
  return moxsExp_32f(srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsExp_64f(const Mox64f* src, Mox64f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  ownsExp_64f(src, dst, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsExp_64f_I(Mox64f* srcDst, int len) {
  return moxsExp_64f(srcDst, srcDst, len);
}

// Elements widen from single to double, so source and destination have different sizes in bytes.
MoxStatus MOX_CALL moxsExp_32f64f(const Mox32f* src, Mox64f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  ownsExp_32f64f(src, dst, len);
  return moxStatusOk;
}
