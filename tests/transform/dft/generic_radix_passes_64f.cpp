// The generic-radix passes in double precision, both directions, for the tests.
#include "transform/dft/generic_radix_passes.h"

namespace mox {

MOX_GENERIC_RADIX_TEST_PASSES(, Mox64f, Direction::Fwd)
MOX_GENERIC_RADIX_TEST_PASSES(, Mox64f, Direction::Inv)

}  // namespace mox
