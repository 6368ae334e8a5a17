/*
 * Checks how the whole document is put together: header, back, front and sleeves in that order,
 * with the right empty lines between them, for each neck style. Sections are found by their
 * spaced-out headings, and the lines just before a heading show how the previous section ended.
 * The figures left in the design after writing are then compared with a separate calculation from
 * the same session.
 */
#include <gtest/gtest.h>

#include <string>

#include "pattern/calculate.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

using testing::IndexOf;
using testing::Lines;
using testing::LinesOf;
using testing::StandardSession;

// Finds a line that holds the heading alone, indented by any number of spaces, and returns the
// line count if there is none. The length is tested first because the unsigned subtraction would
// wrap on a shorter line.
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

TEST(Document, WritesTheSectionsInOrderFromTheDesignsFigures) {
  for (NeckStyle neck : kNeckStyles) {
    const Session session =
        StandardSession(testing::SizeTableOf("M40"), BodyStyle::SetInSleeves, neck);
    const PatternFigures calculated = CalculatePattern(session.Garment, session.Sizes);
    Design design = testing::DesignOfAny(session);
    design.Garment.GarmentName = "Test";
    const Lines document = LinesOf([&](std::ostream& out) { WriteDocument(out, design); });

    const std::size_t header =
        IndexOf(document, "Read all instructions carefully before knitting.");
    const std::size_t back = HeadingIndex(document, "B A C K");
    const std::size_t front = HeadingIndex(document, "F R O N T");
    const std::size_t sleeves = HeadingIndex(document, "S L E E V E S");
    SCOPED_TRACE("neck style " + std::to_string(static_cast<int>(neck)));
    // A heading that is not found has the index document.size(), so this check and the two order
    // checks below together prove that all three are present.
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
    // Searching backwards from position 0 can match there alone, so this asks whether the line
    // starts with a bracket, as a needle block without its "n" does.
    EXPECT_EQ(document[sleeves - 3].rfind("[", 0), 0u);

    // The figures are this garment's; the front's shoulder is one repeat short.
    EXPECT_EQ(design.Figures.TotalRows, calculated.TotalRows);
    EXPECT_EQ(design.Figures.Shoulder.Back.Second.StepTimes,
              calculated.Shoulder.Back.Second.StepTimes);
    EXPECT_EQ(design.Figures.Shoulder.Front.Second.StepTimes,
              calculated.Shoulder.Back.Second.StepTimes - 1);
  }
}

}  // namespace
}  // namespace purlane
