#include <gtest/gtest.h>

#include <string>

#include "support/lines.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

using testing::IndexOf;
using testing::Lines;
using testing::LinesOf;
using testing::StandardSession;

std::size_t HeadingIndex(const Lines& lines, const std::string& heading) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() >= heading.size() &&
        lines[i].find_first_not_of(' ') == lines[i].size() - heading.size() &&
        lines[i].compare(lines[i].size() - heading.size(), heading.size(), heading) == 0) {
      return i;
    }
  }
  return lines.size();
}

TEST(Document, WritesTheSectionsInOrderFromFreshFigures) {
  for (NeckStyle neck : kNeckStyles) {
    Session session = StandardSession(testing::SizeTableOf("M40"), BodyStyle::SetInSleeves, neck);
    const PatternFigures calculated = session.Figures;
    session.Figures = PatternFigures{};  // stale figures must not be used
    session.Garment.GarmentName = "Test";
    const Lines document = LinesOf([&](std::ostream& out) { WriteDocument(out, session); });

    const std::size_t header =
        IndexOf(document, "Read all instructions carefully before knitting.");
    const std::size_t back = HeadingIndex(document, "B A C K");
    const std::size_t front = HeadingIndex(document, "F R O N T");
    const std::size_t sleeves = HeadingIndex(document, "S L E E V E S");
    SCOPED_TRACE("neck style " + std::to_string(static_cast<int>(neck)));
    ASSERT_LT(sleeves, document.size());
    EXPECT_EQ(back, header + 2);
    ASSERT_LT(back, front);
    ASSERT_LT(front, sleeves);
    // The back ends with its right shoulder; the front adds one empty line.
    EXPECT_EQ(document[front - 2].rfind("                    right shoulder: n[", 0), 0u);
    EXPECT_EQ(document[front - 1], "");
    // The front ends with two empty lines.
    EXPECT_EQ(document[sleeves - 1], "");
    EXPECT_EQ(document[sleeves - 2], "");
    EXPECT_EQ(document[sleeves - 3].rfind("[", 0), 0u);

    // The figures are this garment's, with the front's one change.
    EXPECT_EQ(session.Figures.TotalRows, calculated.TotalRows);
    EXPECT_EQ(session.Figures.Shoulder[2].StepTimes, calculated.Shoulder[2].StepTimes - 1);
  }
}

}  // namespace
}  // namespace purlane
