/*
 * Turns the system time into a local calendar date, undoing the year and month offsets of struct
 * tm.
 */
#include "platform/clock.h"

#include <ctime>

namespace purlane {

CalendarDate SystemClock::Today() const {
  std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  return {today.tm_year + 1900, today.tm_mon + 1, today.tm_mday};
}

const Clock& LocalClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace purlane
