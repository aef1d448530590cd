// The codelets and tables of Mox64f.
#include "transform/codelets/codelet_table.h"

template struct mox::CodeletTables<Mox64f>;
