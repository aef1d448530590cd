// Double-precision direct convolution against a scalar model of its stated groupings, with the
// destination at every 8-byte offset from a 64-byte boundary: every placement takes the groupings
// of a destination on a 16-byte boundary.
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convolution.h"

namespace mox::test {
namespace {

// y = x * h added into cleared outputs, x the longer operand.
std::vector<Mox64f> model(const std::vector<Mox64f>& x, const std::vector<Mox64f>& h) {
  // The caller passes the longer operand as x. The model groups by the length of x, so exchanged
  // operands would give other roundings of the same sums.
  const int L = x.size(), M = h.size();
  std::vector<Mox64f> y(L + M - 1, 0.0);
  // A longer operand below 8 samples takes one pass per tap, so each output grows from its lowest
  // tap upwards, one product at a time.
  if (L < 8) {
    for (int k = 0; k < M; ++k)
      for (int n = 0; n < L; ++n) y[n + k] = h[k] * x[n] + y[n + k];
    return y;
  }
  // The remainder of L by 4 selects how the last outputs of a four-tap block are grouped.
  const int e = L % 4;
  for (int g = 0; 4 * g < M; ++g) {
    // Taps go in blocks of four with a shorter last one: M = 6 gives G = 4, then G = 2.
    const int G = M - 4 * g < 4 ? M - 4 * g : 4;
    for (int r = 0; r <= L + G - 2; ++r) {
      double p[4] = {0, 0, 0, 0};
      // Products that fall outside x stay zero, and the edge branches below leave them out of
      // their sums.
      for (int i = 0; i < G; ++i)
        if (r - i >= 0 && r - i < L) p[i] = h[4 * g + i] * x[r - i];
      // Each block adds to what the blocks before it left in the output, so the blocks must run in
      // increasing g.
      const double v = y[4 * g + r];
      const double p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
      double out;
      // The chain takes the first match. L is at least 8 here, so the leading cases r = 0 to 3
      // never meet the trailing ones, which begin at L - 2.
      if (G == 4) {
        if (r == 0)
          out = p0 + v;
        else if (r == 1)
          out = (p1 + p0) + v;
        else if (r == 2)
          out = (p2 + (p0 + p1)) + v;
        else if (r == 3)
          out = ((p2 + p3) + (p0 + p1)) + v;
        else if (e == 0 && r == L)
          out = (p1 + p3) + (p2 + v);
        else if (e == 0 && r == L + 1)
          out = p3 + (p2 + v);
        else if (e == 1 && r == L - 1)
          out = (p2 + p1) + ((p3 + v) + p0);
        else if (e == 1 && r == L)
          out = (p2 + p1) + (p3 + v);
        else if (e == 1 && r == L + 1)
          out = p2 + (p3 + v);
        else if (e == 2 && (r == L - 2 || r == L - 1))
          out = (p2 + p1) + ((p3 + v) + p0);
        else if (e == 2 && r == L)
          out = (p3 + v) + (p2 + p1);
        else if (e == 2 && r == L + 1)
          out = (p3 + v) + p2;
        else if (e == 3 && r == L)
          out = ((p3 + p2) + v) + p1;
        else if (e == 3 && r == L + 1)
          out = (p2 + p3) + v;
        else if (r == L + 2)
          out = p3 + v;
        else
          out = ((p3 + p2) + v) + (p0 + p1);
      } else if (G == 3) {
        if (r == 0)
          out = p0 + v;
        else if (r == 1)
          out = (p1 + p0) + v;
        else if (r == 2 || r == 3)
          out = ((p2 + p0) + p1) + v;
        else if (r == L)
          out = e == 0 ? (p2 + v) + p1 : (p2 + p1) + v;
        else if (r == L + 1)
          out = p2 + v;
        else
          out = (p2 + p1) + (p0 + v);
      } else if (G == 2) {
        out = r == 0 ? p0 + v : r == L ? p1 + v : (p0 + p1) + v;
      } else {
        out = p0 + v;
      }
      y[4 * g + r] = out;
    }
  }
  return y;
}

TEST(Conv64fPlacement, DirectSumsGroupAsOnA16ByteBoundaryWhereverDstLies) {
  std::mt19937 rng(46150);
  std::uniform_real_distribution<double> u(-1, 1);
  // Factors from 1 to 2^29 spread the magnitudes, so that a different order of additions tends to
  // show in the last bits.
  const auto mixed = [&](int n) {
    std::vector<Mox64f> v(n);
    for (auto& value : v) value = u(rng) * double(1u << (rng() % 30));
    return v;
  };
  // The largest case ends at byte 56 + 78 * 8 = 680 of 1088, which leaves a filled margin behind
  // every output.
  alignas(64) static unsigned char bytes[64 + 128 * 8];
  for (int len1 = 1; len1 <= 40; len1 += 3)
    for (int len2 = 1; len2 <= 40; len2 += 2) {
      const auto a = mixed(len1), b = mixed(len2);
      const auto expected = len1 >= len2 ? model(a, b) : model(b, a);
      const int n = len1 + len2 - 1;
      for (int offset = 0; offset <= 56; offset += 8)
        for (const int form : {0, 1, 2}) {
          // Form 0 is the call without a buffer, form 1 passes algType 1 and form 2 passes algType
          // 0. All three must give the same bits.
          auto* dst = reinterpret_cast<Mox64f*>(bytes + offset);
          std::memset(bytes, 0x5A, sizeof bytes);
          alignas(64) static Mox8u buffer[1 << 16];
          int size = 0;
          ASSERT_EQ(moxsConvolveGetBufferSize(len1, len2, moxData64f, form == 1 ? 1 : 0, &size),
                    moxStatusOk);
          ASSERT_LE(size, int(sizeof buffer));
          const MoxStatus status = form == 0 ? moxsConv_64f(a.data(), len1, b.data(), len2, dst)
                                             : moxsConvolve_64f(a.data(), len1, b.data(), len2, dst,
                                                                form == 1 ? 1 : 0, buffer);
          ASSERT_EQ(status, moxStatusOk);
          EXPECT_EQ(0, std::memcmp(dst, expected.data(), n * sizeof(Mox64f)))
              << "lengths " << len1 << ", " << len2 << ", dst offset " << offset << ", form "
              << form;
          // The fill must survive from the end of the output to the end of the array, and below in
          // front of it.
          for (size_t i = offset + n * 8; i < sizeof bytes; ++i) ASSERT_EQ(bytes[i], 0x5A);
          for (int i = 0; i < offset; ++i) ASSERT_EQ(bytes[i], 0x5A);
        }
    }
}

}  // namespace
}  // namespace mox::test
