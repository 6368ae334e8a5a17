#include "app/number_field.h"

#include "garment/plain_decimal.h"
#include "pattern/numbers.h"
#include "screen/line_editor.h"

namespace purlane {

// Table values are multiples of 1/8, so halves of a hundredth are common;
// they round away from zero, as in the document.
std::string NumberText(Real value) { return Hundredths(value, kNumberWidth); }

Real ReadNumber(std::string_view text) { return ReadPlainDecimal(text).value_or(0); }

NumberEdit NumberField(Console& console, Real& value, int x, int y,
                       const CharacterSet& extendedExits, const CharacterSet& exits) {
  const std::string shown = NumberText(value);
  std::string text = shown;
  const Keystroke key =
      LineEditor(console, text, kNumberWidth, x, y, kNumberSet, extendedExits, exits);
  value = ReadNumber(text);
  return {key, text != shown};
}

}  // namespace purlane
