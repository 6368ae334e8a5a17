#include "app/number_field.h"

#include "garment/measurement_file.h"
#include "garment/plain_decimal.h"
#include "pattern/numbers.h"
#include "screen/line_editor.h"

namespace purlane {

// Table values are multiples of 1/8, so halves of a hundredth are common;
// they round away from zero, as in the document.
std::string NumberText(Real value) { return Hundredths(value, kNumberWidth); }

Real ReadNumber(std::string_view text) { return ReadPlainDecimal(text).value_or(0); }

namespace {

// A visit without typing keeps the value as the two decimals shown, unless
// those are no longer the value: a number wider than the editor holds, or one
// that rounds up past what a measurement file keeps.
Real KeptOnVisit(Real value, const std::string& shown) {
  const Real rounded = ReadNumber(shown);
  if (shown.size() > kEditorCapacity) return value;
  if (rounded > kLargestStoredMeasurement && !(value > kLargestStoredMeasurement)) return value;
  return rounded;
}

}  // namespace

NumberEdit NumberField(Console& console, Real& value, int x, int y,
                       const CharacterSet& extendedExits, const CharacterSet& exits) {
  const std::string shown = NumberText(value);
  std::string text = shown;
  const Keystroke key =
      LineEditor(console, text, kNumberWidth, x, y, kNumberSet, extendedExits, exits);
  // The editor holds what it was given cut to its capacity.
  const bool typed = text != shown.substr(0, kEditorCapacity);
  value = typed ? ReadNumber(text) : KeptOnVisit(value, shown);
  return {key, typed};
}

}  // namespace purlane
