// The generic-radix passes that the tests run, each precision instantiated in a unit of its own:
// together in the unit of the tests they take too long to build with the sanitizers.
#pragma once

#include "transform/dft/generic_radix.h"

// NOLINTBEGIN(bugprone-macro-parentheses)
#define MOX_GENERIC_RADIX_TEST_PASSES(Prefix, T, D)                                               \
  Prefix template void genericStage<D, T>(const T*, T*, int, int, const Complex<T>*, const T*,    \
                                          void*);                                                 \
  Prefix template void genericStageTo<D, butterfly::SplitSink<T>, T>(                             \
      const T*, const butterfly::SplitSink<T>&, int, int, const Complex<T>*, const T*, void*);    \
  Prefix template void genericFirstPass<D, butterfly::InterleavedSource<T>, T>(                   \
      const butterfly::InterleavedSource<T>&, int, T*, int, int, const Complex<T>*, Complex<T>*); \
  Prefix template void genericFirstPass<D, butterfly::SplitSource<T>, T>(                         \
      const butterfly::SplitSource<T>&, int, T*, int, int, const Complex<T>*, Complex<T>*);
// NOLINTEND(bugprone-macro-parentheses)

namespace mox {

MOX_GENERIC_RADIX_TEST_PASSES(extern, Mox32f, Direction::Fwd)
MOX_GENERIC_RADIX_TEST_PASSES(extern, Mox32f, Direction::Inv)
MOX_GENERIC_RADIX_TEST_PASSES(extern, Mox64f, Direction::Fwd)
MOX_GENERIC_RADIX_TEST_PASSES(extern, Mox64f, Direction::Inv)

}  // namespace mox
