// The driver's inverse transform in double precision, for the tests.
#include "transform/dft/real_mixed_radix_transforms.h"

namespace mox {

MOX_REAL_MIXED_RADIX_TRANSFORM(, Direction::Inv, Mox64f)

}  // namespace mox
