// The Cauchy robust estimator, 0.5 ln(1 + (x / C)^2), and its derivatives, in single precision.
#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"
#include "mox/elementary.h"
#include "mox/multiply.h"
#include "mox/stats.h"

using namespace mox;

namespace {

// C must be above 0; a NaN C is not refused and gives NaN results.
template <class... Array>
MoxStatus checkCauchy(int len, Mox32f c, const Array*... arrays) {
  if (const auto error = checkArrays(len, arrays...)) return error;
  return c <= 0 ? moxStatusNonPositiveParam : moxStatusOk;
}

}  // namespace

// One reciprocal of C serves every element; the logarithm and the halving are the library's.
MoxStatus MOX_CALL moxsCauchy_32f_I(Mox32f* srcDst, int len, Mox32f c) {
  if (const auto error = checkCauchy(len, c, srcDst)) return error;
  const Mox32f reciprocal = 1.0f / c;
  map(
      srcDst, len,
      [reciprocal](auto x) {
        const auto scaled = x * reciprocal;
        return 1.0f + scaled * scaled;
      },
      srcDst);
  // Every argument is at least 1, or NaN, so neither can warn.
  moxsLn_32f_I(srcDst, len);
  moxsMulC_32f_I(0.5f, srcDst, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsCauchyD_32f_I(Mox32f* srcDst, int len, Mox32f c) {
  if (const auto error = checkCauchy(len, c, srcDst)) return error;
  const Mox32f c2 = c * c;
  map(
      srcDst, len, [c2](auto x) { return x / (c2 + x * x); }, srcDst);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsCauchyDD2_32f_I(Mox32f* srcDst, Mox32f* d2f, int len, Mox32f c) {
  if (const auto error = checkCauchy(len, c, srcDst, d2f)) return error;
  const Mox32f c2 = c * c;
  // d2f first, from the elements that srcDst still holds. Where c^2 + x^2 overflows, q is 0 and
  // the product 0 times infinity; the value tends to 0 there.
  map(
      d2f, len,
      [c2](auto x) {
        const auto q = 1.0f / (c2 + x * x);
        return select(q == 0.0f, 0.0f, (q * q) * (c2 - x * x));
      },
      srcDst);
  map(
      srcDst, len, [c2](auto x) { return x * (1.0f / (c2 + x * x)); }, srcDst);
  return moxStatusOk;
}
