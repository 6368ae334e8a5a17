#pragma once
// Today's date. `SystemClock` reads the machine's local date; `FixedClock`
// (testing/fixed_clock.h) stands in for it in tests.

namespace purlane {

struct CalendarDate {
  int Year = 2000;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate Today() const = 0;
};

class SystemClock : public Clock {
 public:
  CalendarDate Today() const override;
};

// The machine's clock.
const Clock& LocalClock();

}  // namespace purlane
