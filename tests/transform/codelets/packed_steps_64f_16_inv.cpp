// The checks of the inverse members of 11 to 16 points in double precision against their scalar
// steps.
#include "transform/codelets/codelet_checks.h"

namespace mox::test {

MOX_PACKED_MEMBERS_STEPS_11_TO_16(, Mox64f, Direction::Inv)

}  // namespace mox::test
