// Runs a reduction on every test length and placement of its arrays.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {

// Calls check(arrays...) with Guarded copies of the first len elements of each signal, for every
// length of kLengths and every placement.
template <class Check, class... T>
void forEachPlacement(Check check, const std::vector<T>&... signals) {
  for (const int len : kLengths) {
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      check(Guarded<T>(signals.data(), len, placement)...);
    }
  }
}

}  // namespace mox::test
