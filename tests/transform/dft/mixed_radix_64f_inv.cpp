// The driver's inverse transforms in double precision, interleaved and split, for the tests.
#include "transform/dft/mixed_radix_transforms.h"

namespace mox {

MOX_MIXED_RADIX_TRANSFORMS(, Mox64f, Direction::Inv)

}  // namespace mox
