#include <vector>

#include "filter/convolution/biased_convolution.h"
#include "support/compare.h"
#include "support/signals.h"

namespace mox::test {
namespace {

Mox32f fold(const Mox32f* l) {
  return ((l[0] + l[4]) + (l[2] + l[6])) + ((l[1] + l[5]) + (l[3] + l[7]));
}

// The kernels that no window reaches: (11, 50, 40, 10) and the four-sum form of (40, 40, 40, 0).
TEST(BiasedKernels, UnreachedShapesKeepTheirGroupings) {
  const auto taps = uniformSignal<Mox32f>(40, -1, 1, 1), x = uniformSignal<Mox32f>(50, -1, 1, 2);
  std::vector<Mox32f> y(40), expected(40);
  biased::ownsConvBiased_32f_11_50_40_10(taps.data(), x.data() + 10, y.data());
  for (int n = 0; n < 40; ++n) {
    const auto p = [&](int k) { return taps[k] * x[n + 10 - k]; };
    expected[n] = (p(1) + p(2)) +
                  (p(0) + (((p(3) + p(4)) + (p(5) + p(6))) + ((p(7) + p(8)) + (p(9) + p(10)))));
  }
  EXPECT_TRUE(sameValues(y, expected));
  biased::ownsConvBiasedSum4_32f(taps.data(), x.data(), y.data(), 40);
  for (int n = 0; n < 40; ++n) {
    Mox32f s[4] = {};
    for (int k = 0; k <= n; ++k) s[k % 4] += taps[k] * x[n - k];
    expected[n] = n == 0   ? s[0]
                  : n == 1 ? s[0] + s[1]
                  : n == 2 ? (s[0] + s[1]) + s[2]
                           : (s[0] + s[1]) + (s[2] + s[3]);
  }
  EXPECT_TRUE(sameValues(y, expected));
}

// 31 taps, 41 outputs: output 40 is the one tail output, grouped by the place of its first element
// src2[10] as if src2 lay at a 64-byte boundary (40 bytes past, so 6 single products before the
// runs of 16), wherever src2 lies.
TEST(BiasedKernels, LastOutputFollowsThePlaceOfItsElementsInSrc2) {
  const auto taps = uniformSignal<Mox32f>(31, -1, 1, 3);
  alignas(32) Mox32f storage[128];
  const auto values = uniformSignal<Mox32f>(128, -1, 1, 4);
  std::copy(values.begin(), values.end(), storage);
  for (const int shift : {0, 1, 3}) {
    // src2[10], which output 40 multiplies with q_0, lies at storage + 64 + shift.
    const Mox32f* src2 = storage + 54 + shift;
    std::vector<Mox32f> y(41);
    biased::ownsConvBiased_32f(taps.data(), 31, src2, y.data(), 41);
    const auto q = [&](int i) { return taps[30 - i] * src2[10 + i]; };
    const int head = 6;
    Mox32f a[8] = {}, b[8] = {};
    for (int i = 0; i < head; ++i) a[0] += q(i);
    int r = head;
    for (; r + 16 <= 31; r += 16)
      for (int i = 0; i < 8; ++i) {
        a[i] += q(r + i);
        b[i] += q(r + 8 + i);
      }
    for (int i = 0; i < 8; ++i) a[i] += b[i];
    Mox32f expected = fold(a);
    for (int i = r; i < 31; ++i) expected += q(i);
    EXPECT_EQ(y[40], expected) << shift;
  }
}

}  // namespace
}  // namespace mox::test
