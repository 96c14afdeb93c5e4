#pragma once

#include <cstdint>

namespace platform {

// The wall clock where the user is, to the second.
struct TLocalTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
TLocalTime LocalNow();
// The wall clock where the user is at a moment in seconds since 1970.
TLocalTime LocalTimeAt(std::int64_t unixSeconds);

}  // namespace platform
