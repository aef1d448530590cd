// The first passes of interleaved input of radices 7 and 8, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox64f, 7)
MOX_FIRST_PASSES(, Mox64f, 8)

}  // namespace mox
