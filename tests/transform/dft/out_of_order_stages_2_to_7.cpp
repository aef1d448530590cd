// The out-of-order stages of radices 2 to 7 in single precision, for the tests.
#include "transform/dft/out_of_order_stages.h"

namespace mox {

MOX_OUT_OF_ORDER_TEST_STAGES(, 2)
MOX_OUT_OF_ORDER_TEST_STAGES(, 3)
MOX_OUT_OF_ORDER_TEST_STAGES(, 4)
MOX_OUT_OF_ORDER_TEST_STAGES(, 5)
MOX_OUT_OF_ORDER_TEST_STAGES(, 7)

}  // namespace mox
