// Every export of the table, called at all placements and at lengths around the vector widths, with
// null pointers, bad lengths and extreme scale factors, in unusual rounding and flush modes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "sweep/table.h"

namespace mox::test::sweep {
namespace {

// What a header says beyond the rules of mox.h.
struct Exception {
  int minLength = 1;
  // Pointer parameters, counted from 0 over arrays and results, that may be null.
  unsigned nullable = 0;
  MoxStatus badLength = moxStatusBadLength;
  // The header lets the other outputs be written when one pointer is null.
  bool writesBesideNull = false;
  // Arrays, counted as `nullable` is, of three bytes per unit of length.
  unsigned byteTriples = 0;
  // Where the call raised the invalid flag (convert.h), or any flag but the precision one
  // (threshold.h), the caller's MXCSR comes back with denormals-are-zero cleared.
  bool clearsDenormalsAreZero = false;
};

// Keyed by the start of a name.
const std::vector<std::pair<std::string, Exception>>& exceptions() {
  static const std::vector<std::pair<std::string, Exception>> table = {
      {"moxsSwapBytes_24u_I", {.byteTriples = 1}},
      {"moxsSwapBytes_24u", {.byteTriples = 3}},
      {"moxsConvert_24", {.byteTriples = 1}},
      {"moxsConvert_32s24s", {.byteTriples = 2}},
      {"moxsConvert_32u24u", {.byteTriples = 2}},
      {"moxsConvert_32f24", {.byteTriples = 2}},
      {"moxsStdDev_", {.minLength = 2}},
      {"moxsMeanStdDev_", {.minLength = 2}},
      {"moxsWinBlackmanOpt_", {.minLength = 4}},
      {"moxsWin", {.minLength = 3}},
      // The position is optional.
      {"moxsMaxIndx_", {.nullable = 4}},
      {"moxsMinIndx_", {.nullable = 4}},
      {"moxsMaxAbsIndx_", {.nullable = 4}},
      {"moxsMinAbsIndx_", {.nullable = 4}},
      // Both calls are made, and the first error is returned (the exception that mox.h names).
      {"moxsCartToPolar_", {.writesBesideNull = true}},
      // A null plane gives zeros.
      {"moxsRealToCplx_", {.nullable = 3}},
      {"moxsConvert_32f8s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_32f8u_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_32f16s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_32f16u_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_32f32s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_64f16s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_64f32s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_64f64s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsConvert_16f16s_Sfs", {.clearsDenormalsAreZero = true}},
      {"moxsThreshold_LTInv_64f", {.clearsDenormalsAreZero = true}},
  };
  return table;
}

Exception exceptionOf(const Row& row) {
  for (const auto& [start, exception] : exceptions())
    if (row.name.starts_with(start)) return exception;
  return {};
}

constexpr int kLengths[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,  13,  14,  15,  16,  17,   18,   19,  20,
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,  32,  33,  34,  35,  36,  37,   38,   39,  40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,  52,  53,  54,  55,  56,  57,   58,   59,  60,
    61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 127, 128, 129, 255, 256, 257, 1000, 1024, 1031};

constexpr int kScaleFactors[] = {INT_MIN, INT_MIN + 1, -64, -33, -32, -31, -16, -1, 1,
                                 15,      16,          17,  31,  32,  33,  63,  64, INT_MAX};

// Control registers that no caller would choose, so that a function which sets its own and forgets
// to put them back is seen.
struct Controls {
  uint32_t mxcsr;
  uint32_t x87;
};
constexpr Controls kUnusual[] = {
    {mxcsr::kExceptionMasks | mxcsr::kTowardZero | mxcsr::kFlushToZero | mxcsr::kDenormalsAreZero,
     0x087F},                                         // single precision, rounding up
    {mxcsr::kExceptionMasks | mxcsr::kDown, 0x067F},  // double precision, rounding down
};
// The control bits: MXCSR without its flags, the x87 word without its reserved bits.
constexpr uint32_t kMxcsrControl = ~mxcsr::kFlags & 0xFFFF;
constexpr uint32_t kX87Control = 0x1F3F;

// Calls the row in unusual control modes and checks that they come back unchanged.
MoxStatus callChecked(const Row& row, void* const* pointers, int len, int scaleFactor) {
  static thread_local unsigned calls = 0;
  const Controls unusual = kUnusual[calls++ % std::size(kUnusual)];
  const uint32_t savedMxcsr = ownGetMxcsr();
  const uint32_t savedX87 = ownGetFpuControl();
  ownRestoreMxcsr(unusual.mxcsr);
  ownRestoreFpuControl(unusual.x87);
  const MoxStatus status = row.call(pointers, len, scaleFactor);
  const uint32_t mxcsrAfter = ownGetMxcsr();
  const uint32_t x87After = ownGetFpuControl();
  ownRestoreMxcsr(savedMxcsr);
  ownRestoreFpuControl(savedX87);
  const uint32_t kept = exceptionOf(row).clearsDenormalsAreZero && (mxcsrAfter & mxcsr::kFlags) == 0
                            ? kMxcsrControl & ~mxcsr::kDenormalsAreZero
                            : kMxcsrControl;
  EXPECT_EQ(mxcsrAfter & kept, unusual.mxcsr & kept)
      << "MXCSR changed, len " << len << ", scale factor " << scaleFactor;
  EXPECT_EQ(x87After & kX87Control, unusual.x87 & kX87Control)
      << "x87 control word changed, len " << len << ", scale factor " << scaleFactor;
  return status;
}

// The arrays and results of one call, filled with valid inputs.
class Arguments {
 public:
  Arguments(const Row& row, int len, size_t placement,
            std::span<const Placement> placements = kPlacements) {
    const unsigned byteTriples = exceptionOf(row).byteTriples;
    size_t index = 0;
    for (const Parameter& parameter : row.parameters) {
      if (parameter.kind != Kind::Array && parameter.kind != Kind::Result) continue;
      const size_t count = parameter.kind == Kind::Array
                               ? static_cast<size_t>(len) * ((byteTriples >> index & 1) ? 3 : 1)
                               : 1;
      buffers_.emplace_back(count * parameter.elementSize,
                            placements[(placement + index++) % placements.size()]);
      parameter.fill(buffers_.back().data(), count);
      pointers_.push_back(buffers_.back().data());
    }
  }

  void* const* pointers() const { return pointers_.data(); }
  size_t size() const { return pointers_.size(); }
  void setNull(size_t index) { pointers_[index] = nullptr; }

  std::vector<std::vector<unsigned char>> contents() const {
    std::vector<std::vector<unsigned char>> all;
    for (const GuardedBytes& buffer : buffers_)
      all.emplace_back(buffer.data(), buffer.data() + buffer.size());
    return all;
  }

 private:
  std::vector<GuardedBytes> buffers_;
  std::vector<void*> pointers_;
};

bool hasScaleFactor(const Row& row) {
  for (const Parameter& parameter : row.parameters)
    if (parameter.kind == Kind::Scale) return true;
  return false;
}

class Sweep : public testing::TestWithParam<size_t> {
 protected:
  const Row& row() const { return rows()[GetParam()]; }
};

TEST_P(Sweep, StaysInsideItsArraysAtEveryLengthAndPlacement) {
  const Exception exception = exceptionOf(row());
  for (const int len : kLengths)
    for (size_t placement = 0; placement < std::size(kPlacements); ++placement) {
      const Arguments arguments(row(), len, placement);
      const MoxStatus status = callChecked(row(), arguments.pointers(), len, 0);
      if (len < exception.minLength)
        EXPECT_EQ(status, moxStatusBadLength) << "len " << len;
      else
        EXPECT_GE(status, 0) << "len " << len << ", placement " << kPlacements[placement];
      if (HasFailure()) return;
    }
}

TEST_P(Sweep, RefusesNullPointersAndWritesNothing) {
  const Exception exception = exceptionOf(row());
  const int len = std::max(16, exception.minLength);
  const size_t pointers = Arguments(row(), 1, 0).size();
  for (size_t index = 0; index < pointers; ++index) {
    if (exception.nullable >> index & 1) continue;
    Arguments withNull(row(), len, 0);
    withNull.setNull(index);
    const auto before = withNull.contents();
    EXPECT_EQ(callChecked(row(), withNull.pointers(), len, 0), moxStatusNullPointer)
        << "pointer " << index;
    if (!exception.writesBesideNull) {
      EXPECT_TRUE(withNull.contents() == before) << "written with pointer " << index << " null";
    }
  }
}

TEST_P(Sweep, RefusesBadLengthsAndWritesNothing) {
  const Exception exception = exceptionOf(row());
  const int len = std::max(16, exception.minLength);
  for (const int bad : {0, -1, INT_MIN, exception.minLength - 1}) {
    if (bad >= exception.minLength || (row().unsignedLength && bad < 0)) continue;
    const Arguments arguments(row(), len, 0);
    const auto before = arguments.contents();
    EXPECT_EQ(callChecked(row(), arguments.pointers(), bad, 0), exception.badLength)
        << "len " << bad;
    EXPECT_TRUE(arguments.contents() == before) << "written at len " << bad;
  }
}

TEST_P(Sweep, TakesEveryScaleFactor) {
  if (!hasScaleFactor(row())) return;
  const Exception exception = exceptionOf(row());
  for (const int scaleFactor : kScaleFactors)
    for (const int len : {1, 7, 8, 9, 16, 33, 70}) {
      if (len < exception.minLength) continue;
      const Arguments arguments(row(), len, 1);
      EXPECT_GE(callChecked(row(), arguments.pointers(), len, scaleFactor), 0)
          << "len " << len << ", scale factor " << scaleFactor;
    }
}

// Both ends of a page, at every offset within a vector register from it.
const std::vector<Placement>& everyAlignment() {
  static const std::vector<Placement> placements = [] {
    std::vector<Placement> all;
    for (size_t gap = 0; gap < 32; ++gap)
      for (const auto side : {Placement::AtEnd, Placement::AtStart}) all.push_back({side, gap});
    return all;
  }();
  return placements;
}

// Families whose short arrays end in partial steps held in registers, or in steps that overlap.
bool endsInPartialSteps(const Row& row) {
  static const std::vector<std::string> starts = {
      "moxsConvert_", "moxsCplxToReal_", "moxsRealToCplx_", "moxsReal_", "moxsImag_",
      "moxsAdd_",     "moxsMul_",        "moxsDiv_",        "moxsSum_",  "moxsMax",
      "moxsMin",      "moxsDotProd_",    "moxsSet_",        "moxsConj",  "moxsExp_"};
  for (const std::string& start : starts)
    if (row.name.starts_with(start)) return true;
  return false;
}

// Every length up to a few registers, with each array at each placement.
TEST_P(Sweep, ShortArraysStayInsideThemAtEveryAlignment) {
  if (!endsInPartialSteps(row())) return;
  const Exception exception = exceptionOf(row());
  const auto& placements = everyAlignment();
  for (int len = 0; len <= 80; ++len)
    for (size_t placement = 0; placement < placements.size(); ++placement) {
      const Arguments arguments(row(), len, placement, placements);
      const MoxStatus status = callChecked(row(), arguments.pointers(), len, 0);
      if (len < exception.minLength)
        EXPECT_EQ(status, exception.badLength) << "len " << len;
      else
        EXPECT_GE(status, 0) << "len " << len << ", placement " << placements[placement];
      if (HasFailure()) return;
    }
}

std::vector<size_t> rowIndices() {
  std::vector<size_t> indices(rows().size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  return indices;
}

INSTANTIATE_TEST_SUITE_P(Exports, Sweep, testing::ValuesIn(rowIndices()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return rows()[info.param].name;
                         });

}  // namespace
}  // namespace mox::test::sweep
