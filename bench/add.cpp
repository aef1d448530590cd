/*
 * Benchmarks of element-wise sums, differences and normalization over arrays of 2048 elements. The
 * functions that kRows lists build their arrays first and then hand race two calls on the same
 * inputs and the same dst, Mox first and the peer second, so that no setup sits inside either
 * call. One peer is a VOLK kernel; the others are the plain loops below, which do the scaling and
 * rounding in scalar arithmetic.
 */
#include "mox/add.h"

#include "volk_kernels.h"

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;

// noipa keeps the compiler from inlining the loop or tailoring it to the caller's constant shift.
// The shift must be at least 1, because the rounding uses shift - 1.
[[gnu::noipa]] void plainScaledSum(const Mox16s* a, const Mox16s* b, Mox16s* dst, int len,
                                   int shift) {
  for (int i = 0; i < len; ++i) {
    const int sum = a[i] + b[i];
    // Rounds to nearest with ties to even: the bias is one short of half, plus one if the floor is
    // odd. With shift 2, 6 gives (6 + 1 + 1) >> 2 = 2 and 10 gives (10 + 1 + 0) >> 2 = 2.
    const int rounded = (sum + (1 << (shift - 1)) - 1 + ((sum >> shift) & 1)) >> shift;
    dst[i] = static_cast<Mox16s>(std::clamp(rounded, -32768, 32767));
  }
}

[[gnu::noipa]] void plainScaledDifference(const Mox32s* a, const Mox32s* b, Mox32s* dst, int len,
                                          int shift) {
  for (int i = 0; i < len; ++i) {
    // The first array is taken from the second, in 64 bits because the difference can need 33.
    const int64_t t = int64_t{b[i]} - a[i];
    const int64_t rounded = (t + (int64_t{1} << (shift - 1)) - 1 + ((t >> shift) & 1)) >> shift;
    // With shift 1 the largest difference, 4294967295, rounds to 2147483648, one above INT32_MAX,
    // so the clamp has work to do.
    dst[i] = static_cast<Mox32s>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
  }
}

[[gnu::noipa]] void plainHalvedSum(const Mox8u* src, Mox8u val, Mox8u* dst, int len) {
  for (int i = 0; i < len; ++i) {
    const int t = src[i] + val;
    // Ties to even for a shift of 1: 81 gives 40 and 83 gives 42. The largest sum, 510, gives 255,
    // so no clamp is needed.
    dst[i] = static_cast<Mox8u>((t + ((t >> 1) & 1)) >> 1);
  }
}

[[gnu::noipa]] void plainNormalized(const Mox32f* src, Mox32f* dst, int len, Mox32f sub,
                                    Mox32f div) {
  const Mox32f rcp = 1 / div;
  for (int i = 0; i < len; ++i) dst[i] = (src[i] - sub) * rcp;
}

void addFloats(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 1), b = randomArray<Mox32f>(kLength, 2);
  const Array<Mox32f> dst(kLength);
  race([&] { moxsAdd_32f(a, b, dst, kLength); },
       [&] { volk_32f_x2_add_32f_a_avx(dst, a, b, kLength); });
}

void addScaled(Race& race) {
  const auto a = randomArray<Mox16s>(kLength, 1), b = randomArray<Mox16s>(kLength, 2);
  const Array<Mox16s> dst(kLength);
  race([&] { moxsAdd_16s_Sfs(a, b, dst, kLength, 2); },
       [&] { plainScaledSum(a, b, dst, kLength, 2); });
}

void subtractScaledWords(Race& race) {
  const auto a = randomArray<Mox32s>(kLength, 1), b = randomArray<Mox32s>(kLength, 2);
  const Array<Mox32s> dst(kLength);
  race([&] { moxsSub_32s_Sfs(a, b, dst, kLength, 2); },
       [&] { plainScaledDifference(a, b, dst, kLength, 2); });
}

void addConstantToBytes(Race& race) {
  const auto src = randomArray<Mox8u>(kLength);
  const Array<Mox8u> dst(kLength);
  race([&] { moxsAddC_8u_Sfs(src, 77, dst, kLength, 1); },
       [&] { plainHalvedSum(src, 77, dst, kLength); });
}

void normalizeFloats(Race& race) {
  const auto src = randomArray<Mox32f>(kLength);
  const Array<Mox32f> dst(kLength);
  race([&] { moxsNormalize_32f(src, dst, kLength, 0.5f, 3.0f); },
       [&] { plainNormalized(src, dst, kLength, 0.5f, 3.0f); });
}

// The lengths in the names are plain text: a change of kLength must be repeated here.
const Row kRows[] = {
    {"Add_32f/2048", "VOLK a_avx", 0.9, addFloats},
    {"Add_16s_Sfs/2048", "plain loop", 0.9, addScaled},
    {"Sub_32s_Sfs/2048", "plain loop", 0, subtractScaledWords},
    {"AddC_8u_Sfs/2048", "plain loop", 0, addConstantToBytes},
    {"Normalize_32f/2048", "plain loop", 0, normalizeFloats},
};

}  // namespace
}  // namespace mox::bench
