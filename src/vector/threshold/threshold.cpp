// Thresholds of real elements, and the replacement of complex ones by a value. Where NaNs and
// signed zeros are concerned the operand order of each rule is its own, and so is a policy here.
#include "mox/threshold.h"
#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"

using namespace mox;

namespace {

// Checks the arrays, then hands every element to the operation through map. In-place callers pass
// one pointer as both src and dst, which works because each result depends on its own element and
// the captured constants alone. A failed check returns its status before anything is written.
template <class T, class Operation>
MoxStatus each(const T* src, T* dst, int len, Operation operation) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map(dst, len, operation, src);
  return moxStatusOk;
}

// Which operand a comparison takes first: min(x, level) is x < level ? x : level.
enum class Order { ElementFirst, LevelFirst };

// Caps elements at the level; O matters only for NaNs and signed zeros. With level 2 a NaN element
// fails the comparison, so ElementFirst gives min(NaN, 2) = 2, while LevelFirst gives min(2, NaN)
// = NaN and the NaN survives.
template <Order O, class T>
MoxStatus lowerTo(const T* src, T* dst, int len, T level) {
  return each(src, dst, len, [=](auto x) {
    return O == Order::ElementFirst ? min(x, level) : min(decltype(x)(level), x);
  });
}

// The mirror of lowerTo: elements under the level rise to it. The second operand again wins a
// failed comparison, so a NaN element turns into the level with ElementFirst and stays a NaN with
// LevelFirst.
template <Order O, class T>
MoxStatus raiseTo(const T* src, T* dst, int len, T level) {
  return each(src, dst, len, [=](auto x) {
    return O == Order::ElementFirst ? max(x, level) : max(decltype(x)(level), x);
  });
}

// Turns the run-time relation into one of the two bounds. Greater names the elements that get
// changed, those above the level, and therefore leads to lowerTo; Less leads to raiseTo.
template <Order O, class T>
MoxStatus relation(const T* src, T* dst, int len, T level, int relOp) {
  // Repeated inside each, but needed here so that a call with both bad arrays and a bad relation
  // reports the arrays.
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (relOp == moxRelGreater) return lowerTo<O>(src, dst, len, level);
  if (relOp == moxRelLess) return raiseTo<O>(src, dst, len, level);
  // Any relation other than the two above ends here with dst untouched.
  return moxStatusBadArgument;
}

// When an element is replaced by the value; a NaN counts as the comparison says.
enum class Test { Above, Below, NotAtMost, NotAtLeast };

// Gives a lane mask for select. The plain and negated forms agree on integers and on ordered
// floats, and part on NaN: for x = NaN and level 3, Above is false and keeps the element,
// NotAtMost is true and replaces it. The ~ needs a lane mask to invert; on a plain bool it would
// give a nonzero int for either answer.
template <Test Kind, class V, class L>
MOX_INLINE auto holds(V x, L level) {
  if constexpr (Kind == Test::Above)
    return x > level;
  else if constexpr (Kind == Test::Below)
    return x < level;
  else if constexpr (Kind == Test::NotAtMost)
    return ~(x <= level);
  else
    return ~(V(level) <= x);
}

// The comparison is strict, so an element equal to the level stays. The value need not lie on the
// permitted side: with Above, level 10 and value 50, 12 becomes 50 and 10 remains 10.
template <Test Kind, class T>
MoxStatus replace(const T* src, T* dst, int len, T level, T value) {
  return each(src, dst, len,
              [=](auto x) { return select(holds<Kind>(x, level), decltype(x)(value), x); });
}

// The squared magnitudes of complex elements, compared with level^2: exactly for 16-bit parts.
template <Test Kind, class C>
MoxStatus replaceComplex(const C* src, C* dst, int len, PartOf<C> level, C value) {
  using T = PartOf<C>;
  if (const auto error = checkArrays(len, src, dst)) return error;
  // Squaring would lose the sign, making -3 act like 3, so negative levels are refused first.
  // Written this way round the test lets -0.0 and a NaN level through; with a NaN level Below
  // replaces nothing and NotAtMost replaces everything.
  if (0 > level) return moxStatusNegativeLevel;
  map(
      dst, len,
      [=](auto z) {
        using V = decltype(z);
        if constexpr (isFloat<T>) {
          // Comparing squares spares a square root per element. Both sides are rounded in the
          // element's own precision, so unlike the integer branch this one is not exact.
          const T square = level * level;
          const auto parts = deinterleave(z);
          const auto m = squaredMagnitude(parts);
          const auto chosen = holds<Kind>(m, square);
          // The mask has one lane per complex element; interleaving it with itself covers the real
          // and imaginary lanes, so both parts are replaced together or not at all.
          return select(interleave(chosen, chosen), broadcast<V>(value), z);
        } else {
          // The sum of squares has to be read as unsigned: for the element (-32768, -32768) it is
          // 2^30 + 2^30 = 2^31, which as a signed 32-bit number is negative and would count as
          // below every level. The level's own square is at most 32767^2 and fits either way.
          const Mox32u square = Mox32u(level) * Mox32u(level);
          const auto m = bitCast<Mox32u>(multiplyAddPairs(z, z));
          // One 32-bit mask lane already spans the two 16-bit parts of its element, so a bit cast
          // is enough and no interleaving is needed.
          return select(bitCast<T>(holds<Kind>(m, square)), broadcast<V>(value), z);
        }
      },
      src);
  return moxStatusOk;
}

// Replaces elements on both sides of a closed interval. With levelLT 2, valueLT 0, levelGT 8 and
// valueGT 9, the elements 1, 2, 8, 12 become 0, 2, 8, 9.
template <class T>
MoxStatus betweenLevels(const T* src, T* dst, int len, T levelLT, T valueLT, T levelGT, T valueGT) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // Equal levels are allowed and leave just that one number unchanged. A NaN level makes this
  // comparison false and so is not rejected.
  if (levelLT > levelGT) return moxStatusLevelsOutOfOrder;
  // Both tests look at the original element, never at a replacement: a valueLT of 100 stays 100
  // even where levelGT is 8.
  return each(src, dst, len, [=](auto x) {
    using V = decltype(x);
    // The two forms differ only for NaN. x >= levelLT is false for it, so a floating-point NaN is
    // not kept and takes valueLT; the negated form would let it pass through.
    const auto kept = isFloat<T> ? x >= levelLT : ~(x < levelLT);
    return select(kept, select(x > levelGT, V(valueGT), x), V(valueLT));
  });
}

// The array status takes precedence over the level's. As in replaceComplex, -0.0 and a NaN level
// are accepted. clipAbs and raiseAbs rely on this check before they negate the level.
template <class T>
MoxStatus checkLevel(const T* src, const T* dst, int len, T level) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return 0 > level ? moxStatusNegativeLevel : moxStatusOk;
}

// max(min(x, level), -level), in the operand order of each type.
template <class T>
MoxStatus clipAbs(const T* src, T* dst, int len, T level) {
  if (const auto error = checkLevel(src, dst, len, level)) return error;
  // A level of at least 0 always has a representable negative, whereas the lowest integer has no
  // positive counterpart. At level 32767 a 16-bit -32768 is clipped to -32767.
  const T negated = -level;
  return each(src, dst, len, [=](auto x) {
    using V = decltype(x);
    // The nesting decides what a NaN element becomes. In double precision max(-level, NaN) and
    // then min(level, NaN) both return their second operand, so the NaN survives. In the other
    // branch a single-precision min(NaN, level) gives the level, and with a level of 5 the result
    // is 5. Integers come out the same either way.
    if constexpr (sizeof(T) == 8 && isFloat<T>)
      return min(V(level), max(V(negated), x));
    else
      return max(min(x, level), negated);
  });
}

// Magnitudes below the level become it, with the element's sign; zero counts as positive.
template <class T>
MoxStatus raiseAbs(const T* src, T* dst, int len, T level) {
  if (const auto error = checkLevel(src, dst, len, level)) return error;
  const T negated = -level;
  if constexpr (sizeof(T) == 2) {
    // Zero needs its own path: low and high below would both be 0, and the clamp would wipe out
    // every element instead of leaving it alone.
    if (level == 0) {
      if (src != dst)
        map(
            dst, len, [](auto x) { return x; }, src);
      return moxStatusOk;
    }
    // Read as unsigned, negative elements occupy 32768 to 65535, so the magnitudes to be raised
    // sit at the two ends of the range and one clamp handles both signs. With level 100, low is
    // 100 and high is 65436: 30 becomes 100; -30 reads as 65506, drops to 65436 and is -100 again;
    // -500 reads as 65036 and stays. The outer cast wraps the int result of the subtraction back
    // to 16 bits.
    const Mox16u low = level, high = Mox16u(0 - Mox16u(level));
    return each(src, dst, len,
                [=](auto x) { return bitCast<T>(min(max(bitCast<Mox16u>(x), low), high)); });
  } else if constexpr (isFloat<T>) {
    return each(src, dst, len, [=](auto x) {
      using V = decltype(x);
      // A NaN element fails the first comparison and is kept. -0.0 satisfies x >= 0 and becomes
      // the positive level, which copying the sign bit would not give. At level 0 no magnitude is
      // below, so nothing changes.
      return select(V(level) > abs(x), select(x >= T(0), V(level), V(negated)), x);
    });
  } else {
    return each(src, dst, len, [=](auto x) {
      using V = decltype(x);
      // Each sign is compared with its own bound, with no absolute value taken, because that of
      // the lowest 32-bit integer does not fit; here it is simply less than negated and stays.
      // With level 10, the elements 0, 3, -3, -40 become 10, 10, -10, -40. Level 0 returns each
      // element as it is, so it needs no separate path.
      return select(x >= 0, select(x > level, x, V(level)), select(x < negated, x, V(negated)));
    });
  }
}

// The fixed sides: Greater lowers elements above the level, else raises those below.
template <bool Greater, class T>
MoxStatus checkedBound(const T* src, T* dst, int len, T level, Order order) {
  // The level's sign is not examined: these are signed bounds rather than magnitudes, and -5 is as
  // good a level as 5.
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The order arrives as an ordinary argument but lowerTo and raiseTo take it as a template
  // parameter, so each order is spelled out as its own instantiation.
  if (order == Order::LevelFirst)
    return Greater ? lowerTo<Order::LevelFirst>(src, dst, len, level)
                   : raiseTo<Order::LevelFirst>(src, dst, len, level);
  return Greater ? lowerTo<Order::ElementFirst>(src, dst, len, level)
                 : raiseTo<Order::ElementFirst>(src, dst, len, level);
}

}  // namespace

MoxStatus MOX_CALL moxsThreshold_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level,
                                     MoxRelation relOp) {
  // For integers either order gives the same result, so the choice of ElementFirst has no effect
  // on 16-bit data.
  return relation<Order::ElementFirst>(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_16s_I(Mox16s* srcDst, int len, Mox16s level, MoxRelation relOp) {
  return relation<Order::ElementFirst>(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level,
                                     MoxRelation relOp) {
  // A NaN element becomes the level here, unlike in the in-place variant.
  return relation<Order::ElementFirst>(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_32f_I(Mox32f* srcDst, int len, Mox32f level, MoxRelation relOp) {
  // LevelFirst leaves NaN elements in place, so this does not match the two-array call on data
  // with NaNs. Merging the two would change results.
  return relation<Order::LevelFirst>(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level,
                                     MoxRelation relOp) {
  return relation<Order::ElementFirst>(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_64f_I(Mox64f* srcDst, int len, Mox64f level, MoxRelation relOp) {
  // Double precision uses the same order in both variants, so a NaN becomes the level in place as
  // well.
  return relation<Order::ElementFirst>(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_LT_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level) {
  return checkedBound<false>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_16s_I(Mox16s* srcDst, int len, Mox16s level) {
  return checkedBound<false>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_32s(const Mox32s* src, Mox32s* dst, int len, Mox32s level) {
  return checkedBound<false>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_32s_I(Mox32s* srcDst, int len, Mox32s level) {
  return checkedBound<false>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level) {
  return checkedBound<false>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_32f_I(Mox32f* srcDst, int len, Mox32f level) {
  // The single-precision in-place exception again: NaN elements remain, while moxsThreshold_LT_32f
  // turns them into the level.
  return checkedBound<false>(srcDst, srcDst, len, level, Order::LevelFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  return checkedBound<false>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_LT_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return checkedBound<false>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level) {
  return checkedBound<true>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_16s_I(Mox16s* srcDst, int len, Mox16s level) {
  return checkedBound<true>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_32s(const Mox32s* src, Mox32s* dst, int len, Mox32s level) {
  return checkedBound<true>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_32s_I(Mox32s* srcDst, int len, Mox32s level) {
  return checkedBound<true>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level) {
  return checkedBound<true>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_32f_I(Mox32f* srcDst, int len, Mox32f level) {
  // NaN elements remain here too, whereas moxsThreshold_GT_32f replaces them with the level.
  return checkedBound<true>(srcDst, srcDst, len, level, Order::LevelFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  return checkedBound<true>(src, dst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GT_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return checkedBound<true>(srcDst, srcDst, len, level, Order::ElementFirst);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level,
                                           Mox16s value) {
  return replace<Test::Above>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_16s_I(Mox16s* srcDst, int len, Mox16s level, Mox16s value) {
  return replace<Test::Above>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level,
                                           Mox32f value) {
  // NotAtMost replaces NaN elements with the value; the in-place variant uses Above and keeps
  // them.
  return replace<Test::NotAtMost>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_32f_I(Mox32f* srcDst, int len, Mox32f level, Mox32f value) {
  return replace<Test::Above>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level,
                                           Mox64f value) {
  // Above in both double-precision variants, so a NaN is never replaced, in contrast to
  // moxsThreshold_GTVal_32f.
  return replace<Test::Above>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_64f_I(Mox64f* srcDst, int len, Mox64f level, Mox64f value) {
  return replace<Test::Above>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox16s level,
                                            Mox16sc value) {
  return replaceComplex<Test::Above>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_16sc_I(Mox16sc* srcDst, int len, Mox16s level,
                                              Mox16sc value) {
  return replaceComplex<Test::Above>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f level,
                                            Mox32fc value) {
  // An element whose squared magnitude is NaN is replaced; the other floating-point complex GTVal
  // functions do the same.
  return replaceComplex<Test::NotAtMost>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_32fc_I(Mox32fc* srcDst, int len, Mox32f level,
                                              Mox32fc value) {
  return replaceComplex<Test::NotAtMost>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f level,
                                            Mox64fc value) {
  return replaceComplex<Test::NotAtMost>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_GTVal_64fc_I(Mox64fc* srcDst, int len, Mox64f level,
                                              Mox64fc value) {
  return replaceComplex<Test::NotAtMost>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level,
                                           Mox16s value) {
  return replace<Test::Below>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_16s_I(Mox16s* srcDst, int len, Mox16s level, Mox16s value) {
  return replace<Test::Below>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level,
                                           Mox32f value) {
  // The real floating-point LTVal functions all use NotAtLeast, so a NaN is replaced in either
  // precision, in place or not.
  return replace<Test::NotAtLeast>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_32f_I(Mox32f* srcDst, int len, Mox32f level, Mox32f value) {
  return replace<Test::NotAtLeast>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level,
                                           Mox64f value) {
  return replace<Test::NotAtLeast>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_64f_I(Mox64f* srcDst, int len, Mox64f level, Mox64f value) {
  return replace<Test::NotAtLeast>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox16s level,
                                            Mox16sc value) {
  return replaceComplex<Test::Below>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_16sc_I(Mox16sc* srcDst, int len, Mox16s level,
                                              Mox16sc value) {
  return replaceComplex<Test::Below>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f level,
                                            Mox32fc value) {
  // Below keeps an element whose squared magnitude is NaN, the opposite of the real LTVal
  // functions and of the complex GTVal ones.
  return replaceComplex<Test::Below>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_32fc_I(Mox32fc* srcDst, int len, Mox32f level,
                                              Mox32fc value) {
  return replaceComplex<Test::Below>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f level,
                                            Mox64fc value) {
  return replaceComplex<Test::Below>(src, dst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTVal_64fc_I(Mox64fc* srcDst, int len, Mox64f level,
                                              Mox64fc value) {
  return replaceComplex<Test::Below>(srcDst, srcDst, len, level, value);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_16s(const Mox16s* src, Mox16s* dst, int len,
                                                Mox16s levelLT, Mox16s valueLT, Mox16s levelGT,
                                                Mox16s valueGT) {
  return betweenLevels(src, dst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_16s_I(Mox16s* srcDst, int len, Mox16s levelLT,
                                                  Mox16s valueLT, Mox16s levelGT, Mox16s valueGT) {
  return betweenLevels(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32s(const Mox32s* src, Mox32s* dst, int len,
                                                Mox32s levelLT, Mox32s valueLT, Mox32s levelGT,
                                                Mox32s valueGT) {
  return betweenLevels(src, dst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32s_I(Mox32s* srcDst, int len, Mox32s levelLT,
                                                  Mox32s valueLT, Mox32s levelGT, Mox32s valueGT) {
  return betweenLevels(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32f(const Mox32f* src, Mox32f* dst, int len,
                                                Mox32f levelLT, Mox32f valueLT, Mox32f levelGT,
                                                Mox32f valueGT) {
  // A NaN element comes out as valueLT, in both precisions.
  return betweenLevels(src, dst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32f_I(Mox32f* srcDst, int len, Mox32f levelLT,
                                                  Mox32f valueLT, Mox32f levelGT, Mox32f valueGT) {
  return betweenLevels(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_64f(const Mox64f* src, Mox64f* dst, int len,
                                                Mox64f levelLT, Mox64f valueLT, Mox64f levelGT,
                                                Mox64f valueGT) {
  return betweenLevels(src, dst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_LTValGTVal_64f_I(Mox64f* srcDst, int len, Mox64f levelLT,
                                                  Mox64f valueLT, Mox64f levelGT, Mox64f valueGT) {
  return betweenLevels(srcDst, srcDst, len, levelLT, valueLT, levelGT, valueGT);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level) {
  return clipAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_16s_I(Mox16s* srcDst, int len, Mox16s level) {
  return clipAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_32s(const Mox32s* src, Mox32s* dst, int len, Mox32s level) {
  return clipAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_32s_I(Mox32s* srcDst, int len, Mox32s level) {
  return clipAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level) {
  // A NaN element comes out as the level when that is positive; the double-precision functions
  // return the NaN.
  return clipAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_32f_I(Mox32f* srcDst, int len, Mox32f level) {
  return clipAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  return clipAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_GTAbs_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return clipAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level) {
  // An element of -32768 is kept at every level, since its magnitude exceeds the largest level,
  // 32767.
  return raiseAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_16s_I(Mox16s* srcDst, int len, Mox16s level) {
  return raiseAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_32s(const Mox32s* src, Mox32s* dst, int len, Mox32s level) {
  return raiseAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_32s_I(Mox32s* srcDst, int len, Mox32s level) {
  return raiseAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level) {
  // Zero of either sign becomes the positive level and NaNs pass through, in both precisions.
  return raiseAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_32f_I(Mox32f* srcDst, int len, Mox32f level) {
  return raiseAbs(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  return raiseAbs(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTAbs_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return raiseAbs(srcDst, srcDst, len, level);
}
