// The driver's inverse transforms in single precision, interleaved and split, for the tests.
#include "transform/dft/mixed_radix_transforms.h"

namespace mox {

MOX_MIXED_RADIX_TRANSFORMS(, Mox32f, Direction::Inv)

}  // namespace mox
