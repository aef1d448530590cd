// The driver's transforms that the tests run, each instantiated in a unit of its own: together in
// the units of the tests they take too long to build with the sanitizers.
#pragma once

#include "transform/dft/mixed_radix.h"

// Prefix is a specifier and T a type, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_MIXED_RADIX_TRANSFORMS(Prefix, T, D)                                                 \
  Prefix template void mixedRadixTransform<T, D>(int, const MixedRadixTables<T>&, const T*, T*,  \
                                                 T*, int);                                       \
  Prefix template void splitMixedRadixTransform<T, D>(int, const MixedRadixTables<T>&, const T*, \
                                                      const T*, T*, T*, T*, int);
// NOLINTEND(bugprone-macro-parentheses)

namespace mox {

MOX_MIXED_RADIX_TRANSFORMS(extern, Mox32f, Direction::Fwd)
MOX_MIXED_RADIX_TRANSFORMS(extern, Mox32f, Direction::Inv)
MOX_MIXED_RADIX_TRANSFORMS(extern, Mox64f, Direction::Fwd)
MOX_MIXED_RADIX_TRANSFORMS(extern, Mox64f, Direction::Inv)

}  // namespace mox
