// The forward first passes of split input of radix 13 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox64f, 13, Fwd)

}  // namespace mox
