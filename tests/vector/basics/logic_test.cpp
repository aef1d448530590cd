/*
 * Checks the bitwise operations and shifts by constants against scalar references written out
 * here. Each test hands a family of functions for one element type to a template, which wraps them
 * in lambdas where a constant or count has to be bound and passes them with the reference to
 * expectMap and expectMapInPlace. Refusals are checked separately, with the order in which bad
 * arguments are noticed.
 */
#include "mox/logic.h"

#include <climits>

#include "support/elementwise.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// Brace-initialised by position, so the order of the fields must match the lists in the test
// below. The constant comes second in the out-of-place form but first in the in-place one.
template <class T>
struct Operation {
  MoxStatus(MOX_CALL* withConstant)(const T*, T, T*, int);
  MoxStatus(MOX_CALL* withConstantInPlace)(T, T*, int);
  MoxStatus(MOX_CALL* withVector)(const T*, const T*, T*, int);
  MoxStatus(MOX_CALL* withVectorInPlace)(const T*, T*, int);
  T (*reference)(T, T);
};

// 8- and 16-bit operands are promoted to int; for the unsigned types used here the result always
// fits back into T. Named templates let T select the instance when stored in the reference
// pointer.
template <class T>
T bitAnd(T a, T b) {
  return a & b;
}
template <class T>
T bitOr(T a, T b) {
  return a | b;
}
template <class T>
T bitXor(T a, T b) {
  return a ^ b;
}

// Zero takes a shortcut through the copy or the zero fill; all ones does not.
template <class T>
void expectOperation(const Operation<T>& operation) {
  SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte elements");
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2);
  const auto reference = operation.reference;
  expectMap<T>(operation.withVector, reference, a, b);
  // The signals are given the other way round here; and, or and xor are commutative, so the
  // expected values stay the same.
  expectMapInPlace<T>(operation.withVectorInPlace, reference, b, a);
  // The cast undoes the promotion to int, without which the list would mix types and not compile
  // for narrow T. For 8 bits the fourth value is 0xFF ^ 0x80 = 0x7F.
  for (const T value : {T{0}, T{1}, T{0x5A}, static_cast<T>(highestOf<T> ^ 0x80), highestOf<T>}) {
    // Unary plus promotes an 8-bit value to int, so that it prints as a number and not as a
    // character.
    SCOPED_TRACE(testing::Message() << "constant " << +value);
    const auto withValue = [=](T element) { return reference(element, value); };
    expectMap<T>(
        [&](const T* src, T* dst, int len) { return operation.withConstant(src, value, dst, len); },
        withValue, a);
    expectMapInPlace<T>(
        [&](T* srcDst, int len) { return operation.withConstantInPlace(value, srcDst, len); },
        withValue, a);
  }
}

TEST(Logic, AndOrXorEveryBit) {
  expectOperation<Mox8u>({moxsAndC_8u, moxsAndC_8u_I, moxsAnd_8u, moxsAnd_8u_I, bitAnd});
  expectOperation<Mox16u>({moxsAndC_16u, moxsAndC_16u_I, moxsAnd_16u, moxsAnd_16u_I, bitAnd});
  expectOperation<Mox32u>({moxsAndC_32u, moxsAndC_32u_I, moxsAnd_32u, moxsAnd_32u_I, bitAnd});
  expectOperation<Mox8u>({moxsOrC_8u, moxsOrC_8u_I, moxsOr_8u, moxsOr_8u_I, bitOr});
  expectOperation<Mox16u>({moxsOrC_16u, moxsOrC_16u_I, moxsOr_16u, moxsOr_16u_I, bitOr});
  expectOperation<Mox32u>({moxsOrC_32u, moxsOrC_32u_I, moxsOr_32u, moxsOr_32u_I, bitOr});
  expectOperation<Mox8u>({moxsXorC_8u, moxsXorC_8u_I, moxsXor_8u, moxsXor_8u_I, bitXor});
  expectOperation<Mox16u>({moxsXorC_16u, moxsXorC_16u_I, moxsXor_16u, moxsXor_16u_I, bitXor});
  expectOperation<Mox32u>({moxsXorC_32u, moxsXorC_32u_I, moxsXor_32u, moxsXor_32u_I, bitXor});
}

template <class T>
void expectNot(auto invert, auto invertInPlace) {
  const auto signal = randomSignal<T>(kCount);
  // ~ works on the promoted int: 0x0F as 8 bits becomes 0xFFFFFFF0, and the cast keeps 0xF0.
  const auto complement = [](T element) { return static_cast<T>(~element); };
  expectMap<T>(invert, complement, signal);
  expectMapInPlace<T>(invertInPlace, complement, signal);
}

TEST(Logic, NotInvertsEveryBit) {
  expectNot<Mox8u>(moxsNot_8u, moxsNot_8u_I);
  expectNot<Mox16u>(moxsNot_16u, moxsNot_16u_I);
  expectNot<Mox32u>(moxsNot_32u, moxsNot_32u_I);
}

// A zero constant must not skip validation on its shortcut: null is reported even when the length
// is 0 as well, and a refused call leaves the byte at 7.
TEST(Logic, ZeroConstantKeepsTheChecks) {
  Mox8u byte = 7;
  EXPECT_EQ(moxsAndC_8u(nullptr, 0, &byte, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsAndC_16u_I(0, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsOrC_32u_I(0, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsXorC_8u_I(0, &byte, 0), moxStatusBadLength);
  EXPECT_EQ(byte, 7);
}

// Shifts as integers of at least 64 bits.
template <class T>
T shiftedLeft(T element, int count) {
  // Large counts are answered first, since a C++ shift by 64 or more is undefined. Otherwise the
  // cast drops what leaves the element: 0x81 as 8 bits, shifted by 1, is 0x102 and becomes 0x02.
  return count >= bitsOf<T> ? 0 : static_cast<T>(static_cast<uint64_t>(element) << count);
}
template <class T>
T shiftedRight(T element, int count) {
  if (count < bitsOf<T>) return static_cast<T>(element >> count);
  // Past the width only copies of the sign remain: -5 shifted by 1000 gives -1, and an unsigned
  // element gives 0.
  return element < 0 ? -1 : 0;
}

template <class T>
void expectShifts(auto left, auto leftInPlace, auto right, auto rightInPlace) {
  SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte elements");
  const auto signal = randomSignal<T>(kCount);
  // For 8-bit elements the middle counts are 7, 8 and 9, on both sides of the width. INT_MAX shows
  // up any arithmetic on the count that overflows.
  for (const int count : {0, 1, 3, bitsOf<T> - 1, bitsOf<T>, bitsOf<T> + 1, 1000, INT_MAX}) {
    SCOPED_TRACE(testing::Message() << "count " << count);
    expectMap<T>([&](const T* src, T* dst, int len) { return left(src, count, dst, len); },
                 [&](T element) { return shiftedLeft(element, count); }, signal);
    expectMapInPlace<T>([&](T* srcDst, int len) { return leftInPlace(count, srcDst, len); },
                        [&](T element) { return shiftedLeft(element, count); }, signal);
    expectMap<T>([&](const T* src, T* dst, int len) { return right(src, count, dst, len); },
                 [&](T element) { return shiftedRight(element, count); }, signal);
    expectMapInPlace<T>([&](T* srcDst, int len) { return rightInPlace(count, srcDst, len); },
                        [&](T element) { return shiftedRight(element, count); }, signal);
  }
  // Each call but the last three breaks two rules at once, which fixes the order of the checks:
  // null pointer, then length, then negative shift. None of them may write to dst.
  const Guarded<T> src(signal.data(), 1), dst(1);
  EXPECT_EQ(left(src, -1, dst, 0), moxStatusBadLength);
  EXPECT_EQ(right(nullptr, -1, dst, 1), moxStatusNullPointer);
  EXPECT_EQ(right(src, -1, dst, 1), moxStatusNegativeShift);
  EXPECT_EQ(leftInPlace(-1, dst, 1), moxStatusNegativeShift);
  EXPECT_EQ(rightInPlace(INT_MIN, dst, 1), moxStatusNegativeShift);
  EXPECT_TRUE(dst.untouched());
}

TEST(Shift, LeftAndRightByEveryKindOfCount) {
  expectShifts<Mox8u>(moxsLShiftC_8u, moxsLShiftC_8u_I, moxsRShiftC_8u, moxsRShiftC_8u_I);
  expectShifts<Mox16u>(moxsLShiftC_16u, moxsLShiftC_16u_I, moxsRShiftC_16u, moxsRShiftC_16u_I);
  expectShifts<Mox16s>(moxsLShiftC_16s, moxsLShiftC_16s_I, moxsRShiftC_16s, moxsRShiftC_16s_I);
  expectShifts<Mox32s>(moxsLShiftC_32s, moxsLShiftC_32s_I, moxsRShiftC_32s, moxsRShiftC_32s_I);
}

}  // namespace
}  // namespace mox::test
