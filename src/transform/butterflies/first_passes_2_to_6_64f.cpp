// The first passes of interleaved input of radices 2 to 6, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASSES(, Mox64f, 2)
MOX_FIRST_PASSES(, Mox64f, 3)
MOX_FIRST_PASSES(, Mox64f, 4)
MOX_FIRST_PASSES(, Mox64f, 5)
MOX_FIRST_PASSES(, Mox64f, 6)

}  // namespace mox
