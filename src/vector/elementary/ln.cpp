/*
 * Public natural logarithms of float and double vectors: each checks its arguments, runs a kernel
 * and turns the kernel's code into a warning status. The float path reports the last special
 * element, the double paths the first.
 */
#include "frame/checks.h"
#include "mox/elementary.h"
#include "vector/elementary/exp_ln.h"
#include "vector/elementary/exp_ln_64f.h"

using namespace mox;

namespace {

// The kernel's code of the last special element: 18 for a zero, 19 otherwise.
MoxStatus lnWarning(int code) {
  if (code == 0) return moxStatusOk;
  return (code & ~16) == 2 ? moxStatusWarnLogOfZero : moxStatusWarnLogOfNegative;
}

// The first zero or negative element decides.
MoxStatus lnWarning64(int met) {
  if (met == 0) return moxStatusOk;
  return met == 2 ? moxStatusWarnLogOfZero : moxStatusWarnLogOfNegative;
}

}  // namespace

MoxStatus MOX_CALL moxsLn_32f(const Mox32f* src, Mox32f* dst, int len) {
  // This has to come first: the kernel's own bad-length or null-pointer status would be read by
  // lnWarning as an element code and come out as a warning.
  if (const auto error = checkArrays(len, src, dst)) return error;
  return lnWarning(ownsVecLn_32f(src, dst, len));
}

MoxStatus MOX_CALL moxsLn_32f_I(Mox32f* srcDst, int len) { return moxsLn_32f(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsLn_64f(const Mox64f* src, Mox64f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return lnWarning64(ownsLn_64f(src, dst, len));
}

MoxStatus MOX_CALL moxsLn_64f_I(Mox64f* srcDst, int len) { return moxsLn_64f(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsLn_64f32f(const Mox64f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return lnWarning64(ownsLn_64f32f(src, dst, len));
}
