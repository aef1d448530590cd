// Checks that a resampler record is the same wherever the caller puts it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "mox/status.h"
#include "support/compare.h"
#include "support/guarded.h"

namespace mox::test {

// Builds a record of `size` bytes at every placement with init(bytes), runs it with
// run(bytes, outputs), and expects the same bytes and outputs at each.
template <class T, class Init, class Run>
void expectSameAtAnyAddress(int size, int outputs, Init init, Run run) {
  std::vector<Mox8u> firstRecord;
  std::vector<T> firstOutputs;
  for (const Placement placement : kPlacements) {
    SCOPED_TRACE(testing::Message() << placement);
    const Guarded<Mox8u> record(size, placement);
    ASSERT_EQ(init(record.data()), moxStatusOk);
    std::vector<T> y(outputs);
    ASSERT_EQ(run(record.data(), y.data()), moxStatusOk);
    if (firstRecord.empty()) {
      firstRecord = record.values();
      firstOutputs = y;
    }
    EXPECT_TRUE(record.values() == firstRecord);
    EXPECT_TRUE(sameValues(y, firstOutputs));
  }
}

}  // namespace mox::test
