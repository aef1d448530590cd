// moxNormB of single-precision real autocorrelation, with the destination at every 4-byte offset
// from a 64-byte boundary: the lags of the whole blocks of 16 from lag 0 are multiplied by the
// refined reciprocal of their term count, the others divided exactly, wherever dst lies.
#include <cstring>
#include <random>
#include <vector>

#include <xmmintrin.h>

#include <gtest/gtest.h>

#include "mox/convolution.h"

namespace mox::test {
namespace {

Mox32f refinedReciprocal(Mox32f d) {
  const Mox32f r0 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
  const Mox32f twice = r0 + r0, product = r0 * d;
  return twice - product * r0;
}

TEST(AutoCorrNormBPlacement, BlocksFromLagZeroWhereverDstLies) {
  std::mt19937 rng(46120);
  std::uniform_real_distribution<float> u(-1, 1);
  alignas(64) static unsigned char bytes[64 + 128 * 4];
  for (const int algType : {int{moxAlgDirect}, int{moxAlgAuto}})
    for (const int srcLen : {20, 37, 70})
      for (const int dstLen : {15, 16, 17, 33, 50, 70}) {
        std::vector<Mox32f> src(srcLen);
        for (auto& v : src) v = u(rng);
        int size = 0;
        ASSERT_EQ(
            moxsAutoCorrNormGetBufferSize(srcLen, dstLen, moxData32f, algType | moxNormB, &size),
            moxStatusOk);
        std::vector<Mox8u> buffer(size);
        // The lags before normalisation, then divided as the steps say.
        std::vector<Mox32f> expected(dstLen);
        ASSERT_EQ(moxsAutoCorrNorm_32f(src.data(), srcLen, expected.data(), dstLen, algType,
                                       buffer.data()),
                  moxStatusOk);
        const int n = std::min(srcLen, dstLen), blocks = n >= 16 ? n / 16 * 16 : 0;
        for (int k = 0; k < n; ++k) {
          const Mox32f d = Mox32f(srcLen - k);
          expected[k] = k < blocks ? expected[k] * refinedReciprocal(d) : expected[k] / d;
        }
        for (int offset = 0; offset <= 60; offset += 4) {
          std::memset(bytes, 0x5A, sizeof bytes);
          auto* dst = reinterpret_cast<Mox32f*>(bytes + offset);
          ASSERT_EQ(moxsAutoCorrNorm_32f(src.data(), srcLen, dst, dstLen, algType | moxNormB,
                                         buffer.data()),
                    moxStatusOk);
          EXPECT_EQ(0, std::memcmp(dst, expected.data(), n * sizeof(Mox32f)))
              << "alg " << algType << ", lengths " << srcLen << ", " << dstLen << ", offset "
              << offset;
          for (int i = 0; i < offset; ++i) ASSERT_EQ(bytes[i], 0x5A);
          for (size_t i = offset + dstLen * 4; i < sizeof bytes; ++i) ASSERT_EQ(bytes[i], 0x5A);
        }
      }
}

}  // namespace
}  // namespace mox::test
