// The out-of-order stages that the tests call, each radix instantiated in a unit of its own:
// together in the unit of the tests they take too long to build with the sanitizers.
#pragma once

#include "transform/dft/out_of_order.h"

// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_OUT_OF_ORDER_TEST_STAGES(Prefix, R)                                                    \
  Prefix template void out_of_order::stage<R, Direction::Fwd, Mox32f>(const Mox32f*, Mox32f*, int, \
                                                                      int, int, const Mox32f*);    \
  Prefix template void out_of_order::stage<R, Direction::Inv, Mox32f>(const Mox32f*, Mox32f*, int, \
                                                                      int, int, const Mox32f*);
// NOLINTEND(bugprone-macro-parentheses)

namespace mox {

MOX_OUT_OF_ORDER_TEST_STAGES(extern, 2)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 3)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 4)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 5)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 7)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 11)
MOX_OUT_OF_ORDER_TEST_STAGES(extern, 13)

}  // namespace mox
