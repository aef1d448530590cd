// The single-sample FIR steps against literal models of their sums, bit for bit. The taps mix
// huge and small magnitudes and the samples are small integers, so that the sums cancel and every
// other grouping loses other small products.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

template <class P>
struct Cx {
  P re, im;
};

// ---- Models: p(k) = w[k] h[k] over the window w (oldest first) and the reversed taps h.

template <class P>
P inOrder(const std::vector<P>& w, const std::vector<P>& h) {
  P sum = 0;
  for (size_t k = 0; k < w.size(); ++k) sum += w[k] * h[k];
  return sum;
}
template <class P>
Cx<P> inOrder(const std::vector<Cx<P>>& w, const std::vector<Cx<P>>& h) {
  Cx<P> sum{0, 0};
  for (size_t k = 0; k < w.size(); ++k) {
    sum.re += h[k].re * w[k].re - h[k].im * w[k].im;
    sum.im += h[k].re * w[k].im + h[k].im * w[k].re;
  }
  return sum;
}

// Partial sums S(m); `lead` products into S0 first, then groups of 8, 4, 2 and 1.
template <class P>
P fourLanes(const std::vector<P>& w, const std::vector<P>& h, int lead = 0) {
  const int L = static_cast<int>(w.size());
  const auto p = [&](int k) { return w[k] * h[k]; };
  P s[4] = {0, 0, 0, 0};
  int k = 0;
  for (; k < lead; ++k) s[0] += p(k);
  for (; L - k >= 8; k += 8)
    for (int m = 0; m < 4; ++m) s[m] += p(k + m) + p(k + m + 4);
  if (L - k >= 4) {
    for (int m = 0; m < 4; ++m) s[m] += p(k + m);
    k += 4;
  }
  if (L - k >= 2) {
    s[0] += p(k);
    s[1] += p(k + 1);
    k += 2;
  }
  if (k < L) s[0] += p(k);
  return (s[0] + s[2]) + (s[1] + s[3]);
}

// E and O by the parity of k.
template <class P>
P twoLanes(const std::vector<P>& w, const std::vector<P>& h) {
  const int L = static_cast<int>(w.size());
  const auto p = [&](int k) { return w[k] * h[k]; };
  P s[2] = {0, 0};
  int k = 0;
  for (; L - k >= 8; k += 8)
    for (int m = 0; m < 2; ++m) s[m] += (p(k + m) + p(k + m + 2)) + (p(k + m + 4) + p(k + m + 6));
  if (L - k >= 4) {
    for (int m = 0; m < 2; ++m) s[m] += p(k + m) + p(k + m + 2);
    k += 4;
  }
  if (L - k >= 2) {
    s[0] += p(k);
    s[1] += p(k + 1);
    k += 2;
  }
  if (k < L) s[0] += p(k);
  return s[0] + s[1];
}

// A lone first product for an odd length, then running sums by position parity.
template <class P>
P pairsAfterLead(const std::vector<P>& w, const std::vector<P>& h) {
  const int L = static_cast<int>(w.size()), lead = L % 2;
  P s[2] = {0, 0};
  if (lead) s[0] += w[0] * h[0];
  for (int k = lead; k < L; ++k) s[(k - lead) % 2] += w[k] * h[k];
  return s[0] + s[1];
}

// The window as floats v dotted with A = (tr, -ti) and B = (ti, tr), by float position modulo 4.
template <class P>
Cx<P> floatPositions(const std::vector<Cx<P>>& w, const std::vector<Cx<P>>& h) {
  const int L = static_cast<int>(w.size());
  std::vector<P> v, a, b;
  for (int k = 0; k < L; ++k) {
    v.insert(v.end(), {w[k].re, w[k].im});
    a.insert(a.end(), {h[k].re, -h[k].im});
    b.insert(b.end(), {h[k].im, h[k].re});
  }
  P re[4] = {0, 0, 0, 0}, im[4] = {0, 0, 0, 0};
  int f = 0;
  const auto addFour = [&](int at) {
    for (int m = 0; m < 4; ++m) {
      re[m] += v[at + m] * a[at + m];
      im[m] += v[at + m] * b[at + m];
    }
  };
  for (; 2 * L - f >= 16; f += 16) {
    for (int pair = 0; pair < 16; pair += 8) {
      for (int m = 0; m < 4; ++m) {
        re[m] += v[f + pair + m] * a[f + pair + m] + v[f + pair + m + 4] * a[f + pair + m + 4];
        im[m] += v[f + pair + m] * b[f + pair + m] + v[f + pair + m + 4] * b[f + pair + m + 4];
      }
    }
  }
  for (; 2 * L - f >= 4; f += 4) addFour(f);
  if (f < 2 * L) {
    for (int m = 0; m < 2; ++m) {
      re[m] += v[f + m] * a[f + m];
      im[m] += v[f + m] * b[f + m];
    }
  }
  return {(re[0] + re[2]) + (re[1] + re[3]), (im[0] + im[2]) + (im[1] + im[3])};
}

// The four real sums rr, ii, ri, ir apart: by position modulo 4 over groups of 4, folded to even
// and odd, then pairs and a last tap.
template <class P>
Cx<P> splitProducts(const std::vector<Cx<P>>& w, const std::vector<Cx<P>>& h, bool byParity) {
  const int L = static_cast<int>(w.size());
  const auto parts = [&](int k) {
    return std::vector<P>{h[k].re * w[k].re, h[k].im * w[k].im, h[k].re * w[k].im,
                          h[k].im * w[k].re};
  };
  P t[4][4] = {};
  int k = 0;
  for (; L - k >= 4; k += 4)
    for (int j = 0; j < 4; ++j) {
      const auto q = parts(k + j);
      for (int kind = 0; kind < 4; ++kind) t[kind][j] += q[kind];
    }
  P e[4], o[4];
  for (int kind = 0; kind < 4; ++kind) {
    e[kind] = t[kind][0] + t[kind][2];
    o[kind] = t[kind][1] + t[kind][3];
  }
  if (L - k >= 2) {
    const auto q0 = parts(k), q1 = parts(k + 1);
    for (int kind = 0; kind < 4; ++kind) {
      e[kind] += q0[kind];
      o[kind] += q1[kind];
    }
    k += 2;
  }
  if (k < L) {
    const auto q = parts(k);
    for (int kind = 0; kind < 4; ++kind) e[kind] += q[kind];
  }
  if (byParity) return {(e[0] - e[1]) + (o[0] - o[1]), (e[2] + e[3]) + (o[2] + o[3])};
  return {(e[0] + o[0]) - (e[1] + o[1]), (e[2] + o[2]) + (e[3] + o[3])};
}

// A = xr tr, B = xi ti, C = xr ti, D = xi tr; in groups of 4 (if grouped) p0, then p1 + p2, then
// p3.
template <class P>
Cx<P> fourRunningSums(const std::vector<Cx<P>>& w, const std::vector<Cx<P>>& h, bool grouped) {
  const int L = static_cast<int>(w.size());
  P s[4] = {0, 0, 0, 0};
  const auto p = [&](int k, int kind) {
    switch (kind) {
      case 0: return w[k].re * h[k].re;
      case 1: return w[k].im * h[k].im;
      case 2: return w[k].re * h[k].im;
      default: return w[k].im * h[k].re;
    }
  };
  int k = 0;
  if (grouped)
    for (; L - k >= 4; k += 4)
      for (int kind = 0; kind < 4; ++kind)
        s[kind] = ((s[kind] + p(k, kind)) + (p(k + 1, kind) + p(k + 2, kind))) + p(k + 3, kind);
  for (; k < L; ++k)
    for (int kind = 0; kind < 4; ++kind) s[kind] += p(k, kind);
  return {s[0] - s[1], s[2] + s[3]};
}

// Below 16 taps, or fewer than 16 after the lead, in order; else the lead into p, blocks of 16
// into two 8-lane sums (the first from (p, 0, ...)), v = a + b, w = v[0..3] + v[4..7],
// (w0 + w2) + (w1 + w3), then the rest one by one.
template <class P>
P twoOctets(const std::vector<P>& w, const std::vector<P>& h, int lead) {
  const int L = static_cast<int>(w.size());
  if (L < 16 || L < lead + 16) return inOrder(w, h);
  P a[8] = {}, b[8] = {};
  int k = 0;
  for (; k < lead; ++k) a[0] += w[k] * h[k];
  for (; L - k >= 16; k += 16)
    for (int j = 0; j < 8; ++j) {
      a[j] += w[k + j] * h[k + j];
      b[j] += w[k + 8 + j] * h[k + 8 + j];
    }
  P v[8], u[4];
  for (int j = 0; j < 8; ++j) v[j] = a[j] + b[j];
  for (int j = 0; j < 4; ++j) u[j] = v[j] + v[j + 4];
  P s = (u[0] + u[2]) + (u[1] + u[3]);
  for (; k < L; ++k) s += w[k] * h[k];
  return s;
}

// Four 4-lane sums over blocks of 16 after the lead: A = (q0 + q1) + (q2 + q3),
// (A0 + A2) + (A1 + A3), then the rest one by one.
template <class P>
P fourQuads(const std::vector<P>& w, const std::vector<P>& h, int lead) {
  const int L = static_cast<int>(w.size());
  if (L < 16 || L < lead + 16) return inOrder(w, h);
  P q[4][4] = {};
  int k = 0;
  for (; k < lead; ++k) q[0][0] += w[k] * h[k];
  for (; L - k >= 16; k += 16)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) q[i][j] += w[k + 4 * i + j] * h[k + 4 * i + j];
  P a[4];
  for (int j = 0; j < 4; ++j) a[j] = (q[0][j] + q[1][j]) + (q[2][j] + q[3][j]);
  P s = (a[0] + a[2]) + (a[1] + a[3]);
  for (; k < L; ++k) s += w[k] * h[k];
  return s;
}

// Eight lanes over 8 floor(L / 8) positions, then four lanes (the sum so far in lane 0) over the
// next whole fours, then the rest one by one; each complex product formed first.
template <class P>
Cx<P> complexLanes(const std::vector<Cx<P>>& w, const std::vector<Cx<P>>& h, bool eight,
                   bool four) {
  const int L = static_cast<int>(w.size());
  const auto p = [&](int k) {
    return Cx<P>{h[k].re * w[k].re - h[k].im * w[k].im, h[k].re * w[k].im + h[k].im * w[k].re};
  };
  const auto add = [](Cx<P> a, Cx<P> b) { return Cx<P>{a.re + b.re, a.im + b.im}; };
  Cx<P> s{0, 0};
  int k = 0;
  if (eight && L >= 8) {
    Cx<P> l[8] = {};
    for (; L - k >= 8; k += 8)
      for (int j = 0; j < 8; ++j) l[j] = add(l[j], p(k + j));
    s = add(add(add(l[0], l[4]), add(l[2], l[6])), add(add(l[1], l[5]), add(l[3], l[7])));
  }
  if (four && L - k >= 4) {
    Cx<P> l[4] = {s, {0, 0}, {0, 0}, {0, 0}};
    for (; L - k >= 4; k += 4)
      for (int j = 0; j < 4; ++j) l[j] = add(l[j], p(k + j));
    s = add(add(l[0], l[2]), add(l[1], l[3]));
  }
  for (; k < L; ++k) s = add(s, p(k));
  return s;
}

// ---- Inputs and outputs

template <class T>
constexpr bool kCx = isComplex<T>;

// A tap of magnitude 2^big or about 1, either sign, with a short mantissa.
double cancellingTap(Random& random, int big) {
  const double m = 1 + random.below(8) / 8.0;
  const double value = random.below(3) ? std::ldexp(m, big) : m;
  return random.below(2) ? -value : value;
}

template <class T>
T randomTap(Random& random, int big) {
  if constexpr (kCx<T>)
    return {PartOf<T>(cancellingTap(random, big)), PartOf<T>(cancellingTap(random, big))};
  else
    return T(cancellingTap(random, big));
}

template <class T>
T randomSample(Random& random) {
  if constexpr (kCx<T>)
    return {PartOf<T>(random.below(7) - 3), PartOf<T>(random.below(7) - 3)};
  else
    return T(random.below(7) - 3);
}

// A sample or tap as the models' type: a part type P, or Cx<P>.
template <class P, class T>
auto modelOf(T value) {
  if constexpr (kCx<T>)
    return Cx<P>{P(value.re), P(value.im)};
  else
    return P(value);
}

// The model's sum in the data type: narrowed, or rounded (ties to even, or with halves away from
// zero) and saturated.
template <class Data, class S>
Data outputOf(S sum, bool away = false) {
  const auto part = [&](auto value) {
    using Out = PartOf<Data>;
    if constexpr (std::is_floating_point_v<Out>) {
      return static_cast<Out>(value);
    } else {
      const double low = std::numeric_limits<Out>::min(), high = std::numeric_limits<Out>::max();
      const double clamped = std::fmin(std::fmax(double(value), low), high);
      return static_cast<Out>(away ? std::round(clamped) : std::nearbyint(clamped));
    }
  };
  if constexpr (kCx<Data>)
    return {part(sum.re), part(sum.im)};
  else
    return part(sum);
}

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Steps a filter of each length from 1 to 26 through 3 L + 5 samples and compares every output
// with the model over the taps and the window. `make(taps, L)` gives a step function; the model
// gets the window, the reversed taps and the window's place in the caller's line.
template <class P, class Tap, class Data, class Make, class Model>
void checkSteps(const char* name, int big, Make make, Model model) {
  SCOPED_TRACE(name);
  Random random(2606);
  for (int L = 1; L <= 26; ++L) {
    for (int trial = 0; trial < 6; ++trial) {
      std::vector<Tap> taps(L);
      for (auto& tap : taps) tap = randomTap<Tap>(random, big);
      std::vector<decltype(modelOf<P>(taps[0]))> h(L), w(L);
      for (int k = 0; k < L; ++k) h[k] = modelOf<P>(taps[L - 1 - k]);
      for (auto& value : w) value = modelOf<P>(Data{});
      auto step = make(taps, L);
      for (int n = 0; n < 3 * L + 5; ++n) {
        const Data x = randomSample<Data>(random);
        w.erase(w.begin());
        w.push_back(modelOf<P>(x));
        const Data expected = model(w, h, (n + 1) % L);
        const Data actual = step(x);
        ASSERT_TRUE(sameBits(actual, expected)) << "L " << L << ", trial " << trial << ", n " << n;
      }
    }
  }
}

// A record's step, with the record freed at the end.
template <class State, class Tap, class Data>
struct RecordStep {
  MoxStatus(MOX_CALL* initAlloc)(State**, const Tap*, int, const Data*);
  MoxStatus(MOX_CALL* free)(State*);
  std::function<MoxStatus(Data, Data*, State*)> one;

  auto operator()(const std::vector<Tap>& taps, int L) const {
    State* state = nullptr;
    EXPECT_EQ(initAlloc(&state, taps.data(), L, nullptr), moxStatusOk);
    std::shared_ptr<State> owner(state, free);
    return [owner, one = one](Data x) {
      Data y{};
      EXPECT_EQ(one(x, &y, owner.get()), moxStatusOk);
      return y;
    };
  }
};

template <auto One, class Data, class State>
MoxStatus unscaled(Data x, Data* y, State* state) {
  return One(x, y, state, 0);
}

TEST(FirSteps, FloatRecordsFollowTheirGroupings) {
  checkSteps<float, Mox32f, Mox32f>(
      "32f", 30,
      RecordStep<MoxsFIRState_32f, Mox32f, Mox32f>{moxsFIRInitAlloc_32f, moxsFIRFree_32f,
                                                   moxsFIROne_32f},
      [](auto& w, auto& h, int) { return w.size() < 12 ? inOrder(w, h) : fourLanes(w, h); });
  checkSteps<float, Mox32fc, Mox32fc>(
      "32fc", 30,
      RecordStep<MoxsFIRState_32fc, Mox32fc, Mox32fc>{moxsFIRInitAlloc_32fc, moxsFIRFree_32fc,
                                                      moxsFIROne_32fc},
      [](auto& w, auto& h, int) { return outputOf<Mox32fc>(floatPositions(w, h)); });
  checkSteps<double, Mox64f, Mox64f>("64f", 60,
                                     RecordStep<MoxsFIRState_64f, Mox64f, Mox64f>{
                                         moxsFIRInitAlloc_64f, moxsFIRFree_64f, moxsFIROne_64f},
                                     [](auto& w, auto& h, int) { return twoLanes(w, h); });
  checkSteps<double, Mox64f, Mox32f>(
      "64f_32f", 60,
      RecordStep<MoxsFIRState64f_32f, Mox64f, Mox32f>{moxsFIRInitAlloc64f_32f, moxsFIRFree64f_32f,
                                                      moxsFIROne64f_32f},
      [](auto& w, auto& h, int) { return outputOf<Mox32f>(twoLanes(w, h)); });
  checkSteps<double, Mox64fc, Mox64fc>(
      "64fc", 60,
      RecordStep<MoxsFIRState_64fc, Mox64fc, Mox64fc>{moxsFIRInitAlloc_64fc, moxsFIRFree_64fc,
                                                      moxsFIROne_64fc},
      [](auto& w, auto& h, int) {
        return outputOf<Mox64fc>(w.size() < 9 ? inOrder(w, h) : splitProducts(w, h, true));
      });
  checkSteps<double, Mox64fc, Mox32fc>(
      "64fc_32fc", 60,
      RecordStep<MoxsFIRState64fc_32fc, Mox64fc, Mox32fc>{
          moxsFIRInitAlloc64fc_32fc, moxsFIRFree64fc_32fc, moxsFIROne64fc_32fc},
      [](auto& w, auto& h, int) {
        return outputOf<Mox32fc>(w.size() < 5 ? inOrder(w, h) : splitProducts(w, h, false));
      });
}

TEST(FirSteps, IntegerDataRecordsFollowTheirGroupings) {
  checkSteps<float, Mox32f, Mox16s>(
      "32f_16s", 30,
      RecordStep<MoxsFIRState32f_16s, Mox32f, Mox16s>{
          moxsFIRInitAlloc32f_16s, moxsFIRFree32f_16s,
          unscaled<moxsFIROne32f_16s_Sfs, Mox16s, MoxsFIRState32f_16s>},
      [](auto& w, auto& h, int) {
        return outputOf<Mox16s>(w.size() < 4 ? inOrder(w, h) : fourLanes(w, h));
      });
  checkSteps<float, Mox32fc, Mox16sc>(
      "32fc_16sc", 30,
      RecordStep<MoxsFIRState32fc_16sc, Mox32fc, Mox16sc>{
          moxsFIRInitAlloc32fc_16sc, moxsFIRFree32fc_16sc,
          unscaled<moxsFIROne32fc_16sc_Sfs, Mox16sc, MoxsFIRState32fc_16sc>},
      [](auto& w, auto& h, int) { return outputOf<Mox16sc>(floatPositions(w, h)); });
  checkSteps<double, Mox64f, Mox16s>(
      "64f_16s", 60,
      RecordStep<MoxsFIRState64f_16s, Mox64f, Mox16s>{
          moxsFIRInitAlloc64f_16s, moxsFIRFree64f_16s,
          unscaled<moxsFIROne64f_16s_Sfs, Mox16s, MoxsFIRState64f_16s>},
      [](auto& w, auto& h, int) { return outputOf<Mox16s>(twoLanes(w, h)); });
  checkSteps<double, Mox64f, Mox32s>(
      "64f_32s", 60,
      RecordStep<MoxsFIRState64f_32s, Mox64f, Mox32s>{
          moxsFIRInitAlloc64f_32s, moxsFIRFree64f_32s,
          unscaled<moxsFIROne64f_32s_Sfs, Mox32s, MoxsFIRState64f_32s>},
      [](auto& w, auto& h, int) { return outputOf<Mox32s>(twoLanes(w, h)); });
  const auto split = [](auto& w, auto& h) {
    return w.size() < 5 ? inOrder(w, h) : splitProducts(w, h, false);
  };
  checkSteps<double, Mox64fc, Mox16sc>(
      "64fc_16sc", 60,
      RecordStep<MoxsFIRState64fc_16sc, Mox64fc, Mox16sc>{
          moxsFIRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc,
          unscaled<moxsFIROne64fc_16sc_Sfs, Mox16sc, MoxsFIRState64fc_16sc>},
      [&](auto& w, auto& h, int) { return outputOf<Mox16sc>(split(w, h), w.size() <= 4); });
  checkSteps<double, Mox64fc, Mox32sc>(
      "64fc_32sc", 60,
      RecordStep<MoxsFIRState64fc_32sc, Mox64fc, Mox32sc>{
          moxsFIRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc,
          unscaled<moxsFIROne64fc_32sc_Sfs, Mox32sc, MoxsFIRState64fc_32sc>},
      [&](auto& w, auto& h, int) { return outputOf<Mox32sc>(split(w, h), w.size() <= 4); });
}

// The stateless step over a caller's line at the given placement, from index 0 and a zero line.
template <class Tap, class Data>
auto statelessStep(MoxStatus(MOX_CALL* one)(Data, Data*, const Tap*, int, Data*, int*),
                   Placement placement) {
  return [=](const std::vector<Tap>& taps, int L) {
    auto line = std::make_shared<Guarded<Data>>(std::vector<Data>(2 * L), placement);
    auto index = std::make_shared<int>(0);
    return [=](Data x) {
      Data y{};
      EXPECT_EQ(one(x, &y, taps.data(), L, line->data(), index.get()), moxStatusOk);
      return y;
    };
  };
}

TEST(FirSteps, StatelessStepsFollowTheirGroupingsAtEveryAddress) {
  for (const Placement placement :
       {Placement{Placement::AtStart, 0}, Placement{Placement::AtStart, 4},
        Placement{Placement::AtStart, 8}, Placement{Placement::AtEnd, 0}}) {
    SCOPED_TRACE(testing::Message() << placement);
    // The products before the window's first 16-byte boundary, for a line on a 64-byte one.
    checkSteps<float, Mox32f, Mox32f>(
        "Direct_32f", 30, statelessStep(moxsFIROne_Direct_32f, placement),
        [](auto& w, auto& h, int index) {
          return w.size() <= 16 ? inOrder(w, h) : fourLanes(w, h, (4 - index % 4) % 4);
        });
    checkSteps<float, Mox32fc, Mox32fc>(
        "Direct_32fc", 30, statelessStep(moxsFIROne_Direct_32fc, placement),
        [](auto& w, auto& h, int) { return outputOf<Mox32fc>(fourRunningSums(w, h, true)); });
    checkSteps<double, Mox64f, Mox64f>("Direct_64f", 60,
                                       statelessStep(moxsFIROne_Direct_64f, placement),
                                       [](auto& w, auto& h, int) { return inOrder(w, h); });
    checkSteps<double, Mox64fc, Mox64fc>(
        "Direct_64fc", 60, statelessStep(moxsFIROne_Direct_64fc, placement),
        [](auto& w, auto& h, int) { return outputOf<Mox64fc>(fourRunningSums(w, h, false)); });
    checkSteps<double, Mox64f, Mox32f>(
        "64f_Direct_32f", 60,
        [&](const std::vector<Mox64f>& taps, int L) {
          // The taps at a 64-byte boundary too.
          auto aligned = std::make_shared<Guarded<Mox64f>>(taps, Placement{Placement::AtStart, 0});
          auto line = std::make_shared<Guarded<Mox32f>>(std::vector<Mox32f>(2 * L), placement);
          auto index = std::make_shared<int>(0);
          return [=](Mox32f x) {
            Mox32f y{};
            EXPECT_EQ(
                moxsFIROne64f_Direct_32f(x, &y, aligned->data(), L, line->data(), index.get()),
                moxStatusOk);
            return y;
          };
        },
        [](auto& w, auto& h, int) { return outputOf<Mox32f>(pairsAfterLead(w, h)); });
  }
}

// The stateless forms on integer data, one sample a call of the block form or of the step, over a
// line at each placement; the outputs are saturated, then rounded with halves away from zero.
template <class Tap, class Data>
auto statelessInteger(MoxStatus(MOX_CALL* block)(const Data*, Data*, int, const Tap*, int, Data*,
                                                 int*, int),
                      MoxStatus(MOX_CALL* one)(Data, Data*, const Tap*, int, Data*, int*, int),
                      bool byBlock, Placement placement) {
  return [=](const std::vector<Tap>& taps, int L) {
    auto line = std::make_shared<Guarded<Data>>(std::vector<Data>(2 * L), placement);
    auto index = std::make_shared<int>(0);
    return [=](Data x) {
      Data y{};
      const MoxStatus status = byBlock
                                   ? block(&x, &y, 1, taps.data(), L, line->data(), index.get(), 0)
                                   : one(x, &y, taps.data(), L, line->data(), index.get(), 0);
      EXPECT_EQ(status, moxStatusOk);
      return y;
    };
  };
}

TEST(FirSteps, StatelessIntegerFormsFollowTheirGroupingsAtEveryAddress) {
  for (const Placement placement :
       {Placement{Placement::AtStart, 0}, Placement{Placement::AtStart, 2},
        Placement{Placement::AtStart, 4}, Placement{Placement::AtEnd, 0}}) {
    for (const bool byBlock : {true, false}) {
      SCOPED_TRACE(testing::Message() << placement << (byBlock ? ", blocks" : ", steps"));
      // Leads to the window's first 32-byte boundary, for a line on a 64-byte one.
      checkSteps<float, Mox32f, Mox16s>(
          "32f_Direct_16s", 30,
          statelessInteger(moxsFIR32f_Direct_16s_Sfs, moxsFIROne32f_Direct_16s_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int index) {
            return outputOf<Mox16s>(twoOctets(w, h, (16 - index % 16) % 16), true);
          });
      checkSteps<double, Mox64f, Mox16s>(
          "64f_Direct_16s", 60,
          statelessInteger(moxsFIR64f_Direct_16s_Sfs, moxsFIROne64f_Direct_16s_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int) { return outputOf<Mox16s>(fourQuads(w, h, 0), true); });
      checkSteps<double, Mox64f, Mox32s>(
          "64f_Direct_32s", 60,
          statelessInteger(moxsFIR64f_Direct_32s_Sfs, moxsFIROne64f_Direct_32s_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int index) {
            return outputOf<Mox32s>(fourQuads(w, h, (8 - index % 8) % 8), true);
          });
      checkSteps<float, Mox32fc, Mox16sc>(
          "32fc_Direct_16sc", 30,
          statelessInteger(moxsFIR32fc_Direct_16sc_Sfs, moxsFIROne32fc_Direct_16sc_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int) {
            return outputOf<Mox16sc>(complexLanes(w, h, true, false), true);
          });
      checkSteps<double, Mox64fc, Mox16sc>(
          "64fc_Direct_16sc", 60,
          statelessInteger(moxsFIR64fc_Direct_16sc_Sfs, moxsFIROne64fc_Direct_16sc_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int) {
            return outputOf<Mox16sc>(complexLanes(w, h, true, true), true);
          });
      checkSteps<double, Mox64fc, Mox32sc>(
          "64fc_Direct_32sc", 60,
          statelessInteger(moxsFIR64fc_Direct_32sc_Sfs, moxsFIROne64fc_Direct_32sc_Sfs, byBlock,
                           placement),
          [](auto& w, auto& h, int) {
            return outputOf<Mox32sc>(complexLanes(w, h, false, true), true);
          });
    }
  }
}

// The cases that name a grouping, each a whole unit away from any other.
TEST(FirSteps, CancellingWindowsGiveTheStatedValues) {
  // 12 unit taps over (1e8, 1, -1e8, 1, 0, ...): S0 = 1e8 + 0, S1 = 1, S2 = -1e8, S3 = 1.
  MoxsFIRState_32f* state = nullptr;
  const std::vector<Mox32f> ones(12, 1);
  ASSERT_EQ(moxsFIRInitAlloc_32f(&state, ones.data(), 12, nullptr), moxStatusOk);
  const Mox32f inputs[12] = {1e8f, 1, -1e8f, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  Mox32f y = 0;
  for (const Mox32f x : inputs) ASSERT_EQ(moxsFIROne_32f(x, &y, state), moxStatusOk);
  EXPECT_EQ(y, 2.0f);
  moxsFIRFree_32f(state);
}

}  // namespace
}  // namespace mox::test
