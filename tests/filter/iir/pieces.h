// Filters a signal in pieces through every road of a record: a piece of one sample through the
// single-sample function, odd pieces in place and even ones out of place.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mox/status.h"
#include "support/guarded.h"

namespace mox::test {

template <class Data, class One, class InPlace, class OutOfPlace>
std::vector<Data> filterInPieces(const std::vector<Data>& signal, const std::vector<int>& pieces,
                                 One one, InPlace inPlace, OutOfPlace outOfPlace) {
  std::vector<Data> got;
  size_t done = 0;
  for (const int piece : pieces) {
    Guarded<Data> src(signal.data() + done, piece), dst(piece);
    MoxStatus status;
    if (piece == 1) {
      status = one(src[0], dst.data());
    } else if (piece % 2) {
      status = inPlace(src.data(), piece);
      std::copy(src.begin(), src.end(), dst.begin());
    } else {
      status = outOfPlace(src.data(), dst.data(), piece);
    }
    EXPECT_EQ(status, moxStatusOk) << "piece of " << piece;
    got.insert(got.end(), dst.begin(), dst.end());
    done += piece;
  }
  return got;
}

}  // namespace mox::test
