#include "mox/generators.h"

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"

namespace mox {
namespace {

// dst[n] = element(indices), Step elements at a time, where lane i of `indices` holds the index of
// its element. The lanes past the end of the last step are computed and dropped.
template <int Step, class T, class Element>
void fillByIndex(T* dst, size_t len, Element element) {
  using Indices = Vec<Mox32s, Step>;
  const Indices lanes = generate<Indices>([](int lane) { return lane; });
  const auto at = [&](size_t first) { return element(lanes + static_cast<Mox32s>(first)); };
  const size_t whole = len - len % Step;
  for (size_t i = 0; i < whole; i += Step) at(i).store(partsOf(dst + i));
  if (whole < len) storePartial(dst + whole, at(whole), len - whole);
}

// A value of the line, widened to double, as an element: floating-point types keep it, signed
// integers round halves away from zero and unsigned ones round halves up, then both saturate.
template <class T, class V>
MOX_INLINE auto rampElement(V value) {
  if constexpr (std::is_same_v<T, Mox32f>) {
    return value;
  } else {
    const auto wide = convert<Mox64f>(value);
    if constexpr (std::is_same_v<T, Mox64f>) {
      return wide;
    } else if constexpr (std::is_signed_v<T>) {
      // NaN gives the lowest value.
      const auto rounded =
          clamp(wide + copySign(decltype(wide)(0.5), wide), lowestOf<T>, highestOf<T>);
      return convert<T>(convert<Mox32s>(rounded));
    } else {
      const auto rounded = clamp(wide + 0.5, 0.0, double(highestOf<T>));
      if constexpr (sizeof(T) < 4) {
        return convert<T>(convert<Mox32s>(rounded));
      } else {
        // Above 2^31 through the signed conversion: positive values truncate as they floor.
        const auto below = convert<Mox32s>(round<Rounding::Down>(rounded) - 0x1p31);
        return bitCast<Mox32u>(below ^ lowestOf<Mox32s>);
      }
    }
  }
}

template <class T>
MoxStatus ramp(T* dst, int len, Mox32f offset, Mox32f slope) {
  if (const auto error = checkArrays(len, dst)) return error;
  constexpr int kStep = defaultStep<T, Mox32f>;
  fillByIndex<kStep>(dst, len, [=](Vec<Mox32s, kStep> index) {
    return rampElement<T>(convert<Mox32f>(index) * slope + offset);
  });
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsVectorRamp_8u(Mox8u* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_8s(Mox8s* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_16u(Mox16u* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_16s(Mox16s* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_32u(Mox32u* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_32s(Mox32s* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_32f(Mox32f* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
MoxStatus MOX_CALL moxsVectorRamp_64f(Mox64f* dst, int len, Mox32f offset, Mox32f slope) {
  return ramp(dst, len, offset, slope);
}
