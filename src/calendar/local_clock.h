// The platform's local date and time, behind one small interface for both builds.
#pragma once

#include <cstdint>

namespace quendar {

struct LocalDateTime {
  int32_t year, month, day;  // month 1..12, day 1..31
  int32_t hour, minute, second, milliseconds;
  int32_t weekday;           // 0 = Sunday, as the Windows clock counts
};

// Windows: GetLocalTime. Linux: the real-time clock through localtime_r.
LocalDateTime local_date_time();

}  // namespace quendar
