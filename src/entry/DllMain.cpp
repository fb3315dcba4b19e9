// The Windows loader's entry. The library keeps no state, so loading,
// unloading and thread start and end need no work.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
