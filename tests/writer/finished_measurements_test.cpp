// The finished measurements at the end of the document: each figure is the
// document's own stitches or rows at the gauge, a seam that will not ease in
// says so on its line, and the pages before the section are the pages the
// document had without it.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "garment/sizes.h"
#include "pattern/numbers.h"
#include "support/document_counts.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "writer/document_text.h"
#include "writer/instructions.h"
#include "writer/output.h"
#include "writer/sections.h"

namespace purlane {
namespace {

constexpr const char* kHeading = "F I N I S H E D   M E A S U R E M E N T S";

const std::vector<testing::Gauge> kGauges = {{7, 10}, {4, 5.5}, {8.5, 12}};

std::string DocumentOf(const Design& design) {
  return testing::TextOf([&](std::ostream& out) { WriteDocument(out, design); });
}

// The section's table: each label, the rest of its line.
std::map<std::string, std::string> TableOf(const std::string& document) {
  std::map<std::string, std::string> table;
  const std::regex line(R"(^   (\S.*?) {2,}(\d+\.\d\d in.*)$)");
  for (const std::string& text : testing::SplitLines(document.substr(document.find(kHeading)))) {
    std::smatch m;
    if (std::regex_match(text, m, line)) table[m[1]] = m[2];
  }
  return table;
}

// "41.43 in    290 sts": the count at the gauge, and the count.
std::string Measured(int count, Real gauge, const char* unit) {
  return Hundredths(count / gauge) + " in" + InWidth(count, 7) + " " + unit;
}

TEST(FinishedMeasurements, EachFigureIsTheDocumentsCountAtTheGauge) {
  testing::ForEachStandardDocument(kGauges, [](const testing::StandardDocument& d) {
    const std::string& document = d.Text;
    const std::string& what = d.What;
    const testing::DocumentCounts c = testing::ReadCounts(document);
    const BodyStyle body = d.Garment.Garment.BodyStyle;
    const bool setIn = body == BodyStyle::SetInSleeves;
    const bool raglan = body == BodyStyle::Raglan;
    const Real sg = d.At.Stitches, rg = d.At.Rows;
    std::map<std::string, std::string> expected = {
        {"Chest, all round", Measured(2 * c.CastOn, sg, "sts")},
        {"Length, shoulder to hem", Measured(c.RibRows + c.TotalRows, rg, "rows")},
        {"Back across the shoulders", Measured(c.AcrossShoulders, sg, "sts")},
        {"Armhole depth", Measured(c.ShoulderRow - c.UnderarmRow, rg, "rows")},
        {"Sleeve length with cuff", Measured(c.RibRows + c.SleeveUnderarmRow, rg, "rows")},
        {"Upper arm", Measured(setIn || raglan ? c.UpperArm : c.TopStitches, sg, "sts")},
        {"Cuff", Measured(c.Cuff, sg, "sts")},
        {"Neck opening, back width", Measured(c.NeckStitches, sg, "sts")},
        {"Neck opening, front depth", Measured(c.TotalRows - c.NeckRow, rg, "rows")},
    };
    if (d.Garment.Garment.NeckStyle == NeckStyle::PlacketNeck)
      expected["Placket opening"] = Measured(c.NeckRow - c.PlacketRow, rg, "rows");
    if (raglan) {
      // No shoulders: the raglan runs from the underarm to the back neck.
      expected.erase("Back across the shoulders");
      expected.erase("Armhole depth");
      expected.erase("Length, shoulder to hem");
      expected["Length, back neck to hem"] = Measured(c.RibRows + c.TotalRows, rg, "rows");
      expected["Raglan depth"] = Measured(c.TotalRows - c.UnderarmRow, rg, "rows");
      expected["Sleeve top"] = Measured(c.TopStitches, sg, "sts");
    }
    const std::map<std::string, std::string> table = TableOf(document);
    for (const auto& [label, figures] : expected) {
      const auto found = table.find(label);
      ASSERT_NE(found, table.end()) << what << ": no line for " << label;
      EXPECT_EQ(found->second, figures) << what << ": " << label;
    }
    // The seams: the sleeve's edge against the body's, and the band's.
    EXPECT_EQ(table.count(setIn    ? "Sleeve cap edge"
                          : raglan ? "Sleeve's raglan edge"
                                   : "Sleeve top"),
              1U)
        << what;
    EXPECT_EQ(table.count("Neck edge, all round"), 1U) << what;
    for (const std::string& line : testing::SplitLines(document.substr(document.find(kHeading))))
      ASSERT_LE(line.size(), static_cast<std::size_t>(kDocumentWidth)) << what << ": " << line;
  });
}

// The seam lines compare their two edges; more than eases in says so, and a
// cap says which option fits it, until it is fitted.
TEST(FinishedMeasurements, ASeamThatWillNotEaseInSaysSo) {
  struct Case {
    const char* size;
    BodyStyle body;
    const char* line;
    bool fitCap;
    const char* verdict;  // after the over or under
    const char* against = "Armhole, back and front";
  };
  const Case cases[] = {
      {"M46", BodyStyle::SetInSleeves, "Sleeve cap edge", false, ": --fit-cap"},
      {"M48", BodyStyle::SetInSleeves, "Sleeve cap edge", false, ": --fit-cap"},
      {"M46", BodyStyle::SetInSleeves, "Sleeve cap edge", true, ""},
      {"C 2", BodyStyle::SetInSleeves, "Sleeve cap edge", true, ""},
      {"C 8", BodyStyle::SetInSleeves, "Sleeve cap edge", false, ""},
      // The marks stand where the dropped sleeve's top fits between them.
      {"C10", BodyStyle::DroppedShoulder, "Sleeve top", false, ""},
      {"M44", BodyStyle::DroppedShoulder, "Sleeve top", true, ""},
      // A raglan's sleeve and body edges have the same rows.
      {"M40", BodyStyle::Raglan, "Sleeve's raglan edge", false, "", "Raglan edge, back or front"},
      {"C 2", BodyStyle::Raglan, "Sleeve's raglan edge", false, "", "Raglan edge, back or front"},
  };
  const std::regex seam(R"(^(\d+\.\d\d) in +(\d+\.\d\d) (over|under)(.*)$)");
  for (const Case& c : cases) {
    Session session =
        testing::StandardSession(testing::SizeTableOf(c.size), c.body, NeckStyle::CrewNeck, 7, 10);
    session.FitCap = c.fitCap;
    const OutcomeOf<Design> design = DesignOf(session);
    ASSERT_TRUE(design.Ok()) << c.size;
    const std::map<std::string, std::string> table = TableOf(DocumentOf(design.Value()));
    const std::string armhole = table.at(c.against);
    const std::string sleeve = table.at(c.line);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(sleeve, m, seam)) << c.size << ": " << sleeve;
    const double difference = std::stod(m[1]) - std::stod(armhole);
    EXPECT_NEAR(std::abs(difference), std::stod(m[2]), 0.011) << c.size;
    EXPECT_EQ(m[3] == "over", difference > 0) << c.size;
    EXPECT_EQ(m[4], c.verdict) << c.size << ": " << sleeve;
    EXPECT_EQ(std::abs(difference) > 1.0, std::string(c.verdict) != "") << c.size << ": " << sleeve;
  }
}

// A cap is fitted only when asked and only when it does not fit: the other
// pages of a garment that fits, or is not asked, stay as they were, and a
// fitted cap changes only the sleeve's middle and the table.
TEST(FinishedMeasurements, FitCapChangesOnlyACapThatDoesNotFit) {
  const std::vector<testing::Gauge> gauges = {{7, 10}, {5, 7}, {8.5, 12.25}, {4.75, 9.5}};
  for (const SizeTable& size : kSizeTables)
    for (const BodyStyle body : kBodyStyles)
      for (const testing::Gauge& gauge : gauges) {
        Session session =
            testing::StandardSession(size, body, NeckStyle::CrewNeck, gauge.Stitches, gauge.Rows);
        const std::string what = std::string(size.Code) + " at " + std::to_string(gauge.Stitches) +
                                 " x " + std::to_string(gauge.Rows);
        const OutcomeOf<Design> kept = DesignOf(session);
        session.FitCap = true;
        const OutcomeOf<Design> fitted = DesignOf(session);
        ASSERT_EQ(kept.Ok(), fitted.Ok()) << what;
        if (!kept) continue;
        const std::string before = DocumentOf(kept.Value());
        const std::string after = DocumentOf(fitted.Value());
        const std::string cap =
            TableOf(before)[body == BodyStyle::SetInSleeves ? "Sleeve cap edge" : "Sleeve top"];
        const bool flagged = cap.find("--fit-cap") != std::string::npos;
        EXPECT_EQ(flagged, fitted.Value().CapRows != 0) << what << ": " << cap;
        if (!flagged) {
          EXPECT_EQ(after, before) << what;
          continue;
        }
        const std::string fittedCap = TableOf(after)["Sleeve cap edge"];
        EXPECT_EQ(fittedCap.find("too much"), std::string::npos) << what << ": " << fittedCap;
        EXPECT_EQ(fittedCap.find("--fit-cap"), std::string::npos) << what << ": " << fittedCap;
        // Up to the sleeves, and from the finishing to the table, the same.
        const auto upTo = [](const std::string& text, const char* heading) {
          return text.substr(0, text.find(heading));
        };
        EXPECT_EQ(upTo(after, "S L E E V E S"), upTo(before, "S L E E V E S")) << what;
        const auto between = [](const std::string& text) {
          const std::size_t from = text.find("F I N I S H I N G");
          return text.substr(from, text.find(kHeading) - from);
        };
        EXPECT_EQ(between(after), between(before)) << what;
      }
}

// The section comes last: the document before it is the document without
// it, so every page before the last, and each page break, stays.
TEST(FinishedMeasurements, TheEarlierPagesStayAsTheyWere) {
  for (const SizeTable& size : kSizeTables)
    for (BodyStyle body : kBodyStyles)
      for (NeckStyle neck : kNeckStyles) {
        const Design design = testing::StandardDesign(size, body, neck, 7, 10);
        const std::string without = testing::TextOf([&](std::ostream& out) {
          WriteHeader(out, design);
          WriteBack(out, design);
          WriteFront(out, design);
          WriteSleeves(out, design);
          WriteFinishing(out, design);
        });
        const std::string with = DocumentOf(design);
        ASSERT_EQ(with.substr(0, without.size()), without) << size.Code;
        EXPECT_NE(with.find(kHeading, without.size()), std::string::npos) << size.Code;
        const auto paged = [](const std::string& text) {
          std::istringstream in(text);
          std::ostringstream out;
          PaginateDocument(in, out, "Name");
          return out.str();
        };
        const std::string before = paged(without), after = paged(with);
        // All but the last page's form feed.
        ASSERT_GT(before.size(), 2U);
        EXPECT_EQ(after.substr(0, before.size() - 2), before.substr(0, before.size() - 2))
            << size.Code;
      }
}

}  // namespace
}  // namespace purlane
