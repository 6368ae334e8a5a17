#pragma once
// A clock for tests: the date it is given.

#include "platform/clock.h"

namespace purlane {

class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() const override { return date_; }
  void Set(CalendarDate date) { date_ = date; }

 private:
  CalendarDate date_;
};

}  // namespace purlane
