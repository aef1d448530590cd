// The first passes of interleaved input of radix 16, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox32f, 16)

}  // namespace mox
