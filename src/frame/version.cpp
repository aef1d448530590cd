#include "mox/version.h"

const MoxLibVersion* MOX_CALL moxsGetLibVersion() {
  static constexpr MoxLibVersion kVersion = {
      .major = 8,
      .minor = 2,
      .update = 1,
      .build = 44077,
      .targetCpu = "q5",
      .name = "moxlib AVX (q5)",
      .version = "8.2.1 (r44077)",
      .buildDate = "Oct  9 2014",
  };
  return &kVersion;
}
