#pragma once

#include "pattern/session.h"

namespace purlane {

// The garment Purlane starts with, for the page and the command line alike:
// a standard size with its set-in values, positive gauges, today's date, and a
// file as the destination so that writing works without a printer.
void SetStartingGarment(Session& session, int year, int month, int day);

}  // namespace purlane
