#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "mox/wavelet.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"

namespace mox::test {
namespace {

struct Band {
  std::vector<float> taps;
  int offs;
  int position() const { return offs < 0 ? 1 : offs; }
  int delay() const { return (int(taps.size()) + position() - 1) / 2; }
};

// Every sample, the delay line's first, scattered through the taps onto the up-sampled stream.
void addSynthesis(const Band& band, const std::vector<float>& d, const std::vector<float>& a,
                  std::vector<long double>& y) {
  const long delay = long(d.size()), count = long(a.size());
  for (long i = -delay; i < count; ++i) {
    const long double sample = i < 0 ? d[delay + i] : a[i];
    for (size_t k = 0; k < band.taps.size(); ++k) {
      const long t = 2 * i + band.position() + long(k);
      if (t >= 0 && t < 2 * count) y[t] += sample * band.taps[k];
    }
  }
}

template <class State>
struct Forms {
  MoxStatus(MOX_CALL* initAlloc)(State**, const Mox32f*, int, int, const Mox32f*, int, int);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* getDelay)(const State*, Mox32f*, Mox32f*);
  MoxStatus(MOX_CALL* setDelay)(State*, const Mox32f*, const Mox32f*);
};

const Forms<MoxsWTInvState_32f> kFloat = {moxsWTInvInitAlloc_32f, moxsWTInvFree_32f,
                                          moxsWTInvGetDlyLine_32f, moxsWTInvSetDlyLine_32f};

template <class State>
State* built(const Forms<State>& forms, const Band& low, const Band& high) {
  State* state = nullptr;
  EXPECT_EQ(forms.initAlloc(&state, low.taps.data(), int(low.taps.size()), low.offs,
                            high.taps.data(), int(high.taps.size()), high.offs),
            moxStatusOk);
  return state;
}

// Runs the bands through a new record, from set delay lines, in blocks of the given numbers of
// samples, and compares the signal and the final delay lines with the definition.
template <class T, class State>
void expectStream(const Forms<State>& forms, auto transform, const Band& low, const Band& high,
                  const std::vector<float>& a, const std::vector<float>& b,
                  std::initializer_list<int> blocks, bool exact = true) {
  State* state = built(forms, low, high);
  const auto dLow = wholeSignal<float>(low.delay(), 9, 7),
             dHigh = wholeSignal<float>(high.delay(), 9, 8);
  const Guarded<float> setLow(dLow), setHigh(dHigh);
  ASSERT_EQ(forms.setDelay(state, setLow, setHigh), moxStatusOk);
  std::vector<T> got;
  size_t done = 0;
  for (const int count : blocks) {
    const Guarded<float> srcLow(a.data() + done, count, kPlacements[count % 4]),
        srcHigh(b.data() + done, count, kPlacements[(count + 1) % 4]);
    Guarded<T> dst(2 * size_t(count), kPlacements[(count + 2) % 4]);
    ASSERT_EQ(transform(srcLow, srcHigh, count, dst, state), moxStatusOk);
    got.insert(got.end(), dst.begin(), dst.end());
    done += count;
  }
  const std::vector<float> usedLow(a.begin(), a.begin() + done),
      usedHigh(b.begin(), b.begin() + done);
  std::vector<long double> sum(2 * done);
  addSynthesis(low, dLow, usedLow, sum);
  addSynthesis(high, dHigh, usedHigh, sum);
  std::vector<double> want;
  for (const long double v : sum) {
    if constexpr (std::is_same_v<T, float>)
      want.push_back(double(v));
    else
      want.push_back(scaledExactly<T>(v, 0));
  }
  // The formula tells no zero signs, which follow the kernels' sums.
  for (T& v : got) v = T(v + 0.0f);
  if (exact)
    EXPECT_TRUE(sameValues(got, want));
  else
    EXPECT_TRUE(nearPeak(got, want, 1e-6));
  Guarded<float> lastLow(low.delay()), lastHigh(high.delay());
  ASSERT_EQ(forms.getDelay(state, lastLow, lastHigh), moxStatusOk);
  ASSERT_LE(size_t(std::max(low.delay(), high.delay())), done);
  EXPECT_TRUE(sameValues(lastLow, std::vector<float>(usedLow.end() - low.delay(), usedLow.end())));
  EXPECT_TRUE(
      sameValues(lastHigh, std::vector<float>(usedHigh.end() - high.delay(), usedHigh.end())));
  EXPECT_EQ(forms.free(state), moxStatusOk);
}

TEST(WTInv, SignalFollowsTheDefinitionAcrossBlocks) {
  const auto a = wholeSignal<float>(200, 20, 1), b = wholeSignal<float>(200, 20, 2);
  for (const int len : {1, 2, 3, 4, 7, 16, 21}) {
    for (const int offs : {-1, 0, 1, 2, 3, 6}) {
      SCOPED_TRACE(testing::Message() << "taps " << len << ", offset " << offs);
      const Band low{wholeSignal<float>(len, 4, len), offs};
      const Band high{wholeSignal<float>(len + 1, 4, len + 50), std::max(offs - 1, -1)};
      expectStream<float>(kFloat, moxsWTInv_32f, low, high, a, b, {100});
      expectStream<float>(kFloat, moxsWTInv_32f, low, high, a, b, {1, 3, 2, 20, 1, 17, 56});
    }
  }
}

TEST(WTInv, InexactSumsStayNearTheDefinition) {
  const auto a = uniformSignal<float>(300, -1, 1, 3), b = uniformSignal<float>(300, -1, 1, 4);
  const Band low{uniformSignal<float>(9, -1, 1, 5), 0}, high{uniformSignal<float>(12, -1, 1, 6), 3};
  expectStream<float>(kFloat, moxsWTInv_32f, low, high, a, b, {5, 295}, false);
}

TEST(WTInv, IntegerDestinationsPassInChunksAndRoundToEven) {
  const Band low{wholeSignal<float>(5, 3, 1), 2}, high{wholeSignal<float>(4, 3, 2), -1};
  const auto a = wholeSignal<float>(1200, 30, 3), b = wholeSignal<float>(1200, 30, 4);
  expectStream<Mox16s>(
      Forms<MoxsWTInvState_32f16s>{moxsWTInvInitAlloc_32f16s, moxsWTInvFree_32f16s,
                                   moxsWTInvGetDlyLine_32f16s, moxsWTInvSetDlyLine_32f16s},
      moxsWTInv_32f16s, low, high, a, b, {513, 1, 600});
  expectStream<Mox16u>(
      Forms<MoxsWTInvState_32f16u>{moxsWTInvInitAlloc_32f16u, moxsWTInvFree_32f16u,
                                   moxsWTInvGetDlyLine_32f16u, moxsWTInvSetDlyLine_32f16u},
      moxsWTInv_32f16u, low, high, a, b, {1024, 3});
  expectStream<Mox8s>(
      Forms<MoxsWTInvState_32f8s>{moxsWTInvInitAlloc_32f8s, moxsWTInvFree_32f8s,
                                  moxsWTInvGetDlyLine_32f8s, moxsWTInvSetDlyLine_32f8s},
      moxsWTInv_32f8s, low, high, a, b, {512, 7});

  // One tap each, the low band on even and the high band on odd positions.
  const float one = 1;
  MoxsWTInvState_32f8u* state = nullptr;
  ASSERT_EQ(moxsWTInvInitAlloc_32f8u(&state, &one, 1, 0, &one, 1, 1), moxStatusOk);
  const float srcLow[2] = {-3, 2.5f}, srcHigh[2] = {300.7f, 3.5f};
  Mox8u dst[4];
  ASSERT_EQ(moxsWTInv_32f8u(srcLow, srcHigh, 2, dst, state), moxStatusOk);
  EXPECT_TRUE(sameValues(dst, std::vector<Mox8u>{0, 255, 2, 4}));
  EXPECT_EQ(moxsWTInvFree_32f8u(state), moxStatusOk);
}

TEST(WTInv, AnInfiniteSampleReachesOnlyTheOutputsOfItsTaps) {
  // Odd taps lengths, whose two phases have unequal numbers of taps.
  auto a = wholeSignal<float>(64, 5, 5);
  const auto b = wholeSignal<float>(64, 5, 6);
  a[21] = INFINITY;
  const Band low{{1, 2, 3}, 0}, high{{1, -1, 2, 5, 1}, 1};
  expectStream<float>(kFloat, moxsWTInv_32f, low, high, a, b, {64});
}

// As in the forward transform: the 16 even taps of a 32-tap band meet the delay line in blocks of
// 16, oldest sample first, so 2^60 and -2^60 cancel in one lane and the 1 of another survives.
TEST(WTInv, DelayLineOutputsSumInBlocksOfSixteen) {
  std::vector<float> taps(32, 0.0f), line(15, 0.0f);
  taps[30] = 0x1p30f, taps[28] = 1, taps[14] = 0x1p30f;
  line[0] = 0x1p30f, line[1] = 1, line[8] = -0x1p30f;
  const float zero = 0;
  MoxsWTInvState_32f* state = nullptr;
  ASSERT_EQ(moxsWTInvInitAlloc_32f(&state, taps.data(), 32, 0, &zero, 1, 0), moxStatusOk);
  ASSERT_EQ(moxsWTInvSetDlyLine_32f(state, line.data(), &zero), moxStatusOk);
  float dst[2] = {-1, -1};
  ASSERT_EQ(moxsWTInv_32f(&zero, &zero, 1, dst, state), moxStatusOk);
  EXPECT_EQ(dst[0], 1.0f);
  EXPECT_EQ(moxsWTInvFree_32f(state), moxStatusOk);
}

// Which outputs sum in double: the first len - (p XOR (len AND 1)) of each run, also those whose
// window lies in the call's samples; the rest in single precision, also those of the delayed
// samples. Products 2^25, 1, -2^25, 0 give 1 in double; 2^25, 1, 1, -2^25 give 0 in single.
TEST(WTInv, TheHeadOfEachRunSumsInDouble) {
  std::vector<float> taps(8, 0.0f);
  taps[0] = taps[2] = taps[4] = 1;
  const float zero = 0;
  MoxsWTInvState_32f* state = nullptr;
  ASSERT_EQ(moxsWTInvInitAlloc_32f(&state, taps.data(), 8, 0, &zero, 1, 0), moxStatusOk);
  const float low[4] = {0, -0x1p25f, 1, 0x1p25f};
  float dst[8];
  ASSERT_EQ(moxsWTInv_32f(low, low, 4, dst, state), moxStatusOk);
  EXPECT_EQ(dst[6], 1.0f);  // within the head, though its window lies in low
  EXPECT_EQ(moxsWTInvFree_32f(state), moxStatusOk);

  taps[6] = 1;
  ASSERT_EQ(moxsWTInvInitAlloc_32f(&state, taps.data(), 8, 10, &zero, 1, 0), moxStatusOk);
  std::vector<float> line(8, 0.0f);  // 3 of history, then 5 delayed samples
  line[4] = -0x1p25f, line[5] = 1, line[6] = 1, line[7] = 0x1p25f;
  ASSERT_EQ(moxsWTInvSetDlyLine_32f(state, line.data(), &zero), moxStatusOk);
  const std::vector<float> band(5, 0.0f);
  float out[10];
  ASSERT_EQ(moxsWTInv_32f(band.data(), band.data(), 5, out, state), moxStatusOk);
  EXPECT_EQ(out[8], 0.0f);  // past the head of the delayed samples' run
  EXPECT_EQ(moxsWTInvFree_32f(state), moxStatusOk);
}

// Output t of a band of 2 to 5 taps with offset 0 after its head: the taps h[e], h[e + 2], ... of
// its phase e on the samples a[m], a[m - 1], ..., summed from the oldest sample to the newest,
// starting from the oldest product.
float interpolated(const std::vector<float>& taps, const std::vector<float>& a, size_t t) {
  const size_t e = t % 2, m = t / 2, len = taps.size();
  if (e >= len) return 0;
  size_t k = e + (len - 1 - e) / 2 * 2;
  float sum = taps[k] * a[m - (k - e) / 2];
  for (; k >= e + 2;) k -= 2, sum += taps[k] * a[m - (k - e) / 2];
  return sum;
}

TEST(WTInv, ShortBodiesSumFromTheOldestSampleAtEveryAddress) {
  for (const size_t len : {2, 3, 4, 5}) {
    const Band low = {uniformSignal<float>(len, -1, 1, len), 0}, high = {{0.5f}, 0};
    const int srcLen = 40;
    const auto a = cancellingSignal<float>(srcLen, len), b = cancellingSignal<float>(srcLen, 9);
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      MoxsWTInvState_32f* state = built(kFloat, low, high);
      const Guarded<float> srcLow(a, placement), srcHigh(b, placement);
      Guarded<float> dst(2 * srcLen, placement);
      ASSERT_EQ(moxsWTInv_32f(srcLow, srcHigh, srcLen, dst, state), moxStatusOk);
      std::vector<float> want;
      const size_t first = 2 * len;  // past the head
      for (size_t t = first; t < 2 * srcLen; ++t)
        want.push_back(interpolated(low.taps, a, t) + interpolated(high.taps, b, t));
      EXPECT_TRUE(sameValues(std::vector<float>(dst.begin() + first, dst.end()), want));
      EXPECT_EQ(kFloat.free(state), moxStatusOk);
    }
  }
}

// Unit taps: 3 + 1e8 rounds to 1e8 before -1e8 comes, in the short bodies and in the A sums of
// longer ones.
TEST(WTInv, BodiesAddTheOldestSampleFirst) {
  for (const size_t len : {5, 7}) {
    const Band low = {std::vector<float>(len, 1.0f), 0}, high = {{0}, 0};
    std::vector<float> a(40, 0.0f);
    a[30] = 3, a[31] = 1e8, a[32] = -1e8;
    MoxsWTInvState_32f* state = built(kFloat, low, high);
    std::vector<float> y(80);
    ASSERT_EQ(moxsWTInv_32f(a.data(), std::vector<float>(40).data(), 40, y.data(), state),
              moxStatusOk);
    EXPECT_EQ(y[64], 0) << len;
    EXPECT_EQ(kFloat.free(state), moxStatusOk);
  }
}

// A literal model of one band of the inverse: its record (history ring of E samples, parity,
// offset ring), the head's steps summed in double and the body's kernel sequence in single
// precision, on a destination that starts on a 64-byte boundary.
class ModelBand {
 public:
  ModelBand(std::vector<float> taps, int offs)
      : h_(std::move(taps)),
        len_(int(h_.size())),
        e_((len_ + 1) / 2),
        o_(len_ / 2),
        parity_(offs & 1),
        ring_(size_t(e_), 0.0f),
        delayed_(size_t(offs / 2 > 0 ? offs / 2 : 0)) {}

  // The delay line, oldest first, as SetDlyLine loads it.
  void setDelay(const std::vector<float>& d) {
    const int c = (len_ + parity_ - 1) / 2;
    if (c >= e_)
      ring_.assign(d.begin() + (c - e_), d.begin() + c);
    else
      for (int i = 0; i < c; ++i) push(d[i]);
    std::copy(d.begin() + c, d.begin() + c + long(delayed_.size()), delayed_.begin());
  }

  // The band run of n outputs into y, or onto it.
  void run(const float* src, float* y, int n, bool adding) {
    const int l2 = int(delayed_.size());
    if (l2 == 0) {
      filter(src, y, 0, n, adding);
      return;
    }
    const int k = std::min(2 * l2, n);
    const std::vector<float> ringRun = delayed_;
    int c = filter(ringRun.data(), y, 0, k, adding);
    if (n - k >= 1) c += filter(src, y, k, n - k, adding);
    if (c >= l2)
      std::copy(src + c - l2, src + c, delayed_.begin());
    else
      for (int i = 0; i < c; ++i) delayed_.erase(delayed_.begin()), delayed_.push_back(src[i]);
  }

 private:
  void push(float x) { ring_.erase(ring_.begin()), ring_.push_back(x); }

  static void put(float* y, float value, bool adding) { *y = adding ? *y + value : value; }

  // The products of a window (oldest first) and reversed taps, summed in double: blocks of 16 in
  // two accumulators of four lanes, one of four lanes, then one by one.
  static float dot(const float* x, const float* t, int n) {
    const auto z = [&](int i) { return double(x[i] * t[i]); };
    if (n < 16) {
      double s = +0.0;
      for (int i = 0; i < n; ++i) s = s + z(i);
      return float(s);
    }
    double a[4] = {+0.0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
    const int m = n - n % 16;
    for (int i = 0; i < m; i += 16)
      for (int l = 0; l < 4; ++l)
        a[l] = a[l] + z(i + l), b[l] = b[l] + z(i + 4 + l), a[l] = a[l] + z(i + 8 + l),
        b[l] = b[l] + z(i + 12 + l);
    double c[4];
    for (int l = 0; l < 4; ++l) c[l] = a[l] + b[l];
    double s = (c[0] + c[2]) + (c[1] + c[3]);
    int i = m;
    if (n - m >= 4) {
      double f[4] = {s, 0, 0, 0};
      for (; n - i >= 4; i += 4)
        for (int l = 0; l < 4; ++l) f[l] = f[l] + z(i + l);
      s = (f[0] + f[2]) + (f[1] + f[3]);
    }
    for (; i < n; ++i) s = s + z(i);
    return float(s);
  }

  float evenDot() const {
    std::vector<float> t(static_cast<size_t>(e_));
    for (int m = 0; m < e_; ++m) t[size_t(e_ - 1 - m)] = h_[2 * size_t(m)];
    return dot(ring_.data(), t.data(), e_);
  }
  float oddDot() const {
    if (o_ == 0) return 0;
    std::vector<float> t(static_cast<size_t>(o_));
    for (int m = 0; m < o_; ++m) t[size_t(o_ - 1 - m)] = h_[2 * size_t(m) + 1];
    return dot(ring_.data() + (e_ - o_), t.data(), o_);
  }

  int head(const float* src, float* y, int count, bool adding) {
    int j = 0;
    for (; 2 * j < count - 1; ++j) {
      if (parity_ == 0) {
        push(src[j]);
        put(y + 2 * j, evenDot(), adding), put(y + 2 * j + 1, oddDot(), adding);
      } else {
        put(y + 2 * j, oddDot(), adding);
        push(src[j]);
        put(y + 2 * j + 1, evenDot(), adding);
      }
    }
    if (count % 2) {
      if (parity_ == 0) push(src[j]);
      put(y + count - 1, parity_ ? oddDot() : evenDot(), adding);
      parity_ = 1 - parity_;
    }
    return j;
  }

  // The filter run of n outputs from y[at] on; returns the samples consumed.
  int filter(const float* s, float* y, int at, int n, bool adding) {
    const int p0 = parity_, consumed = (n - p0 + 1) / 2;
    const int count = std::min(len_ - (p0 ^ (len_ & 1)), n);
    const int c = count >= 1 ? head(s, y + at, count, adding) : 0;
    const int rest = n - count;
    if (rest < 1) return consumed;
    body(s + c, y, at + count, rest, adding);
    ring_.assign(s + consumed - e_, s + consumed);
    if (rest % 2) parity_ = 1 - parity_;
    return consumed;
  }

  // The terms of A(v) and B(v), oldest first.
  std::vector<float> termsA(const float* v) const {
    std::vector<float> t;
    for (int k = 0; k <= (len_ - 1) / 2; ++k) t.push_back(h_[size_t(len_ - 1 - 2 * k)] * v[k]);
    return t;
  }
  std::vector<float> termsB(const float* v) const {
    std::vector<float> t;
    for (int k = 0; k <= (len_ - 2) / 2; ++k) t.push_back(h_[size_t(len_ - 2 - 2 * k)] * v[k]);
    return t;
  }

  // A sum of terms in the order given; the adding form takes y before the last term or after all.
  static void sum(std::vector<float> terms, float* y, bool adding, bool beforeLast) {
    float total = terms[0];
    for (size_t i = 1; i + 1 < terms.size(); ++i) total = total + terms[i];
    if (terms.size() == 1) {
      *y = adding ? total + *y : total;
    } else if (adding && beforeLast) {
      *y = (total + *y) + terms.back();
    } else {
      total = total + terms.back();
      *y = adding ? total + *y : total;
    }
  }
  static std::vector<float> plain(std::vector<float> terms) {
    terms.insert(terms.begin(), +0.0f);
    return terms;
  }

  // The body from y[at] on, count outputs, the window before src taken by the head.
  void body(const float* src, float* y, int at, int count, bool adding) {
    if (len_ == 1) {
      for (int t = 0; t < count; ++t)
        if (t % 2 == 0)
          put(y + at + t, h_[0] * src[t / 2], adding);
        else if (!adding)
          y[at + t] = 0;
      return;
    }
    const float* v = len_ % 2 ? src - (len_ - 1) / 2 : src + 1 - len_ / 2;
    int phase = len_ % 2 ? 0 : 1, t = at;
    const int end = at + count;
    // A single or a pair of outputs in plain form (lengths 2 to 5: every output, oldest first).
    const bool stated = len_ >= 6;
    const auto oneSum = [&](const std::vector<float>& terms) {
      sum(stated ? plain(terms) : terms, y + t++, adding, false);
    };
    const auto single = [&] {
      if (phase == 0)
        oneSum(termsA(v)), ++v, phase = 1;
      else
        oneSum(termsB(v)), phase = 0;
    };
    const auto plainPair = [&] {
      if (phase == 0)
        oneSum(termsA(v)), oneSum(termsB(v + 1));
      else
        oneSum(termsB(v)), oneSum(termsA(v));
      ++v;
    };
    if (!stated) {
      while (end - t >= 2) plainPair();
      if (t < end) single();
      return;
    }
    const int q = at % 4;
    if ((q == 1 || q == 3) && t < end) single();
    if ((q == 1 || q == 2) && t < end) {
      if (end - t >= 2)
        plainPair();
      else
        single();
    }
    // The body forms of a pair.
    const auto bodyPair = [&](bool beforeLast) {
      std::vector<float> first, second;
      if (phase == 1) {
        first = termsB(v);
        if (len_ % 2) first.push_back(0.0f * v[(len_ - 1) / 2]);
        second = termsA(v);
      } else {
        first = termsA(v);
        second = termsB(v + 1);
        if (len_ % 2) {
          second = plain(second);
        } else {
          second.insert(second.begin(), second.back());
          second.pop_back();
        }
      }
      sum(first, y + t++, adding, beforeLast);
      sum(second, y + t++, adding, beforeLast);
      ++v;
    };
    while (end - t >= 8)
      for (int i = 0; i < 4; ++i) bodyPair(false);
    while (end - t >= 2) bodyPair(true);
    if (t < end) oneSum(phase == 0 ? termsA(v) : termsB(v));
  }

  std::vector<float> h_;
  int len_, e_, o_, parity_;
  std::vector<float> ring_, delayed_;
};

// Zero signs and cancellations that tell the forms apart: samples of every scale, among them
// +0 and -0, against taps of both signs, some of them 0.
std::vector<float> formSignal(size_t count, uint64_t seed) {
  auto x = cancellingSignal<float>(count, seed);
  for (size_t i = 0; i < count; i += 3) x[i] = (i / 3) % 2 ? -0.0f : 0.0f;
  return x;
}

TEST(WTInv, FollowsTheStepsOfHeadsAndBodiesBitForBit) {
  for (const int len : {1, 2, 3, 5, 6, 7, 8, 9, 12, 13, 32, 33}) {
    for (const int offs : {-1, 0, 1, 2, 5, 12}) {
      auto lowTaps = cancellingSignal<float>(size_t(len), uint64_t(len));
      // The high band adds: one tap against two, else one tap more than the low band.
      const int highLen = len == 2 ? 1 : len + 1;
      auto highTaps = cancellingSignal<float>(size_t(highLen), uint64_t(len) + 7);
      lowTaps[size_t(len) / 2] = -0.0f;
      const Band low{lowTaps, offs}, high{highTaps, std::max(offs - 3, -1)};
      ModelBand modelLow(low.taps, low.offs), modelHigh(high.taps, high.offs);
      // One more than the delay lines hold, so that none is empty.
      const auto dLow = formSignal(size_t(low.delay()) + 1, 3),
                 dHigh = formSignal(size_t(high.delay()) + 1, 4);
      modelLow.setDelay(dLow), modelHigh.setDelay(dHigh);
      MoxsWTInvState_32f* state = built(kFloat, low, high);
      ASSERT_EQ(moxsWTInvSetDlyLine_32f(state, dLow.data(), dHigh.data()), moxStatusOk);
      auto a = formSignal(200, uint64_t(len) + 11);
      const auto b = formSignal(200, uint64_t(len) + 12);
      a[150] = INFINITY;  // NaN where the zero entry of an odd length meets it
      size_t done = 0;
      for (const int srcLen : {1, 3, 24, 2, 70, 13, 87}) {
        SCOPED_TRACE(testing::Message()
                     << "taps " << len << ", offset " << offs << ", block of " << srcLen);
        const Placement placement = kPlacements[done % 4];
        const Guarded<float> srcLow(a.data() + done, size_t(srcLen), placement),
            srcHigh(b.data() + done, size_t(srcLen), placement);
        Guarded<float> dst(2 * size_t(srcLen), placement);
        ASSERT_EQ(moxsWTInv_32f(srcLow, srcHigh, srcLen, dst, state), moxStatusOk);
        std::vector<float> want(2 * size_t(srcLen));
        modelLow.run(a.data() + done, want.data(), 2 * srcLen, false);
        modelHigh.run(b.data() + done, want.data(), 2 * srcLen, true);
        EXPECT_TRUE(sameValues(std::vector<float>(dst.begin(), dst.end()), want));
        done += size_t(srcLen);
      }
      EXPECT_EQ(kFloat.free(state), moxStatusOk);
    }
  }
}

TEST(WTInvInitAlloc, ChecksInOrderAndStoresOnlyOnSuccess) {
  const float taps[2] = {1, 1};
  int place = 0;
  auto* const sentinel = reinterpret_cast<MoxsWTInvState_32f*>(&place);
  MoxsWTInvState_32f* state = sentinel;
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, nullptr, 0, 0, taps, 2, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, taps, 0, 0, nullptr, 2, 0), moxStatusBadLength);
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, taps, 2, -2, taps, 0, 0), moxStatusBadLength);
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, taps, 2, 0, taps, 2, -2), moxStatusBadWTOffset);
  EXPECT_EQ(state, sentinel);
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, taps, 2, INT_MAX, taps, 2, 0), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  state = sentinel;
  EXPECT_EQ(moxsWTInvInitAlloc_32f(&state, taps, INT_MAX, 0, taps, 2, 0), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
}

TEST(WTInv, RefusesBadArgumentsInOrder) {
  const Band band{{1, 2, 3}, 1};
  MoxsWTInvState_32f* state = built(kFloat, band, band);
  MoxsWTInvState_32f8u* other = nullptr;
  ASSERT_EQ(moxsWTInvInitAlloc_32f8u(&other, band.taps.data(), 3, 1, band.taps.data(), 3, 1),
            moxStatusOk);
  const Guarded<float> low(4), high(4);
  Guarded<float> dst(8), dLow(1), dHigh(1);
  EXPECT_EQ(moxsWTInv_32f(low, high, 4, dst, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInv_32f(low, high, 4, dst, reinterpret_cast<MoxsWTInvState_32f*>(other)),
            moxStatusBadStateId);
  EXPECT_EQ(moxsWTInv_32f(low, nullptr, 0, dst, state), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInv_32f(low, high, 0, nullptr, state), moxStatusBadLength);
  EXPECT_EQ(moxsWTInv_32f(low, high, 4, nullptr, state), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInvGetDlyLine_32f(state, nullptr, dHigh), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInvSetDlyLine_32f(state, dLow, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsWTInvFree_32f(reinterpret_cast<MoxsWTInvState_32f*>(other)), moxStatusBadStateId);
  EXPECT_EQ(moxsWTFwdFree_32f(reinterpret_cast<MoxsWTFwdState_32f*>(state)), moxStatusBadStateId);
  for (const auto* array : {&dst, &dLow, &dHigh}) EXPECT_TRUE(array->untouched());
  EXPECT_EQ(moxsWTInvFree_32f8u(other), moxStatusOk);
  EXPECT_EQ(moxsWTInvFree_32f(state), moxStatusOk);
}

TEST(WTInv, OneTapBandsInterleave) {
  // Offsets 1 and -1 both put the band on the odd positions, with no delay line.
  for (const int offs : {1, -1}) {
    const Band low{{2}, 0}, high{{3}, offs};
    MoxsWTInvState_32f* state = built(kFloat, low, high);
    const float a[2] = {1, 2}, b[2] = {5, 7};
    float dst[4], unused = 9;
    ASSERT_EQ(moxsWTInv_32f(a, b, 2, dst, state), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, std::vector<float>{2, 15, 4, 21}));
    EXPECT_EQ(moxsWTInvGetDlyLine_32f(state, &unused, &unused), moxStatusOk);
    EXPECT_EQ(unused, 9);
    EXPECT_EQ(moxsWTInvFree_32f(state), moxStatusOk);
  }
}

}  // namespace
}  // namespace mox::test
