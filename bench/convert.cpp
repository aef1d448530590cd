/*
 * Benchmarks of conversions between sample types, of complex magnitudes and of splitting complex
 * arrays into real and imaginary planes, against VOLK kernels. Each function allocates its source
 * and destinations and passes race a Mox call and a VOLK call that do the same work; VOLK takes
 * its destinations first, Mox its sources. The templates are instantiated at a long and a short
 * length, which shows the fixed cost of a call beside its cost per element.
 */
#include "mox/convert.h"
#include "mox/complex.h"

#include "volk_kernels.h"

#include "race.h"

namespace mox::bench {
namespace {

void convertToShorts(Race& race) {
  constexpr int kLength = 2048;
  // The inputs reach past the 16-bit range of -32768 to 32767, so this row also covers values that
  // do not fit, unlike the scaled rows below.
  const Array<Mox32f> src(test::uniformSignal<Mox32f>(kLength, -40000, 40000));
  const Array<Mox16s> dst(kLength);
  // A scale factor of 0 leaves the values as they are, which for the peer is a multiplier of 1.
  race([&] { moxsConvert_32f16s_Sfs(src, dst, kLength, moxRoundNearestEven, 0); },
       [&] { volk_32f_s32f_convert_16i_a_avx(dst, src, 1.0f, kLength); });
}

// Fixed-point outputs: 2^14 and 2^20 times values in [-1, 1).
template <int Length>
void scaledToShorts(Race& race) {
  const auto src = randomArray<Mox32f>(Length);
  const Array<Mox16s> dst(Length);
  // A negative scale factor multiplies: -14 pairs with the peer's 0x1p14f, so 0.5 becomes 8192.
  // The two must change together. Inputs in [-1, 1) stay within 16384 in size, so nothing
  // saturates.
  race([&] { moxsConvert_32f16s_Sfs(src, dst, Length, moxRoundNearestEven, -14); },
       [&] { volk_32f_s32f_convert_16i_a_avx(dst, src, 0x1p14f, Length); });
}

template <int Length>
void scaledToWords(Race& race) {
  const auto src = randomArray<Mox32f>(Length);
  const Array<Mox32s> dst(Length);
  // Here -20 pairs with 0x1p20f: 0.5 becomes 524288, far inside the 32-bit range.
  race([&] { moxsConvert_32f32s_Sfs(src, dst, Length, moxRoundNearestEven, -20); },
       [&] { volk_32f_s32f_convert_32i_a(dst, src, 0x1p20f, Length); });
}

template <int Length>
void widenToDoubles(Race& race) {
  // The output takes twice the bytes of the input: at 2048 elements, 8 KB are read and 16 KB
  // written.
  const auto src = randomArray<Mox32f>(Length);
  const Array<Mox64f> dst(Length);
  race([&] { moxsConvert_32f64f(src, dst, Length); },
       [&] { volk_32f_convert_64f_a(dst, src, Length); });
}

template <int Length>
void narrowToFloats(Race& race) {
  const auto src = randomArray<Mox64f>(Length);
  const Array<Mox32f> dst(Length);
  race([&] { moxsConvert_64f32f(src, dst, Length); },
       [&] { volk_64f_convert_32f_a_avx(dst, src, Length); });
}

void magnitudes(Race& race) {
  // 1024 complex values hold 2048 floats, as much input as the real rows of length 2048.
  constexpr int kLength = 1024;
  const Array<Mox32fc> src(test::uniformSignal<Mox32fc>(kLength, -100, 100));
  const Array<Mox32f> dst(kLength);
  // as only changes the pointer type for the peer: both calls read the same interleaved pairs.
  race([&] { moxsMagnitude_32fc(src, dst, kLength); },
       [&] { volk_32fc_magnitude_32f_a_avx(dst, src.as<lv_32fc_t>(), kLength); });
}

template <int Length>
void floatPlanes(Race& race) {
  const auto src = randomArray<Mox32fc>(Length);
  const Array<Mox32f> re(Length), im(Length);
  race([&] { moxsCplxToReal_32fc(src, re, im, Length); },
       [&] { volk_32fc_deinterleave_32f_x2_a(re, im, src.as<lv_32fc_t>(), Length); });
}

// The peer's best kernel without AVX2 is SSSE3.
template <int Length>
void shortPlanes(Race& race) {
  // The length counts complex values, so 32 of them are 64 shorts in and 32 in each plane.
  const auto src = randomArray<Mox16sc>(Length);
  const Array<Mox16s> re(Length), im(Length);
  race([&] { moxsCplxToReal_16sc(src, re, im, Length); },
       [&] { volk_16ic_deinterleave_16i_x2_a_ssse3(re, im, src.as<lv_16sc_t>(), Length); });
}

// Rows that name "best aligned" call the peer's dispatcher, whose choice for these functions is
// its AVX kernel; "a_avx" and "a_ssse3" call that kernel directly.
const Row kRows[] = {
    {"Convert_32f16s_Sfs/2048", "VOLK a_avx", 0.7, convertToShorts},
    {"Convert_32f16s_Sfs sf-14/2048", "VOLK a_avx", 1.0, scaledToShorts<2048>},
    {"Convert_32f16s_Sfs sf-14/64", "VOLK a_avx", 1.0, scaledToShorts<64>},
    {"Convert_32f32s_Sfs sf-20/2048", "VOLK best aligned", 1.0, scaledToWords<2048>},
    {"Convert_32f32s_Sfs sf-20/64", "VOLK best aligned", 1.0, scaledToWords<64>},
    {"Convert_32f64f/2048", "VOLK best aligned", 1.0, widenToDoubles<2048>},
    {"Convert_32f64f/64", "VOLK best aligned", 1.0, widenToDoubles<64>},
    {"Convert_64f32f/2048", "VOLK a_avx", 1.0, narrowToFloats<2048>},
    {"Convert_64f32f/64", "VOLK a_avx", 1.0, narrowToFloats<64>},
    {"Magnitude_32fc/1024", "VOLK a_avx", 0.7, magnitudes},
    {"CplxToReal_32fc/1024", "VOLK best aligned", 1.0, floatPlanes<1024>},
    {"CplxToReal_32fc/32", "VOLK best aligned", 1.0, floatPlanes<32>},
    {"CplxToReal_16sc/1024", "VOLK a_ssse3", 1.0, shortPlanes<1024>},
    {"CplxToReal_16sc/32", "VOLK a_ssse3", 1.0, shortPlanes<32>},
};

}  // namespace
}  // namespace mox::bench
