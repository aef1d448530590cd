// Records, initialisation buffers and work buffers of exactly the reported size, carved at the end
// of a guarded region at several offsets from 64-byte alignment: building, running over guarded
// data in place and not, reading back and releasing touch nothing outside them.
#include "sweep/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mox::test::sweep::records {

// Lists the transform families and drives the whole sweep. families() joins the four lists into
// one table, gtest creates one test per table index, and each test passes its family's sizes and
// the shared offsets to check. A check builds its record, runs it and releases it, reporting
// through EXPECT, so the loop in the test decides when to stop.
std::vector<Family> transformFamilies() {
  return {
      FFT_COMPLEX(C_32fc, CToC_32fc, CToC_32fc_I),
      FFT_COMPLEX(C_64fc, CToC_64fc, CToC_64fc_I),
      FFT_COMPLEX(C_16sc, CToC_16sc_Sfs, CToC_16sc_ISfs),
      FFT_COMPLEX(C_32sc, CToC_32sc_Sfs, CToC_32sc_ISfs),
      FFT_SPLIT(C_32f, CToC_32f, CToC_32f_I),
      FFT_SPLIT(C_64f, CToC_64f, CToC_64f_I),
      FFT_SPLIT(C_16s, CToC_16s_Sfs, CToC_16s_ISfs),
      FFT_SPLIT(C_32s, CToC_32s_Sfs, CToC_32s_ISfs),
      FFT_REAL(R_32f, 32f, , _I),
      FFT_REAL(R_64f, 64f, , _I),
      FFT_REAL(R_16s, 16s, _Sfs, _ISfs),
      FFT_REAL(R_32s, 32s, _Sfs, _ISfs),
      {"FFT_R_16s32s", kOrders,
       [](int order, size_t offset) {
         // One record serves both directions, although the forward call goes from 16s to 32s and
         // the inverse from 32s to 16s.
         auto built = fftRecord(moxsFFTGetSize_R_16s32s, moxsFFTInit_R_16s32s,
                                moxsFFTGetBufSize_R_16s32s, order, offset);
         const size_t n = pow2(order);
         // CCS stores the n / 2 + 1 non-redundant bins as pairs of reals, which takes n + 2
         // values: 10 for n = 8. The inverse swaps the two lengths.
         expectRuns(built, {n, n + 2}, {}, moxsFFTFwd_RToCCS_16s32s_Sfs);
         expectRuns(built, {n + 2, n}, {}, moxsFFTInv_CCSToR_32s16s_Sfs);
         EXPECT_EQ(moxsFFTFree_R_16s32s(built.state), moxStatusOk);
       }},
      DFT_COMPLEX(C_32fc, CToC_32fc),
      DFT_COMPLEX(C_64fc, CToC_64fc),
      DFT_SPLIT(C_32f, CToC_32f),
      DFT_SPLIT(C_64f, CToC_64f),
      DFT_REAL(R_32f, 32f),
      DFT_REAL(R_64f, 64f),
      {"DFT_16s", kDftLengths,
       [](int len, size_t offset) {
         const size_t n = len;
         auto complex =
             allocatedRecord(moxsDFTInitAlloc_C_16sc, moxsDFTGetBufSize_C_16sc, len, offset);
         expectRuns(complex, {n, n}, {}, moxsDFTFwd_CToC_16sc_Sfs, moxsDFTInv_CToC_16sc_Sfs);
         // A single array is passed, which the adaptor hands over as both source and destination.
         expectRuns(complex, {n}, {}, InPlace<moxsDFTFwd_CToC_16sc_Sfs>::call);
         EXPECT_EQ(moxsDFTFree_C_16sc(complex.state), moxStatusOk);
         auto split = allocatedRecord(moxsDFTInitAlloc_C_16s, moxsDFTGetBufSize_C_16s, len, offset);
         // Split data needs four arrays: real and imaginary parts of the source, then of the
         // destination.
         expectRuns(split, {n, n, n, n}, {}, moxsDFTFwd_CToC_16s_Sfs, moxsDFTInv_CToC_16s_Sfs);
         EXPECT_EQ(moxsDFTFree_C_16s(split.state), moxStatusOk);
         // The name built matters: the macro below gets no record argument and has to find it in
         // this scope.
         auto built = allocatedRecord(moxsDFTInitAlloc_R_16s, moxsDFTGetBufSize_R_16s, len, offset);
         DFT_REAL_RUNS(16s, _Sfs);
         EXPECT_EQ(moxsDFTFree_R_16s(built.state), moxStatusOk);
       }},
      {"DFTOutOrd",
       {1, 7, 16, 100, 2100, 6144},
       [](int len, size_t offset) {
         const size_t n = len;
         auto single = allocatedRecord(moxsDFTOutOrdInitAlloc_C_32fc,
                                       moxsDFTOutOrdGetBufSize_C_32fc, len, offset);
         expectRuns(single, {n, n}, {}, moxsDFTOutOrdFwd_CToC_32fc, moxsDFTOutOrdInv_CToC_32fc);
         expectRuns(single, {n}, {}, InPlace<moxsDFTOutOrdFwd_CToC_32fc>::call,
                    InPlace<moxsDFTOutOrdInv_CToC_32fc>::call);
         EXPECT_EQ(moxsDFTOutOrdFree_C_32fc(single.state), moxStatusOk);
         auto twice = allocatedRecord(moxsDFTOutOrdInitAlloc_C_64fc, moxsDFTOutOrdGetBufSize_C_64fc,
                                      len, offset);
         expectRuns(twice, {n, n}, {}, moxsDFTOutOrdFwd_CToC_64fc, moxsDFTOutOrdInv_CToC_64fc);
         EXPECT_EQ(moxsDFTOutOrdFree_C_64fc(twice.state), moxStatusOk);
       }},
      DCT(32f, , _I),
      DCT(64f, , _I),
      DCT(16s, _Sfs, _ISfs),
  };
}

namespace {

// The table is built on the first call and kept, so the index range, the test names and the test
// bodies all see the same rows in the same order.
const std::vector<Family>& families() {
  static const std::vector<Family> table = [] {
    std::vector<Family> all = transformFamilies();
    // The order of these lists fixes the index of each row.
    for (auto more : {filterFamilies(), iirFamilies(), otherFamilies()})
      all.insert(all.end(), more.begin(), more.end());
    return all;
  }();
  return table;
}

// The parameter is an index into families(), not a Family.
class Records : public testing::TestWithParam<size_t> {};

TEST_P(Records, StayInsideTheirReportedSizes) {
  const Family& family = families()[GetParam()];
  for (const int size : family.sizes)
    for (const size_t offset : kOffsets) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", offset " << offset);
      family.check(size, offset);
      // Stops at the first failing pair of size and offset, so the trace names one case and later
      // cases do not bury it.
      if (HasFailure()) return;
    }
}

// The end of Range is exclusive, so the indices run from 0 to size() - 1.
INSTANTIATE_TEST_SUITE_P(Families, Records, testing::Range(size_t{0}, families().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           // gtest accepts only letters, digits and underscores here, and no name
                           // twice, so this binds the name of every family.
                           return std::string(families()[info.param].name);
                         });

}  // namespace
}  // namespace mox::test::sweep::records
