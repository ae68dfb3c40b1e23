// The platform's local date and time, behind one small interface for both builds.
#pragma once

#include <cstdint>

namespace quendar {

struct LocalDateTime {
  int32_t year, month, day;  // month 1..12, day 1..31
  int32_t hour, minute, second, milliseconds;
  int32_t weekday;           // 0 = Sunday, as the Windows clock counts
};

// Windows: GetLocalTime. Linux: the real-time clock through localtime_r; all fields
// but the milliseconds 0 when the conversion fails.
LocalDateTime local_date_time();

// The real-time clock in whole seconds since 1 January 1970, as a 64-bit count.
int64_t clock_seconds();

// Local date and time of a clock reading in seconds since 1970, by the C library's
// local-time conversion (milliseconds 0); false with *out untouched when the
// conversion gives no result.
bool local_date_time_of(int64_t seconds, LocalDateTime *out);

}  // namespace quendar
