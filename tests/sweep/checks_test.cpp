// The exports beyond the element-wise table: single-sample filters, and functions of two lengths.
// Over guarded arrays of exactly the stated sizes each call succeeds, and a null array, null
// record or length below the minimum gives the stated status with every array left as it was.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mox/mox.h"
#include "sweep/guarded_call.h"

namespace mox::test::sweep {
namespace {

// The array sizes and int arguments of one valid call.
struct Shape {
  std::vector<size_t> counts;
  std::vector<int> ints;
};

// An int argument, by its index in Shape::ints, set to a value that must be refused.
struct BadInt {
  size_t index;
  int value;
  MoxStatus status;
};

struct Case {
  std::string name;
  std::vector<Shape> shapes;
  std::vector<BadInt> bad;
  // Whether the function takes a record, which may then be passed as null too.
  bool hasRecord;
  // Calls with the shape's arrays and ints; `nullIndex` names an array to pass as null, and
  // the number of arrays the record. Reports whether the arrays were left as they were.
  std::function<MoxStatus(const Shape&, size_t nullIndex, bool* unchanged)> call;
};

constexpr size_t kNone = SIZE_MAX;

template <class State>
std::function<MoxStatus(const Shape&, size_t, bool*)> caller(auto function, State* state,
                                                             Mox8u* buffer) {
  return [=](const Shape& shape, size_t nullIndex, bool* unchanged) {
    GuardedCall<State> call(state, nullptr, buffer, shape.counts, shape.ints, 0);
    if (nullIndex == shape.counts.size())
      call.setNullState();
    else
      call.setNull(nullIndex);
    const MoxStatus status = call(function);
    *unchanged = call.unchanged();
    return status;
  };
}

Case stateless(const char* name, auto function, std::vector<Shape> shapes,
               std::vector<BadInt> bad) {
  return {name, std::move(shapes), std::move(bad), false,
          caller<NoRecord>(function, nullptr, nullptr)};
}

// With a record of InitAlloc, made with the table and released with it.
template <class State>
Case withRecord(const char* name, auto function, std::shared_ptr<State> state,
                std::vector<Shape> shapes, std::vector<BadInt> bad = {}) {
  return {name, std::move(shapes), std::move(bad), true,
          [state, call = caller<State>(function, state.get(), nullptr)](
              const Shape& shape, size_t nullIndex, bool* unchanged) {
            return call(shape, nullIndex, unchanged);
          }};
}

template <class State>
std::shared_ptr<State> kept(State* state, MoxStatus(MOX_CALL* release)(State*)) {
  EXPECT_NE(state, nullptr);
  return std::shared_ptr<State>(state, [release](State* record) { release(record); });
}

// A call with a work buffer of the size its query reports, made with the table.
Case buffered(const char* name, auto function, int bufferBytes, Shape shape,
              std::vector<BadInt> bad) {
  const auto buffer = std::make_shared<GuardedBytes>(carve(bufferBytes, 8));
  return {name,
          {std::move(shape)},
          std::move(bad),
          false,
          [buffer, call = caller<NoRecord>(function, nullptr, buffer->data())](
              const Shape& s, size_t nullIndex, bool* unchanged) {
            return call(s, nullIndex, unchanged);
          }};
}

int bufferOf(auto query, auto... arguments) {
  int bytes = -1;
  EXPECT_EQ(query(arguments..., &bytes), moxStatusOk);
  return bytes;
}

// Single steps through the caller's doubled delay line of tapsLen taps, at index 1 (the fill).
std::vector<Shape> firSteps() {
  std::vector<Shape> shapes;
  for (const size_t t : {2, 3, 4, 5, 7, 8, 9, 16, 17, 33})
    shapes.push_back({{1, t, 2 * t, 1}, {static_cast<int>(t)}});
  return shapes;
}
const std::vector<BadInt> kBadTaps = {{0, 0, moxStatusBadTapsLength},
                                      {0, -1, moxStatusBadTapsLength},
                                      {0, INT_MIN, moxStatusBadTapsLength}};

#define FIR_STEP(stem, mode, modeI)                         \
  stateless(#stem #mode, stem##mode, firSteps(), kBadTaps), \
      stateless(#stem #modeI, stem##modeI, firSteps(), kBadTaps)

// Two sources of lengths a and b, as both orders and around the vector widths.
std::vector<Shape> twoLengths(size_t (*dst)(size_t a, size_t b), bool dstLength) {
  std::vector<Shape> shapes;
  for (const auto& [a, b] : {std::pair<size_t, size_t>{1, 1},
                             {1, 9},
                             {9, 1},
                             {7, 8},
                             {16, 17},
                             {33, 5},
                             {100, 64},
                             {600, 70}}) {
    Shape shape{{a, b, dst(a, b)}, {static_cast<int>(a), static_cast<int>(b)}};
    if (dstLength) shape.ints.push_back(static_cast<int>(dst(a, b)));
    shapes.push_back(shape);
  }
  return shapes;
}
size_t fullLength(size_t a, size_t b) { return a + b - 1; }
size_t someLags(size_t a, size_t b) { return (a + b) / 2 + 3; }

std::vector<BadInt> badLengths(size_t count) {
  std::vector<BadInt> bad;
  for (size_t i = 0; i < count; ++i)
    for (const int value : {0, -1, INT_MIN}) bad.push_back({i, value, moxStatusBadLength});
  return bad;
}

#define CONV(name) stateless(#name, name, twoLengths(fullLength, false), badLengths(2))
// Cross-correlations over the lags from -2.
#define CROSS(name)                                            \
  stateless(                                                   \
      #name, name,                                             \
      [] {                                                     \
        auto shapes = twoLengths(someLags, true);              \
        for (Shape & shape : shapes) shape.ints.push_back(-2); \
        return shapes;                                         \
      }(),                                                     \
      badLengths(3))
std::vector<Shape> autoLengths() {
  std::vector<Shape> shapes;
  for (const auto& [a, d] :
       {std::pair<size_t, size_t>{1, 1}, {9, 1}, {20, 13}, {33, 33}, {1000, 900}})
    shapes.push_back({{a, d}, {static_cast<int>(a), static_cast<int>(d)}});
  return shapes;
}
#define AUTO(name) stateless(#name, name, autoLengths(), badLengths(2))

// Up-sampling by 3 and down-sampling by 3 from phase 1, the fill of the phase.
std::vector<Shape> samples(bool up) {
  std::vector<Shape> shapes;
  for (const size_t n : {1, 2, 7, 8, 16, 17, 100}) {
    const size_t out = up ? 3 * n : (n + 1) / 3;
    if (out) shapes.push_back({{n, out, 1, 1}, {static_cast<int>(n), 3}});
  }
  return shapes;
}
const std::vector<BadInt> kBadSampling = {{0, 0, moxStatusBadLength},
                                          {0, -1, moxStatusBadLength},
                                          {1, 0, moxStatusBadSampleFactor},
                                          {1, -3, moxStatusBadSampleFactor}};
#define SAMPLE(type)                                                                  \
  stateless("moxsSampleUp_" #type, moxsSampleUp_##type, samples(true), kBadSampling), \
      stateless("moxsSampleDown_" #type, moxsSampleDown_##type, samples(false), kBadSampling)

const std::vector<Case>& cases() {
  static const std::vector<Case> table = [] {
    const std::vector<Mox32f> taps32f(17, 0.25f);
    const std::vector<Mox64f> taps64f(17, 0.25);
    const std::vector<Mox32fc> taps32fc(17, {0.25f, 0});
    const std::vector<Mox64fc> taps64fc(17, {0.25, 0});
    const std::vector<Mox32s> taps32s(17, 1 << 12);
    const std::vector<Mox32sc> taps32sc(17, {1 << 12, 0});
    const std::vector<Mox16s> taps16s(17, 1 << 12);
    const std::vector<Mox32f> iir32f = {1, 0.5f, 0.25f, 1, -0.5f, 0.125f};
    const std::vector<Mox64f> iir64f = {1, 0.5, 0.25, 1, -0.5, 0.125};
    const std::vector<Mox32fc> iir32fc = {{1, 0}, {0.5f, 0},  {0.25f, 0},
                                          {1, 0}, {-0.5f, 0}, {0.125f, 0}};
    const std::vector<Mox64fc> iir64fc = {{1, 0}, {0.5, 0},  {0.25, 0},
                                          {1, 0}, {-0.5, 0}, {0.125, 0}};
    const std::vector<Mox32s> iir32s = {1 << 14, 1 << 13, 1 << 12, 1 << 14, -(1 << 13), 1 << 11};
    const std::vector<Mox32sc> iir32sc = {{1 << 14, 0}, {1 << 13, 0},    {1 << 12, 0},
                                          {1 << 14, 0}, {-(1 << 13), 0}, {1 << 11, 0}};
    const std::vector<Shape> one = {{{1}, {}}};

    // Records of 17 taps, and second-order IIR records.
#define FIR_RECORD(pair, mode, taps, ...)                                 \
  [&] {                                                                   \
    MoxsFIRState##pair* state = nullptr;                                  \
    moxsFIRInitAlloc##pair(&state, taps.data(), 17, __VA_ARGS__ nullptr); \
    return withRecord("moxsFIROne" #pair #mode, moxsFIROne##pair##mode,   \
                      kept(state, moxsFIRFree##pair), one);               \
  }()
#define IIR_RECORD(pair, mode, taps, ...)                                \
  [&] {                                                                  \
    MoxsIIRState##pair* state = nullptr;                                 \
    moxsIIRInitAlloc##pair(&state, taps.data(), 2, __VA_ARGS__ nullptr); \
    return withRecord("moxsIIROne" #pair #mode, moxsIIROne##pair##mode,  \
                      kept(state, moxsIIRFree##pair), one);              \
  }()

    std::vector<Case> all = {
        FIR_STEP(moxsFIROne_Direct_32f, , _I),
        FIR_STEP(moxsFIROne_Direct_32fc, , _I),
        FIR_STEP(moxsFIROne_Direct_64f, , _I),
        FIR_STEP(moxsFIROne_Direct_64fc, , _I),
        FIR_STEP(moxsFIROne64f_Direct_32f, , _I),
        FIR_STEP(moxsFIROne64fc_Direct_32fc, , _I),
        FIR_STEP(moxsFIROne32f_Direct_16s, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne32fc_Direct_16sc, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne64f_Direct_16s, _Sfs, _ISfs),
        // The Mox32s sample is an int too, which comes first.
        stateless("moxsFIROne64f_Direct_32s_Sfs", moxsFIROne64f_Direct_32s_Sfs,
                  [] {
                    auto shapes = firSteps();
                    for (Shape& shape : shapes) shape.ints.insert(shape.ints.begin(), 3);
                    return shapes;
                  }(),
                  {{1, 0, moxStatusBadTapsLength}, {1, INT_MIN, moxStatusBadTapsLength}}),
        stateless("moxsFIROne64f_Direct_32s_ISfs", moxsFIROne64f_Direct_32s_ISfs, firSteps(),
                  kBadTaps),
        FIR_STEP(moxsFIROne64fc_Direct_16sc, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne64fc_Direct_32sc, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne32s_Direct_16s, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne32sc_Direct_16sc, _Sfs, _ISfs),
        FIR_STEP(moxsFIROne_Direct_16s, _Sfs, _ISfs),
        stateless("moxsFIRLMSOne_Direct_32f", moxsFIRLMSOne_Direct_32f, firSteps(), badLengths(1)),
        stateless("moxsFIRLMSOne_Direct32f_16s", moxsFIRLMSOne_Direct32f_16s, firSteps(),
                  badLengths(1)),
        stateless("moxsFIRLMSOne_DirectQ15_16s", moxsFIRLMSOne_DirectQ15_16s, firSteps(),
                  badLengths(1)),
        stateless("moxsIIROne_Direct_16s", moxsIIROne_Direct_16s,
                  {{{1, 4, 1}, {1}}, {{1, 6, 2}, {2}}, {{1, 18, 8}, {8}}},
                  {{0, 0, moxStatusBadFilterOrder}, {0, INT_MIN, moxStatusBadFilterOrder}}),
        stateless("moxsIIROne_Direct_16s_I", moxsIIROne_Direct_16s_I,
                  {{{1, 4, 1}, {1}}, {{1, 18, 8}, {8}}}, {{0, 0, moxStatusBadFilterOrder}}),
        stateless("moxsIIROne_BiQuadDirect_16s", moxsIIROne_BiQuadDirect_16s,
                  {{{1, 6, 2}, {1}}, {{1, 18, 6}, {3}}},
                  {{0, 0, moxStatusBadFilterOrder}, {0, -1, moxStatusBadFilterOrder}}),
        stateless("moxsIIROne_BiQuadDirect_16s_I", moxsIIROne_BiQuadDirect_16s_I,
                  {{{1, 6, 2}, {1}}, {{1, 18, 6}, {3}}}, {{0, 0, moxStatusBadFilterOrder}}),
        stateless("moxsFindNearestOne_16u", moxsFindNearestOne_16u,
                  {{{1, 1, 1}, {1}}, {{1, 1, 17}, {17}}}, badLengths(1)),
        // 16 or 32 metrics for those counts, 64 for every other.
        stateless("moxsUpdatePathMetricsDV_16u", moxsUpdatePathMetricsDV_16u,
                  {{{16, 1, 1, 16}, {16}},
                   {{32, 1, 1, 32}, {32}},
                   {{64, 1, 1, 64}, {5}},
                   {{64, 1, 1, 64}, {-3}},
                   {{64, 1, 1, 64}, {0}}},
                  {}),

        FIR_RECORD(_32f, , taps32f),
        FIR_RECORD(_32fc, , taps32fc),
        FIR_RECORD(_64f, , taps64f),
        FIR_RECORD(_64fc, , taps64fc),
        FIR_RECORD(64f_32f, , taps64f),
        FIR_RECORD(64fc_32fc, , taps64fc),
        FIR_RECORD(32f_16s, _Sfs, taps32f),
        FIR_RECORD(32fc_16sc, _Sfs, taps32fc),
        FIR_RECORD(64f_16s, _Sfs, taps64f),
        FIR_RECORD(64f_32s, _Sfs, taps64f),
        FIR_RECORD(64fc_16sc, _Sfs, taps64fc),
        FIR_RECORD(64fc_32sc, _Sfs, taps64fc),
        [&] {
          MoxsFIRState64f_32s* state = nullptr;
          moxsFIRInitAlloc_32s(&state, taps32s.data(), 17, nullptr);
          return withRecord("moxsFIROne_32s_Sfs", moxsFIROne_32s_Sfs,
                            kept(state, moxsFIRFree64f_32s), one);
        }(),
        FIR_RECORD(32s_16s, _Sfs, taps32s, 0, ),
        FIR_RECORD(32sc_16sc, _Sfs, taps32sc, 0, ),
        FIR_RECORD(_16s, _Sfs, taps16s, 0, ),
        IIR_RECORD(_32f, , iir32f),
        IIR_RECORD(_64f, , iir64f),
        IIR_RECORD(_32fc, , iir32fc),
        IIR_RECORD(_64fc, , iir64fc),
        IIR_RECORD(32f_16s, _Sfs, iir32f),
        IIR_RECORD(32s_16s, _Sfs, iir32s, 14, ),
        IIR_RECORD(64f_32f, , iir64f),
        IIR_RECORD(64f_32s, _Sfs, iir64f),
        IIR_RECORD(64f_16s, _Sfs, iir64f),
        IIR_RECORD(32fc_16sc, _Sfs, iir32fc),
        IIR_RECORD(32sc_16sc, _Sfs, iir32sc, 14, ),
        IIR_RECORD(64fc_32fc, , iir64fc),
        IIR_RECORD(64fc_32sc, _Sfs, iir64fc),
        IIR_RECORD(64fc_16sc, _Sfs, iir64fc),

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
    // The buffered forms on both paths: the direct one and the transform.
    for (const int algType : {moxAlgDirect, moxAlgFFT}) {
      all.push_back(buffered("moxsConvolve_32f", moxsConvolve_32f,
                             bufferOf(moxsConvolveGetBufferSize, 100, 37, moxData32f, algType),
                             {{100, 37, 136}, {100, 37, algType}}, badLengths(2)));
      all.push_back(buffered("moxsConvolve_64f", moxsConvolve_64f,
                             bufferOf(moxsConvolveGetBufferSize, 37, 100, moxData64f, algType),
                             {{37, 100, 136}, {37, 100, algType}}, badLengths(2)));
      all.push_back(buffered("moxsAutoCorrNorm_32f", moxsAutoCorrNorm_32f,
                             bufferOf(moxsAutoCorrNormGetBufferSize, 100, 37, moxData32f, algType),
                             {{100, 37}, {100, 37, algType}}, badLengths(2)));
      all.push_back(buffered("moxsAutoCorrNorm_64fc", moxsAutoCorrNorm_64fc,
                             bufferOf(moxsAutoCorrNormGetBufferSize, 100, 37, moxData64fc, algType),
                             {{100, 37}, {100, 37, algType}}, badLengths(2)));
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
      MoxsFIRLMSMRState32s_16s* state = nullptr;
      moxsFIRLMSMRInitAlloc32s_16s(&state, taps32s.data(), 17, nullptr, 0, 1, 0, 1 << 10);
      const auto shared = kept(state, moxsFIRLMSMRFree32s_16s);
      all.push_back(withRecord("moxsFIRLMSMROne32s_16s", moxsFIRLMSMROne32s_16s, shared, one));
      all.push_back(
          withRecord("moxsFIRLMSMROneVal32s_16s", moxsFIRLMSMROneVal32s_16s, shared, one));
      all.push_back(withRecord("moxsFIRLMSMRGetDlyVal32s_16s", moxsFIRLMSMRGetDlyVal32s_16s, shared,
                               {{{1}, {3}}}));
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
    for (const size_t n : {1, 7, 8, 9, 33, 100}) blocks.push_back({{n}, {static_cast<int>(n)}});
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
    MoxsToneState_16s* tone = nullptr;
    moxsToneInitAllocQ15_16s(&tone, 1000, 1234, 5678);
    all.push_back(withRecord("moxsToneQ15_16s", moxsToneQ15_16s, kept(tone, moxsToneFree), blocks,
                             badLengths(1)));
    MoxsTriangleState_16s* triangle = nullptr;
    moxsTriangleInitAllocQ15_16s(&triangle, 1000, 1234, 5678, 100);
    all.push_back(withRecord("moxsTriangleQ15_16s", moxsTriangleQ15_16s,
                             kept(triangle, moxsTriangleFree), blocks, badLengths(1)));
#undef FIR_RECORD
#undef IIR_RECORD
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
    EXPECT_GE(exportCase().call(shape, kNone, &unchanged), moxStatusOk)
        << "first array of " << shape.counts[0];
  }
}

TEST_P(Checks, RefuseNullPointersAndWriteNothing) {
  const Shape& shape = exportCase().shapes.back();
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
    Shape shape = exportCase().shapes.back();
    shape.ints[bad.index] = bad.value;
    bool unchanged = false;
    EXPECT_EQ(exportCase().call(shape, kNone, &unchanged), bad.status)
        << "int " << bad.index << " at " << bad.value;
    EXPECT_TRUE(unchanged) << "written with int " << bad.index << " at " << bad.value;
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, Checks, testing::Range(size_t{0}, cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return cases()[info.param].name + "_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace mox::test::sweep
