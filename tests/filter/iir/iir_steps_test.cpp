// The single-sample steps against literal models of their sums, bit for bit: each family of
// records groups the products of a step its own way, and inputs of widely spread magnitudes make
// every other grouping round differently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "mox/iir.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// ---- Literal arithmetic: each operation rounds on its own, in the order written.

template <class P>
struct Cx {
  P re, im;
};

template <class T>
constexpr bool kComplex = isComplex<T>;

template <class T>
using Part = PartOf<T>;

template <class T>
T add(T a, T b) {
  if constexpr (kComplex<T>)
    return {a.re + b.re, a.im + b.im};
  else
    return a + b;
}
template <class T>
T sub(T a, T b) {
  if constexpr (kComplex<T>)
    return {a.re - b.re, a.im - b.im};
  else
    return a - b;
}
template <class T>
T neg(T a) {
  if constexpr (kComplex<T>)
    return {-a.re, -a.im};
  else
    return -a;
}
// P(z, v) and Q(z, v), the two halves of z v; their sum is the complex product.
template <class T>
T direct(T z, T v) {
  return {z.re * v.re, z.re * v.im};
}
template <class T>
T cross(T z, T v) {
  return {-z.im * v.im, z.im * v.re};
}
template <class T>
T mul(T z, T v) {
  if constexpr (kComplex<T>)
    return add(direct(z, v), cross(z, v));
  else
    return z * v;
}

// The groupings of the families of records.
enum class Sums { Real, WideTaps, Complex32, Complex16, Complex64 };

// One step of the record's filter; taps n0..nN, a1..aN (arbitrary order) or n0 n1 n2 a1 a2 a
// section, a0 = 1.
template <class T>
T modelStep(Sums sums, bool biquad, int count, const std::vector<T>& taps, std::vector<T>& d, T x) {
  if (!biquad) {
    const int n = count;
    const T* a = taps.data() + n;
    d.push_back(T{});  // the zero d(N)
    T y{};
    const bool table = (sums == Sums::Complex32 || sums == Sums::Complex16) && n >= 4;
    if constexpr (kComplex<T>) {
      if (table)
        y = add(add(d[0], direct(taps[0], x)), cross(taps[0], x));
      else if (sums == Sums::Complex64)
        y = add(d[0], mul(taps[0], x));
      else
        y = add(mul(taps[0], x), d[0]);
    } else {
      y = add(mul(x, taps[0]), d[0]);
    }
    for (int k = 0; k < n; ++k) {
      const T nx = mul(taps[k + 1], x);
      if (table || sums == Sums::Complex64) {
        const T part = add(nx, mul(neg(a[k + 1]), y));
        d[k] = table && n % 2 && k == n - 1 ? part : add(part, d[k + 1]);
      } else {
        d[k] = add(sub(nx, mul(a[k + 1], y)), d[k + 1]);
      }
    }
    d.pop_back();
    return y;
  }
  for (int s = 0; s < count; ++s) {
    const T* t = taps.data() + 5 * s;
    T& d0 = d[2 * s];
    T& d1 = d[2 * s + 1];
    const T c1 = neg(t[3]), c2 = neg(t[4]);
    T y{};
    switch (sums) {
      case Sums::Real:
        y = add(mul(x, t[0]), d0);
        d0 = sub(add(mul(x, t[1]), d1), mul(y, t[3]));
        d1 = sub(mul(x, t[2]), mul(y, t[4]));
        break;
      case Sums::WideTaps:
        y = add(mul(t[0], x), d0);
        d0 = add(mul(t[1], x), add(mul(c1, y), d1));
        d1 = add(mul(t[2], x), mul(c2, y));
        break;
      // NOLINTNEXTLINE(bugprone-branch-clone): for real T this case and the next are both empty
      case Sums::Complex32:
      case Sums::Complex16:
        if constexpr (kComplex<T>) {
          if (count >= 5) {
            y = add(mul(t[0], x), d0);
            d0 = add(add(d1, mul(t[1], x)), mul(c1, y));
            const T n2x = mul(t[2], x);
            d1 = add(sums == Sums::Complex16 ? add(T{}, n2x) : n2x, mul(c2, y));
          } else {
            y = add(add(direct(t[0], x), d0), cross(t[0], x));
            d0 = sub(add(add(direct(t[1], x), d1), cross(t[1], x)), mul(t[3], y));
            d1 = sub(mul(t[2], x), mul(t[4], y));
          }
        }
        break;
      case Sums::Complex64:
        if constexpr (kComplex<T>) {
          // Products as z.re v.re - z.im v.im and z.im v.re + z.re v.im.
          const auto p = [](T z, T v) -> T {
            return {z.re * v.re - z.im * v.im, z.im * v.re + z.re * v.im};
          };
          y = {(t[0].re * x.re + d0.re) - t[0].im * x.im,
               (t[0].im * x.re + d0.im) + t[0].re * x.im};
          d0 = add(p(c1, y), add(d1, p(t[1], x)));
          d1 = add(p(c2, y), p(t[2], x));
        }
        break;
    }
    x = y;
  }
  return x;
}

// ---- The records

template <class Tap, class Data, class State>
struct Form {
  const char* name;
  Sums sums;
  MoxStatus(MOX_CALL* initArbitrary)(State**, const Tap*, int, const Tap*);
  MoxStatus(MOX_CALL* initBiQuad)(State**, const Tap*, int, const Tap*);
  MoxStatus (*one)(Data, Data*, State*);
  MoxStatus(MOX_CALL* getDlyLine)(const State*, Tap*);
  MoxStatus(MOX_CALL* free)(State*);
};

// The output in the data type: the same value, narrowed, or rounded to nearest and saturated.
template <class Data, class Tap>
Data expectedOutput(Tap y) {
  const auto part = [](auto value) {
    using Out = Part<Data>;
    if constexpr (std::is_floating_point_v<Out>) {
      return static_cast<Out>(value);
    } else {
      const double low = std::numeric_limits<Out>::min(), high = std::numeric_limits<Out>::max();
      const double rounded = std::nearbyint(double(value));
      return static_cast<Out>(rounded < low ? low : rounded > high ? high : rounded);
    }
  };
  if constexpr (kComplex<Tap>)
    return {part(y.re), part(y.im)};
  else
    return part(y);
}

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A value 2^e (1 + m) with e in [-spread, spread] and a short random m, either sign.
double spreadValue(Random& random, int spread) {
  const double m = 1 + random.below(256) / 256.0;
  const double value = std::ldexp(m, random.below(2 * spread + 1) - spread);
  return random.below(2) ? -value : value;
}

template <class T>
T spread(Random& random, int exponents) {
  if constexpr (kComplex<T>)
    return {Part<T>(spreadValue(random, exponents)), Part<T>(spreadValue(random, exponents))};
  else
    return T(spreadValue(random, exponents));
}

template <class Data>
Data randomInput(Random& random) {
  if constexpr (kComplex<Data>) {
    return {randomInput<Part<Data>>(random), randomInput<Part<Data>>(random)};
  } else if constexpr (std::is_floating_point_v<Data>) {
    return Data(spreadValue(random, 12));
  } else {
    const double high = std::numeric_limits<Data>::max();
    return Data(std::nearbyint(random.between(-high, high)));
  }
}

template <class Data, class Tap>
Tap widened(Data x) {
  if constexpr (kComplex<Tap>)
    return {Part<Tap>(x.re), Part<Tap>(x.im)};
  else
    return Tap(x);
}

// Random records of orders 1 to 6 and cascades of 1 to 6 sections, each from a random delay line,
// stepped a few samples, with the output and the whole delay line compared after every step.
template <class Tap, class Data, class State>
void checkSteps(const Form<Tap, Data, State>& form) {
  SCOPED_TRACE(form.name);
  Random random(2601);
  for (int trial = 0; trial < 40; ++trial) {
    for (const bool biquad : {false, true}) {
      for (int count = 1; count <= 6; ++count) {
        const int dlyLen = biquad ? 2 * count : count;
        std::vector<Tap> given, taps, line(dlyLen);
        for (int s = 0; s < (biquad ? count : 1); ++s) {
          const int n = biquad ? 2 : count;
          std::vector<Tap> b(n + 1), a(n + 1);
          for (auto& tap : b) tap = spread<Tap>(random, 6);
          for (auto& tap : a) tap = spread<Tap>(random, 6);
          if constexpr (kComplex<Tap>)
            a[0] = {1, 0};
          else
            a[0] = 1;
          given.insert(given.end(), b.begin(), b.end());
          given.insert(given.end(), a.begin(), a.end());
          taps.insert(taps.end(), b.begin(), b.end());
          taps.insert(taps.end(), a.begin() + 1, a.end());
        }
        for (auto& value : line) value = spread<Tap>(random, 16);
        State* state = nullptr;
        const auto init = biquad ? form.initBiQuad : form.initArbitrary;
        ASSERT_EQ(init(&state, given.data(), count, line.data()), moxStatusOk);
        for (int step = 0; step < 3; ++step) {
          SCOPED_TRACE(testing::Message() << (biquad ? "sections " : "order ") << count
                                          << ", trial " << trial << ", step " << step);
          const Data x = randomInput<Data>(random);
          const Tap y = modelStep(form.sums, biquad, count, taps, line, widened<Data, Tap>(x));
          Data out{};
          ASSERT_EQ(form.one(x, &out, state), moxStatusOk);
          ASSERT_TRUE(sameBits(out, expectedOutput<Data>(y)));
          std::vector<Tap> kept(dlyLen);
          ASSERT_EQ(form.getDlyLine(state, kept.data()), moxStatusOk);
          for (int i = 0; i < dlyLen; ++i) ASSERT_TRUE(sameBits(kept[i], line[i])) << "delay " << i;
        }
        form.free(state);
      }
    }
  }
}

template <auto F, class Data, class State>
MoxStatus scaledByOne(Data x, Data* y, State* state) {
  return F(x, y, state, 0);
}

TEST(IirSteps, RealRecordsFollowTheirGroupings) {
  checkSteps(Form<Mox32f, Mox32f, MoxsIIRState_32f>{
      "32f", Sums::Real, moxsIIRInitAlloc_32f, moxsIIRInitAlloc_BiQuad_32f,
      [](Mox32f x, Mox32f* y, MoxsIIRState_32f* s) { return moxsIIROne_32f(x, y, s); },
      moxsIIRGetDlyLine_32f, moxsIIRFree_32f});
  checkSteps(Form<Mox64f, Mox64f, MoxsIIRState_64f>{
      "64f", Sums::Real, moxsIIRInitAlloc_64f, moxsIIRInitAlloc_BiQuad_64f,
      [](Mox64f x, Mox64f* y, MoxsIIRState_64f* s) { return moxsIIROne_64f(x, y, s); },
      moxsIIRGetDlyLine_64f, moxsIIRFree_64f});
  checkSteps(Form<Mox32f, Mox16s, MoxsIIRState32f_16s>{
      "32f_16s", Sums::Real, moxsIIRInitAlloc32f_16s, moxsIIRInitAlloc32f_BiQuad_16s,
      scaledByOne<moxsIIROne32f_16s_Sfs, Mox16s, MoxsIIRState32f_16s>, moxsIIRGetDlyLine32f_16s,
      moxsIIRFree32f_16s});
  checkSteps(Form<Mox32f, Mox16s, MoxsIIRState32s_16s>{
      "32s_16s", Sums::Real, moxsIIRInitAlloc32s_16s32f, moxsIIRInitAlloc32s_BiQuad_16s32f,
      scaledByOne<moxsIIROne32s_16s_Sfs, Mox16s, MoxsIIRState32s_16s>, moxsIIRGetDlyLine32s_16s,
      moxsIIRFree32s_16s});
  checkSteps(Form<Mox64f, Mox32f, MoxsIIRState64f_32f>{
      "64f_32f", Sums::WideTaps, moxsIIRInitAlloc64f_32f, moxsIIRInitAlloc64f_BiQuad_32f,
      [](Mox32f x, Mox32f* y, MoxsIIRState64f_32f* s) { return moxsIIROne64f_32f(x, y, s); },
      moxsIIRGetDlyLine64f_32f, moxsIIRFree64f_32f});
  checkSteps(Form<Mox64f, Mox32s, MoxsIIRState64f_32s>{
      "64f_32s", Sums::WideTaps, moxsIIRInitAlloc64f_32s, moxsIIRInitAlloc64f_BiQuad_32s,
      scaledByOne<moxsIIROne64f_32s_Sfs, Mox32s, MoxsIIRState64f_32s>, moxsIIRGetDlyLine64f_32s,
      moxsIIRFree64f_32s});
  checkSteps(Form<Mox64f, Mox16s, MoxsIIRState64f_16s>{
      "64f_16s", Sums::WideTaps, moxsIIRInitAlloc64f_16s, moxsIIRInitAlloc64f_BiQuad_16s,
      scaledByOne<moxsIIROne64f_16s_Sfs, Mox16s, MoxsIIRState64f_16s>, moxsIIRGetDlyLine64f_16s,
      moxsIIRFree64f_16s});
}

TEST(IirSteps, ComplexRecordsFollowTheirGroupings) {
  checkSteps(Form<Mox32fc, Mox32fc, MoxsIIRState_32fc>{
      "32fc", Sums::Complex32, moxsIIRInitAlloc_32fc, moxsIIRInitAlloc_BiQuad_32fc,
      [](Mox32fc x, Mox32fc* y, MoxsIIRState_32fc* s) { return moxsIIROne_32fc(x, y, s); },
      moxsIIRGetDlyLine_32fc, moxsIIRFree_32fc});
  checkSteps(Form<Mox32fc, Mox16sc, MoxsIIRState32fc_16sc>{
      "32fc_16sc", Sums::Complex16, moxsIIRInitAlloc32fc_16sc, moxsIIRInitAlloc32fc_BiQuad_16sc,
      scaledByOne<moxsIIROne32fc_16sc_Sfs, Mox16sc, MoxsIIRState32fc_16sc>,
      moxsIIRGetDlyLine32fc_16sc, moxsIIRFree32fc_16sc});
  checkSteps(Form<Mox32fc, Mox16sc, MoxsIIRState32sc_16sc>{
      "32sc_16sc", Sums::Complex16, moxsIIRInitAlloc32sc_16sc32fc,
      moxsIIRInitAlloc32sc_BiQuad_16sc32fc,
      scaledByOne<moxsIIROne32sc_16sc_Sfs, Mox16sc, MoxsIIRState32sc_16sc>,
      moxsIIRGetDlyLine32sc_16sc, moxsIIRFree32sc_16sc});
  checkSteps(Form<Mox64fc, Mox64fc, MoxsIIRState_64fc>{
      "64fc", Sums::Complex64, moxsIIRInitAlloc_64fc, moxsIIRInitAlloc_BiQuad_64fc,
      [](Mox64fc x, Mox64fc* y, MoxsIIRState_64fc* s) { return moxsIIROne_64fc(x, y, s); },
      moxsIIRGetDlyLine_64fc, moxsIIRFree_64fc});
  checkSteps(Form<Mox64fc, Mox32fc, MoxsIIRState64fc_32fc>{
      "64fc_32fc", Sums::Complex64, moxsIIRInitAlloc64fc_32fc, moxsIIRInitAlloc64fc_BiQuad_32fc,
      [](Mox32fc x, Mox32fc* y, MoxsIIRState64fc_32fc* s) { return moxsIIROne64fc_32fc(x, y, s); },
      moxsIIRGetDlyLine64fc_32fc, moxsIIRFree64fc_32fc});
  checkSteps(Form<Mox64fc, Mox32sc, MoxsIIRState64fc_32sc>{
      "64fc_32sc", Sums::Complex64, moxsIIRInitAlloc64fc_32sc, moxsIIRInitAlloc64fc_BiQuad_32sc,
      scaledByOne<moxsIIROne64fc_32sc_Sfs, Mox32sc, MoxsIIRState64fc_32sc>,
      moxsIIRGetDlyLine64fc_32sc, moxsIIRFree64fc_32sc});
  checkSteps(Form<Mox64fc, Mox16sc, MoxsIIRState64fc_16sc>{
      "64fc_16sc", Sums::Complex64, moxsIIRInitAlloc64fc_16sc, moxsIIRInitAlloc64fc_BiQuad_16sc,
      scaledByOne<moxsIIROne64fc_16sc_Sfs, Mox16sc, MoxsIIRState64fc_16sc>,
      moxsIIRGetDlyLine64fc_16sc, moxsIIRFree64fc_16sc});
}

// Small cases whose groupings differ by a whole unit.
TEST(IirSteps, CancellingSectionsKeepTheStatedOrder) {
  {  // s1 = (b1 x + s2) - a1 y: with b1 = a1 = x = 2^13, s2 = 1, the 1 is lost first.
    constexpr float kB = 8192;
    const Mox32f taps[6] = {1, kB, 0, 1, kB, 0}, line[2] = {0, 1};
    MoxsIIRState_32f* state = nullptr;
    ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&state, taps, 1, line), moxStatusOk);
    Mox32f y = 0, kept[2];
    ASSERT_EQ(moxsIIROne_32f(kB, &y, state), moxStatusOk);
    moxsIIRGetDlyLine_32f(state, kept);
    EXPECT_EQ(kept[0], 0.0f);
    moxsIIRFree_32f(state);
  }
  {  // d0 = n1 v + (c1 y + d1): 1 + (2^60 - 2^60).
    const Mox64f taps[6] = {1, 1, 0, 1, -0x1p60, 0}, line[2] = {0, -0x1p60};
    MoxsIIRState64f_32f* state = nullptr;
    ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_32f(&state, taps, 1, line), moxStatusOk);
    Mox32f y = 0;
    Mox64f kept[2];
    ASSERT_EQ(moxsIIROne64f_32f(1, &y, state), moxStatusOk);
    moxsIIRGetDlyLine64f_32f(state, kept);
    EXPECT_EQ(kept[0], 1.0);
    moxsIIRFree64f_32f(state);
  }
  {  // From order 4, y.re = (d0.re + n0.re xr) - n0.im xi = (1 + 1e8) - 1e8.
    std::vector<Mox32fc> taps(10, Mox32fc{0, 0}), line(4, Mox32fc{0, 0});
    taps[0] = {1, 1};
    taps[5] = {1, 0};
    line[0] = {1, 0};
    MoxsIIRState_32fc* state = nullptr;
    ASSERT_EQ(moxsIIRInitAlloc_32fc(&state, taps.data(), 4, line.data()), moxStatusOk);
    Mox32fc y{};
    ASSERT_EQ(moxsIIROne_32fc({1e8f, 1e8f}, &y, state), moxStatusOk);
    EXPECT_EQ(y.re, 0.0f);
    moxsIIRFree_32fc(state);
  }
}

}  // namespace
}  // namespace mox::test
