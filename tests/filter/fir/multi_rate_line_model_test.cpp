// The stateless multi-rate FIRs against a scalar model of their sums, with the delay line at every
// offset from a 64-byte boundary: the order of the sums is that of a line on the boundary, which
// starts its blocks at term 0, wherever the line lies.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "mox/multirate.h"

namespace mox::test {
namespace {

// B (W x P): whole blocks of B terms, term i of the stage into lane i mod W of group (i / W) mod P;
// lane 0 of group 0 starts with the running sum; groups added pairwise, lanes folded in halves.
template <class S>
void stage(const std::vector<S>& t, size_t& k, S& sum, size_t B, int W, int P) {
  if (t.size() - k < B) return;
  S lane[4][8] = {};
  lane[0][0] = sum;
  for (size_t i = 0; t.size() - k >= B;)
    for (size_t b = 0; b < B; ++b, ++i, ++k) lane[(i / W) % P][i % W] += t[k];
  S g[8];
  for (int j = 0; j < W; ++j)
    g[j] = P == 1   ? lane[0][j]
           : P == 2 ? lane[0][j] + lane[1][j]
                    : (lane[0][j] + lane[1][j]) + (lane[2][j] + lane[3][j]);
  for (int w = W / 2; w >= 1; w /= 2)
    for (int j = 0; j < w; ++j) g[j] = g[j] + g[j + w];
  sum = g[0];
}

enum class Kind { Walk32f, Direct32f, Blocks16x4, Single16x2 };

template <class S>
S modelSum(const std::vector<S>& t, Kind kind) {
  S sum = 0;
  size_t k = 0;
  if (t.size() >= 16) {
    if (kind == Kind::Walk32f || kind == Kind::Direct32f) stage(t, k, sum, 16, 4, 2);
    if (kind == Kind::Walk32f) stage(t, k, sum, 4, 4, 1);
    if (kind == Kind::Blocks16x4) stage(t, k, sum, 16, 4, 4);
    if (kind == Kind::Single16x2) stage(t, k, sum, 16, 8, 2);
  }
  for (; k < t.size(); ++k) sum += t[k];
  return sum;
}

// Plain FIR (up = down = 1, phases 0): output j sums taps[k] * x[j - k]; the line holds x[-1 - k].
// Outputs before `tapsLen` are walked through the line; the others come from the direct part.
template <class Tap, class Sample, class S, class Term, class Out>
std::vector<Sample> model(const std::vector<Tap>& taps, const std::vector<Sample>& line,
                          const std::vector<Sample>& x, Kind walk, Kind direct, bool allWalk,
                          Term term, Out out) {
  const int n = x.size(), len = taps.size();
  std::vector<Sample> y(n);
  for (int j = 0; j < n; ++j) {
    std::vector<S> t;
    for (int k = 0; k < len; ++k)
      t.push_back(term(taps[k], j - k >= 0 ? x[j - k] : line[k - j - 1]));
    y[j] = out(modelSum(t, allWalk || j < len ? walk : direct));
  }
  return y;
}

template <class T>
std::vector<T> mixed(std::mt19937& rng, int n, double scale) {
  std::uniform_real_distribution<double> u(-1, 1);
  std::uniform_int_distribution<int> e(-20, 20);
  std::vector<T> v(n);
  for (auto& value : v) value = static_cast<T>(u(rng) * std::ldexp(scale, e(rng)));
  return v;
}

// Taps whose sums over inputs of 1 tell the stages apart: big terms that cancel in one lane
// grouping and swallow a 1 in another, in the first two blocks of 16 and in the block of 4.
template <class T>
std::vector<T> sharpTaps(T big) {
  std::vector<T> taps(40, T(0));
  for (const int at : {0, 16}) taps[at] = big, taps[at + 4] = -big, taps[at + 8] = T(1);
  taps[32] = big, taps[33] = -big, taps[34] = T(1);
  return taps;
}

// Runs `call(src, dst, taps, line)` with the line at every offset by the element size from 0 to
// 60 bytes, in place too, and compares bytes with the model and the line with the newest inputs.
template <class Tap, class Sample, class Call, class CallI>
void check(const char* name, const std::vector<Tap>& taps, const std::vector<Sample>& history,
           const std::vector<Sample>& x, const std::vector<Sample>& expected, Call call,
           CallI callInPlace) {
  const int n = x.size(), R = taps.size();
  for (size_t offset = 0; offset <= 60; offset += sizeof(Sample)) {
    alignas(64) unsigned char bytes[64 + 64 * sizeof(Sample) + 64];
    for (int inPlace = 0; inPlace < 2; ++inPlace) {
      SCOPED_TRACE(testing::Message()
                   << name << " line offset " << offset << " in place " << inPlace);
      std::memset(bytes, 0x5A, sizeof bytes);
      auto* line = reinterpret_cast<Sample*>(bytes + 64 + offset);
      std::memcpy(line, history.data(), R * sizeof(Sample));
      std::vector<Sample> dst(n, Sample{}), work = x;
      ASSERT_EQ(inPlace ? callInPlace(work.data(), taps.data(), line)
                        : call(x.data(), dst.data(), taps.data(), line),
                0);
      if (inPlace) dst = work;
      EXPECT_EQ(0, std::memcmp(dst.data(), expected.data(), n * sizeof(Sample)));
      for (int k = 0; k < R; ++k) {
        const Sample& newest = k < n ? x[n - 1 - k] : history[k - n];
        EXPECT_EQ(std::memcmp(&line[k], &newest, sizeof(Sample)), 0) << "line element " << k;
      }
      for (size_t b = 0; b < 64 + offset; ++b) ASSERT_EQ(bytes[b], 0x5A);
      for (size_t b = 64 + offset + R * sizeof(Sample); b < sizeof bytes; ++b)
        ASSERT_EQ(bytes[b], 0x5A);
    }
  }
}

constexpr int kTaps = 40;

TEST(MultiRateLineModel, FloatFormsSumAsALineOnA64ByteBoundary) {
  std::mt19937 rng(46011);
  for (const int iters : {30, 75})
    for (const bool sharp : {false, true}) {
      const auto data = [&](auto type, int n) {
        using T = decltype(type);
        return sharp ? std::vector<T>(n, T(1)) : mixed<T>(rng, n, 1);
      };
      {
        const auto taps = sharp ? sharpTaps<Mox32f>(0x1p53f) : mixed<Mox32f>(rng, kTaps, 1);
        const auto line = data(Mox32f{}, kTaps), x = data(Mox32f{}, iters);
        const auto expected = model<Mox32f, Mox32f, double>(
            taps, line, x, Kind::Walk32f, Kind::Direct32f, false,
            [](Mox32f h, Mox32f v) { return double(h * v); }, [](double s) { return Mox32f(s); });
        check(
            "moxsFIRMR_Direct_32f", taps, line, x, expected,
            [&](const Mox32f* s, Mox32f* d, const Mox32f* t, Mox32f* l) {
              return moxsFIRMR_Direct_32f(s, d, iters, t, kTaps, 1, 0, 1, 0, l);
            },
            [&](Mox32f* sd, const Mox32f* t, Mox32f* l) {
              return moxsFIRMR_Direct_32f_I(sd, iters, t, kTaps, 1, 0, 1, 0, l);
            });
      }
      {
        const auto taps = sharp ? sharpTaps<Mox64f>(0x1p53) : mixed<Mox64f>(rng, kTaps, 1);
        const auto line = data(Mox64f{}, kTaps), x = data(Mox64f{}, iters);
        const auto expected = model<Mox64f, Mox64f, double>(
            taps, line, x, Kind::Blocks16x4, Kind::Blocks16x4, false,
            [](Mox64f h, Mox64f v) { return h * v; }, [](double s) { return s; });
        check(
            "moxsFIRMR_Direct_64f", taps, line, x, expected,
            [&](const Mox64f* s, Mox64f* d, const Mox64f* t, Mox64f* l) {
              return moxsFIRMR_Direct_64f(s, d, iters, t, kTaps, 1, 0, 1, 0, l);
            },
            [&](Mox64f* sd, const Mox64f* t, Mox64f* l) {
              return moxsFIRMR_Direct_64f_I(sd, iters, t, kTaps, 1, 0, 1, 0, l);
            });
      }
      {
        const auto taps = sharp ? sharpTaps<Mox64f>(0x1p53) : mixed<Mox64f>(rng, kTaps, 1);
        const auto line = data(Mox32f{}, kTaps), x = data(Mox32f{}, iters);
        const auto expected = model<Mox64f, Mox32f, double>(
            taps, line, x, Kind::Blocks16x4, Kind::Blocks16x4, false,
            [](Mox64f h, Mox32f v) { return h * double(v); }, [](double s) { return Mox32f(s); });
        check(
            "moxsFIRMR64f_Direct_32f", taps, line, x, expected,
            [&](const Mox32f* s, Mox32f* d, const Mox64f* t, Mox32f* l) {
              return moxsFIRMR64f_Direct_32f(s, d, iters, t, kTaps, 1, 0, 1, 0, l);
            },
            [&](Mox32f* sd, const Mox64f* t, Mox32f* l) {
              return moxsFIRMR64f_Direct_32f_I(sd, iters, t, kTaps, 1, 0, 1, 0, l);
            });
      }
    }
}

// Round half away from zero with saturation, compared in the sum's precision.
template <class S, class Out>
Out scaled(S v, double lo, double hi) {
  if (v < S(lo)) return Out(lo);
  if (v > S(hi)) return Out(hi);
  if (v < 0) return Out(double(v) - 0.5);
  if (v > 0) return Out(double(v) + 0.5);
  return 0;
}

// Integer data: every output is walked. Terms cancel (tap pairs of opposite sign on a smooth
// input) so that sums of large terms end in range and the grouping shows in the rounded output.
TEST(MultiRateLineModel, IntegerFormsSumAsALineOnA64ByteBoundary) {
  std::mt19937 rng(46015);
  std::uniform_real_distribution<double> u(-1, 1);
  const int iters = 60;
  for (const bool sharp : {false, true}) {
    std::vector<Mox32f> taps32(kTaps);
    std::vector<Mox64f> taps64(kTaps);
    for (int k = 0; k < kTaps; ++k) {
      taps32[k] = Mox32f((k % 2 ? -1 : 1) * 512 + u(rng));
      taps64[k] = (k % 2 ? -1 : 1) * 4194304.0 + u(rng);
    }
    if (sharp) taps32 = sharpTaps<Mox32f>(0x1p24f), taps64 = sharpTaps<Mox64f>(0x1p53);
    {
      std::vector<Mox16s> line(kTaps), x(iters);
      for (auto& v : line) v = Mox16s(30000 + int(u(rng) * 40));
      for (auto& v : x) v = Mox16s(30000 + int(u(rng) * 40));
      if (sharp) line.assign(kTaps, 1), x.assign(iters, 1);
      const int sf = sharp ? 0 : 4;
      const Mox32f scale = sharp ? 1.0f : 0.0625f;
      const auto expected = model<Mox32f, Mox16s, Mox32f>(
          taps32, line, x, Kind::Single16x2, Kind::Single16x2, true,
          [](Mox32f h, Mox16s v) { return h * Mox32f(v); },
          [&](Mox32f s) { return scaled<Mox32f, Mox16s>(s * scale, -32768, 32767); });
      check(
          "moxsFIRMR32f_Direct_16s_Sfs", taps32, line, x, expected,
          [&](const Mox16s* s, Mox16s* d, const Mox32f* t, Mox16s* l) {
            return moxsFIRMR32f_Direct_16s_Sfs(s, d, iters, t, kTaps, 1, 0, 1, 0, l, sf);
          },
          [&](Mox16s* sd, const Mox32f* t, Mox16s* l) {
            return moxsFIRMR32f_Direct_16s_ISfs(sd, iters, t, kTaps, 1, 0, 1, 0, l, sf);
          });
    }
    {
      std::vector<Mox32s> line(kTaps), x(iters);
      for (auto& v : line) v = Mox32s(2000000000 + int(u(rng) * 4000));
      for (auto& v : x) v = Mox32s(2000000000 + int(u(rng) * 4000));
      if (sharp) line.assign(kTaps, 1), x.assign(iters, 1);
      const int sf = sharp ? 0 : 20;
      const Mox64f scale = sharp ? 1.0 : 0x1p-20;
      const auto expected = model<Mox64f, Mox32s, Mox64f>(
          taps64, line, x, Kind::Blocks16x4, Kind::Blocks16x4, true,
          [](Mox64f h, Mox32s v) { return h * Mox64f(v); },
          [&](Mox64f s) { return scaled<Mox64f, Mox32s>(s * scale, -2147483648.0, 2147483647.0); });
      check(
          "moxsFIRMR64f_Direct_32s_Sfs", taps64, line, x, expected,
          [&](const Mox32s* s, Mox32s* d, const Mox64f* t, Mox32s* l) {
            return moxsFIRMR64f_Direct_32s_Sfs(s, d, iters, t, kTaps, 1, 0, 1, 0, l, sf);
          },
          [&](Mox32s* sd, const Mox64f* t, Mox32s* l) {
            return moxsFIRMR64f_Direct_32s_ISfs(sd, iters, t, kTaps, 1, 0, 1, 0, l, sf);
          });
    }
  }
}

}  // namespace
}  // namespace mox::test
