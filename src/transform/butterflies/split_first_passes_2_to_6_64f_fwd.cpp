// The forward first passes of split input of radices 2 to 6 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox64f, 2, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox64f, 3, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox64f, 4, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox64f, 5, Fwd)
MOX_SPLIT_FIRST_PASS(, Mox64f, 6, Fwd)

}  // namespace mox
