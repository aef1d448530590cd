// The forward out-of-order driver in double precision, and the tables of its plans.
#include "transform/dft/out_of_order_driver.h"

namespace mox {

MOX_OUT_OF_ORDER_TRANSFORM(Mox64f, Fwd)
MOX_OUT_OF_ORDER_TABLES(Mox64f)

}  // namespace mox
