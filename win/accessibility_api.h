#pragma once

#include <windows.h>
// oleacc.h needs windows.h first.
#include <oleacc.h>

// What only a screen reader needs of Windows: Active Accessibility
// (oleacc.dll), COM (ole32.dll) and its strings (oleaut32.dll). They are
// loaded from the system's own folder the first time a screen reader asks
// a window for its object, not at every start, where most players have no
// screen reader; COM is started on the window's thread then.
namespace win {

struct TAccessibilityApi {
  HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
  LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
  HRESULT(WINAPI* coCreateInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
  BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
  BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
};

// The functions, loaded at the first call; nothing when a library or a
// function is missing (the system then answers the screen reader as it
// would have). `loaded` runs once, right after they are loaded.
const TAccessibilityApi* AccessibilityApi();
void WhenAccessibilityLoaded(void (*loaded)(const TAccessibilityApi& api));
// The functions when they are loaded already; nothing before.
const TAccessibilityApi* AccessibilityApiIfLoaded();

}  // namespace win
