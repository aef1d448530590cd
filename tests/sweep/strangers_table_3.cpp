// The strangers sweep's exports of fir_integer.h, generators.h and hilbert.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<3>();

}  // namespace mox::test::sweep::strangers
