#include "mox/convert.h"
#include "mox/complex.h"

#include <volk/volk.h>

#include "race.h"

namespace mox::bench {
namespace {

void convertToShorts(Race& race) {
  constexpr int kLength = 2048;
  const Array<Mox32f> src(test::uniformSignal<Mox32f>(kLength, -40000, 40000));
  const Array<Mox16s> dst(kLength);
  race([&] { moxsConvert_32f16s_Sfs(src, dst, kLength, moxRoundNearestEven, 0); },
       [&] { volk_32f_s32f_convert_16i_manual(dst, src, 1.0f, kLength, "a_avx"); });
}

void magnitudes(Race& race) {
  constexpr int kLength = 1024;
  const Array<Mox32fc> src(test::uniformSignal<Mox32fc>(kLength, -100, 100));
  const Array<Mox32f> dst(kLength);
  race([&] { moxsMagnitude_32fc(src, dst, kLength); },
       [&] { volk_32fc_magnitude_32f_manual(dst, src.as<lv_32fc_t>(), kLength, "a_avx"); });
}

const Row kRows[] = {
    {"Convert_32f16s_Sfs/2048", "VOLK a_avx", 0.7, convertToShorts},
    {"Magnitude_32fc/1024", "VOLK a_avx", 0.7, magnitudes},
};

}  // namespace
}  // namespace mox::bench
