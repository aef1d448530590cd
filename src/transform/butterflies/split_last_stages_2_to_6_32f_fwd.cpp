// The forward last stages to split output of radices 2 to 6 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox32f, 2, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox32f, 3, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox32f, 4, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox32f, 5, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox32f, 6, Fwd)

}  // namespace mox
