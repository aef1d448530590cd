// The first passes of interleaved input of radix 11, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox64f, 11)

}  // namespace mox
