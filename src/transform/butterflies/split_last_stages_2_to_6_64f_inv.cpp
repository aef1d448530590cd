// The inverse last stages to split output of radices 2 to 6 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox64f, 2, Inv)
MOX_SPLIT_LAST_STAGE(, Mox64f, 3, Inv)
MOX_SPLIT_LAST_STAGE(, Mox64f, 4, Inv)
MOX_SPLIT_LAST_STAGE(, Mox64f, 5, Inv)
MOX_SPLIT_LAST_STAGE(, Mox64f, 6, Inv)

}  // namespace mox
