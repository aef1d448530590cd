/*
 * Runs one type-erased function through its whole test. `expectElementwise` asks `givesResults`
 * for the full length, then for short lengths at varying placements, then with the destination on
 * each source that allows it, and ends with the refusals. Each of these steps makes its own
 * guarded copies, so none sees what an earlier one wrote.
 */
#include "support/elementwise.h"

namespace mox::test {
namespace {

// Guarded copies of the first `len` elements of the sources, followed by a fresh destination.
struct Arrays {
  std::vector<Guarded<char>> buffers;
  std::vector<void*> pointers;

  Arrays(const ElementwiseCase& function, size_t len, Placement placement) {
    for (const auto& source : function.sources) {
      buffers.emplace_back(static_cast<const char*>(source.values), len * source.elementSize,
                           placement);
    }
    // In place there is no extra buffer, so the last pointer is the last source.
    if (!function.inPlace) buffers.emplace_back(len * function.expected.elementSize, placement);
    for (const auto& buffer : buffers) pointers.push_back(buffer.data());
  }

  MoxStatus passTo(const ElementwiseCase& function, int len) const {
    return function.call(pointers.data(), pointers.back(), len);
  }

  bool keepsSource(const ElementwiseCase& function, size_t index) const {
    return std::memcmp(buffers[index], function.sources[index].values, buffers[index].size()) == 0;
  }
};

// Writes to the array of index `destination`: the last one, or a source.
testing::AssertionResult givesResults(const ElementwiseCase& function, size_t len,
                                      Placement placement, size_t destination) {
  Arrays arrays(function, len, placement);
  // With two sources and destination 0, {a, b, d} becomes {a, b, a}; with the last index nothing
  // changes.
  void* dst = arrays.pointers.back() = arrays.pointers[destination];
  if (const MoxStatus status = arrays.passTo(function, static_cast<int>(len)); status < 0) {
    return testing::AssertionFailure() << "status " << status;
  }
  for (size_t i = 0; i < function.sources.size(); ++i) {
    if (i != destination && !arrays.keepsSource(function, i))
      return testing::AssertionFailure() << "source " << i << " has changed";
  }
  // Equal bits pass at once; `matches` judges only results that differ in some bit.
  const bool sameBits =
      std::memcmp(dst, function.expected.values, len * function.expected.elementSize) == 0;
  return sameBits ? testing::AssertionSuccess() : function.matches(dst, len);
}

void expectRefusals(const ElementwiseCase& function) {
  Arrays arrays(function, 1, {});
  for (void*& pointer : arrays.pointers) {
    void* const valid = std::exchange(pointer, nullptr);
    EXPECT_EQ(arrays.passTo(function, 1), moxStatusNullPointer);
    pointer = valid;
  }
  EXPECT_EQ(arrays.passTo(function, 0), moxStatusBadLength);
  // No refused call may have written: in place the last source keeps its values, otherwise the
  // destination keeps its fill.
  EXPECT_TRUE(function.inPlace ? arrays.keepsSource(function, function.sources.size() - 1)
                               : arrays.buffers.back().untouched());
}

}  // namespace

void expectElementwise(const ElementwiseCase& function) {
  // For two sources: 2, the separate destination, or 1 in place, the source overwritten.
  const size_t last = function.sources.size() - function.inPlace;
  ASSERT_TRUE(givesResults(function, function.count, {}, last));

  size_t turn = 0;
  for (const size_t len : kLengths) {
    // Lengths ascend, so no later one fits either.
    if (len > function.count) break;
    // Placement 0 runs at each length, the others take turns: 1, 2, 3, 1 and so on.
    const Placement other = kPlacements[1 + turn++ % (std::size(kPlacements) - 1)];
    for (const Placement placement : {kPlacements[0], other}) {
      ASSERT_TRUE(givesResults(function, len, placement, last)) << placement;
    }
  }
  for (size_t source = 0; source < last && !function.inPlace; ++source) {
    if (!function.sources[source].mayBeDestination) continue;
    ASSERT_TRUE(givesResults(function, function.count, {}, source)) << "over source " << source;
  }
  expectRefusals(function);
}

}  // namespace mox::test
