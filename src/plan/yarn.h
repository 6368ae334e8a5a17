#pragma once
// How much yarn a garment takes: the stitches its plan knits row by row, the
// bands and collar after it, and what a stitch weighs or how long it is, from
// a weighed swatch, a measured length or the yarn's count.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/design.h"
#include "plan/plan.h"
#include "platform/outcome.h"

namespace purlane {

// Every row the plan knits, over the needles in work on it: held needles
// knit nothing, the rib's rows count, the cast-on and bind-offs do not.
std::int64_t StitchesKnitted(const PiecePlan& piece);

struct YarnPart {
  std::string Name;
  int Pieces = 1;             // two sleeves, two placket bands
  std::int64_t Stitches = 0;  // of all the pieces together
};
// The back, the front, the sleeves, then the bands and the collar.
std::vector<YarnPart> YarnParts(const Design& design);

// The stitches and rows a weighed swatch holds: "40 sts x 60 rows".
struct SwatchSize {
  int Stitches = 0;
  int Rows = 0;
};
OutcomeOf<SwatchSize> ReadSwatchSize(std::string_view text);

// A metric count, "Nm 2/28" (two plies of a single of 28 metres a gram) or
// "Nm 14": metres per gram of the yarn as it is knitted.
OutcomeOf<Real> ReadYarnCount(std::string_view text);

// A number above 0, its unit after it or not: "9.6", "9.6 g", "9.6g".
std::optional<Real> ReadAmount(std::string_view text, std::string_view unit);
// A margin from 0 to 100 percent: "10", "12.5%".
std::optional<Real> ReadPercent(std::string_view text);

// What the yarn command is told; each option once read, unchecked together.
struct YarnOptions {
  std::optional<Real> SwatchGrams;
  std::optional<SwatchSize> Swatch;
  std::optional<Real> MetresPerStitch;
  std::optional<Real> MetresPerGram;  // from --yarn-count
  std::string Count;                  // as given, for the output
  Real MarginPercent = 10;
  std::optional<Real> BallGrams;
  std::optional<Real> ConeGrams;
  bool Any = false;  // any option of these given
};

inline constexpr Real kBallGrams = 50;

// Which combinations give an estimate; the reason, naming the options, when
// the ones given do not.
Outcome CheckYarnOptions(const YarnOptions& options);

// Per stitch, from the options CheckYarnOptions accepts.
struct YarnPerStitch {
  std::optional<Real> Grams;
  std::optional<Real> Metres;
};
YarnPerStitch PerStitch(const YarnOptions& options);

// The table: each part's stitches, grams and metres, the total, the margin,
// and the balls or the cone.
void WriteYarnEstimate(std::ostream& out, const Design& design, const YarnOptions& options);

}  // namespace purlane
