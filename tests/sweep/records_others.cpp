// The records sweep's families beyond the transforms and the plain filters: filter specs, streams,
// sparse filters, resamplers, generators, adaptive filters, the Hilbert transform and wavelets.
#include "sweep/records.h"

namespace mox::test::sweep::records {

// Builds table rows that each hold a name, the sizes to sweep and a check called with one size and
// one offset. The checks written out here create a record, either in memory of the size the
// library reports or through an InitAlloc call, and then mostly run it over arrays of exactly the
// length the call may touch. Those lengths are worked out here from the size under test, so they
// are the real assertion: one too long hides an overrun, one too short reports a false one.
std::vector<Family> otherFamilies() {
  return {
      FIR_SPEC(32f, moxData32f, 32f),
      FIR_SPEC(32fc, moxData32fc, 32fc),
      FIR_SPEC(64f, moxData64f, 64f),
      FIR_SPEC(64fc, moxData64fc, 64fc),
      FIR_SPEC(16s, moxData32f, 32f),
      FIR_SPEC(16sc, moxData32fc, 32fc),
      {"FIRStream", kTapLengths,
       [](int taps, size_t offset) {
         const size_t t = taps;
         // The record is built once and reused for every run length, so it has to survive repeated
         // runs.
         auto single =
             filterRecord<MoxsFIRStreamState_32f>(sizeOf(moxsFIRStreamGetStateSize_32f, taps),
                                                  moxsFIRStreamInit_32f, {t}, {taps}, offset);
         // Each of the len outputs looks at t neighbouring inputs, so the source holds t - 1
         // values more than the destination: 5 taps and 4 outputs need 8 inputs.
         for (const int len : kRunLengths)
           expectRuns(single, {len + t - 1, size_t(len)}, {len}, moxsFIR_32f);
         EXPECT_EQ(moxsFIRFree_32f(single.state), moxStatusOk);
         for (const auto& [up, down] : kFactors) {
           auto multi = filterRecord<MoxsFIRMRStreamState_32f>(
               sizeOf(moxsFIRMRStreamGetStateSize_32f, taps, up, down), moxsFIRMRStreamInit_32f,
               {t}, {taps, up, 0, down, 0}, offset);
           // Here len counts blocks of up outputs. Output k sits at position k * down of the
           // upsampled signal and reaches t - 1 positions further; dividing the last position by
           // up gives the last source index. With len 4, up 2, down 3 and 5 taps there are 8
           // outputs, (7 * 3 + 4) / 2 = 12, so 13 inputs. Both len and up must be at least 1,
           // because outputs - 1 is unsigned and would wrap.
           for (const int len : kRunLengths) {
             const size_t outputs = size_t(len) * up;
             const size_t inputs = ((outputs - 1) * down + t - 1) / up + 1;
             expectRuns(multi, {inputs, outputs}, {len}, moxsFIR_32f);
           }
           EXPECT_EQ(moxsFIRFree_32f(multi.state), moxStatusOk);
           // The 16s record does not filter in this family; only its taps are read back, into t
           // values plus a separate array of one.
           auto integer = filterRecord<MoxsFIRMRStreamState_16s>(
               sizeOf(moxsFIRMRStreamGetStateSize_16s, taps, up, down), moxsFIRMRStreamInit_16s,
               {t}, {taps, 0, up, 0, down, 0}, offset);
           expectRuns(integer, {t, 1}, {}, moxsFIRGetTaps_16s);
           EXPECT_EQ(moxsFIRFree_16s(integer.state), moxStatusOk);
         }
         auto integer =
             filterRecord<MoxsFIRStreamState_16s>(sizeOf(moxsFIRStreamGetStateSize_16s, taps),
                                                  moxsFIRStreamInit_16s, {t}, {taps, 0}, offset);
         expectRuns(integer, {t, 1}, {}, moxsFIRGetTaps_16s);
         EXPECT_EQ(moxsFIRFree_16s(integer.state), moxStatusOk);
       }},
      {"Sparse",
       {1, 2, 3, 5, 8, 17},
       [](int nonzero, size_t offset) {
         // Positions 0, 3, 6, ...: the last is the order.
         const size_t n = nonzero;
         const Guarded<Mox32f> taps(n);
         fillSmall(taps.data(), n);
         // Two position lists share one array: the first n entries serve the FIR filter and the
         // forward part of the IIR filter, the last n its feedback part.
         Guarded<Mox32s> positions(2 * n);
         // After the first entry the positions are 3 * j + 1, so three taps sit at 0, 4 and 7.
         // Both lists must keep rising, since their last entries are used as the largest delays.
         for (size_t j = 0; j < n; ++j) positions[j] = positions[n + j] = 3 * j + (j == 0 ? 0 : 1);
         // Feedback reads earlier outputs, so its list starts at 1 instead of 0. For three taps
         // the whole array is 0, 4, 7, 1, 4, 7.
         positions[n] = 1;
         const int order = positions[n - 1];
         // A single tap sits at 0 and gives order 0; the lower bound of 1 keeps the delay line and
         // the size query from being asked for nothing.
         const size_t line = std::max(order, 1);
         Built<MoxsFIRSparseState_32f> fir;
         Mox8u* memory = fir.add(sizeOf(moxsFIRSparseGetStateSize_32f, nonzero, line), offset);
         const Guarded<Mox32f> delays(line);
         // Init receives the address of fir.state and the raw memory separately, so the state
         // pointer is usable only after this call.
         EXPECT_EQ(moxsFIRSparseInit_32f(&fir.state, taps, positions, nonzero, delays, memory),
                   moxStatusOk);
         for (const int len : kRunLengths)
           expectRuns(fir, {size_t(len), size_t(len)}, {len}, moxsFIRSparse_32f);
         // Reads the delay line back and sets it again through exactly line values.
         expectRuns(fir, {line}, {}, moxsFIRSparseGetDlyLine_32f, moxsFIRSparseSetDlyLine_32f);

         // The taps follow the layout of positions: n forward values, then n feedback values.
         const Guarded<Mox32f> both(2 * n);
         fillSmall(both.data(), 2 * n);
         const int feedback = positions[2 * n - 1];
         // The history holds past inputs and past outputs together: 7 + 7 = 14 values for three
         // taps, and 0 + 1 = 1 for a single one.
         const Guarded<Mox32f> history(order + feedback);
         Built<MoxsIIRSparseState_32f> iir;
         // The pointer is reused for the second record; the memory of the first still belongs to
         // fir.
         memory = iir.add(sizeOf(moxsIIRSparseGetStateSize_32f, nonzero, nonzero, order, feedback),
                          offset);
         EXPECT_EQ(
             moxsIIRSparseInit_32f(&iir.state, both, positions, nonzero, nonzero, history, memory),
             moxStatusOk);
         for (const int len : kRunLengths)
           expectRuns(iir, {size_t(len), size_t(len)}, {len}, moxsIIRSparse_32f);
       }},
      {"ResamplePolyphaseFixed",
       {1, 4, 7, 16, 33},
       [](int filterLen, size_t offset) {
         for (const auto& [inRate, outRate] : {std::pair{1, 1}, {2, 3}, {3, 2}, {7, 4}}) {
           int bytes = -1, length = -1, phases = -1;
           EXPECT_EQ(moxsResamplePolyphaseFixedGetSize_32f(inRate, outRate, filterLen, &bytes,
                                                           &length, &phases, moxHintNone),
                     moxStatusOk);
           Built<MoxsResamplePolyphaseFixedState_32f> built;
           // This Init takes the state pointer itself, not its address, so the memory is cast
           // before the call and built serves only to hold it.
           auto* state =
               reinterpret_cast<MoxsResamplePolyphaseFixedState_32f*>(built.add(bytes, offset));
           EXPECT_EQ(moxsResamplePolyphaseFixedInit_32f(inRate, outRate, filterLen, 0.9f, 5.0f,
                                                        state, moxHintNone),
                     moxStatusOk);
           // The padding follows the length that GetSize reported, not the filterLen that was
           // asked for.
           const int half = length / 2;
           for (const int len : kRunLengths) {
             const Guarded<Mox32f> src(len + 2 * half);
             fillSmall(src.data(), src.size());
             // Rounds len * outRate / inRate up: 5 inputs from rate 3 to rate 2 give (10 + 2) / 3
             // = 4 outputs. The cast makes the product size_t, so it is not computed in int.
             const Guarded<Mox32f> dst((static_cast<size_t>(len) * outRate + inRate - 1) / inRate);
             Guarded<Mox64f> time(1);
             Guarded<int> outLen(1);
             // The position starts behind the left padding, so the filter's left half begins at
             // src[0]; the right padding does the same for the last input. The position and the
             // count are guarded arrays of one element, which also covers writes beside them.
             time[0] = half;
             EXPECT_EQ(moxsResamplePolyphaseFixed_32f(src, len, dst, 1.0f, time, outLen, state),
                       moxStatusOk);
           }
         }
       }},
      {"Generators",
       {0},
       [](int, size_t offset) {
         // Generators have no length-dependent record, so the family has the single size 0 and
         // ignores it; only the offset varies.
         GENERATOR(RandUniform, 8u)(offset);
         GENERATOR(RandUniform, 16s)(offset);
         GENERATOR(RandUniform, 32f)(offset);
         GENERATOR(RandGauss, 8u)(offset);
         GENERATOR(RandGauss, 16s)(offset);
         GENERATOR(RandGauss, 32f)(offset);
         Built<MoxsToneState_16s> tone;
         // The Init calls of the tone and the triangle take the record by pointer and do not set
         // it, so state must be assigned from the carved memory first.
         tone.state = reinterpret_cast<MoxsToneState_16s*>(
             tone.add(sizeOf(moxsToneGetStateSizeQ15_16s), offset));
         EXPECT_EQ(moxsToneInitQ15_16s(tone.state, 1000, 1234, 5678), moxStatusOk);
         Built<MoxsTriangleState_16s> triangle;
         triangle.state = reinterpret_cast<MoxsTriangleState_16s*>(
             triangle.add(sizeOf(moxsTriangleGetStateSizeQ15_16s), offset));
         EXPECT_EQ(moxsTriangleInitQ15_16s(triangle.state, 1000, 1234, 5678, 100), moxStatusOk);
         for (const int len : kRunLengths) {
           // A generator has no source, so the only array is the destination.
           expectRuns(tone, {size_t(len)}, {len}, moxsToneQ15_16s);
           expectRuns(triangle, {size_t(len)}, {len}, moxsTriangleQ15_16s);
         }
       }},
      {"LMS", kTapLengths,
       [](int taps, size_t offset) {
         // Records of InitAlloc: the windows and taps of each run stay inside exact arrays.
         const size_t t = taps;
         // InitAlloc creates the record and stores its address in state, so the matching Free
         // below has to release it.
         Built<MoxsFIRLMSState_32f> single;
         EXPECT_EQ(GuardedCall<MoxsFIRLMSState_32f>(nullptr, &single.state, nullptr, {t, t},
                                                    {taps, 0}, offset)(moxsFIRLMSInitAlloc_32f),
                   moxStatusOk);
         Built<MoxsFIRLMSState32f_16s> integer;
         EXPECT_EQ(
             GuardedCall<MoxsFIRLMSState32f_16s>(nullptr, &integer.state, nullptr, {t, t},
                                                 {taps, 0}, offset)(moxsFIRLMSInitAlloc32f_16s),
             moxStatusOk);
         for (const int len : kRunLengths) {
           const size_t n = len;
           expectRuns(single, {n, n, n}, {len}, moxsFIRLMS_32f);
           expectRuns(integer, {n, n, n}, {len}, moxsFIRLMS32f_16s);
         }
         // Read after the runs, so these are the taps as the adaptation left them; they must still
         // fit t values.
         expectRuns(single, {t}, {}, moxsFIRLMSGetTaps_32f);
         EXPECT_EQ(moxsFIRLMSFree_32f(single.state), moxStatusOk);
         EXPECT_EQ(moxsFIRLMSFree32f_16s(integer.state), moxStatusOk);
       }},
      {"Hilbert", kDftLengths,
       [](int len, size_t offset) {
         // Records of InitAlloc, over exact arrays.
         const size_t n = len;
// pair is pasted into the type and function names, and mode is the suffix of the transform call
// alone, empty for the float outputs. The braces give each use its own built, so the uses can
// follow each other in one scope. InitAlloc places the record itself, which leaves the offset
// without a use here.
#define HILBERT(pair, mode)                                                              \
  {                                                                                      \
    Built<MoxsHilbertState_##pair> built;                                                \
    EXPECT_EQ(moxsHilbertInitAlloc_##pair(&built.state, len, moxHintNone), moxStatusOk); \
    expectRuns(built, {n, n}, {}, moxsHilbert_##pair##mode);                             \
    EXPECT_EQ(moxsHilbertFree_##pair(built.state), moxStatusOk);                         \
  }
         HILBERT(32f32fc, );
         HILBERT(16s32fc, );
         HILBERT(16s16sc, _Sfs);
#undef HILBERT
         (void)offset;
       }},
      {"Wavelet",
       {1, 2, 4, 7, 9, 17},
       [](int taps, size_t offset) {
         // Records of InitAlloc with a low band at offset 0 and a high band at offset 1, over
         // exact arrays; the delay lines hold taps - 1 and taps values.
         const size_t t = taps;
// pair names the forward direction and back the same types reversed, as 8u32f and 32f8u. Forward
// splits 2 * n inputs into n low and n high values and the inverse joins them again, so len counts
// values per band: len 5 means 10 samples. The inverse runs on its own guarded data, not on the
// forward result. A band's delay line holds taps + offset - 1 values, so with one tap the low line
// is empty and the high line has one value.
#define WAVELET(pair, back)                                                                        \
  {                                                                                                \
    Built<MoxsWTFwdState_##pair> forward;                                                          \
    EXPECT_EQ(                                                                                     \
        GuardedCall<MoxsWTFwdState_##pair>(nullptr, &forward.state, nullptr, {t, t},               \
                                           {taps, 0, taps, 1}, offset)(moxsWTFwdInitAlloc_##pair), \
        moxStatusOk);                                                                              \
    Built<MoxsWTInvState_##back> inverse;                                                          \
    EXPECT_EQ(                                                                                     \
        GuardedCall<MoxsWTInvState_##back>(nullptr, &inverse.state, nullptr, {t, t},               \
                                           {taps, 0, taps, 1}, offset)(moxsWTInvInitAlloc_##back), \
        moxStatusOk);                                                                              \
    for (const int len : kRunLengths) {                                                            \
      const size_t n = len;                                                                        \
      expectRuns(forward, {2 * n, n, n}, {len}, moxsWTFwd_##pair);                                 \
      expectRuns(inverse, {n, n, 2 * n}, {len}, moxsWTInv_##back);                                 \
    }                                                                                              \
    expectRuns(forward, {t - 1, t}, {}, moxsWTFwdGetDlyLine_##pair, moxsWTFwdSetDlyLine_##pair);   \
    EXPECT_EQ(moxsWTFwdFree_##pair(forward.state), moxStatusOk);                                   \
    EXPECT_EQ(moxsWTInvFree_##back(inverse.state), moxStatusOk);                                   \
  }
         WAVELET(32f, 32f);
         WAVELET(8u32f, 32f8u);
         WAVELET(8s32f, 32f8s);
         WAVELET(16u32f, 32f16u);
         WAVELET(16s32f, 32f16s);
#undef WAVELET
       }},
      {"ResamplePolyphase",
       {4, 16, 128},
       [](int nStep, size_t offset) {
         // The record at its exact size; the source with the filter's reach on both sides.
         const Mox32f window = 8.0f;
         // Factors below, at and above 1 are needed because only those below 1 widen the filter's
         // reach.
         for (const Mox64f factor : {0.75, 1.0, 1.5, 3.0}) {
           Built<MoxsResamplePolyphaseState_32f> built;
           int bytes = -1;
           EXPECT_EQ(moxsResamplePolyphaseGetSize_32f(window, nStep, &bytes, moxHintNone),
                     moxStatusOk);
           auto* state =
               reinterpret_cast<MoxsResamplePolyphaseState_32f*>(built.add(bytes, offset));
           EXPECT_EQ(moxsResamplePolyphaseInit_32f(window, nStep, 0.9f, 5.0f, state, moxHintNone),
                     moxStatusOk);
           // Half the window on each side, stretched by 1 / factor when the rate goes down, plus 2
           // samples of margin. Factor 0.75 gives 4 / 0.75 = 5.33, cut to 5, so 7; factors of 1
           // and above give 4 + 2 = 6.
           const int reach = static_cast<int>(window / 2 / std::min(factor, 1.0)) + 2;
           for (const int len : kRunLengths) {
             const Guarded<Mox32f> src(len + 2 * reach);
             fillSmall(src.data(), src.size());
             // The output count is cut to a whole number and gets 2 spare places: len 5 at factor
             // 0.75 gives 3 + 2 = 5.
             const Guarded<Mox32f> dst(static_cast<size_t>(len * factor) + 2);
             Guarded<Mox64f> time(1);
             Guarded<int> outLen(1);
             // Starting at reach leaves the padding to the left of the first output; a start at 0
             // would make the filter read before the array.
             time[0] = reach;
             EXPECT_EQ(moxsResamplePolyphase_32f(src, len, dst, factor, 1.0f, time, outLen, state),
                       moxStatusOk);
           }
         }
       }},
  };
}

}  // namespace mox::test::sweep::records
