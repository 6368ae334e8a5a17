#pragma once
// One worked garment for the finishing tests: 6 sts and 8 rows to the inch,
// a 7" back neck and a 1" placket, main T7 and rib T3. Each test changes only
// the figures its rule reads.

#include <string>

#include "pattern/session.h"
#include "writer/document_lines.h"

namespace purlane::testing {

inline Session FinishingSession(NeckStyle neck) {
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

// The `after`-th line after the first that begins with `prefix`; a readable
// stand-in when there is none.
inline std::string LineAfter(const Lines& lines, const std::string& prefix, std::size_t after = 0) {
  const std::size_t i = IndexOf(lines, prefix) + after;
  return i < lines.size() ? lines[i] : "<no line " + prefix + ">";
}

}  // namespace purlane::testing
