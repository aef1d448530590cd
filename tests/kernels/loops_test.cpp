#include "kernels/loops.h"

#include <array>
#include <bit>
#include <cstring>
#include <numeric>

#include "frame/fp_control.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

TEST(Map, PaddingRaisesNoFlag) {
  const Guarded<float> values({1, 2, 4});
  ownSetMxcsrMasked(0, mxcsr::kFlags);
  withRounding(mxcsr::kNearest, [&] {
    map(
        values.data(), 3, [](auto x) { return 1.0f / x; }, values.data());
  });
  EXPECT_EQ(ownGetMxcsr() & mxcsr::kFlags, 0u);
  EXPECT_EQ(values.values(), std::vector({1.0f, 0.5f, 0.25f}));
}

// Notes whether it met a negative element, as a quotient notes a zero divisor.
struct NegatingNotesNegatives {
  bool negative = false;
  template <class V>
  V operator()(V x) {
    negative |= any(x < V(0.0f));
    return -x;
  }
};

// Every length, short ones too, in place and apart: the closing step that overlaps the one before
// computes from the sources as they were, and what the operation noted comes back.
TEST(Map, OverlappingClosingStepReadsTheSourcesFirst) {
  for (const int len : kLengths) {
    for (const Placement placement : kPlacements) {
      for (const int negativeAt : {-1, 0, len - 1}) {
        auto x = uniformSignal<float>(len, 1, 2);
        if (negativeAt >= 0) x[negativeAt] = -1;
        std::vector<float> expected(len);
        for (int i = 0; i < len; ++i) expected[i] = -x[i];
        const Guarded<float> src(x, placement), dst(len, placement), srcDst(x, placement);
        const auto apart =
            map<0, 1, Tail::Overlaps>(dst.data(), len, NegatingNotesNegatives{}, src.data());
        const auto inPlace =
            map<0, 2, Tail::Overlaps>(srcDst.data(), len, NegatingNotesNegatives{}, srcDst.data());
        EXPECT_EQ(dst.values(), expected) << len << placement;
        EXPECT_EQ(srcDst.values(), expected) << len << placement;
        EXPECT_EQ(apart.negative, negativeAt >= 0) << len << placement;
        EXPECT_EQ(inPlace.negative, negativeAt >= 0) << len << placement;
      }
    }
  }
}

template <class T>
T numbered(int i) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(i), PartOf<T>(-i)};
  else
    return T(i);
}

// Every count below one register and below two, for each element size: the loaded lanes past
// `count` hold the padding, the store writes `count` elements, and neither touches a byte beyond.
TEST(Partial, LoadsAndStoresTheFirstElementsOnly) {
  const auto check = [&]<class T, int Count>() {
    for (int count = 0; count < Count; ++count) {
      for (const Placement placement :
           {Placement{Placement::AtEnd}, Placement{Placement::AtStart}}) {
        std::vector<T> expected(Count, numbered<T>(99));
        for (int i = 0; i < count; ++i) expected[i] = numbered<T>(i + 1);
        const Guarded<T> src(expected.data(), count, placement);
        std::vector<T> loaded(Count);
        loadPartial<Count>(src.data(), count, numbered<T>(99)).store(partsOf(loaded.data()));
        EXPECT_EQ(std::memcmp(loaded.data(), expected.data(), Count * sizeof(T)), 0)
            << sizeof(T) << " " << Count << " " << count << placement;
        const Guarded<T> dst(count, placement);
        storePartial(dst.data(), loadElements<Count>(expected.data()), count);
        EXPECT_EQ(std::memcmp(dst.data(), expected.data(), count * sizeof(T)), 0)
            << sizeof(T) << " " << Count << " " << count << placement;
      }
    }
  };
  const auto sizes = [&]<class T>() {
    check.template operator()<T, defaultStep<T>>();
    check.template operator()<T, 2 * defaultStep<T>>();
  };
  sizes.template operator()<Mox8u>();
  sizes.template operator()<Mox16s>();
  sizes.template operator()<Mox32s>();
  sizes.template operator()<Mox64s>();
  sizes.template operator()<Mox32f>();
  sizes.template operator()<Mox64f>();
  sizes.template operator()<Mox32fc>();
  sizes.template operator()<Mox64fc>();
  sizes.template operator()<Mox8sc>();
  sizes.template operator()<Mox16sc>();
  sizes.template operator()<Mox32sc>();
  sizes.template operator()<Mox64sc>();
}

// Every length up to a few steps, for each element size and each tail, at both ends of a page:
// map writes each element from its own source, in place too (with the overlapping closing step
// from one element on), and reduce sees each element once with every padding that sums.
TEST(Partial, MapsAndSumsReachEveryElementAndNoOther) {
  const auto check = [&]<class T>() {
    using V = VecOf<T, defaultStep<T>>;
    const auto flipped = [](auto x) { return ~x; };
    for (int len = 0; len <= 80; ++len) {
      std::vector<T> values(len), expected(len);
      for (int i = 0; i < len; ++i) values[i] = numbered<T>(i + 1);
      for (int i = 0; i < len; ++i) {
        const auto bits = std::bit_cast<std::array<unsigned char, sizeof(T)>>(values[i]);
        std::array<unsigned char, sizeof(T)> inverted;
        for (size_t b = 0; b < sizeof(T); ++b) inverted[b] = static_cast<unsigned char>(~bits[b]);
        expected[i] = std::bit_cast<T>(inverted);
      }
      for (const Placement placement :
           {Placement{Placement::AtEnd}, Placement{Placement::AtStart}}) {
        const Placement other{placement.side == Placement::AtEnd ? Placement::AtStart
                                                                 : Placement::AtEnd};
        const Guarded<T> src(values.data(), len, placement), dst(len, other);
        const Guarded<T> inPlace(values.data(), len, other), overlapped(len, placement);
        const auto same = [&](const Guarded<T>& out, const char* tail) {
          EXPECT_TRUE(len == 0 || std::memcmp(out.data(), expected.data(), len * sizeof(T)) == 0)
              << sizeof(T) << "-byte elements, " << len << ", " << tail << ", " << placement;
        };
        map<0, 4, Tail::Inline>(dst.data(), len, flipped, src.data());
        same(dst, "inline");
        map<0, 2, Tail::OutOfLine>(inPlace.data(), len, flipped, inPlace.data());
        same(inPlace, "out of line, in place");
        if (len > 0) {
          map<0, 1, Tail::Overlaps>(overlapped.data(), len, flipped, src.data());
          same(overlapped, "overlapping");
        }
        using Part = PartOf<T>;
        // Lanes wrap: compared in the width of a part.
        using Wrapped = std::make_unsigned_t<Part>;
        long long sum = 0;
        for (int i = 0; i < len * partCount<T>; ++i) sum += partsOf(src.data())[i];
        const Wrapped wrapped = Wrapped(sum);
        const auto add = [](V a, V b) { return a + b; };
        const auto total = [&](V lanes) {
          long long all = 0;
          for (int lane = 0; lane < V::kLanes; ++lane) all += Part(lanes[lane]);
          return Wrapped(all);
        };
        EXPECT_EQ(total(reduce<Padding::Zeros>(len, V(Part(0)), add, add, src.data())), wrapped)
            << sizeof(T) << " " << len;
        EXPECT_EQ(total(reduce<Padding::ZeroPieces>(len, V(Part(0)), add, add, src.data())),
                  wrapped)
            << sizeof(T) << " " << len;
        EXPECT_EQ(total(reduce<Padding::ZeroSingles>(len, V(Part(0)), add, add, src.data())),
                  wrapped)
            << sizeof(T) << " " << len;
      }
    }
  };
  check.template operator()<Mox8u>();
  check.template operator()<Mox16s>();
  check.template operator()<Mox32s>();
  check.template operator()<Mox64s>();
  check.template operator()<Mox8sc>();
  check.template operator()<Mox16sc>();
  check.template operator()<Mox32sc>();
}

TEST(Reduce, SumsAndExtremaSeeEachElementAndNothingElse) {
  using V = Vec<Mox32s>;
  const auto smaller = [](auto a, auto b) { return min(a, b); };
  for (const int len : kLengths) {
    for (const Placement placement : kPlacements) {
      const Guarded<Mox32s> x(uniformSignal<Mox32s>(len, 1, 1000), placement);
      const V sums = reduce<Padding::Zeros>(len, V(0), std::plus(), std::plus(), x.data());
      const V least = reduce<Padding::Repeats>(len, V(INT_MAX), smaller, smaller, x.data());
      EXPECT_EQ(sumOfLanes(sums), std::accumulate(x.begin(), x.end(), 0));
      EXPECT_EQ(foldLanes(least, smaller), *std::min_element(x.begin(), x.end()));
      if (len < V::kLanes) continue;
      const V again = reduce<Padding::Overlaps>(len, V(INT_MAX), smaller, smaller, x.data());
      EXPECT_EQ(foldLanes(again, smaller), *std::min_element(x.begin(), x.end()));
    }
  }
}

}  // namespace
}  // namespace mox::test
