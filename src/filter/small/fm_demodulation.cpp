// FM demodulation: the phase of x[n] conj(x[n - 1]), 32768 for pi, eight samples at a time.
#include <cstdint>

#include "frame/checks.h"
#include "kernels/reciprocal_estimate.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/small_filters.h"

using namespace mox;

namespace {

using V = Vec<Mox32f, 8>;
using I = Vec<Mox32s, 8>;

// atan2(y, x) in float from the rational approximation of atan on [0, 1]; both quotients are
// products with the processor's reciprocal estimate refined once.
MOX_INLINE V phaseOf(V x, V y) {
  const V zero(0.0f);
  const V a = max(x, -x), b = max(y, -y);
  const V aFirst = a >= b;
  const V num = select(aFirst, b, a), den = select(aFirst, a, b);
  const V t = num * refinedReciprocal(select(den == zero, V(2.0f), den));
  const V u = t * t;
  const V p = (((V(0.00856118929f) * u + 0.280504555f) * u + 1.12023401f) * u + 1.0f) * t;
  const V q = ((V(0.0490175895f) * u + 0.565030992f) * u + 1.45356715f) * u + 1.0f;
  V theta = refinedReciprocal(q) * p;
  theta = select(aFirst, theta, V(1.57079637f) - theta);
  theta = select(x < zero, V(3.14159274f) - theta, theta);
  return select(y < zero, -theta, theta);
}

// One block of eight: cur and prev are (re, im) of x[n] and x[n - 1]; re x.re p.re + x.im p.im and
// im x.im p.re - x.re p.im, exact in 32 bits (2^31 from four -32768 becomes 2^31 - 1, and -p.im
// saturates to 32767).
MOX_INLINE Vec<Mox16s, 8> ownsDemodulateFMBlock_16s(I cr, I ci, I pr, I pi) {
  const I re = cr * pr + ci * pi;
  const I wrapped = re == I(INT32_MIN);
  const I negatedIm = min(-pi, I(32767));
  const I im = ci * pr + cr * negatedIm;
  const V phase =
      phaseOf(convert<Mox32f>((re & ~wrapped) | (I(INT32_MAX) & wrapped)), convert<Mox32f>(im));
  return roundTo<Mox16s>(phase * 10430.3779f);
}

}  // namespace

MoxStatus MOX_CALL moxsDemodulateFM_CToR_16s(const Mox16s* pSrcRe, const Mox16s* pSrcIm,
                                             Mox16s* pDst, int len, Mox16sc* pDlyPoint) {
  if (anyNull(pSrcRe, pSrcIm, pDst, pDlyPoint)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  Mox16s previousRe = pDlyPoint->re, previousIm = pDlyPoint->im;
  for (int n = 0; n < len; n += 8) {
    const int count = len - n < 8 ? len - n : 8;
    // Spare lanes of the last block repeat its last sample and are not stored.
    Mox32s cr[8], ci[8], pr[8], pi[8];
    for (int k = 0; k < 8; ++k) {
      const int i = n + (k < count ? k : count - 1);
      cr[k] = pSrcRe[i];
      ci[k] = pSrcIm[i];
      pr[k] = i > n ? pSrcRe[i - 1] : previousRe;
      pi[k] = i > n ? pSrcIm[i - 1] : previousIm;
    }
    previousRe = static_cast<Mox16s>(cr[count - 1]);
    previousIm = static_cast<Mox16s>(ci[count - 1]);
    Mox16s out[8];
    ownsDemodulateFMBlock_16s(I::load(cr), I::load(ci), I::load(pr), I::load(pi)).store(out);
    for (int k = 0; k < count; ++k) pDst[n + k] = out[k];
  }
  pDlyPoint->re = previousRe;
  pDlyPoint->im = previousIm;
  return moxStatusOk;
}
