// A literal scalar model of the floating-point FFT drivers, one IEEE operation per step, for
// bit-for-bit comparisons: the radix driver of the middle orders and the blocked driver of the
// large ones, with every factor chosen from the sine table by the octant rule.
#pragma once

#include <bit>
#include <cstddef>
#include <vector>

#include "mox/types.h"
#include "transform/fft/fft_tables.h"

namespace mox::test::model {

template <class T>
struct Cx {
  T re, im;
};

template <class T>
Cx<T> operator+(Cx<T> a, Cx<T> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class T>
Cx<T> operator-(Cx<T> a, Cx<T> b) {
  return {a.re - b.re, a.im - b.im};
}

inline size_t rev(size_t i, int bits) {
  size_t r = 0;
  for (int b = 0; b < bits; ++b) r |= (i >> b & 1) << (bits - 1 - b);
  return r;
}

// The sine table of a record of this order, and what the transforms do with it.
template <class T>
class Model {
 public:
  static constexpr bool kSingle = sizeof(T) == 4;
  static constexpr T kHalfRoot =
      kSingle ? std::bit_cast<float>(0x3F3504F3) : std::bit_cast<double>(0x3FE6A09E667F3BCD);

  Model(int order, bool inverse) : inverse_(inverse) {
    if (order <= 10) {
      sineOrder_ = 10;
      const T* s = kSingle ? reinterpret_cast<const T*>(ownsFFTSinTable1024_32f.data())
                           : reinterpret_cast<const T*>(ownsFFTSinTable1024_64f.data());
      sines_.assign(s, s + 257);
    } else {
      sineOrder_ = order;
      std::vector<Mox8u> buffer(sizeof(T) * ((size_t{1} << order) / 4 + 1) + 64);
      const T* s;
      if constexpr (kSingle)
        s = ownsFFTInitSinTable_32f(order, buffer.data());
      else
        s = ownsFFTInitSinTable_64f(order, buffer.data());
      sines_.assign(s, s + (size_t{1} << order) / 4 + 1);
    }
  }

  // exp(-2 pi i m / 2^v) as the tables hold it, m < 3/4 of 2^v.
  Cx<T> factor(int v, size_t m) const {
    const size_t q = (size_t{1} << v) / 4, sigma = size_t{1} << (sineOrder_ - v);
    auto s = [&](size_t j) { return sines_[j * sigma]; };
    if (m <= q) return {s(q - m), -s(m)};
    if (m <= 2 * q) return {-s(m - q), -s(2 * q - m)};
    return {-s(3 * q - m), s(m - 2 * q)};
  }

  // -i z forward, +i z inverse.
  Cx<T> rot(Cx<T> z) const { return inverse_ ? Cx<T>{-z.im, z.re} : Cx<T>{z.im, -z.re}; }
  // z times w forward, times its conjugate inverse.
  Cx<T> times(Cx<T> z, Cx<T> w) const {
    if (inverse_) return {z.re * w.re + z.im * w.im, z.im * w.re - z.re * w.im};
    return {z.re * w.re - z.im * w.im, z.im * w.re + z.re * w.im};
  }
  Cx<T> scaled(T h, Cx<T> z) const { return {h * z.re, h * z.im}; }

  // The radix-4 butterfly of a level of 4n points on q[k], q[k + n], q[k + 2n], q[k + 3n].
  void butterfly(Cx<T>* q, size_t n, size_t k, Cx<T> w1, Cx<T> w2, Cx<T> w3) const {
    const Cx<T> t2 = times(q[k + 2 * n], w1), t3 = times(q[k + 3 * n], w3),
                t1 = times(q[k + n], w2);
    const Cx<T> a = q[k] + t1, b = q[k] - t1, c = t2 + t3, d = t2 - t3;
    q[k] = a + c, q[k + 2 * n] = a - c, q[k + n] = b + rot(d), q[k + 3 * n] = b - rot(d);
  }

  // Every level of 4n points from n = first up to the whole of q, factors from the table.
  void levels(std::vector<Cx<T>>& q, size_t first) const {
    for (size_t n = first; n < q.size(); n *= 4) {
      const int v = std::countr_zero(4 * n);
      for (size_t b = 0; b < q.size(); b += 4 * n)
        for (size_t k = 0; k < n; ++k)
          butterfly(q.data() + b, n, k, factor(v, k), factor(v, 2 * k), factor(v, 3 * k));
    }
  }

  // The radix driver: the first stage on x[t + j N/R] into block rev(t), then the levels. `direct`
  // takes the odd differences x3 - x7 and x2 - x6 of the split single-precision forward driver.
  std::vector<Cx<T>> radix(const std::vector<Cx<T>>& x, bool direct) const {
    const size_t n = x.size();
    const int order = std::countr_zero(n);
    std::vector<Cx<T>> q(n);
    if (order % 2 == 0) {
      for (size_t t = 0; t < n / 4; ++t) {
        const Cx<T> a = x[t], b = x[t + n / 4], c = x[t + n / 2], d = x[t + 3 * n / 4];
        Cx<T>* y = q.data() + 4 * rev(t, order - 2);
        y[0] = (a + c) + (b + d), y[2] = (a + c) - (b + d);
        y[1] = (a - c) + rot(b - d), y[3] = (a - c) - rot(b - d);
      }
      levels(q, 4);
      return q;
    }
    const T h = kHalfRoot;
    for (size_t t = 0; t < n / 8; ++t) {
      Cx<T> z[8];
      for (int j = 0; j < 8; ++j) z[j] = x[t + j * n / 8];
      Cx<T>* y = q.data() + 8 * rev(t, order - 3);
      if (!direct) {
        const Cx<T> p04 = z[0] + z[4], m04 = z[0] - z[4], p26 = z[2] + z[6], m62 = z[6] - z[2];
        const Cx<T> p15 = z[1] + z[5], m15 = z[1] - z[5], p37 = z[3] + z[7], m73 = z[7] - z[3];
        const Cx<T> u = scaled(h, m15), v = scaled(h, m73);
        const Cx<T> a0 = p04 + p26, a1 = p04 - p26, b0 = p15 + p37, b1 = p37 - p15;
        const Cx<T> c = u + v, d = v - u, e = m04 + c, f = m04 - c, g = m62 + d, r = d - m62;
        y[0] = a0 + b0, y[4] = a0 - b0, y[2] = a1 - rot(b1), y[6] = a1 + rot(b1);
        y[1] = e - rot(g), y[7] = e + rot(g), y[3] = f - rot(r), y[5] = f + rot(r);
      } else {
        Cx<T> s[4], d[4];
        for (int j = 0; j < 4; ++j) s[j] = z[j] + z[j + 4], d[j] = z[j] - z[j + 4];
        d[1] = scaled(h, d[1]), d[3] = scaled(h, d[3]);
        const Cx<T> e0 = s[0] + s[2], e1 = s[0] - s[2], e2 = s[1] + s[3], e3 = s[1] - s[3];
        const Cx<T> u = d[1] - d[3], v = d[1] + d[3];
        const Cx<T> g0 = d[0] + u, g1 = d[0] - u, h0 = d[2] + v, h1 = d[2] - v;
        // -i z is rot(z) forward; the inverse is not asked of this form.
        y[0] = e0 + e2, y[4] = e0 - e2, y[2] = e1 + rot(e3), y[6] = e1 - rot(e3);
        y[1] = g0 + rot(h0), y[7] = g0 - rot(h0), y[3] = g1 - rot(h1), y[5] = g1 + rot(h1);
      }
    }
    levels(q, 8);
    return q;
  }

  // The row transform of n bit-reversed values: the first pass of groups of 4 or 8 as its Part
  // writes it, then the levels.
  void row(Cx<T>* data, size_t n) const {
    const int order = std::countr_zero(n);
    std::vector<Cx<T>> q(data, data + n);
    const bool inv = inverse_;
    if (order % 2 == 0) {
      for (size_t g = 0; g < n; g += 4) {
        Cx<T>* y = q.data() + g;
        const Cx<T> a = y[0] + y[1], b = y[0] - y[1], c4 = y[2] + y[3], d = y[2] - y[3];
        const Cx<T> e = {d.im, -d.re};
        y[0] = a + c4, y[2] = a - c4;
        y[1] = inv ? b - e : b + e;
        y[3] = inv ? b + e : b - e;
      }
    } else {
      const T c = kHalfRoot;
      for (size_t at = 0; at < n; at += 8) {
        Cx<T>* y = q.data() + at;
        const Cx<T> s01 = y[0] + y[1], d01 = y[0] - y[1], s23 = y[2] + y[3], s45 = y[4] + y[5];
        const Cx<T> s67 = y[6] + y[7];
        const T g = y[3].im - y[2].im, h = y[3].re - y[2].re;
        const T u = c * (y[4].re - y[5].re), t = c * (y[4].im - y[5].im);
        const T v = c * (y[7].re - y[6].re), s = c * (y[7].im - y[6].im);
        const T A = u + v, B = t + s, P = s - t, Q = v - u;
        Cx<T> X[8];
        X[0] = (s01 + s23) + (s45 + s67), X[4] = (s01 + s23) - (s45 + s67);
        // The second term of each pair, added in X1, X2, X3 forward and subtracted inverse.
        auto pair = [&](T first, T second, bool plus) {
          return plus != inv ? first + second : first - second;
        };
        X[2].re = pair(s01.re - s23.re, s67.im - s45.im, false);
        X[6].re = pair(s01.re - s23.re, s67.im - s45.im, true);
        X[2].im = pair(s01.im - s23.im, s67.re - s45.re, true);
        X[6].im = pair(s01.im - s23.im, s67.re - s45.re, false);
        X[1].re = pair(d01.re + A, g + P, false), X[7].re = pair(d01.re + A, g + P, true);
        X[3].re = pair(d01.re - A, P - g, false), X[5].re = pair(d01.re - A, P - g, true);
        X[1].im = pair(d01.im + B, h + Q, true), X[7].im = pair(d01.im + B, h + Q, false);
        X[3].im = pair(d01.im - B, Q - h, true), X[5].im = pair(d01.im - B, Q - h, false);
        for (int k = 0; k < 8; ++k) y[k] = X[k];
      }
    }
    levels(q, order % 2 ? 8 : 4);
    std::copy(q.begin(), q.end(), data);
  }

  // A blocked level of 2^order values in `data`, bit-reversed as a whole: rows of the deepest level
  // transformed and scaled, then the column passes with the level's factors.
  void blockedLevel(Cx<T>* data, int order, const T* factor) const {
    const int limit = kSingle ? 18 : 17, tileOrder = kSingle ? 10 : 9;
    const int a = order <= limit + 4 ? 4 : 8, m = order - a;
    const size_t rows = size_t{1} << a, rowLength = size_t{1} << m;
    const size_t columns = size_t{1} << (tileOrder - a);
    for (size_t r = 0; r < rows; ++r) {
      Cx<T>* row = data + r * rowLength;
      if (m > limit) {
        blockedLevel(row, m, factor);
        continue;
      }
      this->row(row, rowLength);
      if (factor)
        for (size_t i = 0; i < rowLength; ++i) row[i] = {row[i].re * *factor, row[i].im * *factor};
    }
    for (int s = 1; 2 * s <= a; ++s) {
      const size_t quarter = size_t{1} << 2 * (s - 1), span = quarter * columns;
      auto u = [&](size_t k, size_t panel) {
        return ((k / columns) * rowLength + panel + k % columns) << (a - 2 * s);
      };
      for (size_t panel = 0; panel < rowLength; panel += columns) {
        for (size_t g = 0; g < rows; g += 4 * quarter) {
          for (size_t k = 0; k < span; ++k) {
            Cx<T> x[4];
            auto at = [&](int leg) {
              return data + (g + k / columns + leg * quarter) * rowLength + panel + k % columns;
            };
            for (int leg = 0; leg < 4; ++leg) x[leg] = *at(leg);
            if (4 * quarter < rows) {
              const size_t up = u(k, panel);
              const Cx<T> q1 = times(x[1], this->factor(order, 2 * up));
              const Cx<T> q2 = times(x[2], this->factor(order, up));
              const Cx<T> q3 = times(x[3], this->factor(order, 3 * up));
              const Cx<T> s0 = x[0] + q1, t0 = x[0] - q1, u0 = q2 + q3, v0 = q2 - q3;
              *at(0) = s0 + u0, *at(2) = s0 - u0, *at(1) = t0 + rot(v0), *at(3) = t0 - rot(v0);
              continue;
            }
            const bool second = k >= span / 2;
            const size_t up = u(second ? k - span / 2 : k, panel);
            Cx<T> w1 = this->factor(order, up), w2 = this->factor(order, 2 * up);
            if (second) {
              w2 = {w2.im, -w2.re};
              w1 = {(w1.re + w1.im) * kHalfRoot, (w1.im - w1.re) * kHalfRoot};
            }
            const Cx<T> e = times(x[3], w2), f = times(x[1], w2);
            const Cx<T> p = times(x[2] + e, w1), d = times(x[2] - e, w1);
            const Cx<T> s0 = x[0] + f, t0 = x[0] - f;
            *at(0) = s0 + p, *at(2) = s0 - p, *at(1) = t0 + rot(d), *at(3) = t0 - rot(d);
          }
        }
      }
    }
  }

  std::vector<Cx<T>> blocked(const std::vector<Cx<T>>& x, const T* factor) const {
    const int order = std::countr_zero(x.size());
    std::vector<Cx<T>> q(x.size());
    for (size_t i = 0; i < x.size(); ++i) q[rev(i, order)] = x[i];
    blockedLevel(q.data(), order, factor);
    return q;
  }

  // The real forward road of 2^order points on the half-length spectrum z of M = N/2 points: the
  // pair of element 0, then every front bin k = 1 .. M/2 and its mirror M - k. Below 2^18 points
  // with the folded factor (cos / 2, 1/2 - sin / 2), the 32f one formed in double; from 2^18 on
  // with halved bins and the factor of k = c R + r (1 <= r <= R) formed as w(c R) w(r). The result
  // is in Perm order.
  std::vector<Cx<T>> realSplit(const std::vector<Cx<T>>& z) const {
    const size_t m = z.size();
    const int order = std::countr_zero(2 * m);
    std::vector<Cx<T>> x(m);
    x[0] = {z[0].re + z[0].im, z[0].re - z[0].im};
    for (size_t k = 1; k <= m / 2; ++k) {
      const Cx<T> a = z[k], b = z[m - k];
      Cx<T> t, front, mirror;
      if (order < 18) {
        const Cx<T> w = factor(order, k);
        const Cx<T> v = {T(0.5) * w.re, static_cast<T>(0.5 - 0.5 * static_cast<double>(-w.im))};
        const Cx<T> d = {a.re - b.re, a.im + b.im};
        t = {v.im * d.re + v.re * d.im, v.im * d.im - v.re * d.re};
        front = {b.re, -b.im}, mirror = a;
      } else {
        const Cx<T> w = twoLevel(order, k), ha = scaled(T(0.5), a), hb = scaled(T(0.5), b);
        const Cx<T> d = {ha.re - hb.re, ha.im + hb.im};
        t = {w.im * d.re + w.re * d.im, w.im * d.im - w.re * d.re};
        front = mirror = {ha.re + hb.re, ha.im - hb.im};
      }
      x[k] = front + t;
      x[m - k] = {mirror.re - t.re, -(mirror.im - t.im)};
    }
    return x;
  }

  // The real inverse road before its complex transform: 2 Z from a Perm spectrum x.
  std::vector<Cx<T>> realUnsplit(const std::vector<Cx<T>>& x) const {
    const size_t m = x.size();
    const int order = std::countr_zero(2 * m);
    std::vector<Cx<T>> z(m);
    z[0] = {x[0].re + x[0].im, x[0].re - x[0].im};
    for (size_t k = 1; k <= m / 2; ++k) {
      const Cx<T> w = order < 18 ? factor(order, k) : twoLevel(order, k), a = x[k], b = x[m - k];
      const Cx<T> s = {a.re + b.re, a.im - b.im}, d = {a.re - b.re, a.im + b.im};
      const Cx<T> t = {w.im * d.re - w.re * d.im, w.im * d.im + w.re * d.re};
      z[k] = s + t;
      z[m - k] = {s.re - t.re, -(s.im - t.im)};
    }
    return z;
  }

  // w(k) of the split tables of 2^18 points and more: a coarse factor times a fine one.
  Cx<T> twoLevel(int order, size_t k) const {
    const size_t fine = kSingle ? 1024 : 512, c = (k - 1) / fine;
    const Cx<T> C = factor(order, c * fine), F = factor(order, k - c * fine);
    return {C.re * F.re - C.im * F.im, C.re * F.im + C.im * F.re};
  }

 private:
  bool inverse_;
  int sineOrder_;
  std::vector<T> sines_;
};

}  // namespace mox::test::model
