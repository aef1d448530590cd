// The split forms of the first pass and of the last stage of every specialised radix, on the
// interleaved ones.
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

// The split forms of the first pass and of the last stage give the values of the interleaved ones,
// reading and writing arrays of exactly the stated size. Their sine forms differ only in zeros that
// cancel, which random data does not give.
template <class T, int R, Direction D>
void expectSplitFirstPass(const FirstPassCase& c) {
  const int blocks = static_cast<int>(c.offsets.size());
  SCOPED_TRACE(testing::Message() << R << " points, count " << c.count << ", stride " << c.stride
                                  << ", " << blocks << " blocks");
  size_t size = 1;
  for (const Mox32u offset : c.offsets)
    size = std::max<size_t>(size, offset + size_t(c.count) * c.stride * R - c.stride + 1);
  const auto x = randomSignal<Cx<T>>(size, 3 * R + c.count);
  std::vector<T> re, im;
  for (const auto& z : x) re.push_back(z.re), im.push_back(z.im);
  const size_t outputs = size_t(c.count) * R * blocks;
  Guarded<Cx<T>> src(x), want(outputs), got(outputs);
  Guarded<T> srcRe(re), srcIm(im);
  const Mox32u* offsets = c.offsets.empty() ? nullptr : c.offsets.data();
  firstPass<R, D>(reinterpret_cast<const T*>(src.data()), c.stride, scalars(want), c.count, blocks,
                  offsets);
  splitFirstPass<R, D>(srcRe.data(), srcIm.data(), c.stride, scalars(got), c.count, blocks,
                       offsets);
  EXPECT_TRUE(sameValues(got, want));
}

template <class T, int R, Direction D>
void expectSplitLastStage(int length) {
  SCOPED_TRACE(testing::Message() << R << " points, L " << length);
  const size_t n = size_t(R) * length;
  const auto x = randomSignal<Cx<T>>(n, 5 * R + length);
  // Column 0 of an odd L has no factors: its slots hold NaN.
  const std::vector<T> table = stageTable<T>(R, length);
  Guarded<Cx<T>> src(x), natural(n);
  Guarded<T> re(n), im(n);
  const bool blocked = groupOf<T>(length) != 0;
  twiddleStage<R, D>(reinterpret_cast<const T*>(src.data()), scalars(natural), length,
                     blocked ? 0 : 1, table.data());
  splitLastStage<R, D>(reinterpret_cast<const T*>(src.data()), re.data(), im.data(), length,
                       table.data());
  std::vector<T> wantRe, wantIm;
  for (const auto& z : natural) wantRe.push_back(z.re), wantIm.push_back(z.im);
  EXPECT_TRUE(sameValues(re, wantRe));
  EXPECT_TRUE(sameValues(im, wantIm));
  EXPECT_TRUE(sameValues(src, x));
}

TEST(Butterflies, SplitPassesGiveTheInterleavedBits) {
  const FirstPassCase cases[] = {{3, 2, {0, 1}}, {5, 3, {2, 0, 1}}, {9, 1, {0}},
                                 {1, 1, {0}},    {4, 2, {1, 0}},    {11, 1, {0}}};
  forEachRadix(AllRadices(), [&](auto r) {
    auto both = [&]<class T, Direction D>() {
      for (const auto& c : cases) expectSplitFirstPass<T, r, D>(c);
      // Blocked with and without a half register left, pairs, odd lengths, one column.
      for (const int length : {16, 12, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9})
        expectSplitLastStage<T, r, D>(length);
    };
    both.template operator()<Mox32f, Direction::Fwd>();
    both.template operator()<Mox32f, Direction::Inv>();
    both.template operator()<Mox64f, Direction::Fwd>();
    both.template operator()<Mox64f, Direction::Inv>();
  });
}

}  // namespace
}  // namespace mox::test
