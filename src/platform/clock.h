#pragma once
// Today's date. `SystemClock` reads the machine's local date; `FixedClock`
// stands in for it in tests.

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

class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() const override { return date_; }
  void Set(CalendarDate date) { date_ = date; }

 private:
  CalendarDate date_;
};

// The machine's clock.
const Clock& LocalClock();

}  // namespace purlane
