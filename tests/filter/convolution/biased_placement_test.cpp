// Biased convolution against a scalar model of the inside kernel's groupings, for a second operand
// x on a 64-byte boundary: the tails of one and two outputs group by where their first element
// lies in x, so by `bias`, and not by where x itself lies.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convolution.h"

namespace mox::test {
namespace {

Mox32f fold(const Mox32f* l) {
  return ((l[0] + l[4]) + (l[2] + l[6])) + ((l[1] + l[5]) + (l[3] + l[7]));
}

// Outputs n of the inside window, with `first` the index in x of the element that pSrc2 names.
std::vector<Mox32f> insideModel(const std::vector<Mox32f>& h, const Mox32f* x, int64_t first,
                                int dstLen) {
  const int len1 = h.size(), r = len1 % 4;
  const int t = dstLen % 4 == 0 && len1 % 4 == 0 ? 4 : dstLen % 4, u = dstLen - t;
  std::vector<Mox32f> y(dstLen);
  for (int n = 0; n < dstLen; ++n) {
    const auto p = [&](int k) { return h[k] * x[first + n - k]; };
    const auto q = [&](int i) { return p(len1 - 1 - i); };
    if (n < u) {
      Mox32f s[4] = {0, 0, 0, 0};
      for (int i = 0; i < len1 - r; i += 4)
        for (int j = 0; j < 4; ++j) s[j] += p(len1 - 1 - i - j);
      Mox32f sum = (s[0] + s[1]) + (s[2] + s[3]);
      for (int k = r - 1; k >= 0; --k) sum += p(k);
      y[n] = sum;
      continue;
    }
    int P = 0, run = t == 4 ? 8 : 16;
    bool plain = len1 < run;
    if (t <= 2) {
      // Byte offset from x's 64-byte boundary of the element that multiplies q_0.
      const int bytes = t == 2 ? 64 : 32;
      const int64_t at = first + (t == 2 ? u + 2 : u + 1) - len1;
      const int offset = int((at * 4 % bytes + bytes) % bytes);
      P = offset == 0 ? 0 : (bytes - offset) / 4;
      plain = plain || len1 < P + 16;
    }
    Mox32f sum = 0;
    if (plain) {
      for (int i = 0; i < len1; ++i) sum += q(i);
      y[n] = sum;
      continue;
    }
    Mox32f a[8] = {}, b[8] = {};
    for (int i = 0; i < P; ++i) a[0] += q(i);
    const int V = len1 - (len1 - P) % run;
    const bool twoSets = t == 1 || (t == 2 && n == u);
    for (int s = P; s < V; s += run)
      for (int i = 0; i < 8; ++i) {
        a[i] += q(s + i);
        if (run == 16) (twoSets ? b[i] : a[i]) += q(s + 8 + i);
      }
    for (int i = 0; i < 8; ++i) a[i] = twoSets ? a[i] + b[i] : a[i];
    sum = fold(a);
    for (int i = V; i < len1; ++i) sum += q(i);
    y[n] = sum;
  }
  return y;
}

TEST(ConvBiasedPlacement, InsideTailsGroupByTheirPlaceInX) {
  std::mt19937 rng(46115);
  std::uniform_real_distribution<float> u(-1, 1);
  for (const int len1 : {20, 31, 32, 47}) {
    std::vector<Mox32f> h(len1);
    for (auto& v : h) v = u(rng) * float(1 << (rng() % 16));
    for (const int dstLen : {41, 42, 43, 44}) {
      for (int bias = len1 - 1; bias < len1 + 16; ++bias) {
        const int len2 = dstLen + bias + 3;
        alignas(64) static Mox32f x[256];
        for (int i = 0; i < len2; ++i) x[i] = u(rng) * float(1 << (rng() % 16));
        const auto expected = insideModel(h, x, bias, dstLen);
        std::vector<Mox32f> dst(dstLen);
        ASSERT_EQ(moxsConvBiased_32f(h.data(), len1, x + bias, len2, dst.data(), dstLen, bias),
                  moxStatusOk);
        EXPECT_EQ(0, std::memcmp(dst.data(), expected.data(), dstLen * sizeof(Mox32f)))
            << "len1 " << len1 << ", dstLen " << dstLen << ", bias " << bias;
      }
    }
  }
}

// The equal-length and bounded loops run their lanes from tap 0, as for taps on a 32-byte
// boundary, wherever the taps lie.
std::vector<Mox32f> loopModel(const std::vector<Mox32f>& h, const Mox32f* x, int len2, int bias,
                              int dstLen) {
  const int len1 = h.size();
  const bool equal = len1 == len2 && len1 == dstLen && bias == 0;
  std::vector<Mox32f> y(dstLen);
  for (int n = 0; n < dstLen; ++n) {
    const auto has = [&](int k) {
      const int64_t i = int64_t{n} + bias - k;
      return k >= 0 && k < len1 && i >= 0 && i < len2;
    };
    const auto p = [&](int k) { return h[k] * x[n + bias - k]; };
    const int c = equal ? n + 1 : len1, run = equal ? 16 : 8;
    Mox32f sum = 0;
    if (c < run) {
      for (int k = 0; k < c; ++k)
        if (has(k)) sum += p(k);
      y[n] = sum;
      continue;
    }
    const int V = c - c % run;
    Mox32f a[8] = {}, b[8] = {};
    for (int r = 0; r < V; r += run) {
      bool any = false;
      for (int i = 0; i < run; ++i) any = any || has(r + i);
      if (!any) continue;
      for (int i = 0; i < 8; ++i) {
        a[i] += has(r + i) ? p(r + i) : 0.0f;
        if (equal) b[i] += p(r + 8 + i);
      }
    }
    for (int i = 0; i < 8; ++i) a[i] = equal ? a[i] + b[i] : a[i];
    sum = fold(a);
    for (int k = V; k < c; ++k)
      if (has(k)) sum += p(k);
    y[n] = sum;
  }
  return y;
}

TEST(ConvBiasedPlacement, LoopsRunTheirLanesFromTapZeroWhereverTheTapsLie) {
  std::mt19937 rng(46116);
  std::uniform_real_distribution<float> u(-1, 1);
  struct Shape {
    int len1, len2, dstLen, bias;
  } const shapes[] = {{61, 61, 61, 0},  {164, 164, 164, 0}, {20, 60, 50, 5},
                      {33, 40, 45, -3}, {9, 30, 40, 8},     {24, 24, 30, 20}};
  for (const Shape& s : shapes) {
    std::vector<Mox32f> taps(s.len1), x(s.len2);
    for (auto& v : taps) v = u(rng) * float(1 << (rng() % 16));
    for (auto& v : x) v = u(rng) * float(1 << (rng() % 16));
    const auto expected = loopModel(taps, x.data(), s.len2, s.bias, s.dstLen);
    alignas(64) static Mox32f placed[16 + 200];
    for (int offset = 0; offset < 16; ++offset) {
      std::copy(taps.begin(), taps.end(), placed + offset);
      std::vector<Mox32f> dst(s.dstLen);
      // Only the elements of x with a term are read, so pSrc2 may name one outside it.
      ASSERT_EQ(moxsConvBiased_32f(placed + offset, s.len1, x.data() + s.bias, s.len2, dst.data(),
                                   s.dstLen, s.bias),
                moxStatusOk);
      EXPECT_EQ(0, std::memcmp(dst.data(), expected.data(), s.dstLen * sizeof(Mox32f)))
          << s.len1 << "," << s.len2 << "," << s.dstLen << "," << s.bias << " taps offset "
          << offset * 4;
    }
  }
}

}  // namespace
}  // namespace mox::test
