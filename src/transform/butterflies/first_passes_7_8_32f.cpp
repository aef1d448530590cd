// The first passes of interleaved input of radices 7 and 8, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox32f, 7)
MOX_FIRST_PASSES(, Mox32f, 8)

}  // namespace mox
