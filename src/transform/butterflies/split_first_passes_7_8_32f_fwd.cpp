// The forward first passes of split input of radices 7 and 8 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox32f, 7, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox32f, 8, Fwd)

}  // namespace mox
