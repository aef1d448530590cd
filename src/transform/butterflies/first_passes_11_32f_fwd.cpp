// The forward first passes of interleaved input of radix 11 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASS(, Mox32f, 11, Fwd)

}  // namespace mox
