// The first passes of split input of radices 2 to 6, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASSES(, Mox32f, 2)
MOX_SPLIT_FIRST_PASSES(, Mox32f, 3)
MOX_SPLIT_FIRST_PASSES(, Mox32f, 4)
MOX_SPLIT_FIRST_PASSES(, Mox32f, 5)
MOX_SPLIT_FIRST_PASSES(, Mox32f, 6)

}  // namespace mox
