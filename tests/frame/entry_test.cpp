#include <windows.h>

#include <gtest/gtest.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

namespace mox::test {
namespace {

TEST(Entry, SucceedsForEveryReason) {
  const DWORD reasons[] = {
      DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, 4, ~DWORD{0}};
  for (const DWORD reason : reasons) {
    EXPECT_EQ(DllMain(nullptr, reason, nullptr), TRUE) << "reason " << reason;
  }
}

}  // namespace
}  // namespace mox::test
