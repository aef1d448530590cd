#include "mox/multiply.h"

#include <volk/volk.h>

#include "race.h"

namespace mox::bench {
namespace {

void multiplyComplex(Race& race) {
  constexpr int kLength = 1024;
  const auto a = randomArray<Mox32fc>(kLength, 1), b = randomArray<Mox32fc>(kLength, 2);
  const Array<Mox32fc> dst(kLength);
  race([&] { moxsMul_32fc(a, b, dst, kLength); },
       [&] {
         volk_32fc_x2_multiply_32fc_manual(dst.as<lv_32fc_t>(), a.as<lv_32fc_t>(),
                                           b.as<lv_32fc_t>(), kLength, "a_avx");
       });
}

const Row kRows[] = {
    {"Mul_32fc/1024", "VOLK a_avx", 0.9, multiplyComplex},
};

}  // namespace
}  // namespace mox::bench
