/*
 * Breaks a moment down into local calendar fields with localtime_r; the present moment goes
 * through the same conversion.
 */
#include <ctime>

#include "platform/local_time.h"

namespace platform {

TLocalTime LocalTimeAt(std::int64_t unixSeconds) {
  const auto when = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  ::localtime_r(&when, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

TLocalTime LocalNow() { return LocalTimeAt(std::time(nullptr)); }

}  // namespace platform
