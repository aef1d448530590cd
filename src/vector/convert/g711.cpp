// G.711 companding: A-law and mu-law codes of 16-bit samples.
#include <array>

#include "frame/checks.h"
#include "mox/convert.h"

using namespace mox;

namespace {

// Expands A-law and mu-law bytes to 16-bit or float samples, compresses samples back, and
// translates one code into the other. Decoding and translation read 256-entry tables built at
// compile time, while encoding computes each code by searching for its segment. Float input first
// passes through fromFloat, so both encoders work on 16-bit integers. The exported functions
// differ only in the element function they hand to eachElement, which does the argument check and
// the loop.
constexpr Mox16s aLawValue(int code) {
  const int t = code ^ 0x55, segment = t >> 4 & 7, mantissa = t & 15;
  const int magnitude = segment == 0 ? 16 * mantissa + 8 : (16 * mantissa + 264) << (segment - 1);
  return static_cast<Mox16s>(t & 0x80 ? magnitude : -magnitude);
}

constexpr Mox16s muLawValue(int code) {
  const int t = code ^ 0xFF, segment = t >> 4 & 7, mantissa = t & 15;
  // The bias of 132 goes in before the shift and comes out after it, so segments join without
  // gaps: 0xCE has segment 3 and mantissa 1, giving (140 << 3) - 132 = 988.
  const int magnitude = ((8 * mantissa + 132) << segment) - 132;
  return static_cast<Mox16s>(t & 0x80 ? -magnitude : magnitude);
}

// The code conversions of the standard, on the index of a magnitude (0 the smallest).
constexpr int muLawIndexOfALaw(int j) {
  if (j < 8) return 2 * j + 1;
  if (j < 24) return j + 8;
  if (j < 32) return 32 + (j - 24) / 2;
  if (j < 44) return j + 4;
  if (j < 48) return 48 + (j - 44) / 2;
  if (j < 63) return j + 2;
  if (j < 80) return j + 1;
  return j;
}

// Not an exact inverse of muLawIndexOfALaw, as both merge neighbours: A-law index 25 goes to 32,
// which comes back as 24.
constexpr int aLawIndexOfMuLaw(int k) {
  if (k < 16) return k / 2;
  if (k < 33) return k - 8;
  if (k < 36) return 2 * k - 40;
  if (k < 48) return k - 4;
  if (k < 50) return 2 * k - 51;
  if (k < 64) return k - 2;
  if (k < 81) return k - 1;
  return k;
}

template <class T, class Entry>
constexpr std::array<T, 256> tableOf(Entry entry) {
  std::array<T, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<T>(entry(code));
  return table;
}

constexpr auto kALawValues = tableOf<Mox16s>(aLawValue);
constexpr auto kMuLawValues = tableOf<Mox16s>(muLawValue);
// Bit 7 set means positive in both laws, so it is copied; only the low seven bits are unmasked to
// an index, mapped and masked again.
constexpr auto kALawToMuLaw =
    tableOf<Mox8u>([](int a) { return (a & 0x80) | (muLawIndexOfALaw((a & 0x7F) ^ 0x55) ^ 0x7F); });
constexpr auto kMuLawToALaw =
    tableOf<Mox8u>([](int u) { return (u & 0x80) | (aLawIndexOfMuLaw((u & 0x7F) ^ 0x7F) ^ 0x55); });

Mox8u aLawCode(int x) {
  constexpr int kSegmentEnds[8] = {31, 63, 127, 255, 511, 1023, 2047, 4095};
  const int v = x >> 3;
  // The complement, unlike negation, keeps -4096 within 4095, the last segment end, so the search
  // stays inside the array. For x = 1000, m is 125, segment 2, and the code 0x2F ^ 0xD5 = 0xFA,
  // which decodes to 1008.
  const int m = v >= 0 ? v : ~v;
  int segment = 0;
  while (m > kSegmentEnds[segment]) ++segment;
  const int code = 16 * segment + ((m >> (segment < 2 ? 1 : segment)) & 15);
  return static_cast<Mox8u>(code ^ (v >= 0 ? 0xD5 : 0x55));
}

// Without the sign, which is bit 7.
int muLawMagnitudeCode(int x) {
  // The cap holds segment to 8 at most; a larger sum would make the result negative. For x = 1000,
  // a is 283, segment 4, and the result 0x4E.
  const int a = std::min((x >= 0 ? x : ~x) / 4 + 33, 8191);
  int segment = 1;
  while (a >> (segment + 5)) ++segment;
  return 16 * (8 - segment) + (15 - ((a >> segment) & 15));
}

// Zero gives 0xFF and -1 gives 0x7F: the same magnitude, told apart by the sign bit alone.
Mox8u muLawCode(int x) { return static_cast<Mox8u>(muLawMagnitudeCode(x) | (x >= 0 ? 0x80 : 0)); }

// The float sample on the 16-bit scale, rounded half away from zero by a single-precision sum; a
// NaN gives 0.
int fromFloat(Mox32f x) {
  const Mox32f v = x * 32768.0f;
  // Clamping precedes the int conversion, which is undefined for values out of range.
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): the stated rounding, in single precision
  if (v < 0) return static_cast<int>(static_cast<Mox32f>(v - 0.5f));
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  if (v >= 0) return static_cast<int>(static_cast<Mox32f>(v + 0.5f));
  return 0;
}

template <class Src, class Dst, class Element>
MoxStatus eachElement(const Src* src, Dst* dst, int len, Element element) {
  // On an error nothing is written to dst.
  if (const auto error = checkArrays(len, src, dst)) return error;
  for (int i = 0; i < len; ++i) dst[i] = element(src[i]);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsALawToLin_8u16s(const Mox8u* src, Mox16s* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kALawValues[code]; });
}

MoxStatus MOX_CALL moxsMuLawToLin_8u16s(const Mox8u* src, Mox16s* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kMuLawValues[code]; });
}

MoxStatus MOX_CALL moxsALawToLin_8u32f(const Mox8u* src, Mox32f* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kALawValues[code] * 0x1p-15f; });
}

MoxStatus MOX_CALL moxsMuLawToLin_8u32f(const Mox8u* src, Mox32f* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kMuLawValues[code] * 0x1p-15f; });
}

MoxStatus MOX_CALL moxsLinToALaw_16s8u(const Mox16s* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, aLawCode);
}

MoxStatus MOX_CALL moxsLinToMuLaw_16s8u(const Mox16s* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, muLawCode);
}

MoxStatus MOX_CALL moxsLinToALaw_32f8u(const Mox32f* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, [](Mox32f x) { return aLawCode(fromFloat(x)); });
}

// The sign bit is that of the float: -0.0 counts as positive, and a NaN as negative.
MoxStatus MOX_CALL moxsLinToMuLaw_32f8u(const Mox32f* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, [](Mox32f x) {
    // The sign comes from x because rounding can lose it: -0.00001 rounds to 0 yet must give 0x7F,
    // not 0xFF.
    return static_cast<Mox8u>(muLawMagnitudeCode(fromFloat(x)) | (x >= 0.0f ? 0x80 : 0));
  });
}

MoxStatus MOX_CALL moxsALawToMuLaw_8u(const Mox8u* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kALawToMuLaw[code]; });
}

MoxStatus MOX_CALL moxsMuLawToALaw_8u(const Mox8u* src, Mox8u* dst, int len) {
  return eachElement(src, dst, len, [](Mox8u code) { return kMuLawToALaw[code]; });
}
