// The forward first passes of split input of radix 16 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox32f, 16, Fwd)

}  // namespace mox
