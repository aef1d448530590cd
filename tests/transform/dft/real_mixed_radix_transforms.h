// The driver's transforms that the tests run, each instantiated in a unit of its own: together in
// the unit of the tests they take too much memory and time to build with the sanitizers.
#pragma once

#include "transform/dft/real_mixed_radix.h"

// Prefix is a specifier and T a type, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_REAL_MIXED_RADIX_TRANSFORM(Prefix, D, T)                                               \
  Prefix template void realMixedRadixTransform<D, T>(const real_mixed_radix::Driver<T>&, const T*, \
                                                     T*, T*);
// NOLINTEND(bugprone-macro-parentheses)

namespace mox {

MOX_REAL_MIXED_RADIX_TRANSFORM(extern, Direction::Fwd, Mox32f)
MOX_REAL_MIXED_RADIX_TRANSFORM(extern, Direction::Inv, Mox32f)
MOX_REAL_MIXED_RADIX_TRANSFORM(extern, Direction::Fwd, Mox64f)
MOX_REAL_MIXED_RADIX_TRANSFORM(extern, Direction::Inv, Mox64f)

}  // namespace mox
