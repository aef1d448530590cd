// The orthonormal DCT of 1, 2, 4 and 8 points in straight lines, with the normalisation in the
// constants. Each line is one rounded operation of T, in the grouping written. Every input is read
// before an output is written, so that the two arrays may be one.
#pragma once

#include "transform/dct/dct_plan.h"

namespace mox {

template <class T>
struct DctCodeletConstants {
  // The closed forms rounded to T.
  static constexpr T k2 = T(0.7071067811865476);  // 1 / sqrt(2)
  static constexpr T half = T(0.5);
  static constexpr T a1 = T(0.6532814824381883);   // cos(pi / 8) / sqrt(2)
  static constexpr T a3 = T(0.2705980500730985);   // sin(pi / 8) / sqrt(2)
  static constexpr T b0 = T(0.3535533905932738);   // 1 / sqrt(8)
  static constexpr T b1 = T(0.46193976625564337);  // cos(pi / 8) / 2
  static constexpr T b3 = T(0.1913417161825449);   // sin(pi / 8) / 2
  static constexpr T r2 = T(1.4142135623730951);   // sqrt(2)
  static constexpr T e1 = T(0.3467599613305369);   // cos(pi / 16) / (2 sqrt(2))
  static constexpr T e7 = T(0.06897484482073576);  // sin(pi / 16) / (2 sqrt(2))
  static constexpr T e3 = T(0.2939689006048397);   // cos(3 pi / 16) / (2 sqrt(2))
  static constexpr T e5 = T(0.1964237395967756);   // sin(3 pi / 16) / (2 sqrt(2))
};

// The DCT of N = 1, 2, 4 or 8 points, forward (DCT-II) or inverse (DCT-III).
template <DctDirection D, int N, class T>
void dctCodelet(const T* src, T* dst) {
  using C = DctCodeletConstants<T>;
  T x[N];
  for (int i = 0; i < N; ++i) x[i] = src[i];
  if constexpr (N == 1) {
    dst[0] = x[0];
  } else if constexpr (N == 2) {
    // Its own inverse.
    const T p = C::k2 * x[0], q = C::k2 * x[1];
    dst[0] = p + q;
    dst[1] = p - q;
  } else if constexpr (N == 4 && D == DctDirection::Fwd) {
    const T sum03 = x[0] + x[3], sum12 = x[1] + x[2];
    const T difference03 = x[0] - x[3], difference12 = x[1] - x[2];
    dst[0] = (sum03 + sum12) * C::half;
    dst[2] = (sum03 - sum12) * C::half;
    dst[1] = C::a1 * difference03 + difference12 * C::a3;
    dst[3] = difference03 * C::a3 - difference12 * C::a1;
  } else if constexpr (N == 4) {
    const T u = x[1] * C::a1 + x[3] * C::a3, v = x[1] * C::a3 - C::a1 * x[3];
    const T even = (x[0] + x[2]) * C::half, odd = (x[0] - x[2]) * C::half;
    dst[0] = even + u;
    dst[3] = even - u;
    dst[1] = odd + v;
    dst[2] = odd - v;
  } else if constexpr (N == 8 && D == DctDirection::Fwd) {
    const T sum07 = x[0] + x[7], sum34 = x[3] + x[4], sum16 = x[1] + x[6], sum25 = x[2] + x[5];
    const T s0 = sum07 + sum34, s1 = sum07 - sum34, s2 = sum16 + sum25, s3 = sum16 - sum25;
    dst[0] = C::b0 * (s0 + s2);
    dst[4] = C::b0 * (s0 - s2);
    dst[2] = C::b1 * s1 + s3 * C::b3;
    dst[6] = s1 * C::b3 - C::b1 * s3;
    const T difference16 = x[1] - x[6], difference25 = x[2] - x[5];
    const T u = (x[3] - x[4]) * C::r2, v = (x[0] - x[7]) * C::r2;
    const T p = difference16 - difference25, q = difference25 + difference16;
    const T d1 = u + p, d2 = v + q, d3 = v - q, d4 = u - p;
    dst[1] = C::e1 * d2 + d1 * C::e7;
    dst[7] = d2 * C::e7 - C::e1 * d1;
    dst[5] = C::e5 * d3 + d4 * C::e3;
    dst[3] = d3 * C::e3 - C::e5 * d4;
  } else {
    static_assert(N == 8);
    const T p0 = C::e7 * x[1] - C::e1 * x[7], p1 = C::e1 * x[1] + C::e7 * x[7];
    const T p2 = C::e5 * x[5] + C::e3 * x[3], p3 = C::e3 * x[5] - C::e5 * x[3];
    const T p4 = p1 - p2, p5 = p0 - p3;
    const T p6 = p4 + p5, p7 = (p1 + p2) * C::r2, p8 = (p0 + p3) * C::r2, p9 = p4 - p5;
    const T q0 = (x[0] + x[4]) * C::b0, q1 = (x[0] - x[4]) * C::b0;
    const T g0 = C::b1 * x[2] + C::b3 * x[6], g1 = C::b3 * x[2] - C::b1 * x[6];
    const T m0 = q0 + g0, m3 = q0 - g0, m1 = q1 + g1, m2 = q1 - g1;
    dst[0] = p7 + m0;
    dst[7] = m0 - p7;
    dst[1] = p6 + m1;
    dst[6] = m1 - p6;
    dst[2] = p9 + m2;
    dst[5] = m2 - p9;
    dst[3] = p8 + m3;
    dst[4] = m3 - p8;
  }
}

// The codelet of a length 1, 2, 4 or 8, chosen at run time.
template <DctDirection D, class T>
void dctCodelet(const T* src, T* dst, int n) {
  switch (n) {
    case 1: return dctCodelet<D, 1>(src, dst);
    case 2: return dctCodelet<D, 2>(src, dst);
    case 4: return dctCodelet<D, 4>(src, dst);
    default: return dctCodelet<D, 8>(src, dst);
  }
}

}  // namespace mox
