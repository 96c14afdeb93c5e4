/*
 * Reads the local clock directly, or takes a given moment through FILETIME and UTC fields to the
 * current time zone.
 */
#include <windows.h>

#include "platform/local_time.h"

namespace platform {

TLocalTime LocalNow() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

TLocalTime LocalTimeAt(std::int64_t unixSeconds) {
  // FILETIME counts 100 ns from 1601.
  const auto ticks = static_cast<ULONGLONG>((unixSeconds + 11644473600LL) * 10000000LL);
  // The low 32 bits go first, then the high ones; second 0 is tick 116444736000000000.
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME universal{}, local{};
  if (!::FileTimeToSystemTime(&utc, &universal) ||
      !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    // A moment that cannot be converted gives all zeros, and month 0 tells it from a real date.
    return {};
  }
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace platform
