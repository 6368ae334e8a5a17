// The same garment written in inches and in centimetres: only the lengths
// differ, and each centimetre figure is its inch figure times 2.54 to the
// precision it is written in.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/sessions.h"
#include "writer/finished_measurements.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

using Garment = testing::StandardGarment;

// Each body with each neck, across sizes and gauges.
constexpr Garment kGarments[] = {
    {"M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck, 7, 10},
    {"W12", BodyStyle::SetInSleeves, NeckStyle::UNeck, 7.25, 9.5},
    {"C 8", BodyStyle::SetInSleeves, NeckStyle::VNeck, 5.5, 7.5},
    {"M34", BodyStyle::SetInSleeves, NeckStyle::PlacketNeck, 8.5, 12},
    {"C 2", BodyStyle::DroppedShoulder, NeckStyle::CrewNeck, 7, 10},
    {"W18", BodyStyle::DroppedShoulder, NeckStyle::UNeck, 4, 5.5},
    {"M48", BodyStyle::DroppedShoulder, NeckStyle::VNeck, 7.25, 9.5},
    {"W 8", BodyStyle::DroppedShoulder, NeckStyle::PlacketNeck, 6, 8},
    {"M40", BodyStyle::Raglan, NeckStyle::VNeck, 7, 10},
    {"C 6", BodyStyle::Raglan, NeckStyle::PlacketNeck, 6, 9},
};

Design DesignIn(const Garment& g, LengthUnit unit) {
  Session session = testing::SessionOf(g);
  session.Units = unit;
  const OutcomeOf<Design> design = DesignOf(session);
  EXPECT_TRUE(design.Ok()) << g.Size << ": " << design.Message();
  return design.Value();
}

std::string What(const Garment& g) {
  return std::string(g.Size) + " body " + std::to_string(static_cast<int>(g.Body)) + " neck " +
         std::to_string(static_cast<int>(g.Neck));
}

// The document's words with every length and unit word masked, and the
// header's gauge per 10 cm left out: what is left is every stitch, row,
// needle and row counter number, in order. Words, not lines, because a
// shorter figure may break a paragraph elsewhere.
std::vector<std::string> MaskedWords(std::string text) {
  text = std::regex_replace(text, std::regex(R"( per inch,\s*[0-9.]+ per 10 cm)"), "");
  text = std::regex_replace(text, std::regex(R"(\d+\.\d+\s+(inches|in|cm)\b)"), "<length>");
  // A seam a hair apart can read "the same" to a centimetre's tenth and a
  // hundredth over to an inch's.
  text = std::regex_replace(text, std::regex(R"(\d+\.\d+\s+(over|under)|the same)"), "<seam>");
  text = std::regex_replace(text, std::regex(R"(\b(inches|centimetres)\b)"), "<unit>");
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(LengthUnits, CentimetresChangeNoCountOfTheDocument) {
  for (const Garment& g : kGarments) {
    const auto write = [&](LengthUnit unit) {
      const Design design = DesignIn(g, unit);
      return testing::TextOf([&](std::ostream& out) { WriteDocument(out, design); });
    };
    const std::string inches = write(LengthUnit::Inch);
    const std::string centimetres = write(LengthUnit::Centimetre);
    EXPECT_NE(inches, centimetres) << What(g);
    EXPECT_EQ(MaskedWords(inches), MaskedWords(centimetres)) << What(g);
    EXPECT_FALSE(std::regex_search(centimetres, std::regex(R"(\d\s+(in|inches)\b)"))) << What(g);
  }
}

// "44.00 in", "111.8 cm", or a seam's "2.42 over": the figure of a length.
double FigureOf(const std::string& text, const std::regex& pattern) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(text, m, pattern)) << text;
  return m.empty() ? NAN : std::stod(m[1]);
}

// Each figure in centimetres is the inch figure's length: within half the
// last centimetre decimal, and half the inch figure's last decimal times 2.54.
void ExpectSameLength(double inches, double centimetres, const std::string& what) {
  EXPECT_LE(std::abs(centimetres - inches * 2.54), 0.05 + 0.005 * 2.54 + 1e-9)
      << what << ": " << inches << " in, " << centimetres << " cm";
}

TEST(LengthUnits, EachCentimetreFigureIsItsInchFigureTimes254) {
  const std::regex inchFigure(R"((\d+\.\d\d) in\b)"), cmFigure(R"((\d+\.\d) cm\b)");
  const std::regex seamFigure(R"((\d+\.\d+) (over|under))");
  const std::regex row(R"(^   (\S.*?) {2,}(\d+\.\d+) (in|cm)( .*)?$)");
  for (const Garment& g : kGarments) {
    std::map<std::string, std::string> table[2];
    for (int u = 0; u < 2; ++u) {
      const Design design = DesignIn(g, u == 0 ? LengthUnit::Inch : LengthUnit::Centimetre);
      for (const std::string& line :
           testing::LinesOf([&](std::ostream& out) { WriteFinishedMeasurements(out, design); })) {
        std::smatch m;
        if (std::regex_match(line, m, row)) table[u][m[1]] = line;
      }
    }
    ASSERT_EQ(table[0].size(), table[1].size()) << What(g);
    ASSERT_GE(table[0].size(), 12U) << What(g);
    for (const auto& [label, inchLine] : table[0]) {
      const std::string& cmLine = table[1].at(label);
      const std::string what = What(g) + ", " + label;
      ExpectSameLength(FigureOf(inchLine, inchFigure), FigureOf(cmLine, cmFigure), what);
      // The counts, or the seam's verdict, and its column.
      const std::size_t inchUnit = inchLine.find(" in"), cmUnit = cmLine.find(" cm");
      EXPECT_EQ(inchUnit, cmUnit) << what;
      const std::string inchRest = inchLine.substr(inchUnit + 3);
      const std::string cmRest = cmLine.substr(cmUnit + 3);
      const auto seam = [](const std::string& rest) {
        return rest.find("over") != std::string::npos || rest.find("under") != std::string::npos ||
               rest.find("the same") != std::string::npos;
      };
      if (!seam(inchRest) && !seam(cmRest)) {
        EXPECT_EQ(inchRest, cmRest) << what;
      } else {
        // "the same" is no difference.
        const auto by = [&](const std::string& rest) {
          return rest.find("the same") != std::string::npos ? 0 : FigureOf(rest, seamFigure);
        };
        ExpectSameLength(by(inchRest), by(cmRest), what);
        EXPECT_EQ(inchRest.find("too much") == std::string::npos,
                  cmRest.find("too much") == std::string::npos)
            << what;
        EXPECT_EQ(inchRest.find("--fit-cap") == std::string::npos,
                  cmRest.find("--fit-cap") == std::string::npos)
            << what;
      }
    }
    // The rib's length in the back's first paragraph.
    const auto rib = [&](LengthUnit unit) {
      const Design design = DesignIn(g, unit);
      const std::string text =
          testing::TextOf([&](std::ostream& out) { WriteDocument(out, design); });
      std::smatch m;
      std::regex_search(text, m, std::regex(R"(rows, about\s+([0-9.]+)\s+(inches|cm)\.)"));
      return m.empty() ? NAN : std::stod(m[1]);
    };
    ExpectSameLength(rib(LengthUnit::Inch), rib(LengthUnit::Centimetre), What(g) + ", rib");
  }
}

}  // namespace
}  // namespace purlane
