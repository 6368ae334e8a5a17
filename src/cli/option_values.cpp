#include "cli/option_values.h"

#include <algorithm>
#include <charconv>

#include "garment/plain_decimal.h"
#include "garment/sizes.h"

namespace purlane {

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }
bool IsDateCharacter(char c) { return (c >= '0' && c <= '9') || c == '/'; }
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

Outcome TakeText(std::string_view option, std::string_view value, std::size_t capacity,
                 bool (*allowed)(char), std::string_view allowedWords, std::string& slot) {
  for (char c : value) {
    if (!allowed(c)) {
      return Outcome::Failure(std::string(option) + " takes " + std::string(allowedWords));
    }
  }
  std::string text(value.substr(0, capacity));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  slot = text;
  return Outcome::Success();
}

Outcome TakeGauge(std::string_view option, std::string_view value, Real& slot) {
  const bool perLength = value.find('/') != value.npos;
  const std::optional<Real> number =
      perLength ? ReadGauge(value)
      : value.size() <= static_cast<std::size_t>(kNumberWidth) && value.find(' ') == value.npos
          ? ReadPlainDecimal(value)
          : std::nullopt;
  if (!number) {
    return Outcome::Failure(std::string(option) + " takes a number such as 7 or 6.5 (at most " +
                            std::to_string(kNumberWidth) +
                            " characters), or one per a length such as 30/10cm or 30/4in");
  }
  slot = *number;
  return Outcome::Success();
}

Outcome TakeVitEase(std::string_view value, VitEase& slot) {
  const std::string takes =
      "; it takes arm_upper_circ=LENGTH, arm_wrist_circ=LENGTH or both, such as "
      "arm_upper_circ=5cm,arm_wrist_circ=1.5in";
  VitEase ease = slot;
  for (std::size_t start = 0; start <= value.size();) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string_view part = value.substr(start, comma - start);
    start = comma + 1;
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
      return Outcome::Failure("--vit-ease: \"" + Printable(part) + "\" has no \"=\"" + takes);
    const std::string_view name = Trimmed(part.substr(0, equals));
    const std::string_view length = Trimmed(part.substr(equals + 1));
    const EasedCircumference* eased = nullptr;
    for (const EasedCircumference& known : kEasedCircumferences)
      if (known.Name == name) eased = &known;
    if (eased == nullptr)
      return Outcome::Failure("--vit-ease: \"" + Printable(name) +
                              "\" is not a circumference that takes an ease" + takes);
    std::optional<Real> inches = ReadLength(length);
    if (!inches) inches = ReadPlainDecimal(length);
    if (!inches)
      return Outcome::Failure("--vit-ease: \"" + Printable(length) +
                              "\" is not a length in mm, cm or in" + takes);
    ease.*eased->Ease = *inches;
  }
  slot = ease;
  return Outcome::Success();
}

Outcome TakeNeedles(std::string_view value, int& slot) {
  int needles = 0;
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), needles);
  if (value.empty() || value.front() == '-' || value.front() == '+' || failure != std::errc() ||
      end != value.data() + value.size() || needles < 1 || needles > 9999) {
    return Outcome::Failure(
        "--needles takes a whole number of needles from 1 to 9999, such as 200");
  }
  slot = needles;
  return Outcome::Success();
}

Outcome TakeSize(std::string_view value, std::string& slot) {
  std::string text = Lower(value);
  std::string item;
  if (!text.empty()) {
    std::string number = text.substr(1);
    while (!number.empty() && number.front() == ' ') number.erase(0, 1);
    if (number.size() == 1) number = " " + number;
    char letter = static_cast<char>(text[0] - 'a' + 'A');
    for (const SizeTable& table : kSizeTables) {
      if (number.size() == 2 && table.Code == std::string(1, letter) + number) item = table.Code;
    }
  }
  if (item.empty()) {
    return Outcome::Failure("unknown size \"" + Printable(value) +
                            "\" (sizes are M34 ... M48, W8 ... W18 and C2 ... C12)");
  }
  slot = item;
  return Outcome::Success();
}

std::string InWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

}  // namespace purlane
