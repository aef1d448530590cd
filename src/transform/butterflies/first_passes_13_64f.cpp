// The first passes of interleaved input of radix 13, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox64f, 13)

}  // namespace mox
