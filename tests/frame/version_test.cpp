#include "mox/version.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, IsOneConstantRecord) {
  const MoxLibVersion* version = moxsGetLibVersion();
  EXPECT_EQ(version, moxsGetLibVersion());
  EXPECT_EQ(sizeof *version, sizeof(void*) == 4 ? 32u : 48u);
  EXPECT_EQ(std::vector({version->major, version->minor, version->update, version->build}),
            std::vector({8, 2, 1, 44077}));
  EXPECT_EQ(std::string(version->targetCpu, 4), std::string("q5\0\0", 4));
  EXPECT_STREQ(version->name, "moxlib AVX (q5)");
  EXPECT_STREQ(version->version, "8.2.1 (r44077)");
  EXPECT_STREQ(version->buildDate, "Oct  9 2014");
}
