/*
 * Checks the opening of a knitting document: the centred title and subtitle, the labelled facts
 * about the garment, the abbreviation list and the closing reminder. The tests start from one
 * sample design, change the field under study, have the header written to a stream and compare the
 * resulting lines by position. Because positions are fixed, a line added to or dropped from the
 * header shifts the indices used throughout. One test also writes full documents, to hold the
 * abbreviation list against the words the instructions really use.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/lines.h"
#include "support/sessions.h"
#include "writer/instructions.h"
#include "writer/sections.h"

namespace purlane {
namespace {

using testing::Join;
using testing::Lines;
using testing::LinesOf;

// The complete header expected in the first test is spelled out from these values, so a change
// here must be repeated there. The other tests take a fresh copy and overwrite single fields,
// which keeps their cases independent.
Design Garment() {
  Design design;
  GarmentInfo& g = design.Garment;
  g.GarmentName = "Cardigan";
  g.Designer = "Ann Knitter";
  g.GarmentDate = "03/14/95";
  g.Yarn = "4-ply wool, navy";
  g.MainTension = "7.2";
  g.RibTension = "5";
  // The two gauges differ in digits before the point, which shows the padding: 5.5 is written as "
  // 5.500" and 12.25 as "12.250", both six characters wide.
  g.StitchGauge = 5.5;
  g.RowGauge = 12.25;
  g.SizeCode = "W 8";
  g.BodyStyle = BodyStyle::SetInSleeves;
  g.NeckStyle = NeckStyle::CrewNeck;
  return design;
}

Lines HeaderOf(const Design& design) {
  return LinesOf([&](std::ostream& out) { WriteHeader(out, design); });
}

// A centred line as the document has it: (65 - length) div 2 blanks first.
std::string CentredLine(const std::string& text) {
  // The size is compared before subtracting because it is unsigned: 65 - 66 would wrap to a huge
  // count of blanks. A text of 65 characters or more starts in column 1.
  const int blanks = text.size() < 65 ? static_cast<int>(65 - text.size()) / 2 : 0;
  return std::string(static_cast<std::size_t>(blanks), ' ') + text;
}
Lines Centred(const std::string& text) { return {CentredLine(text)}; }

TEST(Header, WritesEveryLineInOrder) {
  const Lines expected = Join({
      Centred(" C A R D I G A N"),
      {""},
      Centred("Featuring a Set-in Sleeve Body Style with a Crew Neck"),
      {"",
       "Designed by  : Ann Knitter",
       "Date         : 03/14/95",
       "Size         : Women's  8",
       "Yarn         : 4-ply wool, navy",
       "Main T       : 7.2",
       "Rib T        : 5",
       "Stitch Gauge :  5.500",
       "Row Gauge    : 12.250",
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
       "",
       "Read all instructions carefully before knitting.",
       ""},
  });
  EXPECT_EQ(HeaderOf(Garment()), expected);
}

// The list defines what the documents use, and nothing they do not: every
// body and neck style's document, below its list, against the list.
TEST(Header, DefinesEveryAbbreviationTheDocumentsUseAndNoOther) {
  // Captures the term before the colon. An optional second form is matched but not captured, so "
  // st, sts    : " yields "st". Exactly three blanks must precede the term, which leaves out the
  // deeper-indented continuation lines.
  const std::regex listed(R"(^   (\S+)(, \S+)?\s+: )");
  std::set<std::string> defined;
  for (const std::string& line : HeaderOf(Garment())) {
    std::smatch m;
    if (std::regex_search(line, m, listed)) defined.insert(m[1]);
  }
  // These two entries explain notations by example. The word pattern below cannot match them, so
  // left in they would count as defined but never used.
  defined.erase("n[-51..50]");
  defined.erase("1s-2r-3x");
  // The capitals and short words a knitter meets in the instructions.
  const std::regex word(R"(\b(BO|dec|EOS|HP|inc|K|MB|MC|RC|SO|SR|st|T|WP)\b)");
  // SO and SR are in the pattern but not in the header's list, so a document using either fails
  // the comparison. Word boundaries mean that "RC000" and "T3/3" do not count as RC and T; the
  // abbreviation has to stand alone somewhere.
  std::set<std::string> used;
  for (const BodyStyle body : kBodyStyles) {
    for (const NeckStyle neck : kNeckStyles) {
      const Design design = testing::StandardDesign(testing::SizeTableOf("M40"), body, neck, 7, 10);
      std::ostringstream out;
      WriteDocument(out, design);
      const std::string text = out.str();
      // The search starts after the list, since otherwise the list's own entries would mark every
      // abbreviation as used. If the reminder's wording changes, find returns npos and substr
      // throws.
      const std::string body_text = text.substr(text.find("Read all instructions"));
      for (std::sregex_iterator i(body_text.begin(), body_text.end(), word), end; i != end; ++i)
        used.insert((*i)[1]);
    }
  }
  // The words are pooled over all the style combinations, so an abbreviation needs to occur in
  // just one of the documents. Equality of the sets catches both an undefined word and an unused
  // definition.
  EXPECT_EQ(used, defined);
}

// Spacing puts a blank before each character and so doubles the length: 32 characters become 64
// and still fit in 65 columns, while 33 would become 66 and are capitalised without spacing.
TEST(Header, SpacesShortNamesAndCapitalisesOnlyAsciiLetters) {
  const std::string name32(32, 'x');
  std::string spaced32;
  for (int i = 0; i < 32; ++i) spaced32 += " X";
  struct Case {
    std::string name, title;
  } cases[] = {
      {"Cardigan", " C A R D I G A N"},
      {"Kid's #2 top", " K I D ' S   # 2   T O P"},
      {name32, spaced32},                                              // 64 < 65: still spaced
      {std::string(33, 'x'), std::string(33, 'X')},                    // 66: unspaced
      {"Gilet \x82t\x82 no 5", " G I L E T   \x82 T \x82   N O   5"},  // only a-z change
      {std::string(40, 'a'), std::string(40, 'A')},
  };
  for (const Case& c : cases) {
    Design design = Garment();
    design.Garment.GarmentName = c.name;
    EXPECT_EQ(HeaderOf(design).front(), CentredLine(c.title)) << "name \"" << c.name << "\"";
  }
  // 16 characters leave 49 columns, 24 of them before the title.
  EXPECT_EQ(HeaderOf(Garment()).front(), std::string(24, ' ') + " C A R D I G A N");

  // With no name the title line is still there, and it may be empty or all blanks: both give npos.
  Design unnamed = Garment();
  unnamed.Garment.GarmentName = "";
  EXPECT_EQ(HeaderOf(unnamed).front().find_first_not_of(' '), std::string::npos);
}

TEST(Header, NamesTheBodyAndNeckStyles) {
  using enum BodyStyle;
  using enum NeckStyle;
  struct Case {
    BodyStyle body;
    NeckStyle neck;
    const char* subtitle;
  } cases[] = {
      {DroppedShoulder, CrewNeck, "Featuring a Dropped-shoulder Body Style with a Crew Neck"},
      {DroppedShoulder, UNeck, "Featuring a Dropped-shoulder Body Style with a U (deep crew) Neck"},
      {DroppedShoulder, VNeck, "Featuring a Dropped-shoulder Body Style with a V-neck"},
      {DroppedShoulder, PlacketNeck, "Featuring a Dropped-shoulder Body Style with a Placket Neck"},
      {SetInSleeves, CrewNeck, "Featuring a Set-in Sleeve Body Style with a Crew Neck"},
      {SetInSleeves, UNeck, "Featuring a Set-in Sleeve Body Style with a U (deep crew) Neck"},
      {SetInSleeves, VNeck, "Featuring a Set-in Sleeve Body Style with a V-neck"},
      {SetInSleeves, PlacketNeck, "Featuring a Set-in Sleeve Body Style with a Placket Neck"},
  };
  for (const Case& c : cases) {
    Design design = Garment();
    design.Garment.BodyStyle = c.body;
    design.Garment.NeckStyle = c.neck;
    const Lines header = HeaderOf(design);
    // Stops the test before the subtitle is read at index 2 of a header that is too short.
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[2], CentredLine(c.subtitle)) << c.subtitle;
  }
  // The longest subtitle fills the width exactly, so it starts in column 1.
  Design design = Garment();
  design.Garment.BodyStyle = BodyStyle::DroppedShoulder;
  design.Garment.NeckStyle = NeckStyle::UNeck;
  // Compared with the bare text, not through CentredLine, so this expectation does not depend on
  // the helper's arithmetic.
  EXPECT_EQ(HeaderOf(design)[2],
            "Featuring a Dropped-shoulder Body Style with a U (deep crew) Neck");
}

// The match is case-sensitive, so "m40" gets no size line, just like an unknown letter or an empty
// code. The characters after the first are copied with their blank, which is why "W 8" gives two
// blanks in "Women's  8".
TEST(Header, WritesTheSizeLineByTheCodesFirstCharacter) {
  struct Case {
    const char* code;
    const char* line;  // nullptr: no size line
  } cases[] = {
      {"M40", "Size         : Men's 40"},
      {"W 8", "Size         : Women's  8"},
      {"W18", "Size         : Women's 18"},
      {"C 2", "Size         : Child's  2"},
      {"***", "Size     : *** custom ***"},
      {"X12", nullptr},
      {"m40", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    Design design = Garment();
    design.Garment.SizeCode = c.code;
    const Lines header = HeaderOf(design);
    SCOPED_TRACE(std::string("size code \"") + c.code + "\"");
    // Without a size the line is left out entirely, not written blank: the header shrinks from 33
    // lines to 32 and the yarn moves up from index 7 to 6.
    if (c.line) {
      EXPECT_EQ(header.size(), 33u);
      EXPECT_EQ(header[6], c.line);
      EXPECT_EQ(header[7], "Yarn         : 4-ply wool, navy");
    } else {
      EXPECT_EQ(header.size(), 32u);
      EXPECT_EQ(header[5], "Date         : 03/14/95");
      EXPECT_EQ(header[6], "Yarn         : 4-ply wool, navy");
    }
  }
}

// An empty text keeps its label and the blank after the colon, and a zero gauge is written as a
// number in the usual width. The line count therefore stays the same and the later indices hold.
TEST(Header, WritesEmptyFieldsAsTheyAre) {
  Design design = Garment();
  design.Garment.Designer = "";
  design.Garment.MainTension = "";
  design.Garment.StitchGauge = 0;
  const Lines header = HeaderOf(design);
  EXPECT_EQ(header[4], "Designed by  : ");
  EXPECT_EQ(header[8], "Main T       : ");
  EXPECT_EQ(header[10], "Stitch Gauge :  0.000");
}

}  // namespace
}  // namespace purlane
