// The single-sample steps against literal models of their sums, bit for bit: each family of
// records groups the products of a step its own way, and inputs of widely spread magnitudes make
// every other grouping round differently.
#include <gtest/gtest.h>

#include <algorithm>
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

// ---- Block paths: the steps that surround the kernels, modelled literally. The kernels' own
// outputs are taken from the library; what is modelled is how the first outputs and the final
// state are formed from them. Sections before the one under test are the identity, which passes
// its input on exactly.

template <class T>
T one() {
  if constexpr (kComplex<T>)
    return {1, 0};
  else
    return 1;
}

template <class T>
T zero() {
  return T{};
}

// s - p y as the records form it: real Mox64f records add the product of the negated coefficient.
template <class T>
T lessPole(T s, T p, T y) {
  if constexpr (std::is_same_v<T, double>)
    return add(s, mul(neg(p), y));
  else
    return sub(s, mul(p, y));
}

template <class T, class State>
struct BlockForm {
  const char* name;
  MoxStatus(MOX_CALL* init)(State**, const T*, int, const T*);
  MoxStatus(MOX_CALL* filter)(const T*, T*, int, State*);
  MoxStatus(MOX_CALL* getDlyLine)(const State*, T*);
  MoxStatus(MOX_CALL* free)(State*);
};

// `sections` - 1 identity sections, then a random one; its taps and line are returned.
template <class T>
std::vector<T> identityThenRandom(Random& random, int sections, T* taps, T* line) {
  std::vector<T> given;
  for (int s = 0; s + 1 < sections; ++s)
    given.insert(given.end(), {one<T>(), zero<T>(), zero<T>(), one<T>(), zero<T>(), zero<T>()});
  T b[3], a[3];
  for (auto& tap : b) tap = spread<T>(random, 6);
  for (auto& tap : a) tap = spread<T>(random, 6);
  a[0] = one<T>();
  given.insert(given.end(), {b[0], b[1], b[2], a[0], a[1], a[2]});
  const T kept[5] = {b[0], b[1], b[2], a[1], a[2]};
  std::copy(kept, kept + 5, taps);
  line[0] = spread<T>(random, 16);
  line[1] = spread<T>(random, 16);
  return given;
}

// Random sections in passes (len above 4 numBq): y[0] = b0 x[0] + s0, y[1] = ((b0 x[1] + b1 x[0])
// + s1) - a1 y[0], and s0 = (b1 x[L-1] + b2 x[L-2]) - a1 y[L-1] - a2 y[L-2], s1 = b2 x[L-1] -
// a2 y[L-1], the a1 term first.
template <class T, class State>
void checkSectionBlocks(const BlockForm<T, State>& form) {
  SCOPED_TRACE(form.name);
  Random random(4606);
  for (int trial = 0; trial < 60; ++trial) {
    const int sections = 1 + trial % 3;
    for (const int len : {4 * sections + 1, 4 * sections + 7, 300, 1024}) {
      SCOPED_TRACE(testing::Message()
                   << sections << " sections, len " << len << ", trial " << trial);
      T t[5], d[2];
      const std::vector<T> given = identityThenRandom(random, sections, t, d);
      std::vector<T> line(2 * sections, zero<T>());
      line[2 * sections - 2] = d[0];
      line[2 * sections - 1] = d[1];
      State* state = nullptr;
      ASSERT_EQ(form.init(&state, given.data(), sections, line.data()), moxStatusOk);
      std::vector<T> x(len), y(len);
      for (auto& v : x) v = spread<T>(random, 12);
      ASSERT_EQ(form.filter(x.data(), y.data(), len, state), moxStatusOk);
      const T y0 = add(mul(t[0], x[0]), d[0]);
      const T y1 = sub(add(add(mul(t[0], x[1]), mul(t[1], x[0])), d[1]), mul(t[3], y0));
      EXPECT_TRUE(sameBits(y[0], y0));
      EXPECT_TRUE(sameBits(y[1], y1));
      const T s0 = add(mul(t[1], x[len - 1]), mul(t[2], x[len - 2]));
      const T kept[2] = {lessPole(lessPole(s0, t[3], y[len - 1]), t[4], y[len - 2]),
                         lessPole(mul(t[2], x[len - 1]), t[4], y[len - 1])};
      std::vector<T> after(2 * sections);
      ASSERT_EQ(form.getDlyLine(state, after.data()), moxStatusOk);
      EXPECT_TRUE(sameBits(after[2 * sections - 2], kept[0]));
      EXPECT_TRUE(sameBits(after[2 * sections - 1], kept[1]));
      form.free(state);
    }
  }
}

TEST(IirBlocks, SectionsInPassesFollowTheirSteps) {
  checkSectionBlocks(BlockForm<Mox64f, MoxsIIRState_64f>{
      "64f", moxsIIRInitAlloc_BiQuad_64f, moxsIIR_64f, moxsIIRGetDlyLine_64f, moxsIIRFree_64f});
  checkSectionBlocks(BlockForm<Mox32fc, MoxsIIRState_32fc>{"32fc", moxsIIRInitAlloc_BiQuad_32fc,
                                                           moxsIIR_32fc, moxsIIRGetDlyLine_32fc,
                                                           moxsIIRFree_32fc});
  checkSectionBlocks(BlockForm<Mox64fc, MoxsIIRState_64fc>{"64fc", moxsIIRInitAlloc_BiQuad_64fc,
                                                           moxsIIR_64fc, moxsIIRGetDlyLine_64fc,
                                                           moxsIIRFree_64fc});
}

// The Mox32f biquad cascade over the whole signal: one sample with s0 = (b1 x + s1) - a1 y, two
// with s0 = (b1 x - a1 y) + s1, each through every section; from three samples on y[0] = b0 x[0]
// + s0, y[1] = ((b0 x[1] + s1) - a1 y[0]) + b1 x[0] in every section, and s0 = (b1 x[L-1] +
// b2 x[L-2]) - (a1 y[L-1] + a2 y[L-2]), s1 = b2 x[L-1] - a2 y[L-1].
TEST(IirBlocks, WholeSections32fFollowTheirSteps) {
  Random random(4603);
  for (int trial = 0; trial < 80; ++trial) {
    const int sections = 1 + trial % 4;
    for (const int len : {1, 2}) {
      std::vector<Mox32f> given, taps, line(2 * sections);
      for (int s = 0; s < sections; ++s) {
        Mox32f b[3], a[3];
        for (auto& tap : b) tap = spread<Mox32f>(random, 6);
        for (auto& tap : a) tap = spread<Mox32f>(random, 6);
        a[0] = 1;
        given.insert(given.end(), {b[0], b[1], b[2], a[0], a[1], a[2]});
        taps.insert(taps.end(), {b[0], b[1], b[2], a[1], a[2]});
      }
      for (auto& v : line) v = spread<Mox32f>(random, 16);
      MoxsIIRState_32f* state = nullptr;
      ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&state, given.data(), sections, line.data()),
                moxStatusOk);
      Mox32f x[2], y[2];
      for (auto& v : x) v = spread<Mox32f>(random, 12);
      ASSERT_EQ(moxsIIR_32f(x, y, len, state), moxStatusOk);
      for (int i = 0; i < len; ++i) {
        Mox32f v = x[i];
        for (int s = 0; s < sections; ++s) {
          const Mox32f* t = taps.data() + 5 * s;
          Mox32f& d0 = line[2 * s];
          Mox32f& d1 = line[2 * s + 1];
          const Mox32f out = t[0] * v + d0;
          d0 = len == 1 ? (t[1] * v + d1) - t[3] * out : (t[1] * v - t[3] * out) + d1;
          d1 = t[2] * v - t[4] * out;
          v = out;
        }
        EXPECT_TRUE(sameBits(y[i], v)) << "len " << len << ", trial " << trial;
      }
      std::vector<Mox32f> after(2 * sections);
      moxsIIRGetDlyLine_32f(state, after.data());
      for (int i = 0; i < 2 * sections; ++i)
        EXPECT_TRUE(sameBits(after[i], line[i])) << "len " << len << ", trial " << trial;
      moxsIIRFree_32f(state);
    }
    for (const int len : {3, 4, 8, 9, 100, 1027, 2051}) {
      SCOPED_TRACE(testing::Message() << sections << " sections, len " << len);
      Mox32f t[5], d[2];
      const std::vector<Mox32f> given = identityThenRandom(random, sections, t, d);
      std::vector<Mox32f> line(2 * sections, 0.0f);
      line[2 * sections - 2] = d[0];
      line[2 * sections - 1] = d[1];
      MoxsIIRState_32f* state = nullptr;
      ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&state, given.data(), sections, line.data()),
                moxStatusOk);
      std::vector<Mox32f> x(len), y(len);
      for (auto& v : x) v = spread<Mox32f>(random, 12);
      ASSERT_EQ(moxsIIR_32f(x.data(), y.data(), len, state), moxStatusOk);
      const Mox32f y0 = t[0] * x[0] + d[0];
      EXPECT_TRUE(sameBits(y[0], y0));
      EXPECT_TRUE(sameBits(y[1], ((t[0] * x[1] + d[1]) - t[3] * y0) + t[1] * x[0]));
      std::vector<Mox32f> after(2 * sections);
      moxsIIRGetDlyLine_32f(state, after.data());
      const Mox32f s0 = t[1] * x[len - 1] + t[2] * x[len - 2];
      EXPECT_TRUE(sameBits(after[2 * sections - 2], s0 - (t[3] * y[len - 1] + t[4] * y[len - 2])));
      EXPECT_TRUE(sameBits(after[2 * sections - 1], t[2] * x[len - 1] - t[4] * y[len - 1]));
      // In place, and as the channel of a pair, the same bits.
      std::vector<Mox32f> inPlace = x;
      ASSERT_EQ(moxsIIRSetDlyLine_32f(state, line.data()), moxStatusOk);
      ASSERT_EQ(moxsIIR_32f_I(inPlace.data(), len, state), moxStatusOk);
      EXPECT_EQ(std::memcmp(inPlace.data(), y.data(), sizeof(Mox32f) * len), 0);
      moxsIIRFree_32f(state);
    }
  }
}

template <class T>
int32_t bitsOf(T value) {
  static_assert(sizeof(T) == 4);
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// Worked cases: the bits that the records' steps give where other groupings differ.
TEST(IirBlocks, WorkedCasesOf32fRecords) {
  const auto filtered = [](const std::vector<Mox32f>& given, int sections, bool biquad,
                           std::vector<Mox32f> line, std::vector<Mox32f> x, int len,
                           std::vector<Mox32f>* after) {
    MoxsIIRState_32f* state = nullptr;
    const int count = biquad ? sections : 2;
    EXPECT_EQ((biquad ? moxsIIRInitAlloc_BiQuad_32f : moxsIIRInitAlloc_32f)(&state, given.data(),
                                                                            count, line.data()),
              moxStatusOk);
    x.resize(len, 0.25f);
    std::vector<Mox32f> y(len);
    EXPECT_EQ(moxsIIR_32f(x.data(), y.data(), len, state), moxStatusOk);
    after->resize(line.size());
    moxsIIRGetDlyLine_32f(state, after->data());
    moxsIIRFree_32f(state);
    return y;
  };
  std::vector<Mox32f> after;
  // Two samples: s0 = (b1 x - a1 y) + s1.
  filtered({1, .1f, .3f, 1, .7f, .2f}, 1, true, {.3f, -.6f}, {.9f, .4f}, 2, &after);
  EXPECT_EQ(bitsOf(after[0]), 1060907256);
  // Three or more: y[1] = ((b0 x[1] + s1) - a1 y[0]) + b1 x[0].
  for (const int len : {3, 8}) {
    const auto y = filtered({-.1f, .4f, .5f, 1, .9f, -.9f}, 1, true, {-.7f, .6f}, {.9f, -.5f, .25f},
                            len, &after);
    EXPECT_EQ(bitsOf(y[1]), 1071401403) << len;
  }
  // Order 2 from three samples on: the state from the tails, not from single steps.
  filtered({.3f, -.7f, .9f, 1, .6f, .2f}, 0, false, {0, 0}, {.3f, .4f, .7f}, 3, &after);
  EXPECT_EQ(bitsOf(after[0]), -1098496942);
  // A channel of a pair gives the bits of the channel alone.
  const Mox32f pairTaps[] = {-.4f, -.9f, -.8f, 1, .9f, .8f}, pairLine[] = {-.4f, -.1f};
  MoxsIIRState_32f* states[2];
  for (auto*& state : states)
    ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&state, pairTaps, 1, pairLine), moxStatusOk);
  Mox32f x0[] = {-.5f, -.7f}, x1[] = {-.5f, -.7f};
  Mox32f* channels[] = {x0, x1};
  ASSERT_EQ(moxsIIR_32f_IP(channels, 2, 2, states), moxStatusOk);
  Mox32f kept[2];
  moxsIIRGetDlyLine_32f(states[0], kept);
  EXPECT_EQ(bitsOf(kept[0]), 1055655988);
  for (auto* state : states) moxsIIRFree_32f(state);
}

// Channels of a pair give what each gives alone, at every length and section count.
TEST(IirBlocks, PairedChannelsOf32fGiveTheBitsOfOneChannel) {
  Random random(4609);
  for (const int len : {1, 2, 3, 5, 17, 1100}) {
    for (const int sections : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << sections << " sections");
      std::vector<MoxsIIRState_32f*> paired(3), alone(3);
      std::vector<std::vector<Mox32f>> x(3), y(3), z(3);
      for (int c = 0; c < 3; ++c) {
        // Channels of unequal section counts.
        const int count = sections + c % 2;
        std::vector<Mox32f> given(6 * count), line(2 * count);
        for (auto& tap : given) tap = spread<Mox32f>(random, 3);
        for (int s = 0; s < count; ++s) given[6 * s + 3] = 1;
        for (auto& v : line) v = spread<Mox32f>(random, 3);
        ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&paired[c], given.data(), count, line.data()),
                  moxStatusOk);
        ASSERT_EQ(moxsIIRInitAlloc_BiQuad_32f(&alone[c], given.data(), count, line.data()),
                  moxStatusOk);
        x[c].resize(len);
        for (auto& v : x[c]) v = spread<Mox32f>(random, 6);
        y[c].resize(len);
        z[c].resize(len);
      }
      const Mox32f* sources[] = {x[0].data(), x[1].data(), x[2].data()};
      Mox32f* outputs[] = {y[0].data(), y[1].data(), y[2].data()};
      ASSERT_EQ(moxsIIR_32f_P(sources, outputs, len, 3, paired.data()), moxStatusOk);
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(moxsIIR_32f(x[c].data(), z[c].data(), len, alone[c]), moxStatusOk);
        EXPECT_EQ(std::memcmp(y[c].data(), z[c].data(), sizeof(Mox32f) * len), 0) << c;
        std::vector<Mox32f> a(2 * (sections + c % 2)), b(a.size());
        moxsIIRGetDlyLine_32f(paired[c], a.data());
        moxsIIRGetDlyLine_32f(alone[c], b.data());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(Mox32f) * a.size()), 0) << c;
        moxsIIRFree_32f(paired[c]);
        moxsIIRFree_32f(alone[c]);
      }
    }
  }
}

// An order-2 Mox32f record from three samples on: y[0], y[1] by single steps, the state's input
// part from the last inputs (from zero, b2 term first), less a2 y[L-2], then less a1 y[L-1].
TEST(IirBlocks, Order2Of32fTakesItsBranchFromThreeSamples) {
  Random random(4605);
  for (int trial = 0; trial < 200; ++trial) {
    const int len = 3 + trial % 7;
    std::vector<Mox32f> given(6), line(2);
    for (auto& tap : given) tap = spread<Mox32f>(random, 6);
    given[3] = 1;
    for (auto& v : line) v = spread<Mox32f>(random, 16);
    const std::vector<Mox32f> taps = {given[0], given[1], given[2], given[4], given[5]};
    MoxsIIRState_32f* state = nullptr;
    ASSERT_EQ(moxsIIRInitAlloc_32f(&state, given.data(), 2, line.data()), moxStatusOk);
    std::vector<Mox32f> x(len), y(len);
    for (auto& v : x) v = spread<Mox32f>(random, 12);
    ASSERT_EQ(moxsIIR_32f(x.data(), y.data(), len, state), moxStatusOk);
    std::vector<Mox32f> d = line;
    for (int i = 0; i < 2; ++i) {
      const Mox32f out = modelStep(Sums::Real, false, 2, taps, d, x[i]);
      EXPECT_TRUE(sameBits(y[i], out)) << trial;
    }
    const Mox32f* b = taps.data();
    const Mox32f* a = taps.data() + 2;
    Mox32f kept[2];
    kept[0] = ((0.0f + b[2] * x[len - 2]) + b[1] * x[len - 1]);
    kept[1] = 0.0f + b[2] * x[len - 1];
    kept[0] = (kept[0] - a[2] * y[len - 2]) - a[1] * y[len - 1];
    kept[1] = kept[1] - a[2] * y[len - 1];
    Mox32f after[2];
    moxsIIRGetDlyLine_32f(state, after);
    EXPECT_TRUE(sameBits(after[0], kept[0])) << trial;
    EXPECT_TRUE(sameBits(after[1], kept[1])) << trial;
    moxsIIRFree_32f(state);
  }
}

// Biquad sections in passes of every record whose data differ from its taps, with a1 = a2 = 0,
// b1 x[0] = 1, b0 x[1] = 2^53 and s1 = -2^53 (2^24 for Mox32f taps): y[1] = ((b0 x[1] + b1 x[0]) +
// s1) - a1 y[0] = 0, where adding b1 x[0] to s1 first would keep the 1.
template <auto Filter, class Data, class State>
MoxStatus unscaled(const Data* x, Data* y, int len, State* state) {
  if constexpr (requires { Filter(x, y, len, state, 0); })
    return Filter(x, y, len, state, 0);
  else
    return Filter(x, y, len, state);
}

template <class Tap, class Data, class State, auto InitAlloc, auto Filter, auto Free>
void checkSecondOutput(const char* name) {
  SCOPED_TRACE(name);
  using P = Part<Tap>;
  using D = Part<Data>;
  const P big = sizeof(P) == 4 ? 0x1p24 : 0x1p53;
  // x[1] within every data type: 2^13 for 16-bit data, 2^20 otherwise.
  const D second = D(sizeof(D) == 2 ? 8192 : 1 << 20);
  const auto value = [](double re) {
    if constexpr (kComplex<Tap>)
      return Tap{P(re), 0};
    else
      return Tap(re);
  };
  const Tap taps[6] = {
      value(big / double(second)), value(1), value(0), value(1), value(0), value(0)};
  const Tap line[2] = {value(0), value(-big)};
  State* state = nullptr;
  ASSERT_EQ(InitAlloc(&state, taps, 1, line), moxStatusOk);
  std::vector<Data> x(8), y(8);
  if constexpr (kComplex<Data>) {
    x[0] = {1, 0};
    x[1] = {second, 0};
  } else {
    x[0] = 1;
    x[1] = second;
  }
  ASSERT_EQ(unscaled<Filter>(x.data(), y.data(), 8, state), moxStatusOk);
  if constexpr (kComplex<Data>)
    EXPECT_EQ(double(y[1].re), 0.0);
  else
    EXPECT_EQ(double(y[1]), 0.0);
  Free(state);
}

TEST(IirBlocks, SecondOutputOfEverySectionInPasses) {
  checkSecondOutput<Mox64f, Mox64f, MoxsIIRState_64f, moxsIIRInitAlloc_BiQuad_64f, moxsIIR_64f,
                    moxsIIRFree_64f>("moxsIIR_64f");
  checkSecondOutput<Mox32fc, Mox32fc, MoxsIIRState_32fc, moxsIIRInitAlloc_BiQuad_32fc, moxsIIR_32fc,
                    moxsIIRFree_32fc>("moxsIIR_32fc");
  checkSecondOutput<Mox64fc, Mox64fc, MoxsIIRState_64fc, moxsIIRInitAlloc_BiQuad_64fc, moxsIIR_64fc,
                    moxsIIRFree_64fc>("moxsIIR_64fc");
  checkSecondOutput<Mox32f, Mox16s, MoxsIIRState32f_16s, moxsIIRInitAlloc32f_BiQuad_16s,
                    moxsIIR32f_16s_Sfs, moxsIIRFree32f_16s>("moxsIIR32f_16s_Sfs");
  checkSecondOutput<Mox32f, Mox16s, MoxsIIRState32s_16s, moxsIIRInitAlloc32s_BiQuad_16s32f,
                    moxsIIR32s_16s_Sfs, moxsIIRFree32s_16s>("moxsIIR32s_16s_Sfs");
  checkSecondOutput<Mox32fc, Mox16sc, MoxsIIRState32fc_16sc, moxsIIRInitAlloc32fc_BiQuad_16sc,
                    moxsIIR32fc_16sc_Sfs, moxsIIRFree32fc_16sc>("moxsIIR32fc_16sc_Sfs");
  checkSecondOutput<Mox32fc, Mox16sc, MoxsIIRState32sc_16sc, moxsIIRInitAlloc32sc_BiQuad_16sc32fc,
                    moxsIIR32sc_16sc_Sfs, moxsIIRFree32sc_16sc>("moxsIIR32sc_16sc_Sfs");
  checkSecondOutput<Mox64f, Mox32f, MoxsIIRState64f_32f, moxsIIRInitAlloc64f_BiQuad_32f,
                    moxsIIR64f_32f, moxsIIRFree64f_32f>("moxsIIR64f_32f");
  checkSecondOutput<Mox64f, Mox32s, MoxsIIRState64f_32s, moxsIIRInitAlloc64f_BiQuad_32s,
                    moxsIIR64f_32s_Sfs, moxsIIRFree64f_32s>("moxsIIR64f_32s_Sfs");
  checkSecondOutput<Mox64f, Mox16s, MoxsIIRState64f_16s, moxsIIRInitAlloc64f_BiQuad_16s,
                    moxsIIR64f_16s_Sfs, moxsIIRFree64f_16s>("moxsIIR64f_16s_Sfs");
  checkSecondOutput<Mox64fc, Mox32fc, MoxsIIRState64fc_32fc, moxsIIRInitAlloc64fc_BiQuad_32fc,
                    moxsIIR64fc_32fc, moxsIIRFree64fc_32fc>("moxsIIR64fc_32fc");
  checkSecondOutput<Mox64fc, Mox32sc, MoxsIIRState64fc_32sc, moxsIIRInitAlloc64fc_BiQuad_32sc,
                    moxsIIR64fc_32sc_Sfs, moxsIIRFree64fc_32sc>("moxsIIR64fc_32sc_Sfs");
  checkSecondOutput<Mox64fc, Mox16sc, MoxsIIRState64fc_16sc, moxsIIRInitAlloc64fc_BiQuad_16sc,
                    moxsIIR64fc_16sc_Sfs, moxsIIRFree64fc_16sc>("moxsIIR64fc_16sc_Sfs");
  // Direct form I: the history x[-1] = 1 with b2 = -2^53 gives s1 = -2^53.
  const Mox64f taps[6] = {0x1p33, 1, -0x1p53, 1, 0, 0};
  const Mox32s history[4] = {0, 1, 0, 0};
  MoxsIIRState64f_32s* state = nullptr;
  ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&state, taps, 1, history), moxStatusOk);
  std::vector<Mox32s> x(8, 0), y(8);
  x[0] = 1;
  x[1] = 1 << 20;
  ASSERT_EQ(moxsIIR64f_32s_Sfs(x.data(), y.data(), 8, state, 0), moxStatusOk);
  EXPECT_EQ(y[1], 0);
  moxsIIRFree64f_32s(state);
}

// Mox64f taps on integer data rebuild an arbitrary filter's state in one sum a delay of
// b x - a y terms: with b = {1, 1, 2^60/X}, a = {1, 0, 2^60/X} and x zero but x[14] = X, x[15] = 1,
// s0 = (0 + (c X - c X)) + (1 - 0) = 1, where the input part first would lose the 1.
TEST(IirBlocks, IntegerDataThrough64fTapsRebuildTheStateInOneSum) {
  const auto check = [](auto sample, auto init, auto filter, auto inPlace, auto getLine,
                        auto release) {
    using Data = decltype(sample);
    const Mox64f c = 0x1p60 / double(sample);
    const Mox64f taps[6] = {1, 1, c, 1, 0, c};
    for (const bool alone : {false, true}) {
      auto* state = init(taps);
      std::vector<Data> x(16, 0), y(16);
      x[14] = sample;
      x[15] = 1;
      ASSERT_EQ(alone ? filter(x.data(), y.data(), 16, state, 0) : inPlace(x.data(), 16, state, 0),
                moxStatusOk);
      Mox64f line[2];
      getLine(state, line);
      EXPECT_EQ(line[0], 1.0) << alone;
      release(state);
    }
  };
  check(
      Mox16s(-32768),
      [](const Mox64f* taps) {
        MoxsIIRState64f_16s* state = nullptr;
        moxsIIRInitAlloc64f_16s(&state, taps, 2, nullptr);
        return state;
      },
      moxsIIR64f_16s_Sfs, moxsIIR64f_16s_ISfs, moxsIIRGetDlyLine64f_16s, moxsIIRFree64f_16s);
  check(
      Mox32s(1 << 30),
      [](const Mox64f* taps) {
        MoxsIIRState64f_32s* state = nullptr;
        moxsIIRInitAlloc64f_32s(&state, taps, 2, nullptr);
        return state;
      },
      moxsIIR64f_32s_Sfs, moxsIIR64f_32s_ISfs, moxsIIRGetDlyLine64f_32s, moxsIIRFree64f_32s);
  // The channels of one call, in place.
  const Mox64f c = 0x1p60 / double(1 << 30);
  const Mox64f taps[6] = {1, 1, c, 1, 0, c};
  MoxsIIRState64f_32s* states[2] = {};
  std::vector<Mox32s> x0(16, 0), x1(16, 0);
  for (auto* x : {&x0, &x1}) {
    (*x)[14] = 1 << 30;
    (*x)[15] = 1;
  }
  for (auto*& state : states)
    ASSERT_EQ(moxsIIRInitAlloc64f_32s(&state, taps, 2, nullptr), moxStatusOk);
  Mox32s* channels[] = {x0.data(), x1.data()};
  const int scales[] = {0, 0};
  ASSERT_EQ(moxsIIR64f_32s_IPSfs(channels, 16, 2, states, scales), moxStatusOk);
  for (auto* state : states) {
    Mox64f line[2];
    moxsIIRGetDlyLine64f_32s(state, line);
    EXPECT_EQ(line[0], 1.0);
    moxsIIRFree64f_32s(state);
  }
}

// A section's s0 after passes subtracts a1 y[L-1] before a2 y[L-2] in the records of one type:
// b = {1, 0, 2^53}, a = {1, 1, -1}, x zero but x[6] = 1, x[7] = 2 give (2^53 - 1) + 1 = 2^53.
TEST(IirBlocks, SectionStateSubtractsTheNewestOutputFirst) {
  const auto check = [](auto big, auto init, auto filter, auto getLine, auto release) {
    using T = decltype(big);
    T taps[6] = {}, x[8] = {}, y[8];
    const auto real = [](auto v) {
      if constexpr (kComplex<T>)
        return T{Part<T>(v), 0};
      else
        return T(v);
    };
    const Part<T> b2 = sizeof(Part<T>) == 4 ? 0x1p24 : 0x1p53;
    taps[0] = real(1);
    taps[2] = real(b2);
    taps[3] = real(1);
    taps[4] = real(1);
    taps[5] = real(-1);
    x[6] = real(1);
    x[7] = real(2);
    auto* state = init(taps);
    ASSERT_EQ(filter(x, y, 8, state), moxStatusOk);
    T line[2];
    getLine(state, line);
    EXPECT_TRUE(sameBits(line[0], real(b2)));
    release(state);
  };
  check(
      Mox64f{},
      [](const Mox64f* taps) {
        MoxsIIRState_64f* state = nullptr;
        moxsIIRInitAlloc_BiQuad_64f(&state, taps, 1, nullptr);
        return state;
      },
      moxsIIR_64f, moxsIIRGetDlyLine_64f, moxsIIRFree_64f);
  check(
      Mox32fc{},
      [](const Mox32fc* taps) {
        MoxsIIRState_32fc* state = nullptr;
        moxsIIRInitAlloc_BiQuad_32fc(&state, taps, 1, nullptr);
        return state;
      },
      moxsIIR_32fc, moxsIIRGetDlyLine_32fc, moxsIIRFree_32fc);
  check(
      Mox64fc{},
      [](const Mox64fc* taps) {
        MoxsIIRState_64fc* state = nullptr;
        moxsIIRInitAlloc_BiQuad_64fc(&state, taps, 1, nullptr);
        return state;
      },
      moxsIIR_64fc, moxsIIRGetDlyLine_64fc, moxsIIRFree_64fc);
}

// A literal model of the single-channel direct-form-I cascade of Mox64f taps for Mox32s data:
// the transposed state rebuilt once from the history as s0 = ((b2 L0 + b1 L1) - a1 L3) - a2 L2,
// s1 = b2 L1 - a2 L3, then chunks of up to 1024 samples; a chunk of at most 4 numBq samples steps
// each sample through the sections with s0 = (b1 x + s1) - a1 y, a longer one gives y[0] and y[1]
// from the state and the rest by the recursion, which the cases below keep exact.
std::vector<Mox32s> directFormIModel(const std::vector<Mox64f>& taps, std::vector<Mox64f>& history,
                                     const std::vector<Mox32s>& x) {
  const int sections = int(taps.size() / 6), len = int(x.size());
  std::vector<Mox64f> s(2 * sections), v(x.begin(), x.end());
  for (int k = 0; k < sections; ++k) {
    const Mox64f* t = taps.data() + 6 * k;
    const Mox64f b1 = t[1] / t[3], b2 = t[2] / t[3], a1 = t[4] / t[3], a2 = t[5] / t[3];
    const Mox64f* h = history.data() + 4 * k;
    s[2 * k] = ((b2 * h[0] + b1 * h[1]) - a1 * h[3]) - a2 * h[2];
    s[2 * k + 1] = b2 * h[1] - a2 * h[3];
  }
  for (int done = 0; done < len; done += 1024) {
    const int block = std::min(1024, len - done);
    for (int k = 0; k < sections; ++k) {
      const Mox64f* t = taps.data() + 6 * k;
      const Mox64f b0 = t[0] / t[3], b1 = t[1] / t[3], b2 = t[2] / t[3], a1 = t[4] / t[3],
                   a2 = t[5] / t[3];
      Mox64f* h = history.data() + 4 * k;
      Mox64f* d = s.data() + 2 * k;
      Mox64f* u = v.data() + done;
      for (int i = 0; i < block; ++i) {
        const Mox64f in = u[i];
        Mox64f out;
        if (block <= 4 * sections) {
          out = b0 * in + d[0];
          d[0] = (b1 * in + d[1]) - a1 * out;
          d[1] = b2 * in - a2 * out;
        } else if (i == 0) {
          out = b0 * in + d[0];
        } else if (i == 1) {
          out = ((b0 * in + b1 * h[1]) + d[1]) - a1 * h[3];
        } else {
          out = (((b0 * in + b1 * h[1]) + b2 * h[0]) - a1 * h[3]) - a2 * h[2];
        }
        h[0] = h[1];
        h[1] = in;
        h[2] = h[3];
        h[3] = out;
        u[i] = out;
      }
      if (block > 4 * sections) {
        d[0] = ((b2 * h[0] + b1 * h[1]) - a2 * h[2]) - a1 * h[3];
        d[1] = b2 * h[1] - a2 * h[3];
      }
    }
  }
  std::vector<Mox32s> y(len);
  for (int i = 0; i < len; ++i)
    y[i] = Mox32s(std::nearbyint(std::clamp(v[i], -0x1p31, 0x1p31 - 1)));
  return y;
}

// The direct-form-I cascade rebuilds its state once a call, carries it across chunks of 1024 and
// steps one sample with s0 = (b1 x + s1) - a1 y. The cases tell apart a rebuild that groups the
// poles' terms together, a step that subtracts the pole before adding s1, and a rebuild from the
// history at every 256 samples (the last two with 65 and 257 sections, so that every chunk steps
// sample by sample, and their signal's last two inputs just before the boundary).
TEST(IirBlocks, DirectFormIOf64fTapsRebuildsOnceAndStepsAsStated) {
  struct Case {
    const char* name;
    std::vector<Mox64f> section;  // b0 b1 b2 a0 a1 a2 of section 0; the others pass the signal
    int sections;
    std::vector<Mox32s> history;  // of section 0
    int len, at;                  // x[at] = 1 and x[at + 1] = 2^20 when at >= 0, else x[0] = 1
    int checked;                  // the outputs compared, from the first
  };
  const Mox64f big = 0x1p53, mid = 0x1p33;
  const std::vector<Case> cases = {
      {"rebuild, one sample", {1, big, 0, 1, big, 1}, 1, {0, 1, 1, 1}, 1, -2, 1},
      {"rebuild, in passes", {1, big, 0, 1, big, 1}, 1, {0, 1, 1, 1}, 8, -2, 1},
      {"step", {big, big, 0, 1, 1, -1}, 1, {0, 0, 1, 1}, 2, -1, 2},
      {"chunk of 256, pole terms", {1, mid, 0, 1, mid, 1}, 65, {0, 0, 0, 0}, 258, 254, 258},
      {"chunk of 256, step", {1, mid, 0, 1, mid, -1}, 65, {0, 0, 0, 0}, 258, 254, 258},
      {"chunk of 1024", {1, mid, 0, 1, mid, -1}, 257, {0, 0, 0, 0}, 1026, 1022, 1026},
  };
  for (const Case& c : cases) {
    std::vector<Mox64f> taps = c.section;
    for (int k = 1; k < c.sections; ++k) taps.insert(taps.end(), {1, 0, 0, 1, 0, 0});
    std::vector<Mox32s> line(4 * c.sections, 0), x(c.len, 0);
    std::copy(c.history.begin(), c.history.end(), line.begin());
    if (c.at >= 0) {
      x[c.at] = 1;
      x[c.at + 1] = 1 << 20;
    } else if (c.at == -1) {
      x[0] = 1;
    }
    std::vector<Mox64f> history(line.begin(), line.end());
    const std::vector<Mox32s> want = directFormIModel(taps, history, x);
    for (const bool inPlace : {false, true}) {
      MoxsIIRState64f_32s* state = nullptr;
      ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&state, taps.data(), c.sections, line.data()),
                moxStatusOk);
      std::vector<Mox32s> y = x;
      ASSERT_EQ(inPlace ? moxsIIR64f_32s_ISfs(y.data(), c.len, state, 0)
                        : moxsIIR64f_32s_Sfs(x.data(), y.data(), c.len, state, 0),
                moxStatusOk);
      int same = 0;
      while (same < c.checked && y[same] == want[same]) ++same;
      EXPECT_EQ(same, c.checked) << c.name << (inPlace ? ", in place" : "") << ": output " << same
                                 << " is " << y[same] << ", stated " << want[same];
      moxsIIRFree64f_32s(state);
    }
  }
}

}  // namespace
}  // namespace mox::test
