// A form of the size-and-init FIR interfaces for the typed tests: its data and taps types, the
// element type of its size query, its constructor and its filter.
#pragma once

#include "mox/multirate.h"

namespace mox::test {

template <class DataType, class TapType, MoxDataType Code, auto Init, auto Filter>
struct SizedForm {
  using Data = DataType;
  using Tap = TapType;
  static constexpr MoxDataType kCode = Code;
  static constexpr auto init = Init;
  static constexpr auto filter = Filter;
};

}  // namespace mox::test
