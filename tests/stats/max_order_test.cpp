/*
 * Tests the functions that give the binary order of a vector's largest magnitude: significant bits
 * for integers, the exponent for floats. expectOrders runs tables of data, order and status, each
 * alone and behind a run of zeros. Separate tests cover the floating-point invalid flag and the
 * order of the argument checks.
 */
#include <cmath>
#include <limits>

#include "frame/fp_control.h"
#include "mox/stats.h"
#include "stats/reduction.h"

namespace mox::test {
namespace {

template <class T>
struct OrderCase {
  // Must not be empty, since expectOrders prints the first element.
  std::vector<T> data;
  int order;
  MoxStatus status = moxStatusOk;
};

template <class T>
void expectOrders(MoxStatus(MOX_CALL* maxOrder)(const T*, int, int*),
                  std::initializer_list<OrderCase<T>> cases) {
  for (const OrderCase<T>& c : cases) {
    SCOPED_TRACE(testing::Message() << "first element " << c.data[0] << ", " << c.data.size());
    // The case's elements at the end of a longer vector of zeros, and alone.
    for (const size_t zeros : {size_t{0}, size_t{37}}) {
      // The leading zeros must not change the answer. 0x1p-149f still gives -126 behind them,
      // although a vector of zeros gives 0, so the order is that of the greatest magnitude and not
      // the greatest of the single orders.
      std::vector<T> x(zeros, T(0));
      x.insert(x.end(), c.data.begin(), c.data.end());
      const Guarded<T> placed(x, {Placement::AtEnd, 0});
      // No case expects -99, so the comparison also shows that the order is written when the
      // status is a warning.
      int order = -99;
      ASSERT_EQ(maxOrder(placed, x.size(), &order), c.status);
      EXPECT_EQ(order, c.order);
    }
  }
}

TEST(MaxOrder, IntegersCountSignificantBits) {
  // The sign does not count, only the magnitude: {4, -2} has 4, binary 100, and so 3 bits, while
  // -32768 needs 16, one more than 32767.
  expectOrders<Mox16s>(moxsMaxOrder_16s, {{{0, 0}, 0},
                                          {{1}, 1},
                                          {{-1}, 1},
                                          {{3}, 2},
                                          {{4, -2}, 3},
                                          {{32767}, 15},
                                          {{-32767}, 15},
                                          {{5, -32768}, 16}});
  expectOrders<Mox32s>(moxsMaxOrder_32s,
                       {{{0}, 0}, {{2147483647}, 31}, {{-2147483647 - 1}, 32}, {{-5, 9}, 4}});
}

TEST(MaxOrder, FloatsGiveTheExponentAndWarnOfNonFiniteElements) {
  const Mox32f inf32 = std::numeric_limits<Mox32f>::infinity();
  const Mox64f inf64 = std::numeric_limits<Mox64f>::infinity();
  const Mox32f nan32 = std::numeric_limits<Mox32f>::quiet_NaN();
  // The order is the e of m * 2^e with m in [0.5, 1): 1 gives 1, 0.5 gives 0 and -3 = -0.75 * 2^2
  // gives 2. The subnormal 0x1p-149f gives -126 instead of its true -148. Non-finite elements are
  // passed over with a warning, so {inf, 2} gives the 2 of its finite element.
  expectOrders<Mox32f>(moxsMaxOrder_32f, {{{1.0f}, 1},
                                          {{0.5f}, 0},
                                          {{0.75f}, 0},
                                          {{-3.0f}, 2},
                                          {{3.4028235e38f}, 128},
                                          {{0x1p-149f}, -126},
                                          {{-0.0f}, 0},
                                          {{inf32, 2.0f}, 2, moxStatusWarnNonFinite},
                                          {{nan32}, 0, moxStatusWarnNonFinite}});
  // Among the subnormal doubles the expected order changes from -1022 at 0x1p-1042 to 0 at
  // 0x1p-1043, from where they count like zeros.
  expectOrders<Mox64f>(moxsMaxOrder_64f,
                       {{{1.0}, 1},
                        {{1.7976931348623157e308}, 1024},
                        {{0x1p-1030}, -1022},
                        {{0x1p-1042}, -1022},
                        {{0x1p-1043}, 0},
                        {{0x1p-1074}, 0},
                        {{inf64}, 0, moxStatusWarnNonFinite},
                        {{1.7976931348623157e308, -inf64}, 1024, moxStatusWarnNonFinite}});
}

TEST(MaxOrder, TheInvalidFlagIsLeftClear) {
  const std::vector<Mox32f> finite = {1, 2, 3};
  int order = 0;
  // The flag is sticky, so it is raised beforehand: the check after the call then requires that
  // the function clears it, not merely that it does not raise it.
  ownSetMxcsrMasked(mxcsr::kInvalidFlag, mxcsr::kInvalidFlag);
  EXPECT_EQ(moxsMaxOrder_32f(finite.data(), 3, &order), moxStatusOk);
  EXPECT_EQ(order, 2);
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kInvalidFlag, 0u);
}

TEST(MaxOrder, TheLengthIsTestedFirst) {
  int order = 7;
  const Mox64f x = 1;
  // A null source with length 0 reports the length, the reverse of the order that moxsMax_32f
  // keeps.
  EXPECT_EQ(moxsMaxOrder_64f(nullptr, 0, &order), moxStatusBadLength);
  EXPECT_EQ(moxsMaxOrder_16s(nullptr, 1, &order), moxStatusNullPointer);
  EXPECT_EQ(moxsMaxOrder_64f(&x, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(order, 7);
}

}  // namespace
}  // namespace mox::test
