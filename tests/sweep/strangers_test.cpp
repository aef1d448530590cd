// Every export beyond the element-wise table, called with each pointer null in turn, the others
// valid; and every one that takes a record carrying an identifier, called with a zero-filled
// record, a garbage record and a record of another kind. Each such call gives a negative status
// and writes nothing. Size queries and accessors are among them.
#include "sweep/strangers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mox::test::sweep::strangers {
namespace {

const std::vector<Export>& exports() {
  static const std::vector<Export> table = [] {
    std::vector<Export> all = exportsOfUnit<0>();
    for (auto unit : {exportsOfUnit<1>(), exportsOfUnit<2>(), exportsOfUnit<3>(),
                      exportsOfUnit<4>(), exportsOfUnit<5>(), exportsOfUnit<6>()})
      all.insert(all.end(), unit.begin(), unit.end());
    return all;
  }();
  return table;
}

constexpr size_t kNone = SIZE_MAX;

class Strangers : public testing::TestWithParam<size_t> {
 protected:
  const Export& entry() const { return exports()[GetParam()]; }
};

// Both calls are made, and the first error is returned (complex.h).
bool writesBesideNull(const std::string& name) { return name.starts_with("moxsCartToPolar_"); }

TEST_P(Strangers, RefuseEachNullPointerAndWriteNothing) {
  for (const size_t index : entry().pointers) {
    if (entry().nullable >> index & 1) continue;
    bool unchanged = false;
    const MoxStatus status = entry().call(index, kNone, Variant::Valid, &unchanged);
    EXPECT_LT(status, 0) << "parameter " << index << " null";
    if (!writesBesideNull(entry().name)) {
      EXPECT_TRUE(unchanged) << "written with parameter " << index << " null";
    }
  }
}

TEST_P(Strangers, RefuseRecordsThatAreNotTheirsAndWriteNothing) {
  for (const size_t index : entry().records) {
    for (const Variant variant : {Variant::Zeroed, Variant::Garbage, Variant::OtherKind}) {
      bool unchanged = false;
      const MoxStatus status = entry().call(kNone, index, variant, &unchanged);
      EXPECT_LT(status, 0) << "parameter " << index << ", variant " << int(variant);
      EXPECT_TRUE(unchanged) << "written with parameter " << index << ", variant " << int(variant);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, Strangers, testing::Range(size_t{0}, exports().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return exports()[info.param].name;
                         });

}  // namespace
}  // namespace mox::test::sweep::strangers
