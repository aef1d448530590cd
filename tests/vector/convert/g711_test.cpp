/*
 * Checks the A-law and mu-law conversions against a plain model that computes samples from the
 * bits of a code and finds codes by search. Decoders are compared with the two sample functions
 * directly. The 16-bit encoders run over all 65536 inputs, and the resulting tables, indexed by x
 * + 32768, then serve as the reference for other signals and for float input. Direct conversions
 * between the two codes are pinned by chosen entries and by counting where they differ from
 * decoding and encoding again.
 */
#include <cmath>
#include <numeric>

#include "mox/convert.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

// The samples of the codes, by the standard's definition.
int aLawSample(int code) {
  // After the XOR, bit 7 set means positive, bits 4 to 6 are the segment and bits 0 to 3 the
  // mantissa. Code 0xD5 gives t = 0x80 and the sample 8; 0xAA gives t = 0xFF and (240 + 264) << 6
  // = 32256. No code gives 0.
  const int t = code ^ 0x55, segment = t >> 4 & 7, mantissa = t & 15;
  const int magnitude = segment ? (16 * mantissa + 264) << (segment - 1) : 16 * mantissa + 8;
  return t & 0x80 ? magnitude : -magnitude;
}

int muLawSample(int code) {
  // Bit 7 of t means negative here, the reverse of A-law. Code 0x80 gives t = 0x7F and (252 << 7)
  // - 132 = 32124. Both 0xFF and 0x7F give 0, which codeOf has to tell apart by the code's own
  // sign bit.
  const int t = code ^ 0xFF, segment = t >> 4 & 7, mantissa = t & 15;
  const int magnitude = ((8 * mantissa + 132) << segment) - 132;
  return t & 0x80 ? -magnitude : magnitude;
}

// The code of the segment that holds x: for x >= 0 the largest sample that lies at most half a step
// above x's lower end, and for x < 0 the negative of that of -x - 1.
template <class Sample>
int codeOf(int x, Sample sample, int halfStepOfSegment0) {
  // Subtracting 1 keeps -32768 in range and shifts the negative boundaries by one. In mu-law 100
  // reaches the sample 104, as 104 - 4 <= 100, and gives 0xF2, while -100 becomes 99, stays at 96
  // and gives 0x73.
  const int magnitude = x >= 0 ? x : -x - 1;
  int best = -1, bestValue = -1;
  for (int code = 0; code < 256; ++code) {
    const int value = sample(code);
    const int t = std::abs(value);
    const bool positive = value > 0 || (value == 0 && (code & 0x80));
    if (positive != (x >= 0) && value != 0) continue;
    const int segment = ((sample == aLawSample ? code ^ 0x55 : code ^ 0xFF) >> 4) & 7;
    // A-law segments 0 and 1 have the same step, so the doubling starts one segment later than in
    // mu-law.
    const int halfStep = halfStepOfSegment0 << std::max(segment - (sample == aLawSample), 0);
    if (t - halfStep <= magnitude && t > bestValue &&
        (value == 0 ? (code & 0x80) == (x >= 0 ? 0x80 : 0) : true)) {
      best = code;
      bestValue = t;
    }
  }
  return best;
}

TEST(G711, DecodesByTheDefinition) {
  std::vector<Mox8u> codes(256);
  std::iota(codes.begin(), codes.end(), 0);
  expectMap<Mox16s>(moxsALawToLin_8u16s, aLawSample, codes);
  expectMap<Mox16s>(moxsMuLawToLin_8u16s, muLawSample, codes);
  expectMap<Mox32f>(
      moxsALawToLin_8u32f, [](Mox8u c) { return aLawSample(c) / 32768.0; }, codes);
  // The samples fit in 16 bits, so dividing by a power of two loses nothing in a float.
  expectMap<Mox32f>(
      moxsMuLawToLin_8u32f, [](Mox8u c) { return muLawSample(c) / 32768.0; }, codes);
}

TEST(G711, EncodesTheSegmentThatHoldsTheSample) {
  std::vector<Mox16s> all(65536);
  std::iota(all.begin(), all.end(), -32768);
  std::vector<Mox8u> aLaw(65536), muLaw(65536);
  ASSERT_EQ(moxsLinToALaw_16s8u(all.data(), aLaw.data(), 65536), moxStatusOk);
  ASSERT_EQ(moxsLinToMuLaw_16s8u(all.data(), muLaw.data(), 65536), moxStatusOk);
  for (int x = -32768; x < 32768; x += x % 1000 == 0 ? 1 : 7) {
    ASSERT_EQ(aLaw[x + 32768], codeOf(x, aLawSample, 8)) << x;
    ASSERT_EQ(muLaw[x + 32768], codeOf(x, muLawSample, 4)) << x;
  }
  // Fixed codes that do not depend on codeOf: both sides of zero, the two ends of the range, and
  // 8, which A-law still puts in its lowest step but mu-law in its second.
  for (const auto& [x, a, u] : {std::tuple{0, 0xD5, 0xFF},
                                {1, 0xD5, 0xFF},
                                {-1, 0x55, 0x7F},
                                {100, 0xD3, 0xF2},
                                {-100, 0x53, 0x73},
                                {32767, 0xAA, 0x80},
                                {-32768, 0x2A, 0x00},
                                {8, 0xD5, 0xFE},
                                {-8, 0x55, 0x7E}}) {
    EXPECT_EQ(aLaw[x + 32768], a) << x;
    EXPECT_EQ(muLaw[x + 32768], u) << x;
  }
  expectMap<Mox8u>(
      moxsLinToALaw_16s8u, [&](Mox16s x) { return aLaw[x + 32768]; }, randomSignal<Mox16s>(300));
  expectMap<Mox8u>(
      moxsLinToMuLaw_16s8u, [&](Mox16s x) { return muLaw[x + 32768]; }, randomSignal<Mox16s>(300));
  // Every code survives decoding and encoding, but the negative zero of mu-law.
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(aLaw[aLawSample(code) + 32768], code);
    EXPECT_EQ(muLaw[muLawSample(code) + 32768], code == 0x7F ? 0xFF : code);
  }
}

TEST(G711, EncodesFloatsOnTheSixteenBitScale) {
  // The 16-bit value whose code a float should get: NaN gives 0, values outside the range
  // saturate, and ties go away from zero, so 0.5f / 32768 gives 1. The negated comparison catches
  // NaN along with values that are too low.
  const auto rounded = [](float x) {
    const float v = x * 32768;
    if (!(v >= -32768)) return v != v ? 0 : -32768;
    if (v > 32767) return 32767;
    return int(std::round(v));
  };
  auto src = uniformSignal<Mox32f>(300, -1.1, 1.1);
  const float edges[] = {NAN, -1e-9f, 2.0f, -2.0f, -0.0f, 0.0f, 1.0f, -1.0f, 0.5f / 32768};
  std::copy(std::begin(edges), std::end(edges), src.begin());
  std::vector<Mox8u> aLaw(65536), muLaw(65536);
  std::vector<Mox16s> all(65536);
  std::iota(all.begin(), all.end(), -32768);
  moxsLinToALaw_16s8u(all.data(), aLaw.data(), 65536);
  moxsLinToMuLaw_16s8u(all.data(), muLaw.data(), 65536);
  expectMap<Mox8u>(
      moxsLinToALaw_32f8u, [&](float x) { return aLaw[rounded(x) + 32768]; }, src);
  // The sign comes from the float, not from the rounded integer: -1e-9f rounds to 0 but must give
  // 0x7F. NaN fails x >= 0 and gives 0x7F too, while -0.0f passes and gives 0xFF.
  expectMap<Mox8u>(
      moxsLinToMuLaw_32f8u,
      [&](float x) { return (muLaw[rounded(x) + 32768] & 0x7F) | (x >= 0 ? 0x80 : 0); }, src);
  Mox8u codes[5];
  ASSERT_EQ(moxsLinToMuLaw_32f8u(edges, codes, 5), moxStatusOk);
  EXPECT_EQ(codes[0], 0x7F);
  EXPECT_EQ(codes[1], 0x7F);
  EXPECT_EQ(codes[4], 0xFF);
}

TEST(G711, ConvertsCodesByTheStandardsTables) {
  std::vector<Mox8u> codes(256);
  std::iota(codes.begin(), codes.end(), 0);
  std::vector<Mox8u> muLaw(256), aLaw(256);
  ASSERT_EQ(moxsALawToMuLaw_8u(codes.data(), muLaw.data(), 256), moxStatusOk);
  ASSERT_EQ(moxsMuLawToALaw_8u(codes.data(), aLaw.data(), 256), moxStatusOk);
  EXPECT_EQ(muLaw[0xD5], 0xFE);
  EXPECT_EQ(muLaw[0xAA], 0x80);
  EXPECT_EQ(muLaw[0x80], 0xAA);
  EXPECT_EQ(aLaw[0xFF], 0xD5);
  // Decoding 0x7F gives 0, which encodes to 0xD5, so this entry is one of the 44 differences
  // counted below.
  EXPECT_EQ(aLaw[0x7F], 0x55);
  EXPECT_EQ(aLaw[0x80], 0xAA);
  // Where they differ from decoding and encoding again.
  std::vector<Mox16s> samples(256);
  std::vector<Mox8u> again(256);
  int changedToMuLaw = 0, changedToALaw = 0;
  moxsALawToLin_8u16s(codes.data(), samples.data(), 256);
  moxsLinToMuLaw_16s8u(samples.data(), again.data(), 256);
  for (int c = 0; c < 256; ++c) changedToMuLaw += again[c] != muLaw[c];
  moxsMuLawToLin_8u16s(codes.data(), samples.data(), 256);
  moxsLinToALaw_16s8u(samples.data(), again.data(), 256);
  for (int c = 0; c < 256; ++c) changedToALaw += again[c] != aLaw[c];
  EXPECT_EQ(changedToMuLaw, 32);
  EXPECT_EQ(changedToALaw, 44);
  // In place.
  expectMap<Mox8u>(
      moxsALawToMuLaw_8u, [&](Mox8u c) { return muLaw[c]; }, codes);
  expectMap<Mox8u>(
      moxsMuLawToALaw_8u, [&](Mox8u c) { return aLaw[c]; }, codes);
}

}  // namespace
}  // namespace mox::test
