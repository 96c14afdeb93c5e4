#include <windows.h>

#include "platform/local_time.h"

namespace platform {

TLocalTime LocalNow() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace platform
