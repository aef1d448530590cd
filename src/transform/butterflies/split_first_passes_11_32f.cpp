// The first passes of split input of radix 11, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASSES(, Mox32f, 11)

}  // namespace mox
