// The driver's inverse transform in single precision, for the tests.
#include "transform/dft/real_mixed_radix_transforms.h"

namespace mox {

MOX_REAL_MIXED_RADIX_TRANSFORM(, Direction::Inv, Mox32f)

}  // namespace mox
