/*
 * Times Mox's element-wise products and quotients against VOLK kernels, or a plain loop for scaled
 * 16-bit products. Both sides read the same operands and write the same dst, which works because
 * their batches run in turn.
 */
#include "mox/multiply.h"

#include "volk_kernels.h"

#include "race.h"

namespace mox::bench {
namespace {

void multiplyComplex(Race& race) {
  constexpr int kLength = 1024;
  const auto a = randomArray<Mox32fc>(kLength, 1), b = randomArray<Mox32fc>(kLength, 2);
  const Array<Mox32fc> dst(kLength);
  race([&] { moxsMul_32fc(a, b, dst, kLength); },
       [&] {
         // The a_avx kernels need 32-byte-aligned operands, which Array's 64-byte alignment
         // satisfies.
         volk_32fc_x2_multiply_32fc_a_avx(dst.as<lv_32fc_t>(), a.as<lv_32fc_t>(), b.as<lv_32fc_t>(),
                                          kLength);
       });
}

[[gnu::noipa]] void plainScaledProduct(const Mox16s* a, const Mox16s* b, Mox16s* dst, int len,
                                       int shift) {
  for (int i = 0; i < len; ++i) {
    const int product = a[i] * b[i];
    // Rounds to nearest with halves to even, for a shift of at least 1. At shift 15, 16384 (0.5)
    // gives 32767 >> 15 = 0, while 49152 (1.5) has an odd quotient, adds one more and gives 65536
    // >> 15 = 2.
    const int rounded = (product + (1 << (shift - 1)) - 1 + ((product >> shift) & 1)) >> shift;
    // At shift 15 only -32768 * -32768 needs the clamp: it yields 32768, cut to 32767.
    dst[i] = static_cast<Mox16s>(std::clamp(rounded, -32768, 32767));
  }
}

void multiplyScaled(Race& race) {
  constexpr int kLength = 2048;
  const auto a = randomArray<Mox16s>(kLength, 1), b = randomArray<Mox16s>(kLength, 2);
  const Array<Mox16s> dst(kLength);
  race([&] { moxsMul_16s_Sfs(a, b, dst, kLength, 15); },
       [&] { plainScaledProduct(a, b, dst, kLength, 15); });
}

void scaleFloats(Race& race) {
  constexpr int kLength = 1024;
  const auto src = randomArray<Mox32f>(kLength, 1);
  const Array<Mox32f> dst(kLength);
  race([&] { moxsMulC_32f(src, 0.5f, dst, kLength); },
       [&] { volk_32f_s32f_multiply_32f_a_avx(dst, src, 0.5f, kLength); });
}

void divideFloats(Race& race) {
  constexpr int kLength = 1024;
  const auto a = randomArray<Mox32f>(kLength, 1), b = randomArray<Mox32f>(kLength, 2);
  const Array<Mox32f> dst(kLength);
  // Mox takes the divisor first and VOLK the dividend first, so the swapped arguments make both
  // compute b / a.
  race([&] { moxsDiv_32f(a, b, dst, kLength); },
       [&] { volk_32f_x2_divide_32f_a_avx(dst, b, a, kLength); });
}

// Divisors away from zero, as the peer gives no special value for a zero one.
template <int Length>
void divideComplex(Race& race) {
  const auto a = randomArray<Mox32fc>(Length, 1);
  // Only b is kept from zero, since a is the dividend in both calls below.
  const Array<Mox32fc> b(test::uniformSignal<Mox32fc>(Length, 0.5, 2, 2));
  const Array<Mox32fc> dst(Length);
  race([&] { moxsDiv_32fc(b, a, dst, Length); },
       [&] {
         volk_32fc_x2_divide_32fc_a(dst.as<lv_32fc_t>(), a.as<lv_32fc_t>(), b.as<lv_32fc_t>(),
                                    Length);
       });
}

// Rows that name "best aligned" call the peer's dispatcher, whose choice here is its AVX kernel.
const Row kRows[] = {
    {"Mul_32fc/1024", "VOLK a_avx", 1.0, multiplyComplex},
    {"Mul_16s_Sfs/2048", "plain loop", 0.9, multiplyScaled},
    {"MulC_32f/1024", "VOLK a_avx", 0, scaleFloats},
    {"Div_32f/1024", "VOLK a_avx", 0, divideFloats},
    {"Div_32fc/1024", "VOLK best aligned", 1.0, divideComplex<1024>},
    {"Div_32fc/32", "VOLK best aligned", 1.0, divideComplex<32>},
};

}  // namespace
}  // namespace mox::bench
