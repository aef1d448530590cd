#include "sweep/table.h"

namespace mox::test::sweep {

const std::vector<Row>& rows() {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is the name of an export
#define ROW_LENGTH(name, lengthIndex) rowOf<lengthIndex, hasScaleFactor(#name)>(#name, &name),
#define ROW(name) ROW_LENGTH(name, -1)
  static const std::vector<Row> table = {
#include "sweep/rows.inc"
  };
#undef ROW
#undef ROW_LENGTH
  return table;
}

}  // namespace mox::test::sweep
