// Cyclic convolution of blocks of four and eight samples.
#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "kernels/vec.h"
#include "mox/convolution.h"

using namespace mox;

namespace {

using V4 = Vec<Mox32f, 4>;

// Two periods of h, so that h[(n - k) mod K] for four consecutive n is one load.
template <class T, int K>
struct TwoPeriods {
  T values[2 * K];

  explicit TwoPeriods(const T* h) {
    for (int i = 0; i < 2 * K; ++i) values[i] = h[i % K];
  }
  // h[(n - k) mod K] from n on.
  const T* from(int n, int k) const { return values + K + n - k; }
};

// y[n] = ((P_b + P_b+4) + P_b+2) + P_b+6, b = 0 for n < 4 and 4 from 4 on, where P_j pairs the
// products of taps j and j + 1.
void cyclic8x8(const Mox32f* x, const Mox32f* h, Mox32f* dst) {
  const TwoPeriods<Mox32f, 8> hh(h);
  V4 out[2];
  for (int half = 0; half < 2; ++half) {
    const int n = 4 * half;
    const auto pair = [&](int j) {
      return V4(x[j]) * V4::load(hh.from(n, j)) + V4(x[j + 1]) * V4::load(hh.from(n, j + 1));
    };
    const V4 p0 = pair(0), p2 = pair(2), p4 = pair(4), p6 = pair(6);
    out[half] = half == 0 ? ((p0 + p4) + p2) + p6 : ((p4 + p0) + p6) + p2;
  }
  out[0].store(dst);
  out[1].store(dst + 4);
}

// Real x, complex h: ((T0 + T2) + T1) + T3 for outputs 0 and 1, ((T2 + T0) + T3) + T1 for 2 and 3.
void cyclic4x4(const Mox32f* x, const Mox32fc* h, Mox32fc* dst) {
  const TwoPeriods<Mox32fc, 4> hh(h);
  V4 out[2];
  for (int half = 0; half < 2; ++half) {
    const int n = 2 * half;
    const auto term = [&](int k) {
      return V4(x[k]) * V4::load(reinterpret_cast<const Mox32f*>(hh.from(n, k)));
    };
    const V4 t0 = term(0), t1 = term(1), t2 = term(2), t3 = term(3);
    out[half] = half == 0 ? ((t0 + t2) + t1) + t3 : ((t2 + t0) + t3) + t1;
  }
  out[0].store(reinterpret_cast<Mox32f*>(dst));
  out[1].store(reinterpret_cast<Mox32f*>(dst + 2));
}

// The exact sum times 2^-scaleFactor, rounded toward minus infinity and saturated.
Mox16s flooredScaled(int64_t sum, int scaleFactor) {
  int64_t value = sum;
  if (scaleFactor > 0) {
    value = sum >> std::min(scaleFactor, 63);
  } else if (scaleFactor < 0 && sum != 0) {
    // |sum| < 2^34, and from a shift of 18 on every nonzero sum saturates.
    // Compared before negating, so that any scale factor is valid.
    value =
        scaleFactor <= -18 ? (sum > 0 ? INT32_MAX : INT32_MIN) : sum * (int64_t{1} << -scaleFactor);
  }
  return static_cast<Mox16s>(std::clamp<int64_t>(value, -32768, 32767));
}

void cyclic8x8(const Mox16s* x, const Mox16s* h, Mox16s* dst, int scaleFactor) {
  int64_t sums[8];
  for (int n = 0; n < 8; ++n) {
    int64_t sum = 0;
    for (int k = 0; k < 8; ++k) sum += int32_t{x[k]} * h[(n - k) & 7];
    sums[n] = sum;
  }
  for (int n = 0; n < 8; ++n) dst[n] = flooredScaled(sums[n], scaleFactor);
}

}  // namespace

MoxStatus MOX_CALL moxsConvCyclic8x8_32f(const Mox32f* pSrc1, const Mox32f* pSrc2, Mox32f* pDst) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  cyclic8x8(pSrc1, pSrc2, pDst);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvCyclic4x4_32f32fc(const Mox32f* pSrc1, const Mox32fc* pSrc2,
                                             Mox32fc* pDst) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  cyclic4x4(pSrc1, pSrc2, pDst);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvCyclic8x8_16s_Sfs(const Mox16s* pSrc1, const Mox16s* pSrc2, Mox16s* pDst,
                                             int scaleFactor) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  cyclic8x8(pSrc1, pSrc2, pDst, scaleFactor);
  return moxStatusOk;
}
