#pragma once
// The gauges and measurements as the pages show them and read them back.

#include <string>
#include <string_view>

#include "garment/records.h"
#include "platform/console.h"
#include "screen/character_set.h"

namespace purlane {

// Two decimals, rounded half away from zero, right-aligned in kNumberWidth
// columns and wider when the number needs it.
std::string NumberText(Real value);

// What is not a plain decimal number counts as 0.
Real ReadNumber(std::string_view text);

// How editing a number ended: the key, and whether its text was changed from
// the one shown.
struct NumberEdit {
  Keystroke Key;
  bool Changed = false;
};

// Edits a number in kNumberWidth columns at (x, y) and reads it back from the
// text, whatever key ended editing.
NumberEdit NumberField(Console& console, Real& value, int x, int y,
                       const CharacterSet& extendedExits, const CharacterSet& exits);

}  // namespace purlane
