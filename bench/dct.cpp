#include "mox/dct.h"

#include <fftw3.h>

#include "race.h"

namespace mox::bench {
namespace {

// The forward DCT-II of 32f data against the peer's REDFT10, whose output is the same transform
// without the orthonormal scaling.
void forward32f(Race& race, int n) {
  const auto src = randomArray<Mox32f>(n);
  const Array<Mox32f> dst(n), peerDst(n);
  MoxsDCTFwdState_32f* state = nullptr;
  moxsDCTFwdInitAlloc_32f(&state, n, moxHintNone);
  int bytes = 0;
  moxsDCTFwdGetBufSize_32f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftwf_plan plan = fftwf_plan_r2r_1d(n, src, peerDst, FFTW_REDFT10, FFTW_MEASURE);
  race([&] { moxsDCTFwd_32f(src, dst, state, buffer); }, [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
  moxsDCTFwdFree_32f(state);
}

const Row kRows[] = {
    {"DCTFwd_32f/1024", "FFTW REDFT10 measured", 1.0, [](Race& r) { forward32f(r, 1024); }},
    {"DCTFwd_32f/1000", "FFTW REDFT10 measured", 0, [](Race& r) { forward32f(r, 1000); }},
};

}  // namespace
}  // namespace mox::bench
