#pragma once
// What the machine gives the program besides the console: the clock, the
// files and the print spooler. Tests pass stand-ins.

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/spooler.h"

namespace purlane {

struct Platform {
  const Clock& Calendar;
  Files& Disk;
  Spooler& Printer;
};

// The real ones: the local date, the disk, lp.
inline Platform MachinePlatform() { return {LocalClock(), DiskFiles(), SystemSpooler()}; }

}  // namespace purlane
