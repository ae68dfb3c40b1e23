#include "calendar/local_clock.h"

#include <ctime>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace quendar {

#if defined(_WIN32)
// The Windows runtime's 64-bit clock and conversion (its time_t is 32 bits on this target).
int64_t clock_seconds() { return static_cast<int64_t>(_time64(nullptr)); }

bool local_date_time_of(int64_t seconds, LocalDateTime *out) {
  const __time64_t t = static_cast<__time64_t>(seconds);
  // The runtime keeps the converted time per thread; it is copied at once.
  const std::tm *converted = _localtime64(&t);
  if (converted == nullptr) return false;
  const std::tm local = *converted;
#else
static_assert(sizeof(std::time_t) == sizeof(int64_t), "time_t holds every 64-bit reading");

// The same clock as local_date_time reads: time() may lag it by a tick.
int64_t clock_seconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec);
}

bool local_date_time_of(int64_t seconds, LocalDateTime *out) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return false;
#endif
  out->year = local.tm_year + 1900;
  out->month = local.tm_mon + 1;
  out->day = local.tm_mday;
  out->hour = local.tm_hour;
  out->minute = local.tm_min;
  out->second = local.tm_sec;
  out->milliseconds = 0;
  out->weekday = local.tm_wday;
  return true;
}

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
  local_date_time_of(now.tv_sec, &out);
  out.milliseconds = static_cast<int32_t>(now.tv_nsec / 1000000);
#endif
  return out;
}

}  // namespace quendar
