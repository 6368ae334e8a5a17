#pragma once
// One worked garment for the finishing tests: 6 sts and 8 rows to the inch,
// a 7" back neck and a 1" placket, main T7 and rib T3. Each test changes only
// the figures its rule reads.

#include <algorithm>
#include <string>
#include <string_view>

#include "pattern/session.h"
#include "writer/document_lines.h"

namespace purlane::testing {

inline Session FinishingSession(NeckStyleCode neck) {
  Session session;
  session.Garment.StitchGauge = 6.0;
  session.Garment.RowGauge = 8.0;
  session.Garment.MainTension = "7";
  session.Garment.RibTension = "3";
  session.Garment.SizeCode = "M40";
  session.Garment.NeckStyle = neck;
  session.Sizes.BackNeckWidth = 7.0;
  session.Sizes.PlacketWidth = 1.0;
  return session;
}

// The first line holding `piece` at its start (or anywhere, when `anywhere`),
// and the `after`-th line after it; a readable stand-in when there is none.
inline std::string LineAfter(const Lines& lines, std::string_view piece, int after = 0,
                             bool anywhere = false) {
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return anywhere ? line.find(piece) != std::string::npos : line.starts_with(piece);
  });
  if (found == lines.end() || lines.end() - found <= after) return "<no line " + std::string(piece) + ">";
  return *(found + after);
}

}  // namespace purlane::testing
