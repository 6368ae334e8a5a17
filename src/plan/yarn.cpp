#include "plan/yarn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "garment/plain_decimal.h"
#include "garment/text.h"
#include "pattern/finishing_figures.h"
#include "pattern/needles.h"
#include "plan/stitch_bed.h"

namespace purlane {
namespace {

int InWork(const std::vector<NeedleRange>& blocks) {
  int needles = 0;
  for (const NeedleRange& b : blocks) needles += NeedleCount(b.Left, b.Right);
  return needles;
}

// "40 sts": a whole count and its word, lower case; no count when its digits
// are more than an int holds.
struct Counted {
  std::optional<int> Count;
  std::string Word;
};
std::optional<Counted> CountAndWord(std::string_view text) {
  text = Trimmed(text);
  const std::size_t digits = text.find_first_not_of("0123456789");
  if (digits == 0 || text.empty()) return std::nullopt;
  int count = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), count);
  const std::string word = Lower(Trimmed(text.substr(std::min(digits, text.size()))));
  if (failure != std::errc()) return Counted{std::nullopt, word};
  return Counted{count, word};
}

// Written whole however large: a figure of a few hundred digits is still that figure.
std::string Fixed(Real value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

// Whole units, up for what is short and down for what is to spare, so that
// the figure never promises more than there is. Kept as a Real: a cone or a
// count may be larger than any integer type.
Real Up(Real value) { return std::ceil(value - 1e-9); }
Real Down(Real value) { return std::floor(value + 1e-9); }

}  // namespace

// Each stretch of rows is charged to the needles in work before the step that ends it: with the
// count at row 4, a step on row 10 over 39 needles adds 6 * 39 = 234. Rows past the last step add
// nothing.
std::int64_t StitchesKnitted(const PiecePlan& piece) {
  // A step comes after the row the counter shows; the rows up to it are
  // knitted over the needles in work before it, as the plan's check knits them.
  std::int64_t stitches = 0;
  int row = 0;
  for (const TracedStep& t : TracePiece(piece)) {
    const PlanStep& s = *t.Step;
    // A reset moves the counter without knitting. Without this, rows after a reset to a lower
    // number would pass for rows already counted.
    if (s.Action == PlanAction::ResetRow) {
      row = s.Row;
      continue;
    }
    // Further steps on the same row find it already counted, so the needles before the first of
    // them decide.
    if (s.Row <= row) continue;
    stitches += static_cast<std::int64_t>(s.Row - row) * InWork(t.Before);
    row = s.Row;
  }
  return stitches;
}

std::vector<YarnPart> YarnParts(const Design& design) {
  const KnittingPlan plan = PlanKnitting(design);
  std::vector<YarnPart> parts{
      {"Back", 1, StitchesKnitted(plan.Back)},
      {"Front", 1, StitchesKnitted(plan.Front)},
      {"Sleeves", 2, 2 * StitchesKnitted(plan.Sleeve)},
  };
  // A band's one row over the picked-up neck, then its rib.
  const std::int64_t bandRows = 1 + NeckbandRows(design.Garment);
  // The 64-bit bandRows makes the products with it 64-bit too. A band of 90 stitches with 8 rib
  // rows counts 90 * 9 = 810.
  switch (design.Garment.NeckStyle) {
    case NeckStyle::CrewNeck:
    case NeckStyle::UNeck:
      parts.push_back({"Neckband", 1, CrewBandStitches(design) * bandRows});
      break;
    case NeckStyle::VNeck: {
      const VNeckBandFigures v = VNeckBandStitches(design);
      // The two bands have stitch counts of their own but share their rows. Stitches holds the
      // sum, as it does for the sleeves.
      parts.push_back({"Neckbands", 2, (v.First + v.Second) * bandRows});
      break;
    }
    case NeckStyle::PlacketNeck: {
      const PlacketBandFigures bands = PlacketBands(design);
      const CollarFigures collar = Collar(design);
      parts.push_back({"Placket bands", 2, std::int64_t{2} * bands.Stitches * bands.Rows});
      parts.push_back({"Collar", 1, std::int64_t{collar.Stitches} * collar.Rows});
      break;
    }
  }
  return parts;
}

namespace {

// A plain number, then the unit or nothing.
std::optional<Real> NumberIn(std::string_view text, std::string_view unit) {
  text = Trimmed(text);
  // The text is lowered before the comparison, so the unit must be passed in lower case. The
  // strict > leaves a text that is just the unit as it stands.
  if (text.size() > unit.size() && Lower(text.substr(text.size() - unit.size())) == unit)
    text = Trimmed(text.substr(0, text.size() - unit.size()));
  return ReadPlainDecimal(text);
}

}  // namespace

std::optional<Real> ReadAmount(std::string_view text, std::string_view unit) {
  const std::optional<Real> number = NumberIn(text, unit);
  // Written as !(x > 0) so that a NaN is refused along with 0 and negatives.
  if (!number || !(*number > 0)) return std::nullopt;
  return number;
}

std::optional<Real> ReadPercent(std::string_view text) {
  const std::optional<Real> number = NumberIn(text, "%");
  if (!number || *number > 100) return std::nullopt;
  return number;
}

OutcomeOf<SwatchSize> ReadSwatchSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX*");
  if (x == std::string_view::npos || text.find_first_of("xX*", x + 1) != std::string_view::npos)
    return Outcome::Failure(Quoted(text) + " is not stitches x rows");
  SwatchSize size;
  for (const std::string_view part : {text.substr(0, x), text.substr(x + 1)}) {
    const std::optional<Counted> counted = CountAndWord(part);
    if (!counted) return Outcome::Failure(Quoted(part) + " does not start with a whole number");
    const std::string& word = counted->Word;
    int* slot = nullptr;
    if (word == "sts" || word == "st" || word == "stitches" || word == "stitch") {
      slot = &size.Stitches;
    } else if (word == "rows" || word == "row") {
      slot = &size.Rows;
    } else {
      return Outcome::Failure(Quoted(part) + " counts neither sts nor rows");
    }
    const std::string what = slot == &size.Stitches ? "stitches" : "rows";
    if (*slot != 0) return Outcome::Failure("the " + what + " are given twice");
    if (!counted->Count)
      return Outcome::Failure(Quoted(part) + " is more " + what + " than any swatch has");
    if (*counted->Count < 1) return Outcome::Failure(Quoted(part) + " counts no " + what);
    *slot = *counted->Count;
  }
  return size;
}

OutcomeOf<Real> ReadYarnCount(std::string_view text) {
  std::string count = Lower(Trimmed(text));
  if (count.rfind("nm", 0) == 0) {
    count.erase(0, 2);
  } else if (count.size() >= 2 && count.compare(count.size() - 2, 2, "nm") == 0) {
    count.erase(count.size() - 2);
  } else {
    return Outcome::Failure(Quoted(text) + " is not a metric count (Nm)");
  }
  const std::string_view figures = Trimmed(count);
  const std::size_t slash = figures.find('/');
  // Nm plies/single: the single's metres a gram shared among the plies.
  std::optional<Real> plies = 1;
  // This reading of the whole text stands only when there is no slash; otherwise the part after
  // the slash replaces it.
  std::optional<Real> single = ReadPlainDecimal(figures);
  if (slash != std::string_view::npos) {
    plies = ReadPlainDecimal(Trimmed(figures.substr(0, slash)));
    single = ReadPlainDecimal(Trimmed(figures.substr(slash + 1)));
  }
  if (!plies || !single) return Outcome::Failure(Quoted(text) + " has no count to read");
  if (!(*plies >= 1) || *plies != std::floor(*plies))
    return Outcome::Failure(Quoted(text) + " has no whole number of plies");
  if (!(*single > 0)) return Outcome::Failure(Quoted(text) + " has a count of 0");
  // Nm 2/28 gives 28 / 2 = 14 metres a gram; without a slash plies stays 1.
  return *single / *plies;
}

Outcome CheckYarnOptions(const YarnOptions& o) {
  // Past this test a weight implies a size, so the tests below look at SwatchGrams alone.
  if (o.SwatchGrams.has_value() != o.Swatch.has_value())
    return Outcome::Failure(o.SwatchGrams ? "--swatch-weight needs --swatch-size, the stitches and "
                                            "rows of the swatch weighed"
                                          : "--swatch-size needs --swatch-weight, what the "
                                            "swatch weighs");
  if (!o.SwatchGrams && !o.MetresPerStitch)
    return Outcome::Failure(
        "purlane yarn needs --swatch-weight and --swatch-size, or --metres-per-stitch");
  // By now there is a swatch or a measured length, so a yarn count is enough for grams: it turns
  // the length into a weight.
  const bool grams = o.SwatchGrams || o.MetresPerGram;
  if (!grams && (o.ConeGrams || o.BallGrams))
    return Outcome::Failure(std::string(o.ConeGrams ? "--cone-weight" : "--ball-weight") +
                            " needs the grams: --swatch-weight and --swatch-size, or --yarn-count");
  // WriteYarnEstimate looks at the cone first and would pass over a ball weight given with it.
  if (o.ConeGrams && o.BallGrams)
    return Outcome::Failure("choose either --ball-weight or --cone-weight");
  return Outcome::Success();
}

YarnPerStitch PerStitch(const YarnOptions& o) {
  YarnPerStitch per;
  // 9.6 g over 40 sts x 60 rows is 9.6 / 2400 = 0.004 g a stitch. The cast comes before the
  // product, which is therefore not worked in int.
  if (o.SwatchGrams && o.Swatch)
    per.Grams = *o.SwatchGrams / (static_cast<Real>(o.Swatch->Stitches) * o.Swatch->Rows);
  per.Metres = o.MetresPerStitch;
  // Weighed and measured figures win; the count only fills a gap. At 14 metres a gram, 0.004 g
  // becomes 0.056 m, and the next line goes the other way when only the length is known.
  if (!per.Metres && per.Grams && o.MetresPerGram) per.Metres = *per.Grams * *o.MetresPerGram;
  if (!per.Grams && per.Metres && o.MetresPerGram) per.Grams = *per.Metres / *o.MetresPerGram;
  return per;
}

namespace {

// Grams, a margin, a ball: whole when they are, else to a tenth.
std::string Amount(Real value) { return Fixed(value, value == std::floor(value) ? 0 : 1); }

// Where the figures per stitch come from, a line each.
std::string Basis(const YarnOptions& o, const YarnPerStitch& per) {
  const std::string count = o.MetresPerGram ? "at " + Printable(Trimmed(o.Count)) + ", " +
                                                  Amount(*o.MetresPerGram) + " m a gram"
                                            : "";
  std::string text;
  // Grams without a swatch can only have come from the length and the count, hence the two
  // explanations.
  if (per.Grams) {
    text += "A stitch weighs " + Fixed(*per.Grams * 1000, 2) + " mg (" +
            (o.Swatch ? Amount(*o.SwatchGrams) + " g for a swatch of " +
                            std::to_string(o.Swatch->Stitches) + " sts x " +
                            std::to_string(o.Swatch->Rows) + " rows"
                      : "its length " + count) +
            ").\n";
  } else {
    text += "Without --swatch-weight or --yarn-count there are no grams.\n";
  }
  if (per.Metres) {
    text += "A stitch takes " + Fixed(*per.Metres * 100, 2) + " cm of yarn (" +
            (o.MetresPerStitch ? "as measured" : "its weight " + count) + ").\n";
  } else {
    text += "Without --yarn-count or --metres-per-stitch there are no metres.\n";
  }
  if (o.Swatch && o.MetresPerStitch && o.MetresPerGram)
    text += "The count is not needed beside the swatch's weight and the length measured.\n";
  return text;
}

// Aligns to the right; a text as wide as its column or wider still gets one blank before it.
std::string Column(const std::string& text, std::size_t width) {
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void WriteYarnEstimate(std::ostream& out, const Design& design, const YarnOptions& o) {
  const YarnPerStitch per = PerStitch(o);
  out << Basis(o, per) << "\n";
  const auto row = [&](const std::string& name, const std::string& stitches,
                       const std::string& grams, const std::string& metres) {
    out << "   " << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ')
        << Column(stitches, 9);
    if (per.Grams) out << Column(grams, 12);
    if (per.Metres) out << Column(metres, 10);
    out << "\n";
  };
  const auto line = [&](const std::string& name, const std::string& stitches, Real count) {
    row(name, stitches, per.Grams ? Fixed(count * *per.Grams, 1) + " g" : "",
        per.Metres ? Fixed(count * *per.Metres, 0) + " m" : "");
  };
  row("Piece", "Stitches", "Grams", "Metres");
  std::int64_t total = 0;
  for (const YarnPart& part : YarnParts(design)) {
    const std::string name =
        part.Pieces == 1 ? part.Name : part.Name + " (" + std::to_string(part.Pieces) + ")";
    line(name, std::to_string(part.Stitches), static_cast<Real>(part.Stitches));
    total += part.Stitches;
  }
  line("Total", std::to_string(total), static_cast<Real>(total));
  const Real withMargin = static_cast<Real>(total) * (1 + o.MarginPercent / 100);
  line("With a " + Amount(o.MarginPercent) + " % margin", "", withMargin);
  out << "\n"
         "The margin is for the cast-ons, the bind-offs, the seams and the tails,\n"
         "which the stitches above leave out.\n"
         "\n";
  if (!per.Grams) return;
  const Real grams = withMargin * *per.Grams;
  if (o.ConeGrams) {
    const Real spare = *o.ConeGrams - grams;
    out << "A cone of " << Amount(*o.ConeGrams) << " g is "
        << (spare >= 0 ? "enough, with " + Fixed(Down(spare), 0) + " g to spare"
                       : "short by " + Fixed(Up(-spare), 0) + " g")
        << ".\n";
    return;
  }
  const Real ball = o.BallGrams.value_or(kBallGrams);
  const Real balls = Up(grams / ball);
  out << "Buy " << Fixed(balls, 0) << (balls == 1 ? " ball" : " balls") << " of " << Amount(ball)
      << " g (" << Amount(balls * ball) << " g).\n";
}

}  // namespace purlane
