/*
 * Takes one reading of the system clock in local time and brings the platform's own fields to the
 * same ranges on both builds.
 */
#include "calendar/local_clock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <ctime>
#endif

namespace quendar {

LocalDateTime local_date_time() {
  LocalDateTime out{};
#if defined(_WIN32)
  SYSTEMTIME st;
  GetLocalTime(&st);
  out.year = st.wYear;
  out.month = st.wMonth;
  out.day = st.wDay;
  out.hour = st.wHour;
  out.minute = st.wMinute;
  out.second = st.wSecond;
  out.milliseconds = st.wMilliseconds;
  out.weekday = st.wDayOfWeek;
#else
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm_year counts from 1900 and tm_mon from 0, so June 2024 arrives as 124 and 5.
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.milliseconds = static_cast<int32_t>(now.tv_nsec / 1000000);
  out.weekday = local.tm_wday;
#endif
  return out;
}

}  // namespace quendar
