#pragma once

#include <windows.h>

#include <utility>

// One owner for whatever Windows hands out that must be given back: a
// file, a device context, a GDI object, a module. `TTraits` says what an
// empty one looks like and how one is given back.
namespace platform::win32 {

template <typename TTraits>
class TOwned {
 public:
  using THandle = typename TTraits::THandle;

  TOwned() = default;
  explicit TOwned(THandle handle) : handle_(handle) {}
  ~TOwned() { Reset(); }
  TOwned(TOwned&& other) noexcept : handle_(std::exchange(other.handle_, TTraits::Empty())) {}
  TOwned& operator=(TOwned&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, TTraits::Empty());
    }
    return *this;
  }
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;

  THandle Get() const { return handle_; }
  bool Valid() const { return handle_ != TTraits::Empty() && handle_ != THandle{}; }
  explicit operator bool() const { return Valid(); }

  // Gives it back now; the result says whether that worked (a file's
  // last write can fail here).
  bool Reset() {
    bool closed = true;
    if (Valid()) closed = TTraits::Close(handle_);
    handle_ = TTraits::Empty();
    return closed;
  }

 private:
  THandle handle_ = TTraits::Empty();
};

// A kernel object: a file, a folder, a lock. CreateFileW gives
// INVALID_HANDLE_VALUE for none, other calls null; both count as empty.
struct THandleTraits {
  using THandle = HANDLE;
  static THandle Empty() { return INVALID_HANDLE_VALUE; }
  static bool Close(THandle handle) { return ::CloseHandle(handle) != 0; }
};
using THandle = TOwned<THandleTraits>;

// A search through a folder (FindFirstFileW).
struct TFindTraits {
  using THandle = HANDLE;
  static THandle Empty() { return INVALID_HANDLE_VALUE; }
  static bool Close(THandle handle) { return ::FindClose(handle) != 0; }
};
using TFind = TOwned<TFindTraits>;

// A GDI object: a font, a brush.
template <typename Handle>
struct TGdiTraits {
  using THandle = Handle;
  static THandle Empty() { return nullptr; }
  static bool Close(THandle handle) { return ::DeleteObject(handle) != 0; }
};
using TFont = TOwned<TGdiTraits<HFONT>>;
using TBrush = TOwned<TGdiTraits<HBRUSH>>;

// The screen's device context (GetDC(nullptr)).
struct TScreenDcTraits {
  using THandle = HDC;
  static THandle Empty() { return nullptr; }
  static bool Close(THandle dc) { return ::ReleaseDC(nullptr, dc) != 0; }
};
using TScreenDc = TOwned<TScreenDcTraits>;

// A library loaded with LoadLibraryExW.
struct TModuleTraits {
  using THandle = HMODULE;
  static THandle Empty() { return nullptr; }
  static bool Close(THandle module) { return ::FreeLibrary(module) != 0; }
};
using TModule = TOwned<TModuleTraits>;

}  // namespace platform::win32
