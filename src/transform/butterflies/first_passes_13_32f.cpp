// The first passes of interleaved input of radix 13, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox32f, 13)

}  // namespace mox
