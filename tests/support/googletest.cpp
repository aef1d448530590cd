// GoogleTest and its main(), from their sources.
#ifdef _WIN32
#include <windows.h>
// It echoes failures to the debugger, by raising an exception that the emulator cannot unwind.
// Any harmless function of a string will do instead.
#define OutputDebugStringA lstrlenA
#endif

#include "src/gtest-all.cc"   // NOLINT(bugprone-suspicious-include)
#include "src/gtest_main.cc"  // NOLINT(bugprone-suspicious-include)
