// The out-of-order stages of radix 11 in single precision, for the tests.
#include "transform/dft/out_of_order_stages.h"

namespace mox {

MOX_OUT_OF_ORDER_TEST_STAGES(, 11)

}  // namespace mox
