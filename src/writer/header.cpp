#include <string>

#include "writer/document_text.h"
#include "writer/sections.h"

namespace purlane {

namespace {

// A short name is spread out with a blank before every letter; a long one
// would not fit the line spread, so it stays as it is. Only a to z change
// case, so the PC's accented letters are left alone.
std::string TitleOf(const std::string& name) {
  std::string title;
  if (2 * static_cast<int>(name.size()) < kDocumentWidth) {
    for (char c : name) {
      title += ' ';
      title += c;
    }
  } else {
    title = name;
  }
  for (char& c : title) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return title;
}

std::string SubtitleOf(const GarmentInfo& garment) {
  std::string subtitle;
  switch (garment.BodyStyle) {
    case BodyStyle::DroppedShoulder:
      subtitle = "Featuring a Dropped-shoulder Body Style with a ";
      break;
    case BodyStyle::SetInSleeves: subtitle = "Featuring a Set-in Sleeve Body Style with a "; break;
    case BodyStyle::Raglan: subtitle = "Featuring a Raglan Sleeve Body Style with a "; break;
  }
  switch (garment.NeckStyle) {
    case NeckStyle::CrewNeck: subtitle += "Crew Neck"; break;
    case NeckStyle::UNeck: subtitle += "U (deep crew) Neck"; break;
    case NeckStyle::VNeck: subtitle += "V-neck"; break;
    case NeckStyle::PlacketNeck: subtitle += "Placket Neck"; break;
    default: break;
  }
  return subtitle;
}

void WriteSizeLine(std::ostream& out, const Text<3>& code) {
  if (code.empty()) return;
  const std::string number = code.str().substr(1);
  switch (code[0]) {
    case 'M': WriteLine(out, "Size         : Men's " + number); break;
    case 'W': WriteLine(out, "Size         : Women's " + number); break;
    case 'C': WriteLine(out, "Size         : Child's " + number); break;
    case '*': WriteLine(out, "Size     : *** custom ***"); break;
    default: break;  // an unknown code names no size
  }
}

// What the documents use, and only that: the sections write "scrap off" and
// "shortrow" in full. The sequence's rows are those the knitting plan follows.
constexpr const char* kAbbreviations[] = {
    "Abbreviations",
    "   BO         : bind off",
    "   dec        : decrease",
    "   EOS        : every other stitch",
    "   HP         : hold position",
    "   inc        : increase",
    "   K          : knit",
    "   MB         : main bed",
    "   MC         : main colour (the garment's yarn)",
    "   n[-51..50] : the needles between 51 LEFT of 0 and 50 RIGHT of 0,",
    "                 including needles -51 and 50",
    "   RC         : row counter",
    "   st, sts    : stitch, stitches",
    "   T          : tension",
    "   WP         : work position",
    "   1s-2r-3x   : 1 stitch every 2 rows 3 times: a decrease, or a",
    "                 needle to HP, on the first row of each 2, an",
    "                 increase on the last",
};

// The gauge every count is worked from, per inch; in centimetres also per
// 10 cm, as a swatch is counted there. Both in columns of their own.
std::string GaugeLine(Real gauge, LengthUnit unit) {
  if (unit == LengthUnit::Inch) return GaugeText(gauge);
  return GaugeText(gauge) + " per inch," +
         Hundredths(gauge * ToInches(10, LengthUnit::Centimetre), 6) + " per 10 cm";
}

}  // namespace

void WriteHeader(std::ostream& out, const Design& design) {
  const GarmentInfo& garment = design.Garment;
  WriteCentredLine(out, TitleOf(garment.GarmentName));
  WriteLine(out);
  WriteCentredLine(out, SubtitleOf(garment));
  WriteLine(out);
  WriteLine(out, "Designed by  : " + garment.Designer.str());
  WriteLine(out, "Date         : " + garment.GarmentDate.str());
  WriteSizeLine(out, garment.SizeCode);
  WriteLine(out, "Yarn         : " + garment.Yarn.str());
  WriteLine(out, "Main T       : " + garment.MainTension.str());
  WriteLine(out, "Rib T        : " + garment.RibTension.str());
  WriteLine(out, "Stitch Gauge : " + GaugeLine(garment.StitchGauge, design.Units));
  WriteLine(out, "Row Gauge    : " + GaugeLine(garment.RowGauge, design.Units));
  for (const char* line : kAbbreviations) WriteLine(out, line);
  WriteLine(out);
  WriteLine(out, "Read all instructions carefully before knitting.");
  WriteLine(out);
}

}  // namespace purlane
