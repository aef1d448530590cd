#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "mox/convert.h"
#include "support/guarded.h"
#include "support/reference.h"

namespace mox::test {
namespace {

// x * 2^-scaleFactor rounded as rndMode says (0 toward zero, 1 ties to even, 2 ties away) and
// saturated; a NaN gives nanValue.
template <class Dst>
Dst roundedExactly(long double x, int scaleFactor, int rndMode, Dst nanValue) {
  if (std::isnan(x)) return nanValue;
  const long double v = std::ldexp(x, -scaleFactor);
  const long double r = rndMode == 0   ? std::trunc(v)
                        : rndMode == 1 ? std::nearbyint(v)
                                       : std::round(v);
  return saturated<Dst>(r);
}

// Up to 256 elements the exponents are looked at before converting: an element out of range or
// NaN, wherever it lies, takes the whole array to the stated values and word. The values from
// singles do not depend on the caller's rounding field; the word is compared where the caller
// rounds to nearest.
TEST(Convert, ShortConversionsFindTheElementOutOfRange) {
  const unsigned entry = _mm_getcsr();
  const double culprits[] = {3e9, -3e9, 2147483648.0, NAN};
  for (const int len : {8, 9, 16, 17, 23, 33, 64, 100, 256}) {
    std::vector<double> values(len);
    for (int i = 0; i < len; ++i) values[i] = (i % 41 - 20) * 24.25 + (i % 3) * 0.25;
    for (const int at : {-1, 0, len / 2, len - 1}) {
      std::vector<double> src = values;
      for (const double culprit : culprits) {
        if (at >= 0) src[at] = culprit;
        const std::vector<float> singles(src.begin(), src.end());
        for (const int mode : {0, 1, 2}) {
          for (const int s : {0, -20, 3}) {
            for (const unsigned caller : {0x1F80u, 0x3F80u, 0x5F80u, 0x7F80u}) {
              SCOPED_TRACE(testing::Message()
                           << "len " << len << " at " << at << " culprit " << culprit << " mode "
                           << mode << " sf " << s << " caller " << std::hex << caller);
              std::vector<Mox32s> words(len), fromDoubles(len);
              std::vector<Mox16s> shorts(len);
              _mm_setcsr(caller);
              moxsConvert_32f32s_Sfs(singles.data(), words.data(), len, MoxRoundMode(mode), s);
              const unsigned afterWords = _mm_getcsr();
              _mm_setcsr(caller);
              moxsConvert_32f16s_Sfs(singles.data(), shorts.data(), len, MoxRoundMode(mode), s);
              const unsigned afterShorts = _mm_getcsr();
              _mm_setcsr(caller);
              moxsConvert_64f32s_Sfs(src.data(), fromDoubles.data(), len, MoxRoundMode(mode), s);
              _mm_setcsr(entry);
              if (caller == 0x1F80u) {
                EXPECT_EQ(afterWords & ~0x3Eu, 0x1F80u);
                EXPECT_EQ(afterShorts & ~0x3Eu, 0x1F80u);
              }
              for (int i = 0; i < len; ++i) {
                ASSERT_EQ(words[i],
                          roundedExactly<Mox32s>(singles[i], s, mode, mode == 2 ? 2147483647 : 0))
                    << i;
                ASSERT_EQ(shorts[i],
                          roundedExactly<Mox16s>(singles[i], s, mode, mode == 2 ? 32767 : 0))
                    << i;
                // From doubles, modes 1 and 2 round by the caller's field.
                if (caller != 0x1F80u && mode != 0) continue;
                ASSERT_EQ(
                    fromDoubles[i],
                    roundedExactly<Mox32s>(src[i], s, mode, mode == 2 ? 2147483647 : -2147483648))
                    << i;
              }
            }
          }
        }
        if (at < 0) break;
      }
    }
  }
}

// Up to 64 elements the whole source is looked at before anything is stored, in registers of
// which the last ones overlap those before: an element that needs the stated steps in any of them,
// in place too, and exponents that OR together past the bound although each lies below it.
TEST(Convert, ShortConversionsLookAtEveryRegisterFirst) {
  const unsigned entry = _mm_getcsr();
  struct Put {
    int at;  // from the end where negative
    float x;
  };
  const std::vector<std::vector<Put>> cases = {
      {},
      {{0, NAN}},
      {{-1, NAN}},
      {{-1, 3e9f}},
      {{-8, -3e9f}},
      {{-9, INFINITY}},
      {{1, -NAN}, {-1, 2147483648.0f}},
      {{1, 0x1.8p30f}, {-1, 0x1.4p27f}},  // exponent fields 0x9D | 0x9A = 0x9F
  };
  for (const int len : {8, 15, 16, 17, 24, 31, 32, 33, 40, 57, 63, 64, 65}) {
    std::vector<float> values(len);
    for (int i = 0; i < len; ++i) values[i] = float((i % 37 - 18) * 1.75 + (i % 5) * 0.125);
    for (const auto& puts : cases) {
      std::vector<float> src = values;
      for (const Put put : puts) src[put.at < 0 ? std::max(len + put.at, 0) : put.at] = put.x;
      for (const int mode : {0, 1, 2}) {
        for (const int s : {0, -1}) {
          SCOPED_TRACE(testing::Message() << "len " << len << " case " << &puts - cases.data()
                                          << " mode " << mode << " sf " << s);
          std::vector<Mox32s> words(len);
          std::vector<Mox16s> shorts(len);
          _mm_setcsr(0x1F80);
          moxsConvert_32f32s_Sfs(src.data(), words.data(), len, MoxRoundMode(mode), s);
          const unsigned afterWords = _mm_getcsr();
          _mm_setcsr(0x1F80);
          moxsConvert_32f16s_Sfs(src.data(), shorts.data(), len, MoxRoundMode(mode), s);
          const unsigned afterShorts = _mm_getcsr();
          std::vector<Mox8s> bytes(len);
          std::vector<Mox16u> halves(len);
          moxsConvert_32f8s_Sfs(src.data(), bytes.data(), len, MoxRoundMode(mode), s);
          moxsConvert_32f16u_Sfs(src.data(), halves.data(), len, MoxRoundMode(mode), s);
          std::vector<float> both = src;
          moxsConvert_32f32s_Sfs(both.data(), reinterpret_cast<Mox32s*>(both.data()), len,
                                 MoxRoundMode(mode), s);
          _mm_setcsr(entry);
          EXPECT_EQ(afterWords & ~0x3Eu, 0x1F80u);
          EXPECT_EQ(afterShorts & ~0x3Eu, 0x1F80u);
          EXPECT_EQ(std::memcmp(both.data(), words.data(), sizeof(Mox32s) * len), 0);
          for (int i = 0; i < len; ++i) {
            const int32_t nan = !std::signbit(src[i]) ? 2147483647 : -2147483647 - 1;
            ASSERT_EQ(words[i], roundedExactly<Mox32s>(src[i], s, mode, mode == 2 ? nan : 0)) << i;
            ASSERT_EQ(shorts[i], roundedExactly<Mox16s>(src[i], s, mode, mode == 2 ? 32767 : 0))
                << i;
            ASSERT_EQ(bytes[i], roundedExactly<Mox8s>(src[i], s, mode, mode == 2 ? 127 : 0)) << i;
            ASSERT_EQ(halves[i], roundedExactly<Mox16u>(src[i], s, mode, 0)) << i;
          }
        }
      }
    }
  }
}

// The 8-bit members at short lengths give under every caller's rounding field what they give
// under round to nearest: mode 1 rounds ties to even, not by the field.
TEST(Convert, ShortConversionsTo8BitsIgnoreTheCallersField) {
  const unsigned entry = _mm_getcsr();
  for (const int len : {8, 17, 64, 256}) {
    std::vector<float> src(len);
    for (int i = 0; i < len; ++i) src[i] = float((i % 23 - 11) * 4.5 + (i % 3) * 0.25);
    for (const int mode : {0, 1, 2}) {
      std::vector<Mox8s> signedNearest(len), signedOther(len);
      std::vector<Mox8u> unsignedNearest(len), unsignedOther(len);
      _mm_setcsr(0x1F80);
      moxsConvert_32f8s_Sfs(src.data(), signedNearest.data(), len, MoxRoundMode(mode), 0);
      moxsConvert_32f8u_Sfs(src.data(), unsignedNearest.data(), len, MoxRoundMode(mode), -1);
      for (const unsigned caller : {0x3F80u, 0x5F80u, 0x7F80u}) {
        _mm_setcsr(caller);
        moxsConvert_32f8s_Sfs(src.data(), signedOther.data(), len, MoxRoundMode(mode), 0);
        moxsConvert_32f8u_Sfs(src.data(), unsignedOther.data(), len, MoxRoundMode(mode), -1);
        _mm_setcsr(entry);
        EXPECT_EQ(signedOther, signedNearest) << len << " mode " << mode << std::hex << caller;
        EXPECT_EQ(unsignedOther, unsignedNearest) << len << " mode " << mode << std::hex << caller;
      }
      _mm_setcsr(entry);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(signedNearest[i], roundedExactly<Mox8s>(src[i], 0, mode, 0)) << i;
    }
  }
}

// At every short length the values and the word are those that the same elements give in a long
// array, which goes through the stated steps a pass at a time: in each mode, at each scale factor,
// under each caller's word, with every element in range or with one that is not. In place, where
// the header promises nothing, the values are still those. The arrays lie at the end and the start
// of a page.
TEST(Convert, ShortConversionsGiveWhatLongOnesGive) {
  const unsigned entry = _mm_getcsr();
  constexpr int kLong = 300;
  // Where the invalid flag was raised before the call, the long arrays look for NaNs and for
  // values from 2^31 on by comparisons, which raise the denormal flag on a subnormal.
  constexpr unsigned kDenormalFlag = 0x2;
  const auto check = [&]<class Src, class Dst>(auto convert, const char* name) {
    for (int len = 1; len <= 80; ++len) {
      const Placement srcAt{len % 2 ? Placement::AtEnd : Placement::AtStart};
      const Placement dstAt{len % 2 ? Placement::AtStart : Placement::AtEnd};
      for (const double culprit : {0.0, double(NAN), 3e9, -double(INFINITY), 1e5, 1e-40}) {
        for (const int s : {0, -1, 3, -20, 126, 127, -127, -130}) {
          // Ties and other fractions after scaling, and the culprit at a place that moves.
          std::vector<Src> values(len);
          for (int i = 0; i < len; ++i)
            values[i] = Src(std::ldexp((i * 7 % 41 - 20) * 0.75 + (i % 3) * 0.125, s));
          if (culprit != 0) values[((len * 5 + s) % len + len) % len] = Src(culprit);
          std::vector<Src> repeated(kLong);
          for (int i = 0; i < kLong; ++i) repeated[i] = values[i % len];
          const Guarded<Src> src(values.data(), len, srcAt);
          for (const int mode : {0, 1, 2}) {
            for (const unsigned caller : {0x1F80u, 0x3F80u, 0x7F80u, 0x1FC0u, 0x9F81u}) {
              SCOPED_TRACE(testing::Message()
                           << name << " len " << len << " culprit " << culprit << " sf " << s
                           << " mode " << mode << " caller " << std::hex << caller);
              const Guarded<Dst> dst(len, dstAt);
              std::vector<Dst> whole(kLong);
              _mm_setcsr(caller);
              ASSERT_EQ(convert(src.data(), dst.data(), len, MoxRoundMode(mode), s), moxStatusOk);
              const unsigned afterShort = _mm_getcsr();
              _mm_setcsr(caller);
              ASSERT_EQ(convert(repeated.data(), whole.data(), kLong, MoxRoundMode(mode), s),
                        moxStatusOk);
              const unsigned afterLong = _mm_getcsr();
              _mm_setcsr(entry);
              ASSERT_EQ(afterShort & ~kDenormalFlag, afterLong & ~kDenormalFlag);
              ASSERT_EQ(std::memcmp(dst.data(), whole.data(), len * sizeof(Dst)), 0);
              if constexpr (sizeof(Src) == sizeof(Dst)) {
                const Guarded<Src> both(values.data(), len, dstAt);
                _mm_setcsr(caller);
                convert(both.data(), reinterpret_cast<Dst*>(both.data()), len, MoxRoundMode(mode),
                        s);
                _mm_setcsr(entry);
                ASSERT_EQ(std::memcmp(both.data(), whole.data(), len * sizeof(Dst)), 0);
              }
            }
          }
        }
      }
    }
  };
  check.template operator()<Mox32f, Mox8s>(moxsConvert_32f8s_Sfs, "32f8s");
  check.template operator()<Mox32f, Mox8u>(moxsConvert_32f8u_Sfs, "32f8u");
  check.template operator()<Mox32f, Mox16s>(moxsConvert_32f16s_Sfs, "32f16s");
  check.template operator()<Mox32f, Mox16u>(moxsConvert_32f16u_Sfs, "32f16u");
  check.template operator()<Mox32f, Mox32s>(moxsConvert_32f32s_Sfs, "32f32s");
  check.template operator()<Mox64f, Mox16s>(moxsConvert_64f16s_Sfs, "64f16s");
  check.template operator()<Mox64f, Mox32s>(moxsConvert_64f32s_Sfs, "64f32s");
  check.template operator()<Mox64f, Mox64s>(moxsConvert_64f64s_Sfs, "64f64s");
}

}  // namespace
}  // namespace mox::test
