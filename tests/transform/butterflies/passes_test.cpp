// The first passes of every specialised radix, on the defining sum and on one another.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/column_model.h"
#include "transform/butterflies/pass_fixtures.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

template <class T, int R, Direction D>
void expectFirstPass(const FirstPassCase& c) {
  const int sign = D == Direction::Fwd ? -1 : 1;
  const int blocks = static_cast<int>(c.offsets.size());
  SCOPED_TRACE(testing::Message() << R << " points, sign " << sign << ", count " << c.count
                                  << ", stride " << c.stride << ", " << blocks << " blocks");
  size_t size = 1;
  for (const Mox32u offset : c.offsets)
    size = std::max<size_t>(size, offset + size_t(c.count) * c.stride * R - c.stride + 1);
  const auto x = randomSignal<Cx<T>>(size, R + 100 * c.count);
  Guarded<Cx<T>> src(x), dst(size_t(c.count) * R * blocks);
  const Mox32u* offsets = c.offsets.empty() ? nullptr : c.offsets.data();
  firstPass<R, D>(reinterpret_cast<const T*>(src.data()), c.stride, scalars(dst), c.count, blocks,
                  offsets);
  const int group = groupOf<T>(R);
  for (int b = 0; b < blocks; ++b)
    for (int j = 0; j < c.count; ++j) {
      std::vector<Cx<T>> column(R), result(R);
      for (int m = 0; m < R; ++m)
        column[m] = x[c.offsets[b] + size_t(j) * c.stride + size_t(m) * c.count * c.stride];
      const size_t first = (size_t(b) * c.count + j) * R;
      for (int k = 0; k < R; ++k) result[k] = elementOf(scalars(dst), first + k, group);
      EXPECT_TRUE(nearPeak(result, exactDft(column, sign), kTransformTolerance<T>));
    }
}

TEST(Butterflies, FirstPassReadsColumnsAtTheirOffsetsAndWritesInOrder) {
  // Unsorted offsets, counts that fill whole vectors and leave tails, and no blocks at all.
  const FirstPassCase cases[] = {{3, 2, {0, 1}}, {5, 3, {2, 0, 1}}, {9, 1, {0}},
                                 {1, 1, {0}},    {4, 2, {1, 0}},    {3, 1, {}}};
  forEachRadix(AllRadices(), [&](auto r) {
    for (const auto& c : cases) {
      expectFirstPass<Mox32f, r, Direction::Fwd>(c);
      expectFirstPass<Mox32f, r, Direction::Inv>(c);
      expectFirstPass<Mox64f, r, Direction::Fwd>(c);
      expectFirstPass<Mox64f, r, Direction::Inv>(c);
    }
  });
}

TEST(Butterflies, FirstPassOfNoColumnsWritesNothing) {
  Guarded<Cx<Mox32f>> src(randomSignal<Cx<Mox32f>>(6)), dst(0);
  const Mox32u offsets[] = {0, 0};
  firstPass<6, Direction::Fwd>(reinterpret_cast<const Mox32f*>(src.data()), 1, scalars(dst), 0, 2,
                               offsets);
  firstPass<6, Direction::Fwd>(reinterpret_cast<const Mox32f*>(src.data()), 1, scalars(dst), 1, -1,
                               offsets);
}

// The in-order first pass of the shape r0 x r1 x R writes what the first pass through the offset
// table of that shape writes, bit for bit and in every rounding mode: registers of consecutive
// columns, taken out of order or as whole values, their tails, and the paired and lone forms of
// double-precision radix 8 and 16.
template <class T, int R, Direction D>
void expectInOrderFirstPass(int r0, int r1) {
  SCOPED_TRACE(testing::Message() << R << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", shape "
                                  << r0 << " x " << r1);
  const int count = r0 * r1;
  const size_t n = size_t(count) * R;
  Guarded<Cx<T>> src(randomSignal<Cx<T>>(n, R + count)), inOrder(n), byTable(n);
  const int radices[] = {r0, r1}, lengths[] = {r1 * R, R};
  std::vector<Mox32u> offsets(r0);
  for (int b = 0; b < r0; ++b) offsets[b] = b;
  const T* in = reinterpret_cast<const T*>(src.data());
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
    withRounding(rounding, [&] {
      firstPassInOrder<R, D>(in, scalars(inOrder), 2, radices, lengths);
      firstPass<R, D>(in, r0, scalars(byTable), r1, r0, offsets.data());
    });
    EXPECT_EQ(0, std::memcmp(inOrder.data(), byTable.data(), n * sizeof(Cx<T>)))
        << "rounding " << (rounding >> 13);
  }
}

TEST(Butterflies, InOrderFirstPassGivesTheBitsOfTheTablePass) {
  const std::pair<int, int> shapes[] = {{3, 5}, {5, 3}, {9, 3}, {33, 3}, {4, 7}, {3, 4}, {2, 2}};
  forEachRadix(AllRadices(), [&](auto r) {
    for (const auto& [r0, r1] : shapes) {
      expectInOrderFirstPass<Mox32f, r, Direction::Fwd>(r0, r1);
      expectInOrderFirstPass<Mox32f, r, Direction::Inv>(r0, r1);
      expectInOrderFirstPass<Mox64f, r, Direction::Fwd>(r0, r1);
      expectInOrderFirstPass<Mox64f, r, Direction::Inv>(r0, r1);
    }
  });
}

}  // namespace
}  // namespace mox::test
