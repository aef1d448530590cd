#include "mox/add.h"

#include <volk/volk.h>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;

[[gnu::noipa]] void plainScaledSum(const Mox16s* a, const Mox16s* b, Mox16s* dst, int len,
                                   int shift) {
  for (int i = 0; i < len; ++i) {
    const int sum = a[i] + b[i];
    const int rounded = (sum + (1 << (shift - 1)) - 1 + ((sum >> shift) & 1)) >> shift;
    dst[i] = static_cast<Mox16s>(std::clamp(rounded, -32768, 32767));
  }
}

void addFloats(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 1), b = randomArray<Mox32f>(kLength, 2);
  const Array<Mox32f> dst(kLength);
  race([&] { moxsAdd_32f(a, b, dst, kLength); },
       [&] { volk_32f_x2_add_32f_manual(dst, a, b, kLength, "a_avx"); });
}

void addScaled(Race& race) {
  const auto a = randomArray<Mox16s>(kLength, 1), b = randomArray<Mox16s>(kLength, 2);
  const Array<Mox16s> dst(kLength);
  race([&] { moxsAdd_16s_Sfs(a, b, dst, kLength, 2); },
       [&] { plainScaledSum(a, b, dst, kLength, 2); });
}

const Row kRows[] = {
    {"Add_32f/2048", "VOLK a_avx", 0.9, addFloats},
    {"Add_16s_Sfs/2048", "plain loop", 0.9, addScaled},
};

}  // namespace
}  // namespace mox::bench
