// The entry routine of the DLL. No function depends on it, and it cannot fail.
#include <windows.h>

#include "frame/core.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) mox::moxGetEnabledCpuFeatures();
  return TRUE;
}
