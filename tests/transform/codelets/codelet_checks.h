// What the tests of the codelets share: runs of a member on guarded arrays, and the check of the
// packed members against their scalar steps, whose instances are built by precision and direction
// in units of their own: together they take too much memory and time to build with the sanitizers.
#pragma once

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "frame/fp_control.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/codelets/codelets.h"

namespace mox::test {

template <class T>
using Cx = ComplexOf<T>;

// Runs a split member on x, out of place on guarded arrays or in place, with an optional factor.
template <class T, class Codelet, class... Factor>
std::vector<Cx<T>> runSplit(Codelet codelet, const std::vector<Cx<T>>& x, bool inPlace,
                            Factor... factor) {
  const size_t n = x.size();
  Guarded<T> re(n), im(n), dstRe(n), dstIm(n);
  for (size_t i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
  T* outRe = inPlace ? re.data() : dstRe.data();
  T* outIm = inPlace ? im.data() : dstIm.data();
  codelet(re, im, outRe, outIm, factor...);
  std::vector<Cx<T>> result(n);
  for (size_t i = 0; i < n; ++i) result[i] = {outRe[i], outIm[i]};
  return result;
}

// The same for interleaved and real members, whose arrays are of one type E.
template <class E, class Codelet, class... Factor>
std::vector<E> runOne(Codelet codelet, const std::vector<E>& x, bool inPlace, Factor... factor) {
  Guarded<E> src(x), dst(x.size());
  E* out = inPlace ? src.data() : dst.data();
  codelet(src, out, factor...);
  return {out, out + x.size()};
}

// The interleaved and split members hold each value whole in a register; their bits are those of
// the same steps on the parts one scalar at a time, zeros, infinities and every rounding mode
// included. The split members run forward on exchanged parts for the inverse.
template <class T, int N, Direction D, bool Scaled>
void expectPackedMemberIsScalarSteps(uint32_t rounding, uint64_t seed) {
  SCOPED_TRACE(testing::Message() << N << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", scaled "
                                  << Scaled << ", rounding " << (rounding >> 13) << ", seed "
                                  << seed);
  Random random(seed);
  const T inf = std::numeric_limits<T>::infinity();
  const T kValues[] = {1, -1, 0.5, 0.1f, -3, inf};
  const auto x = signalFrom<Cx<T>>(N, [&] {
    const unsigned pick = random.below(8);
    return pick < 2   ? kValues[random.below(seed == 1 ? 6 : 5)]
           : pick < 5 ? (random.below(2) ? T(-0.0) : T(+0.0))
                      : random.between(T(-1), T(1));
  });
  const T factor = Scaled ? static_cast<T>(0.37) : T(1);
  const auto& table = D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
  auto steps = [&](auto form) {
    constexpr auto kPolicy = codeletPolicy<T, N, decltype(form)::value, Scaled>();
    constexpr Direction kRun = decltype(form)::value == CodeletForm::Split ? Direction::Fwd : D;
    const bool exchange = kRun != D;
    std::vector<Cx<T>> out(N);
    runCodelet<T, N, kRun, kPolicy>(
        [&](int n) {
          return exchange ? Complex<T>{x[n].im, x[n].re} : Complex<T>{x[n].re, x[n].im};
        },
        [&](int k, Complex<T> z) {
          out[k] = exchange ? Cx<T>{z.im, z.re} : Cx<T>{z.re, z.im};
        },
        factor);
    return out;
  };
  using Interleaved = std::integral_constant<CodeletForm, CodeletForm::Interleaved>;
  using Split = std::integral_constant<CodeletForm, CodeletForm::Split>;
  std::vector<Cx<T>> interleaved, split, interleavedSteps, splitSteps;
  withRounding(rounding, [&] {
    interleaved = Scaled ? runOne(table.interleavedScaled[N - 1], x, false, factor)
                         : runOne(table.interleaved[N - 1], x, false);
    split = Scaled ? runSplit<T>(table.splitScaled[N - 1], x, false, factor)
                   : runSplit<T>(table.split[N - 1], x, false);
    interleavedSteps = steps(Interleaved());
    splitSteps = steps(Split());
  });
  // A NaN's sign is left free: the compiler writes a + (-b) as a - b.
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  auto same = [](T a, T b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
  };
  for (int k = 0; k < N; ++k) {
    EXPECT_TRUE(same(interleaved[k].re, interleavedSteps[k].re)) << "interleaved " << k;
    EXPECT_TRUE(same(interleaved[k].im, interleavedSteps[k].im)) << "interleaved " << k;
    EXPECT_TRUE(same(split[k].re, splitSteps[k].re)) << "split " << k;
    EXPECT_TRUE(same(split[k].im, splitSteps[k].im)) << "split " << k;
  }
}

// The checks of the N-point members of one precision and direction, plain and scaled (Prefix, a
// specifier, takes no parentheses).
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_PACKED_MEMBER_STEPS(Prefix, T, D, N)                                            \
  Prefix template void expectPackedMemberIsScalarSteps<T, N, D, false>(uint32_t, uint64_t); \
  Prefix template void expectPackedMemberIsScalarSteps<T, N, D, true>(uint32_t, uint64_t);
// NOLINTEND(bugprone-macro-parentheses)
// Those of 3 to 10 and of 11 to 16 points; the inverse rows of 1 and 2 points hold the forward
// members.
#define MOX_PACKED_MEMBERS_STEPS_3_TO_10(Prefix, T, D) \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 3)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 4)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 5)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 6)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 7)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 8)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 9)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 10)
#define MOX_PACKED_MEMBERS_STEPS_11_TO_16(Prefix, T, D) \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 11)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 12)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 13)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 14)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 15)             \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, D, 16)
#define MOX_PACKED_MEMBERS_STEPS(Prefix, T)                    \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, Direction::Fwd, 1)        \
  MOX_PACKED_MEMBER_STEPS(Prefix, T, Direction::Fwd, 2)        \
  MOX_PACKED_MEMBERS_STEPS_3_TO_10(Prefix, T, Direction::Fwd)  \
  MOX_PACKED_MEMBERS_STEPS_3_TO_10(Prefix, T, Direction::Inv)  \
  MOX_PACKED_MEMBERS_STEPS_11_TO_16(Prefix, T, Direction::Fwd) \
  MOX_PACKED_MEMBERS_STEPS_11_TO_16(Prefix, T, Direction::Inv)

MOX_PACKED_MEMBERS_STEPS(extern, Mox32f)
MOX_PACKED_MEMBERS_STEPS(extern, Mox64f)

}  // namespace mox::test
