// The single-sample filters of the checks sweep: steps through the caller's delay line, and
// steps of FIR and IIR records.
#include "sweep/checks.h"

namespace mox::test::sweep::checks {

// Builds the part of the sweep table that covers functions stepping one sample at a time. The
// Direct forms get their arrays afresh from a shape on every call and vary in tap count or order,
// while the record forms run on a state created here and use a single shape. That state belongs to
// a shared_ptr captured in the case's callable, so it lives as long as some copy of the case does.
// The test unit puts these cases at the front of its table and drives them through the same tests
// as the rest.
std::vector<Case> filterCases() {
  // FIR_RECORD passes the literal 17 as the tap count, not the vector's size, so these vectors
  // must keep at least 17 elements or the init call is told of more taps than exist.
  const std::vector<Mox32f> taps32f(17, 0.25f);
  const std::vector<Mox64f> taps64f(17, 0.25);
  const std::vector<Mox32fc> taps32fc(17, {0.25f, 0});
  const std::vector<Mox64fc> taps64fc(17, {0.25, 0});
  const std::vector<Mox32s> taps32s(17, 1 << 12);
  const std::vector<Mox32sc> taps32sc(17, {1 << 12, 0});
  const std::vector<Mox16s> taps16s(17, 1 << 12);
  // IIR_RECORD passes order 2, and the six values are the 2 * (2 + 1) coefficients that go with
  // it.
  const std::vector<Mox32f> iir32f = {1, 0.5f, 0.25f, 1, -0.5f, 0.125f};
  const std::vector<Mox64f> iir64f = {1, 0.5, 0.25, 1, -0.5, 0.125};
  const std::vector<Mox32fc> iir32fc = {{1, 0}, {0.5f, 0},  {0.25f, 0},
                                        {1, 0}, {-0.5f, 0}, {0.125f, 0}};
  const std::vector<Mox64fc> iir64fc = {{1, 0}, {0.5, 0}, {0.25, 0}, {1, 0}, {-0.5, 0}, {0.125, 0}};
  // The floating-point coefficients above scaled by 2^14: 1 becomes 16384, 0.5 becomes 8192, -0.5
  // becomes -8192 and 0.125 becomes 2048. The IIR_RECORD uses of these vectors pass the matching
  // 14, so the two must change together.
  const std::vector<Mox32s> iir32s = {1 << 14, 1 << 13, 1 << 12, 1 << 14, -(1 << 13), 1 << 11};
  const std::vector<Mox32sc> iir32sc = {{1 << 14, 0}, {1 << 13, 0},    {1 << 12, 0},
                                        {1 << 14, 0}, {-(1 << 13), 0}, {1 << 11, 0}};
  // One array of one element and no ints. With the record added, the null test makes two calls per
  // case: index 0 for the array, index 1 for the record.
  const std::vector<Shape> one = {{{1}, {}}};

  // Records of 17 taps, and second-order IIR records.
#define FIR_RECORD(pair, mode, taps, ...)                                 \
  [&] {                                                                   \
    MoxsFIRState##pair* state = nullptr;                                  \
    moxsFIRInitAlloc##pair(&state, taps.data(), 17, __VA_ARGS__ nullptr); \
    return withRecord("moxsFIROne" #pair #mode, moxsFIROne##pair##mode,   \
                      kept(state, moxsFIRFree##pair), one);               \
  }()
// The lambda is called on the spot, so each use is one expression in the list with its own state
// pointer. Extra init arguments must end in a comma because nullptr follows them directly: "14, "
// gives "2, 14, nullptr", and none gives "2, nullptr". The mode is pasted only into the step
// function's name, since init and free have no such suffix.
#define IIR_RECORD(pair, mode, taps, ...)                                \
  [&] {                                                                  \
    MoxsIIRState##pair* state = nullptr;                                 \
    moxsIIRInitAlloc##pair(&state, taps.data(), 2, __VA_ARGS__ nullptr); \
    return withRecord("moxsIIROne" #pair #mode, moxsIIROne##pair##mode,  \
                      kept(state, moxsIIRFree##pair), one);              \
  }()

  // Elements of a braced list are const, so the vector copies the cases; the copies share one
  // record instead of releasing it twice.
  return {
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
                  // The inserted 3 moves the tap count from index 0 to index 1, so 5 taps give
                  // ints {3, 5}. That is why this case has its own bad list at index 1 and cannot
                  // use kBadTaps.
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
        // Written out because FIR_RECORD needs one pair for all names, while here the state and
        // free function carry 64f_32s but init and step carry _32s.
        MoxsFIRState64f_32s* state = nullptr;
        moxsFIRInitAlloc_32s(&state, taps32s.data(), 17, nullptr);
        return withRecord("moxsFIROne_32s_Sfs", moxsFIROne_32s_Sfs, kept(state, moxsFIRFree64f_32s),
                          one);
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
  };
#undef FIR_RECORD
#undef IIR_RECORD
}

}  // namespace mox::test::sweep::checks
