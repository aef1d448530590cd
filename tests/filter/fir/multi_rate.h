// The multi-rate FIR records under test, their factors, and the defining sums they are checked
// against.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test::fir_multi_rate {

// Describes each multi-rate FIR record at compile time, so that one test template can create,
// query, alter and free any of them under the same names. A Kind carries the element types and the
// record's exports, and its State type selects the matching block exports from Blocks. The Factors
// in kFactors supply the geometry of a test. From the same taps, history and inputs, definingSums
// works out in long double what the filter has to produce, and exactOf brings a computed output
// into that type for comparison.
template <class TapType, class DataType, class StateType, auto GetSize, auto Init, auto InitAlloc,
          auto Free, auto GetTaps, auto SetTaps, auto GetDlyLine, auto SetDlyLine>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto getSize = GetSize;
  static constexpr auto init = Init;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto getTaps = GetTaps;
  static constexpr auto setTaps = SetTaps;
  static constexpr auto getDlyLine = GetDlyLine;
  static constexpr auto setDlyLine = SetDlyLine;
};

// Suffix is pasted as given, so pairs of equal types pass a leading underscore: _32f yields
// MoxsFIRMRState_32f, while 64f_32f yields MoxsFIRMRState64f_32f.
#define MOX_MR_KIND(Suffix, Tap, Data)                                                          \
  Kind<Tap, Data, MoxsFIRMRState##Suffix, moxsFIRMRGetStateSize##Suffix, moxsFIRMRInit##Suffix, \
       moxsFIRMRInitAlloc##Suffix, moxsFIRFree##Suffix, moxsFIRGetTaps##Suffix,                 \
       moxsFIRSetTaps##Suffix, moxsFIRGetDlyLine##Suffix, moxsFIRSetDlyLine##Suffix>

using Mr32f = MOX_MR_KIND(_32f, Mox32f, Mox32f);
using Mr32fc = MOX_MR_KIND(_32fc, Mox32fc, Mox32fc);
using Mr64f = MOX_MR_KIND(_64f, Mox64f, Mox64f);
using Mr64fc = MOX_MR_KIND(_64fc, Mox64fc, Mox64fc);
using Mr64f32f = MOX_MR_KIND(64f_32f, Mox64f, Mox32f);
using Mr64fc32fc = MOX_MR_KIND(64fc_32fc, Mox64fc, Mox32fc);
using Mr32f16s = MOX_MR_KIND(32f_16s, Mox32f, Mox16s);
using Mr32fc16sc = MOX_MR_KIND(32fc_16sc, Mox32fc, Mox16sc);
using Mr64f16s = MOX_MR_KIND(64f_16s, Mox64f, Mox16s);
using Mr64f32s = MOX_MR_KIND(64f_32s, Mox64f, Mox32s);
using Mr64fc16sc = MOX_MR_KIND(64fc_16sc, Mox64fc, Mox16sc);
using Mr64fc32sc = MOX_MR_KIND(64fc_32sc, Mox64fc, Mox32sc);
#undef MOX_MR_KIND

// The block exports of the pairs with floating-point data.
template <class State>
struct Blocks;
// The primary template is only declared, so asking for the blocks of a state without an entry here
// fails to compile. The cycle tests look up Blocks by Kind's State, hence both names of a state
// must mean the same type.
#define MOX_MR_BLOCKS(State, Block, InPlace, One) \
  template <>                                     \
  struct Blocks<State> {                          \
    static constexpr auto block = Block;          \
    static constexpr auto inPlace = InPlace;      \
    static constexpr auto one = One;              \
  }
MOX_MR_BLOCKS(MoxsFIRState_32f, moxsFIR_32f, moxsFIR_32f_I, moxsFIROne_32f);
MOX_MR_BLOCKS(MoxsFIRState_32fc, moxsFIR_32fc, moxsFIR_32fc_I, moxsFIROne_32fc);
MOX_MR_BLOCKS(MoxsFIRState_64f, moxsFIR_64f, moxsFIR_64f_I, moxsFIROne_64f);
MOX_MR_BLOCKS(MoxsFIRState_64fc, moxsFIR_64fc, moxsFIR_64fc_I, moxsFIROne_64fc);
MOX_MR_BLOCKS(MoxsFIRState64f_32f, moxsFIR64f_32f, moxsFIR64f_32f_I, moxsFIROne64f_32f);
MOX_MR_BLOCKS(MoxsFIRState64fc_32fc, moxsFIR64fc_32fc, moxsFIR64fc_32fc_I, moxsFIROne64fc_32fc);
#undef MOX_MR_BLOCKS

// One iteration consumes down inputs and yields up outputs. In kFactors each phase lies from 0 to
// its factor less one.
struct Factors {
  int tapsLen, up, upPhase, down, downPhase;
};

inline std::ostream& operator<<(std::ostream& out, const Factors& f) {
  return out << f.tapsLen << " taps, up " << f.up << " phase " << f.upPhase << ", down " << f.down
             << " phase " << f.downPhase;
}

// Every arrangement, phases, fewer taps than phases, rows of 1 to 3 and long ones.
inline constexpr Factors kFactors[] = {
    {7, 3, 0, 2, 0}, {16, 2, 0, 3, 0},   {4, 3, 2, 4, 3},  {1, 5, 4, 1, 0},  {6, 1, 0, 2, 1},
    {9, 2, 1, 7, 5}, {64, 1, 0, 4, 0},   {3, 1, 0, 2, 1},  {33, 4, 3, 3, 2}, {50, 5, 2, 2, 1},
    {2, 7, 6, 3, 0}, {100, 3, 1, 10, 9}, {24, 1, 0, 1, 0}, {5, 2, 1, 2, 0},
};

// Taps of the longest phase, rounded up: 7 taps at up 3 give 3, and 2 taps at up 7 give 1.
inline int phaseTaps(const Factors& f) { return (f.tapsLen + f.up - 1) / f.up; }

// The defining sum, exactly: y[n] = sum of h[k] * x_up[n * down + downPhase - k], where x holds the
// history (oldest first) and then the inputs, and x_up places input m of the history-extended
// signal at (m - history) * up + upPhase. Also the sum of magnitudes of the products.
template <class Tap, class Data>
void definingSums(const std::vector<Tap>& taps, const std::vector<Data>& x, int history,
                  const Factors& f, int outputs, std::vector<ExactComplex>& y,
                  std::vector<long double>& magnitude) {
  y.assign(outputs, 0);
  magnitude.assign(outputs, 0);
  for (int n = 0; n < outputs; ++n) {
    // Widened before the multiplication, so that n * down cannot overflow int.
    const int64_t position = int64_t{n} * f.down + f.downPhase;
    for (int k = 0; k < f.tapsLen; ++k) {
      const int64_t at = position - k - f.upPhase;
      // The remainder is zero exactly for multiples of up, negative ones included, so the division
      // below is exact and its truncation toward zero does no harm. With up 3, at = -3 gives m =
      // history - 1, the newest history sample, while at = -2 is skipped.
      if (at % f.up != 0) continue;
      const int64_t m = at / f.up + history;
      // A tap that reaches outside x meets a zero sample.
      if (m < 0 || m >= int64_t(x.size())) continue;
      ExactComplex h, s;
      if constexpr (isComplex<Tap>)
        h = {taps[k].re, taps[k].im};
      else
        h = taps[k];
      // The casts are required: turning a non-constant integer into long double inside braces is a
      // narrowing conversion.
      if constexpr (isComplex<Data>)
        s = {static_cast<long double>(x[m].re), static_cast<long double>(x[m].im)};
      else
        s = static_cast<long double>(x[m]);
      y[n] += h * s;
      // Products of 4 and -4 leave y at 0 but magnitude at 8, so the size of the terms survives
      // cancellation.
      magnitude[n] += std::abs(h) * std::abs(s);
    }
  }
}

template <class Data>
ExactComplex exactOf(const Data& v) {
  if constexpr (isComplex<Data>)
    return {static_cast<long double>(v.re), static_cast<long double>(v.im)};
  else
    return static_cast<long double>(v);
}

}  // namespace mox::test::fir_multi_rate
