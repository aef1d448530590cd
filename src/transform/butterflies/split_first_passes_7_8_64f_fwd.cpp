// The forward first passes of split input of radices 7 and 8 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox64f, 7, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox64f, 8, Fwd)

}  // namespace mox
