/*
 * Resolves the accessibility functions at run time and keeps the outcome in one process-wide
 * record. The first AccessibilityApi call loads them and then runs the queued callbacks; later
 * calls return the stored result. AccessibilityApiIfLoaded only reads that record, and
 * WhenAccessibilityLoaded queues, runs or drops its callback depending on it.
 */
#include "win/accessibility_api.h"

#include <vector>

namespace win {

namespace {

struct TLoaded {
  bool tried = false;
  bool ok = false;
  TAccessibilityApi api;
  std::vector<void (*)(const TAccessibilityApi&)> waiting;
};

TLoaded& Loaded() {
  static TLoaded loaded;
  return loaded;
}

// From the system's folder alone, never from beside the program or the
// current folder.
HMODULE SystemLibrary(const wchar_t* name) {
  return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function) {
  // A library that failed to load ends up here as null, so Load needs no checks of its own.
  if (library == nullptr) return false;
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
  return function != nullptr;
}

bool Load(TAccessibilityApi& api) {
  HMODULE oleacc = SystemLibrary(L"oleacc.dll");
  HMODULE ole32 = SystemLibrary(L"ole32.dll");
  HMODULE oleaut32 = SystemLibrary(L"oleaut32.dll");
  HRESULT(WINAPI * coInitializeEx)(LPVOID, DWORD) = nullptr;
  // On failure api may be partly filled; callers never see it, because ok stays false.
  if (!Find(oleacc, "CreateStdAccessibleObject", api.createStdAccessibleObject) ||
      !Find(oleacc, "LresultFromObject", api.lresultFromObject) ||
      !Find(ole32, "CoInitializeEx", coInitializeEx) ||
      !Find(ole32, "CoCreateInstance", api.coCreateInstance) ||
      !Find(oleaut32, "SysAllocString", api.sysAllocString) ||
      !Find(oleaut32, "SysAllocStringLen", api.sysAllocStringLen)) {
    return false;
  }
  // The window's thread is a single-threaded apartment from now on, for
  // the rest of the program; without it the objects work, only unannotated.
  coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return true;
}

}  // namespace

const TAccessibilityApi* AccessibilityApi() {
  TLoaded& loaded = Loaded();
  if (!loaded.tried) {
    // Set before loading, so a failed attempt is final and is not repeated at each request.
    loaded.tried = true;
    loaded.ok = Load(loaded.api);
    if (loaded.ok) {
      // ok is already true here, so a callback that asks for the functions gets them.
      for (auto* waiting : loaded.waiting) waiting(loaded.api);
    }
    loaded.waiting.clear();
  }
  return loaded.ok ? &loaded.api : nullptr;
}

const TAccessibilityApi* AccessibilityApiIfLoaded() {
  const TLoaded& loaded = Loaded();
  return loaded.ok ? &loaded.api : nullptr;
}

void WhenAccessibilityLoaded(void (*loaded)(const TAccessibilityApi& api)) {
  TLoaded& state = Loaded();
  if (!state.tried) {
    // Kept until the first load attempt; after a failed one, callbacks are dropped.
    state.waiting.push_back(loaded);
  } else if (state.ok) {
    loaded(state.api);
  }
}

}  // namespace win
