// Every standard raglan's document, read as a knitter reads it: the back,
// the front on each side of its neck and the sleeve lose what their lines
// say, their raglan edges have the same rows, the plan of each piece passes
// its check, and the finished measurements find the edges matching.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "garment/sizes.h"
#include "plan/plan_check.h"
#include "support/document_counts.h"
#include "support/plan_findings.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

using testing::document_counts::Section;

// The stitches the "dec 1s-2r-47x" lines of a text take at one edge, and the
// rows they run over.
struct Decreased {
  int Stitches = 0;
  int Rows = 0;
};
Decreased DecreasesIn(const std::string& text) {
  Decreased d;
  const std::regex sequence(R"(dec (\d+)s-(\d+)r-(\d+)x)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), sequence);
       it != std::sregex_iterator(); ++it) {
    d.Stitches += std::stoi((*it)[1]) * std::stoi((*it)[3]);
    d.Rows += std::stoi((*it)[2]) * std::stoi((*it)[3]);
  }
  return d;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find(to, at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

int BoundOff(const std::string& text) {
  return testing::document_counts::Number(text, R"(RAGLAN SHAPING\.  BO (\d+) sts)");
}

TEST(RaglanDocuments, EveryStandardSizeAndNeckAtThreeGauges) {
  int documents = 0;
  testing::ForEachStandardDocument(
      {{7, 10}, {5, 7}, {8.5, 12}}, [&](const testing::StandardDocument& d) {
        if (d.Garment.Garment.BodyStyle != BodyStyle::Raglan) return;
        ++documents;
        const std::string& text = d.Text;
        const std::string back = Section(text, "B A C K", "F R O N T");
        const std::string front = Section(text, "F R O N T", "S L E E V E S");
        const std::string sleeve = Section(text, "S L E E V E S", "F I N I S H I N G");
        // The back and the front lose the same at their raglan edges: the front
        // below its neck and then beside it.
        const Decreased backRaglan = DecreasesIn(Between(back, "RAGLAN SHAPING", "The work is on"));
        const Decreased frontBelow = DecreasesIn(Between(front, "RAGLAN SHAPING", "Shape "));
        const Decreased frontBeside =
            DecreasesIn(Between(front, "Dec at the raglan edge", "decreased on"));
        EXPECT_GT(backRaglan.Stitches, 0) << d.What;
        EXPECT_EQ(frontBelow.Stitches + frontBeside.Stitches, backRaglan.Stitches) << d.What;
        EXPECT_EQ(BoundOff(front), BoundOff(back)) << d.What;
        EXPECT_EQ(BoundOff(sleeve), BoundOff(back)) << d.What;
        // The sleeve's raglan has the body's rows above the bind-off, as it says.
        const testing::DocumentCounts c = testing::ReadCounts(text);
        const int rows = c.TotalRows - (c.UnderarmRow + 2);
        EXPECT_NE(sleeve.find("the body's " + std::to_string(rows) + " rows"), std::string::npos)
            << d.What;
        EXPECT_EQ(c.TopRow - (c.SleeveUnderarmRow + 2), rows) << d.What;
        EXPECT_LE(DecreasesIn(Between(sleeve, "RAGLAN SHAPING", "The work is on")).Rows, rows)
            << d.What;
        // Each piece can be knitted as written, and the edges sewn together match.
        EXPECT_EQ(testing::FindingsOf(PlanKnitting(d.Knitted)), "") << d.What;
        const std::string table = text.substr(text.find("F I N I S H E D"));
        const std::string edge = Between(table, "Sleeve's raglan edge", "\n");
        EXPECT_FALSE(edge.empty()) << d.What;
        EXPECT_EQ(edge.find("too much"), std::string::npos) << d.What << ": " << edge;
      });
  EXPECT_EQ(documents, static_cast<int>(kSizeTables.size() * kNeckStyles.size() * 3));
}

}  // namespace
}  // namespace purlane
