#pragma once
// The finished measurements a knitter checks before knitting: each length of
// the garment as its instructions knit it, from its shape, and the edges
// that are sewn together side by side.

#include <string>
#include <vector>

#include "pattern/design.h"

namespace purlane {

enum class CountUnit : std::uint8_t { None, Stitches, Rows };

struct FinishedLine {
  std::string Label;
  double Inches = 0;
  int Count = 0;
  CountUnit Unit = CountUnit::None;
  // An edge sewn to the one on the line before: how much longer it is (less
  // than 0 when shorter), and whether that is more than eases in (a rib band
  // pulls in, so a band is never too much).
  bool Sewn = false;
  double Over = 0;
  bool TooMuch = false;
  // The option that fits it, for a set-in cap the design has not fitted.
  std::string_view Remedy = {};
};

inline constexpr std::string_view kFitCapOption = "--fit-cap";

std::vector<FinishedLine> FinishedMeasurements(const Design& design);

}  // namespace purlane
