// How a CodeletTable is filled; the two files that define the tables of each precision use it.
#pragma once

#include <utility>

#include "transform/codelets/codelets.h"

namespace mox {

template <class T, Direction D, int N>
constexpr void fillCodeletEntry(CodeletTable<T>& table) {
  // Inverse DFTs of 1 and 2 points are the forward ones.
  constexpr Direction kDirection = N <= 2 ? Direction::Fwd : D;
  table.split[N - 1] = ownsDFTCodelet_CToC<T, N, kDirection>;
  table.splitScaled[N - 1] = ownsDFTCodelet_CToC<T, N, kDirection>;
  table.interleaved[N - 1] = ownsDFTCodelet_CToC<T, N, kDirection>;
  table.interleavedScaled[N - 1] = ownsDFTCodelet_CToC<T, N, kDirection>;
  if constexpr (kDirection == Direction::Fwd) {
    table.real[N - 1] = ownsDFTCodelet_RToPerm<T, N>;
    table.realScaled[N - 1] = ownsDFTCodelet_RToPerm<T, N>;
  } else {
    table.real[N - 1] = ownsDFTCodelet_PermToR<T, N>;
    table.realScaled[N - 1] = ownsDFTCodelet_PermToR<T, N>;
  }
}

template <class T, Direction D>
constexpr CodeletTable<T> codeletTable() {
  CodeletTable<T> table{};
  [&]<int... Index>(std::integer_sequence<int, Index...>) {
    (fillCodeletEntry<T, D, Index + 1>(table), ...);
  }
  (std::make_integer_sequence<int, 16>());
  return table;
}

template <class T>
constinit const CodeletTable<T> CodeletTables<T>::kFwd = codeletTable<T, Direction::Fwd>();
template <class T>
constinit const CodeletTable<T> CodeletTables<T>::kInv = codeletTable<T, Direction::Inv>();

}  // namespace mox
