// The exports beyond the element-wise table: single-sample filters, and functions of two lengths.
// Over guarded arrays of exactly the stated sizes each call succeeds, and a null array, null
// record or length below the minimum gives the stated status with every array left as it was.
#include "sweep/checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mox::test::sweep::checks {
namespace {

// Holds the sweep's table and the three parameterized tests that run over it. The table joins the
// filter cases with the two-length, sampling, buffered and record-based ones, and a test reaches
// its case by index through the fixture. Each test goes through the case's callable, which builds
// the arrays, optionally nulls one pointer, and reports the status and whether the arrays changed.
// The first test walks through all shapes of a case; the two refusal tests start from its last
// shape.
const std::vector<Case>& cases() {
  // Built once, on the first call, so an index means the same case in the suite's range, in the
  // test names and in the test bodies.
  static const std::vector<Case> table = [] {
    const std::vector<Mox32s> taps32s(17, 1 << 12);
    const std::vector<Mox32sc> taps32sc(17, {1 << 12, 0});
    const std::vector<Shape> one = {{{1}, {}}};

    // The position in this vector becomes the numeric suffix of the test name, so a case added
    // here or in the middle renumbers those after it.
    std::vector<Case> all = filterCases();
    const std::vector<Case> rest = {
        CONV(moxsConv_32f),
        CONV(moxsConv_64f),
        CONV(moxsConv_16s_Sfs),
        CROSS(moxsCrossCorr_32f),
        CROSS(moxsCrossCorr_32fc),
        CROSS(moxsCrossCorr_64f),
        CROSS(moxsCrossCorr_64fc),
        CROSS(moxsCrossCorr_16s_Sfs),
        CROSS(moxsCrossCorr_16s64s),
        AUTO(moxsAutoCorr_32f),
        AUTO(moxsAutoCorr_32fc),
        AUTO(moxsAutoCorr_64f),
        AUTO(moxsAutoCorr_64fc),
        AUTO(moxsAutoCorr_NormA_32f),
        AUTO(moxsAutoCorr_NormA_32fc),
        AUTO(moxsAutoCorr_NormA_64f),
        AUTO(moxsAutoCorr_NormA_64fc),
        AUTO(moxsAutoCorr_NormB_32f),
        AUTO(moxsAutoCorr_NormB_32fc),
        AUTO(moxsAutoCorr_NormB_64f),
        AUTO(moxsAutoCorr_NormB_64fc),
        AUTO(moxsAutoCorr_16s_Sfs),
        AUTO(moxsAutoCorr_NormA_16s_Sfs),
        AUTO(moxsAutoCorr_NormB_16s_Sfs),
        stateless(
            "moxsConvBiased_32f", moxsConvBiased_32f,
            [] {
              auto shapes = twoLengths(someLags, true);
              // The extra 0 goes after the three lengths, so badLengths(3) still hits lengths
              // only. For 7 and 8 the output length is 15 / 2 + 3 = 10 and the ints are {7, 8, 10,
              // 0}.
              for (Shape& shape : shapes) shape.ints.push_back(0);
              return shapes;
            }(),
            badLengths(3)),
        SAMPLE(16s),
        SAMPLE(16sc),
        SAMPLE(32f),
        SAMPLE(32fc),
        SAMPLE(64f),
        SAMPLE(64fc),
    };
    all.insert(all.end(), rest.begin(), rest.end());
    // The buffered forms on both paths: the direct one and the transform.
    for (const int algType : {moxAlgDirect, moxAlgFFT}) {
      // The output holds 100 + 37 - 1 = 136 elements. The query must get the same lengths, type
      // and algType as the call, since the work buffer has exactly the size it reports. algType
      // sits at index 2, out of reach of badLengths(2).
      all.push_back(buffered("moxsConvolve_32f", moxsConvolve_32f,
                             bufferOf(moxsConvolveGetBufferSize, 100, 37, moxData32f, algType),
                             {{100, 37, 136}, {100, 37, algType}}, badLengths(2)));
      // The shorter source comes first here, which leaves the output at 136.
      all.push_back(buffered("moxsConvolve_64f", moxsConvolve_64f,
                             bufferOf(moxsConvolveGetBufferSize, 37, 100, moxData64f, algType),
                             {{37, 100, 136}, {37, 100, algType}}, badLengths(2)));
      all.push_back(buffered("moxsAutoCorrNorm_32f", moxsAutoCorrNorm_32f,
                             bufferOf(moxsAutoCorrNormGetBufferSize, 100, 37, moxData32f, algType),
                             {{100, 37}, {100, 37, algType}}, badLengths(2)));
      all.push_back(buffered("moxsAutoCorrNorm_64fc", moxsAutoCorrNorm_64fc,
                             bufferOf(moxsAutoCorrNormGetBufferSize, 100, 37, moxData64fc, algType),
                             {{100, 37}, {100, 37, algType}}, badLengths(2)));
      // 50 lags starting at -5, so up to 44. The three lengths come first in the ints to match
      // badLengths(3).
      all.push_back(
          buffered("moxsCrossCorrNorm_32f", moxsCrossCorrNorm_32f,
                   bufferOf(moxsCrossCorrNormGetBufferSize, 100, 37, 50, -5, moxData32f, algType),
                   {{100, 37, 50}, {100, 37, 50, -5, algType}}, badLengths(3)));
      all.push_back(
          buffered("moxsCrossCorrNorm_32fc", moxsCrossCorrNorm_32fc,
                   bufferOf(moxsCrossCorrNormGetBufferSize, 37, 100, 50, -5, moxData32fc, algType),
                   {{37, 100, 50}, {37, 100, 50, -5, algType}}, badLengths(3)));
    }
    // Multi-rate LMS records of 17 taps, and the generator records over blocks.
    {
      // Four cases share this record, and it is released with the last of them. The tests compare
      // statuses and unchanged arrays, not output values, so whatever one case leaves in the
      // record does not affect the checks of the next.
      MoxsFIRLMSMRState32s_16s* state = nullptr;
      moxsFIRLMSMRInitAlloc32s_16s(&state, taps32s.data(), 17, nullptr, 0, 1, 0, 1 << 10);
      const auto shared = kept(state, moxsFIRLMSMRFree32s_16s);
      all.push_back(withRecord("moxsFIRLMSMROne32s_16s", moxsFIRLMSMROne32s_16s, shared, one));
      all.push_back(
          withRecord("moxsFIRLMSMROneVal32s_16s", moxsFIRLMSMROneVal32s_16s, shared, one));
      all.push_back(withRecord("moxsFIRLMSMRGetDlyVal32s_16s", moxsFIRLMSMRGetDlyVal32s_16s, shared,
                               {{{1}, {3}}}));
      // No int states the length of this array, so its 17 elements have to match the tap count
      // given to the init call above.
      all.push_back(withRecord("moxsFIRLMSMRGetTaps32s_16s", moxsFIRLMSMRGetTaps32s_16s, shared,
                               {{{17}, {}}}));
    }
    {
      MoxsFIRLMSMRState32sc_16sc* state = nullptr;
      moxsFIRLMSMRInitAlloc32sc_16sc(&state, taps32sc.data(), 17, nullptr, 0, 1, 0, 1 << 10);
      const auto shared = kept(state, moxsFIRLMSMRFree32sc_16sc);
      all.push_back(withRecord("moxsFIRLMSMROne32sc_16sc", moxsFIRLMSMROne32sc_16sc, shared, one));
      all.push_back(
          withRecord("moxsFIRLMSMROneVal32sc_16sc", moxsFIRLMSMROneVal32sc_16sc, shared, one));
      all.push_back(withRecord("moxsFIRLMSMRGetDlyVal32sc_16sc", moxsFIRLMSMRGetDlyVal32sc_16sc,
                               shared, {{{1}, {3}}}));
      all.push_back(withRecord("moxsFIRLMSMRGetTaps32sc_16sc", moxsFIRLMSMRGetTaps32sc_16sc, shared,
                               {{{17}, {}}}));
    }
    std::vector<Shape> blocks;
    // The block of 100 has to stay a valid length at the end of the list, because the refusal
    // tests use the last shape.
    for (const size_t n : {1, 7, 8, 9, 33, 100}) blocks.push_back({{n}, {static_cast<int>(n)}});
// The variadic arguments follow &state in the init call: GENERATOR(RandUniform, 8u, 1, 200, 7)
// calls moxsRandUniformInitAlloc_8u(&state, 1, 200, 7).
#define GENERATOR(Kind, T, ...)                                                                 \
  [&] {                                                                                         \
    Moxs##Kind##State_##T* state = nullptr;                                                     \
    moxs##Kind##InitAlloc_##T(&state, __VA_ARGS__);                                             \
    return withRecord("moxs" #Kind "_" #T, moxs##Kind##_##T, kept(state, moxs##Kind##Free_##T), \
                      blocks, badLengths(1));                                                   \
  }()
    all.push_back(GENERATOR(RandUniform, 8u, 1, 200, 7));
    all.push_back(GENERATOR(RandUniform, 16s, -100, 200, 7));
    all.push_back(GENERATOR(RandUniform, 32f, -1, 1, 7));
    all.push_back(GENERATOR(RandGauss, 8u, 100, 10, 7));
    all.push_back(GENERATOR(RandGauss, 16s, 0, 100, 7));
    all.push_back(GENERATOR(RandGauss, 32f, 0, 1, 7));
#undef GENERATOR
    // Tone and triangle do not fit GENERATOR: their init and step names contain Q15, and their
    // free functions have no type suffix.
    MoxsToneState_16s* tone = nullptr;
    moxsToneInitAllocQ15_16s(&tone, 1000, 1234, 5678);
    all.push_back(withRecord("moxsToneQ15_16s", moxsToneQ15_16s, kept(tone, moxsToneFree), blocks,
                             badLengths(1)));
    MoxsTriangleState_16s* triangle = nullptr;
    moxsTriangleInitAllocQ15_16s(&triangle, 1000, 1234, 5678, 100);
    all.push_back(withRecord("moxsTriangleQ15_16s", moxsTriangleQ15_16s,
                             kept(triangle, moxsTriangleFree), blocks, badLengths(1)));
    return all;
  }();
  return table;
}

class Checks : public testing::TestWithParam<size_t> {
 protected:
  const Case& exportCase() const { return cases()[GetParam()]; }
};

TEST_P(Checks, StayInsideExactArrays) {
  for (const Shape& shape : exportCase().shapes) {
    bool unchanged = false;
    // Statuses above moxStatusOk pass as well. The unchanged flag is ignored here because a
    // successful call may write its output.
    EXPECT_GE(exportCase().call(shape, kNone, &unchanged), moxStatusOk)
        << "first array of " << shape.counts[0];
  }
}

TEST_P(Checks, RefuseNullPointersAndWriteNothing) {
  const Shape& shape = exportCase().shapes.back();
  // hasRecord adds one index past the arrays, which the callable takes to mean the record. A
  // convolution has indices 0 to 2, its three arrays.
  const size_t pointers = shape.counts.size() + exportCase().hasRecord;
  for (size_t index = 0; index < pointers; ++index) {
    bool unchanged = false;
    EXPECT_EQ(exportCase().call(shape, index, &unchanged), moxStatusNullPointer)
        << "pointer " << index;
    EXPECT_TRUE(unchanged) << "written with pointer " << index << " null";
  }
}

TEST_P(Checks, RefuseShortLengthsAndWriteNothing) {
  for (const BadInt& bad : exportCase().bad) {
    // A fresh copy for each entry keeps the other ints valid, so the status can only come from the
    // one changed. The array sizes stay too: for a convolution {600, 70} becomes {0, 70} while the
    // arrays keep 600, 70 and 669 elements.
    Shape shape = exportCase().shapes.back();
    shape.ints[bad.index] = bad.value;
    bool unchanged = false;
    EXPECT_EQ(exportCase().call(shape, kNone, &unchanged), bad.status)
        << "int " << bad.index << " at " << bad.value;
    EXPECT_TRUE(unchanged) << "written with int " << bad.index << " at " << bad.value;
  }
}

// Range excludes its end and needs both bounds of one type, hence size_t{0}.
INSTANTIATE_TEST_SUITE_P(Exports, Checks, testing::Range(size_t{0}, cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           // The index keeps names unique, as gtest requires: moxsConvolve_32f is
                           // in the table twice, once per algType.
                           return cases()[info.param].name + "_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace mox::test::sweep::checks
