// The out-of-order stages of radix 13 in single precision, for the tests.
#include "transform/dft/out_of_order_stages.h"

namespace mox {

MOX_OUT_OF_ORDER_TEST_STAGES(, 13)

}  // namespace mox
