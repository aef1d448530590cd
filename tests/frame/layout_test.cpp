#include "frame/layout.h"

#include <gtest/gtest.h>

#include <new>

#include "frame/block.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

struct Record {
  Offset<double> table;
  Offset<int> absent;
};
static_assert(sizeof(Record) == 8);

Record* layOut(Layout& layout, int64_t tableLength) {
  Record* record = layout.take<Record>();
  double* table = layout.take<double>(tableLength, 32);
  if (layout.carves()) (new (record) Record)->table = table;
  return record;
}

TEST(Layout, CarvesWhatItCounted) {
  Layout counter;
  layOut(counter, 5);
  ASSERT_EQ(counter.size(), 32 + 5 * 8);

  const Guarded<Mox8u> memory(counter.size() + 63, {Placement::AtStart, 1});
  Layout carver(memory);
  const Record* record = layOut(carver, 5);
  EXPECT_EQ(reinterpret_cast<const Mox8u*>(record), memory + 63);
  EXPECT_EQ(reinterpret_cast<Mox8u*>(record->table + 5), memory.end());
  EXPECT_EQ(record->absent, nullptr);
}

TEST(Layout, NoticesSizesBeyondInt) {
  for (const int64_t length : {int64_t{1} << 28, int64_t{1} << 61, INT64_MAX}) {
    Layout counter;
    layOut(counter, length);
    EXPECT_FALSE(counter.fits());
  }
}

TEST(WorkBuffer, AlignsTheCallersOrAllocates) {
  const Guarded<Mox8u> memory(100, {Placement::AtStart, 1});
  EXPECT_EQ(WorkBuffer(memory, 100).data(), memory + 63);
  EXPECT_TRUE(WorkBuffer(nullptr, 100));
  EXPECT_FALSE(WorkBuffer(nullptr, int64_t{1} << 31));
}

}  // namespace
}  // namespace mox::test
