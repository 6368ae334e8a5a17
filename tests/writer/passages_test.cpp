// The shaping passages: the facts a knitter checks (sequences, row-counter
// readings, needles in work), whole lines, and the page width.
#include "writer/passages.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pattern/calculate.h"
#include "pattern/knitting.h"
#include "pattern/needles.h"
#include "support/lines.h"
#include "support/sessions.h"

namespace purlane {
namespace {

using testing::Lines;
using testing::SplitLines;
using testing::TextOf;

// Wrapped lines joined back into one text, so a fact may be found across a break.
std::string Joined(const std::string& text) {
  std::string joined;
  for (const std::string& line : SplitLines(text)) joined += (joined.empty() ? "" : " ") + line;
  return joined;
}

// Whole lines within the page: the passage ends its last line, and none is wider than 65.
void ExpectWholeLinesWithinPage(const std::string& text) {
  if (text.empty()) return;
  EXPECT_EQ(text.back(), '\n');
  for (const std::string& line : SplitLines(text)) {
    EXPECT_LE(line.size(), 65u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank: [" << line << "]";
  }
}

// Counted here without the service's help: the bed has no needle 0.
int Needles(int left, int right) {
  int count = 0;
  for (int n = left; n <= right; ++n) count += n != 0;
  return count;
}

ShapingStep Step(int startRow, int left, int right, int s, int r, int x) {
  ShapingStep step;
  step.StartRow = static_cast<Figure>(startRow);
  step.LeftNeedle = static_cast<Figure>(left);
  step.RightNeedle = static_cast<Figure>(right);
  step.StepStitches = static_cast<Figure>(s);
  step.StepRows = static_cast<Figure>(r);
  step.StepTimes = static_cast<Figure>(x);
  return step;
}

std::string SequenceOf(const ShapingStep& step) {
  return std::to_string(step.StepStitches) + "s-" + std::to_string(step.StepRows) + "r-" +
         std::to_string(step.StepTimes) + "x";
}

// One line of a shaping passage: "RCa to RCb: ... 1s-2r-3x ..., leaving n[l..r], N sts".
struct SequenceLine {
  int from, to;
  std::string sequence;
  int left, right, count;
};

std::vector<SequenceLine> SequenceLines(const std::string& text) {
  static const std::regex line(
      R"(RC(\d+) to RC(\d+): (?:dec |inc )?(-?\d+s-\d+r--?\d+x)[^,]*, (?:leaving|making) )"
      R"(n\[(-?\d+)\.\.(-?\d+)\], (\d+) sts?)");
  std::vector<SequenceLine> found;
  const std::string joined = Joined(text);
  for (auto it = std::sregex_iterator(joined.begin(), joined.end(), line);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    found.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3], std::stoi(m[4]), std::stoi(m[5]),
                     std::stoi(m[6])});
  }
  return found;
}

// The block a passage says it starts from: "starting with n[l..r], N sts".
bool StartingBlock(const std::string& text, int& left, int& right, int& count) {
  static const std::regex start(R"(starting with n\[(-?\d+)\.\.(-?\d+)\], (\d+) sts)");
  std::smatch m;
  const std::string joined = Joined(text);
  if (!std::regex_search(joined, m, start)) return false;
  left = std::stoi(m[1]);
  right = std::stoi(m[2]);
  count = std::stoi(m[3]);
  return true;
}

struct Edges {
  bool left, right;
};

// The passage agrees with its steps: each non-empty step gives one line with
// its own sequence, its start row and the row its sequence ends, the steps
// follow on from each other, and the block after each moves by exactly the
// stitches shaped on the shaped edges, its count matching its ends.
void ExpectPassageFollowsSteps(const std::string& text, const std::vector<ShapingStep>& steps,
                               Edges edges, Direction direction) {
  int left = 0, right = 0, count = 0;
  ASSERT_TRUE(StartingBlock(text, left, right, count)) << text;
  EXPECT_EQ(count, Needles(left, right));
  const std::vector<SequenceLine> lines = SequenceLines(text);
  std::size_t next = 0;
  for (const ShapingStep& step : steps) {
    if (step.StepTimes <= 0) continue;
    ASSERT_LT(next, lines.size()) << text;
    const SequenceLine& line = lines[next++];
    EXPECT_EQ(line.sequence, SequenceOf(step));
    EXPECT_EQ(line.from, step.StartRow);
    EXPECT_EQ(line.to, step.StartRow + step.StepRows * step.StepTimes);
    const int moved =
        (direction == Direction::Narrowing ? 1 : -1) * step.StepStitches * step.StepTimes;
    if (edges.left) left += moved;
    if (edges.right) right -= moved;
    EXPECT_EQ(line.left, left) << text;
    EXPECT_EQ(line.right, right) << text;
    EXPECT_EQ(line.count, Needles(left, right));
  }
  EXPECT_EQ(next, lines.size()) << text;
}

// At 7 stitches and 10 rows, main T7 and rib T3.
Design StandardDesign(const SizeTable& size, BodyStyle body, NeckStyle neck) {
  Design d = testing::StandardDesign(size, body, neck, 7, 10);
  d.Garment.MainTension = "7";
  d.Garment.RibTension = "3";
  return d;
}

Design M40(BodyStyle body, NeckStyle neck) {
  return StandardDesign(testing::SizeTableOf("M40"), body, neck);
}

TEST(WriteCentredLine, LeadingBlanksOnlyAndLongTextsAsTheyAre) {
  struct Case {
    std::string_view text;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {"B A C K", 65, std::string(29, ' ') + "B A C K\n"},
      {"abcd", 9, "  abcd\n"},  // (9 - 4) div 2, the odd blank not added at the end
      {"abc", 4, "abc\n"},
      {"abcd", 4, "abcd\n"},
      {"abcdef", 4, "abcdef\n"},
      {"", 65, "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextOf([&](std::ostream& out) { WriteCentredLine(out, c.text, c.width); }),
              c.expected)
        << c.text << " in " << c.width;
  }
}

TEST(WriteBodyStart, CastOnRibAndMainTensionFromTheFigures) {
  Design s;
  s.Garment.RibTension = "3";
  s.Garment.MainTension = "7";
  s.Figures.Body.CastOn = {-51, 50};
  s.Figures.Body.UnderarmRow = 120;
  s.Figures.Body.RibRows = 18;
  s.Figures.Body.RibLength = 2.45;
  const std::string text = TextOf([&](std::ostream& out) { WriteBodyStart(out, s); });
  ExpectWholeLinesWithinPage(text);
  const std::string joined = Joined(text);
  EXPECT_EQ(
      joined.rfind("RC000, T3/3, carriage at right. Cast on 101 stitches between n[-51..50] in 1x1",
                   0),
      0u)
      << text;
  EXPECT_NE(joined.find("K 18 rows, about 2.45 inches"), std::string::npos) << text;
  EXPECT_NE(joined.find("Transfer sts to main bed."), std::string::npos) << text;
  // The even rib brings the carriage back to where the main knitting starts.
  EXPECT_NE(joined.find("RC000, T7, carriage at right. Reset RC to 000"), std::string::npos)
      << text;
}

// A body of n[-50..50] reaching the underarm at RC101, the back's shoulders
// at RC150 and the front's neck at RC140.
Design ArmholeDesign(const ShapingStep& bindOff, const ShapingStep& everyRow,
                     const ShapingStep& everyOther) {
  Design s;
  s.Figures.Body.CastOn = {bindOff.LeftNeedle, bindOff.RightNeedle};
  s.Figures.Body.UnderarmRow = bindOff.StartRow;
  s.Figures.Armhole = {bindOff, everyRow, everyOther};
  s.Figures.Shoulder.StartRow = 150;
  s.Figures.FrontNeck.StartRow = 140;
  return s;
}

TEST(WriteSetInBody, ArmholeThenOnToTheBackShoulderOrTheFrontNeck) {
  // D = 10: 4 bound off on each of two rows, then 1s-1r-3x, then 1s-2r-3x.
  const Design s = ArmholeDesign(Step(101, -50, 50, 4, 1, 2), Step(103, -46, 46, 1, 1, 3),
                                 Step(106, -43, 43, 1, 2, 3));
  for (const Piece piece : {Piece::Back, Piece::Front}) {
    const bool isBack = piece == Piece::Back;
    SCOPED_TRACE(isBack ? "back" : "front");
    const std::string text = TextOf([&](std::ostream& out) { WriteSetInBody(out, s, piece); });
    ExpectWholeLinesWithinPage(text);
    const Lines lines = SplitLines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "K straight to RC101.");
    const std::string joined = Joined(text);
    EXPECT_NE(
        joined.find("RC101.  ARMHOLE SHAPING.  BO 4 sts at the beginning of this and the next row, "
                    "leaving n[-46..46], 92 sts at RC103."),
        std::string::npos)
        << text;
    const std::vector<SequenceLine> sequences = SequenceLines(text);
    ASSERT_EQ(sequences.size(), 2u) << text;
    EXPECT_EQ(sequences[0].sequence, "1s-1r-3x");
    EXPECT_EQ(sequences[0].from, 103);
    EXPECT_EQ(sequences[0].to, 106);
    EXPECT_EQ(sequences[0].left, -43);
    EXPECT_EQ(sequences[0].count, 86);
    EXPECT_EQ(sequences[1].sequence, "1s-2r-3x");
    EXPECT_EQ(sequences[1].from, 106);
    EXPECT_EQ(sequences[1].to, 112);
    EXPECT_EQ(sequences[1].left, -40);
    EXPECT_EQ(sequences[1].right, 40);
    EXPECT_EQ(lines[lines.size() - 2], isBack ? "K straight to RC150." : "K straight to RC140.");
    EXPECT_EQ(lines.back(), "");  // the section's own paragraph follows
  }
}

TEST(WriteSetInBody, EmptyDecreaseStepsAreNotWritten) {
  // D = 2: two bound off twice and nothing else.
  const Design s = ArmholeDesign(Step(101, -50, 50, 2, 1, 2), Step(103, -48, 48, 1, 1, 0),
                                 Step(103, -48, 48, 1, 2, 0));
  const std::string text = TextOf([&](std::ostream& out) { WriteSetInBody(out, s, Piece::Back); });
  ExpectWholeLinesWithinPage(text);
  EXPECT_NE(Joined(text).find("BO 2 sts"), std::string::npos) << text;
  EXPECT_EQ(text.find("dec"), std::string::npos) << text;
  EXPECT_EQ(text.find("0x"), std::string::npos) << text;
}

TEST(WriteDroppedBody, MarksTheUnderarmAndNamesBothStoppingRows) {
  const Design s = M40(BodyStyle::DroppedShoulder, NeckStyle::VNeck);
  const PatternFigures& f = s.Figures;
  const std::string text = TextOf([&](std::ostream& out) { WriteDroppedBody(out, s); });
  ExpectWholeLinesWithinPage(text);
  const std::string joined = Joined(text);
  // The marks: half the sleeve's top below the shoulder, or as low as the
  // front's neck lets them stand.
  ASSERT_LE(f.Body.MarkerRow, f.FrontNeck.StartRow);
  const std::string underarm = "RC" + std::to_string(f.Body.MarkerRow);
  EXPECT_NE(joined.find("K straight to " + underarm + "."), std::string::npos) << text;
  EXPECT_NE(joined.find(underarm + ".  Mark the underarm"), std::string::npos) << text;
  EXPECT_NE(joined.find("n[" + std::to_string(f.Body.CastOn.Left) + "] and n[" +
                        std::to_string(f.Body.CastOn.Right) + "]"),
            std::string::npos)
      << text;
  EXPECT_NE(joined.find("RC" + std::to_string(f.Shoulder.StartRow) + " on the back"),
            std::string::npos)
      << text;
  EXPECT_NE(joined.find("RC" + std::to_string(f.FrontNeck.StartRow) + " on the front"),
            std::string::npos)
      << text;
  EXPECT_EQ(SplitLines(text).back(), "");
}

TEST(WriteShaping, StepsRepeatedNoTimesGiveNoText) {
  const ShapingStep full = Step(10, -20, 20, 1, 3, 4);
  struct Case {
    int firstTimes, secondTimes;
    bool anyText;
  };
  const Case cases[] = {{4, 0, true}, {0, 6, true}, {0, 0, false}, {-1, 0, false}, {0, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstTimes) + ", " + std::to_string(c.secondTimes));
    ShapingStep first = full;
    first.StepTimes = static_cast<Figure>(c.firstTimes);
    ShapingStep second = Step(22, -16, 16, 1, 4, c.secondTimes);
    const std::string text = TextOf([&](std::ostream& out) {
      WriteShaping(out, Design{}, ShapedPart::Sleeve, Direction::Narrowing, {first, second});
    });
    EXPECT_EQ(!text.empty(), c.anyText) << text;
    if (c.firstTimes <= 0) {
      EXPECT_EQ(text.find("1s-3r-"), std::string::npos) << text;
    }
    if (c.secondTimes <= 0) {
      EXPECT_EQ(text.find("1s-4r-"), std::string::npos) << text;
    }
  }
}

TEST(WriteShaping, EachPartShapesItsOwnEdges) {
  struct Case {
    const char* what;
    ShapedPart kind;
    NeckStyle neck;
    Direction direction;
    ShapingStep first, second;
    int startLeft;  // the first needle in work when the passage begins
    Edges edges;
  };
  const Case cases[] = {
      // Sleeve: both edges, out from the cuff, then in along the cap.
      {"sleeve increases",
       ShapedPart::Sleeve,
       NeckStyle::CrewNeck,
       Direction::Widening,
       Step(0, -20, 20, 1, 3, 4),
       Step(12, -24, 24, 1, 4, 6),
       -20,
       {true, true}},
      {"sleeve cap",
       ShapedPart::Sleeve,
       NeckStyle::CrewNeck,
       Direction::Narrowing,
       Step(190, -53, 52, 1, 1, 5),
       Step(195, -48, 47, 1, 2, 5),
       -53,
       {true, true}},
      // Crew neck: the step names the centre block's right end, already off.
      {"crew neck",
       ShapedPart::Neck,
       NeckStyle::CrewNeck,
       Direction::Narrowing,
       Step(248, 9, 56, 1, 1, 10),
       Step(258, 19, 46, 0, 0, 0),
       10,
       {true, false}},
      // V-neck: the right half from needle 1.
      {"V-neck",
       ShapedPart::Neck,
       NeckStyle::VNeck,
       Direction::Narrowing,
       Step(172, 1, 72, 1, 4, 14),
       Step(228, 4, -5, 1, 5, 5),
       1,
       {true, false}},
      // Front shoulder: the outer edge only.
      {"front shoulder",
       ShapedPart::Shoulder,
       NeckStyle::CrewNeck,
       Direction::Narrowing,
       Step(258, 20, 56, 4, 2, 3),
       Step(264, -45, 44, 5, 2, 4),
       20,
       {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Design s;
    s.Garment.NeckStyle = c.neck;
    const ShapingRun run{c.first, c.second};
    // The neck passage starts from the design's own neck decreases.
    if (c.kind == ShapedPart::Neck) s.Figures.FrontNeck.Decreases = run;
    const std::string text =
        TextOf([&](std::ostream& out) { WriteShaping(out, s, c.kind, c.direction, run); });
    ExpectWholeLinesWithinPage(text);
    int left = 0, right = 0, count = 0;
    ASSERT_TRUE(StartingBlock(text, left, right, count)) << text;
    EXPECT_EQ(left, c.startLeft);
    EXPECT_EQ(right, c.first.RightNeedle);
    ExpectPassageFollowsSteps(text, {c.first, c.second}, c.edges, c.direction);
  }
}

TEST(WriteShaping, WorkedSleeveIncreaseReadsAsTheKnitterChecksIt) {
  const std::string text = TextOf([](std::ostream& out) {
    WriteShaping(out, Design{}, ShapedPart::Sleeve, Direction::Widening,
                 {Step(0, -20, 20, 1, 3, 4), Step(12, -24, 24, 1, 4, 6)});
  });
  EXPECT_EQ(text,
            "Inc at both edges, starting with n[-20..20], 40 sts in WP:\n"
            "RC000 to RC12: inc 1s-3r-4x, making n[-24..24], 48 sts.\n"
            "RC12 to RC36: inc 1s-4r-6x, making n[-30..30], 60 sts.\n");
}

TEST(WriteShaping, AFrontShoulderShortOfItsFirstSequenceKeepsItsLastGroupInWork) {
  // The front shoulder of a garment whose shoulder divides evenly: the back's
  // 5s-2r-7x had no second sequence, so the front's first is a repeat short.
  const ShapingStep first = Step(238, 18, 52, 5, 2, 6);
  const ShapingStep second = Step(250, -17, 17, 6, 2, 0);
  const std::string text = TextOf([&](std::ostream& out) {
    WriteShaping(out, Design{}, ShapedPart::Shoulder, Direction::Narrowing, {first, second});
  });
  ExpectWholeLinesWithinPage(text);
  const std::vector<SequenceLine> lines = SequenceLines(text);
  ASSERT_EQ(lines.size(), 1u) << text;
  EXPECT_EQ(lines[0].sequence, "5s-2r-6x");
  EXPECT_EQ(lines[0].to, 250);
  EXPECT_EQ(lines[0].left, 18);
  EXPECT_EQ(lines[0].right, 22);  // the last group stays in work
  EXPECT_EQ(text.find("6s-2r"), std::string::npos) << text;
}

TEST(WriteShaping, FrontShoulderStartsWhereTheNeckLeftOff) {
  // A crew neck whose 11 stitches per side spread evenly over 60 rows: the
  // spread repeats 12 times and takes the first needle of the shoulder block
  // n[23..53], so the shoulder is 30 stitches from n[24], not 31 from n[23].
  Design s;
  s.Garment.NeckStyle = NeckStyle::UNeck;
  PatternFigures& f = s.Figures;
  f.TotalRows = 284;
  f.RightShoulderNeedles = {23, 53};
  f.FrontNeck.StartRow = 208;
  f.FrontNeck.Centre = Step(208, 11, 53, 22, 1, 1);
  f.FrontNeck.Decrease = {.Stitches = 11, .Rows = 60};
  f.FrontNeck.Decreases = {Step(210, 11, 53, 1, 5, 12), Step(270, 23, 41, 0, 0, 0)};
  f.Shoulder.StartRow = 270;
  f.Shoulder.Front = {Step(270, 23, 53, 4, 2, 4), Step(278, -37, 37, 5, 2, 2)};
  const std::string neck = TextOf([&](std::ostream& out) {
    WriteShaping(out, s, ShapedPart::Neck, Direction::Narrowing, f.FrontNeck.Decreases);
  });
  const std::string shoulder = TextOf([&](std::ostream& out) {
    WriteShaping(out, s, ShapedPart::Shoulder, Direction::Narrowing, f.Shoulder.Front);
  });
  const std::string state =
      TextOf([&](std::ostream& out) { WriteWorkState(out, s, Piece::Front); });
  EXPECT_NE(Joined(neck).find("RC210 to RC270: dec 1s-5r-12x, leaving n[24..53], 30 sts."),
            std::string::npos)
      << neck;
  int left = 0, right = 0, count = 0;
  ASSERT_TRUE(StartingBlock(shoulder, left, right, count)) << shoulder;
  EXPECT_EQ(left, 24);
  EXPECT_EQ(count, 30);
  ExpectPassageFollowsSteps(shoulder, {f.Shoulder.Front.First, f.Shoulder.Front.Second},
                            {false, true}, Direction::Narrowing);
  EXPECT_NE(Joined(state).find("K one row over n[24..53], 30 sts, so that"), std::string::npos)
      << state;
}

TEST(WriteWorkState, EachPieceEndsOnTheNeedlesItsShapingLeft) {
  Design unshaped = M40(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  for (ShapingRun* run : {&unshaped.Figures.Shoulder.Back, &unshaped.Figures.Shoulder.Front}) {
    run->First.StepTimes = 0;
    run->Second.StepTimes = 0;
  }
  struct Case {
    const char* what;
    Design design;
    Piece piece;
    int row;
    std::string expectedBlock;
    bool returnsHeldNeedles;
  };
  const Case cases[] = {
      // The cap's decreases end on n[-17..16]; four bound off at each edge
      // leave n[-13..12], a needle wider than the centred top block.
      {"set-in sleeve top", M40(BodyStyle::SetInSleeves, NeckStyle::CrewNeck), Piece::Sleeve, 248,
       "RC248.  The work is on n[-13..12], 25 sts, all in WP.", false},
      // The straight top keeps what the increases made.
      {"dropped sleeve top", M40(BodyStyle::DroppedShoulder, NeckStyle::CrewNeck), Piece::Sleeve,
       188, "RC188.  The work is on n[-59..58], 117 sts, all in WP.", false},
      // The held needles knit again on the last row but one, from the neck
      // edge, where the yarn is.
      {"front right shoulder", M40(BodyStyle::SetInSleeves, NeckStyle::CrewNeck), Piece::Front, 273,
       "K one row over n[20..56], 37 sts, so that all of them are in WP at RC274", true},
      {"front shoulder never short-rowed", unshaped, Piece::Front, 274,
       "RC274.  The work is on n[20..56], 37 sts, all in WP.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text =
        TextOf([&](std::ostream& out) { WriteWorkState(out, c.design, c.piece); });
    ExpectWholeLinesWithinPage(text);
    const std::string joined = Joined(text);
    const std::string opening = "RC" + std::to_string(c.row) +
                                (c.returnsHeldNeedles ? ", carriage at the neck edge." : ".");
    EXPECT_EQ(text.rfind(opening, 0), 0u) << text;
    EXPECT_NE(joined.find(c.expectedBlock), std::string::npos) << text;
    // The left front waits in HP while the right shoulder knits its last
    // row: full knit would knit it as well.
    EXPECT_EQ(joined.find("full knit"), std::string::npos) << text;
    EXPECT_EQ(joined.find("Return the shoulder needles from HP to WP") != std::string::npos,
              c.returnsHeldNeedles)
        << text;
    EXPECT_EQ(joined.find("left front stays in HP") != std::string::npos, c.returnsHeldNeedles)
        << text;
  }
}

TEST(WriteRibBindOff, LooserTensionFromTheRibTension) {
  struct Case {
    std::string_view ribTension;
    std::string expected;
  };
  const Case cases[] = {{"3", "K one row at T5 "},
                        {"10", "K one row at T12 "},
                        {"4.5", "K one row at T6 "},
                        {".", "K one row at a tension"},
                        {"", "K one row at a tension"}};
  for (const Case& c : cases) {
    Design s;
    s.Garment.RibTension = c.ribTension;
    for (const Side ribEnd : {Side::Left, Side::Right}) {
      const std::string text = TextOf([&](std::ostream& out) { WriteRibBindOff(out, s, ribEnd); });
      ExpectWholeLinesWithinPage(text);
      const std::string joined = Joined(text);
      // The looser row takes the carriage across; the bind-off starts there.
      const std::string other = SideName(Opposite(ribEnd));
      EXPECT_NE(joined.find("which takes the carriage to the " + other +
                            ".  Then bind off loosely with the latch tool from the " + other),
                std::string::npos)
          << text;
    }
    const std::string text =
        TextOf([&](std::ostream& out) { WriteRibBindOff(out, s, Side::Left); });
    const std::string joined = Joined(text);
    EXPECT_NE(joined.find(c.expected), std::string::npos) << c.ribTension << "\n" << text;
    EXPECT_NE(joined.find("Transfer the ribber sts to the main bed"), std::string::npos);
    EXPECT_EQ(SplitLines(text).back(), "");  // the writer's next line starts apart
  }
}

// One listed row of the back's first shoulder: "RCn  n[l..r], N sts" or "RCn  all in HP".
struct ListedRow {
  int row;
  bool any;
  int left, right, count;
};

std::vector<ListedRow> ListedRows(const std::string& text) {
  static const std::regex entry(R"(RC(\d+)  (?:n\[(-?\d+)\.\.(-?\d+)\], (\d+) sts?|all in HP))");
  std::vector<ListedRow> rows;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const bool any = m[2].matched;
    rows.push_back({std::stoi(m[1]), any, any ? std::stoi(m[2]) : 0, any ? std::stoi(m[3]) : 0,
                    any ? std::stoi(m[4]) : 0});
  }
  return rows;
}

TEST(WriteBackShoulderRows, WorkedGarmentTwoRowsToALine) {
  // M40 set-in at 7 x 10: shoulders 4s-2r-3x then 5s-2r-5x from RC258 on
  // n[-57..56]; neck from RC262 with needles 1..9 held, then 1s-2r-2x and
  // 2s-2r-4x: the 19 needles of the neck's right half.
  const Design s = M40(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  const std::string text = TextOf([&](std::ostream& out) { WriteBackShoulderRows(out, s); });
  ExpectWholeLinesWithinPage(text);
  const Lines lines = SplitLines(text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[1], "   RC258  n[-53..56], 109 sts    RC259  n[-53..52], 105 sts");
  const std::vector<ListedRow> rows = ListedRows(text);
  struct Expected {
    int row, left, right;
  };
  const Expected expected[] = {
      {258, -53, 56}, {259, -53, 52}, {260, -49, 52}, {261, -49, 48},  // both shoulders
      {262, 11, 48},  {263, 11, 44},                                   // divided; first neck step
      {264, 12, 44},  {265, 12, 39},  {266, 14, 39},  {267, 14, 34},  {268, 16, 34},
      {269, 16, 29},  {270, 18, 29},  {271, 18, 24},  {272, 20, 24},
  };
  ASSERT_EQ(rows.size(), std::size(expected) + 1) << text;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(rows[i].row, expected[i].row);
    EXPECT_EQ(rows[i].left, expected[i].left) << "RC" << rows[i].row;
    EXPECT_EQ(rows[i].right, expected[i].right) << "RC" << rows[i].row;
    EXPECT_EQ(rows[i].count, Needles(expected[i].left, expected[i].right));
  }
  EXPECT_EQ(rows.back().row, 273);
  EXPECT_FALSE(rows.back().any);  // the first shoulder and neck are all held
}

// Every passage of every standard garment, as the writer calls them.
TEST(StandardGarments, EveryPassageFitsThePageAndAgreesWithItsFigures) {
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : testing::kShoulderedBodies) {
      for (const NeckStyle neck : kNeckStyles) {
        SCOPED_TRACE(std::string(size.Code) +
                     (body == BodyStyle::SetInSleeves ? " set-in " : " dropped ") +
                     std::to_string(static_cast<int>(neck)));
        const Design s = StandardDesign(size, body, neck);
        const PatternFigures& f = s.Figures;
        const Edges both{true, true};

        const std::string start = TextOf([&](std::ostream& out) { WriteBodyStart(out, s); });
        ExpectWholeLinesWithinPage(start);
        for (const Piece piece : {Piece::Back, Piece::Front}) {
          const std::string lower = TextOf([&](std::ostream& out) {
            if (body == BodyStyle::SetInSleeves) {
              WriteSetInBody(out, s, piece);
            } else {
              WriteDroppedBody(out, s);
            }
          });
          ExpectWholeLinesWithinPage(lower);
          if (body == BodyStyle::SetInSleeves) {
            const std::vector<SequenceLine> armhole = SequenceLines(lower);
            ASSERT_FALSE(armhole.empty()) << lower;
            // The needles the last decrease leaves, not the left shoulder block,
            // which is a needle wider when the neck has an odd count.
            const ShapingStep& last = f.Armhole.EveryOtherRow;
            EXPECT_EQ(armhole.back().left, last.LeftNeedle + last.StepStitches * last.StepTimes);
            EXPECT_EQ(armhole.back().right, f.RightShoulderNeedles.Right);
            const int stop = piece == Piece::Back ? f.Shoulder.StartRow : f.FrontNeck.StartRow;
            EXPECT_NE(lower.find("K straight to RC" + std::to_string(stop) + ".\n\n"),
                      std::string::npos)
                << lower;
          }
        }

        const std::string rows = TextOf([&](std::ostream& out) { WriteBackShoulderRows(out, s); });
        ExpectWholeLinesWithinPage(rows);
        const std::vector<ListedRow> listed = ListedRows(rows);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front().row, f.Shoulder.StartRow);
        // Both shoulders begin from the body's edges; the first group goes at the left.
        const ShapingStep& lastDecrease = f.Armhole.EveryOtherRow;
        const int bodyLeft =
            body == BodyStyle::SetInSleeves
                ? lastDecrease.LeftNeedle + lastDecrease.StepStitches * lastDecrease.StepTimes
                : f.Body.CastOn.Left;
        if (f.Shoulder.StartRow <
            f.BackNeck.StartRow) {  // children's necks may start with the shoulders
          EXPECT_EQ(listed.front().left, bodyLeft + f.Shoulder.Back.First.StepStitches);
        }
        EXPECT_EQ(listed.front().right, f.RightShoulderNeedles.Right);
        for (std::size_t i = 1; i < listed.size(); ++i) {
          EXPECT_EQ(listed[i].row, listed[i - 1].row + 1);
          if (listed[i].any) {
            EXPECT_LE(listed[i].count, listed[i - 1].count) << "RC" << listed[i].row;
          }
          if (listed[i].row >= f.BackNeck.StartRow && listed[i].any) {
            EXPECT_GT(listed[i].left, f.BackNeck.ShortRows.Stitches)
                << "RC" << listed[i].row;  // neck side held
          }
        }

        // The front's shaping, with the shoulder one repeat short as the front has it.
        const ShapingRun& neckRun = f.FrontNeck.Decreases;
        const std::string neckText = TextOf([&](std::ostream& out) {
          WriteShaping(out, s, ShapedPart::Neck, Direction::Narrowing, neckRun);
        });
        ExpectWholeLinesWithinPage(neckText);
        if (!IsEmpty(neckRun)) {
          ExpectPassageFollowsSteps(neckText, {neckRun.First, neckRun.Second}, {true, false},
                                    Direction::Narrowing);
          int left = 0, right = 0, count = 0;
          ASSERT_TRUE(StartingBlock(neckText, left, right, count));
          const int firstInWork = neck == NeckStyle::VNeck
                                      ? 1
                                      : CentreNeedles(f.FrontNeck.Centre.StepStitches).Right + 1;
          EXPECT_EQ(left, firstInWork);
        }

        const ShoulderFigures& sh = f.Shoulder;
        if (!IsEmpty(sh.Back)) {
          const ShapingStep& lastBack = IsEmpty(sh.Back.Second) ? sh.Back.First : sh.Back.Second;
          EXPECT_EQ(Shaped(sh.Front), Shaped(sh.Back) - lastBack.StepStitches);
        }
        const std::string shoulder = TextOf([&](std::ostream& out) {
          WriteShaping(out, s, ShapedPart::Shoulder, Direction::Narrowing, sh.Front);
        });
        ExpectWholeLinesWithinPage(shoulder);
        const std::vector<SequenceLine> shoulderLines = SequenceLines(shoulder);
        // A back shoulder of one step, kept to the rows below the top, leaves
        // the front none.
        const bool frontShaped = !IsEmpty(sh.Front);
        EXPECT_EQ(shoulderLines.empty(), !frontShaped) << shoulder;
        if (frontShaped) {
          // The last row but one knits the held needles again.
          EXPECT_LE(shoulderLines.back().to, f.TotalRows - 1) << shoulder;
          EXPECT_GT(shoulderLines.back().count, 0) << shoulder;  // the last group is still in work
        }
        if (frontShaped) {
          ExpectPassageFollowsSteps(shoulder, {sh.Front.First, sh.Front.Second}, {false, true},
                                    Direction::Narrowing);
        }
        const std::string takeOff =
            TextOf([&](std::ostream& out) { WriteWorkState(out, s, Piece::Front); });
        ExpectWholeLinesWithinPage(takeOff);
        // The shoulder takes over the needles the neck leaves, and they all knit the last row.
        const std::vector<SequenceLine> neckLines = SequenceLines(neckText);
        if (!neckLines.empty() && frontShaped) {
          int left = 0, right = 0, count = 0;
          ASSERT_TRUE(StartingBlock(shoulder, left, right, count)) << shoulder;
          EXPECT_EQ(left, neckLines.back().left) << neckText << shoulder;
          EXPECT_EQ(right, neckLines.back().right) << neckText << shoulder;
          EXPECT_NE(
              Joined(takeOff).find("K one row over n[" + std::to_string(left) + ".." +
                                   std::to_string(right) + "], " + std::to_string(count) + " sts,"),
              std::string::npos)
              << takeOff;
        }

        // The sleeve.
        const std::string increases = TextOf([&](std::ostream& out) {
          WriteShaping(out, s, ShapedPart::Sleeve, Direction::Widening, f.Sleeve.Increases);
        });
        ExpectWholeLinesWithinPage(increases);
        ExpectPassageFollowsSteps(increases, {f.Sleeve.Increases.First, f.Sleeve.Increases.Second},
                                  both, Direction::Widening);
        // The last row of the sleeve names what the shaping before it left.
        const std::string state =
            Joined(TextOf([&](std::ostream& out) { WriteWorkState(out, s, Piece::Sleeve); }));
        const auto inWork = [](const SequenceLine& line, int inward) {
          const int left = line.left + inward;
          const int right = line.right - inward;
          return "n[" + std::to_string(left) + ".." + std::to_string(right) + "], " +
                 std::to_string(Needles(left, right)) + " sts, all in WP";
        };
        ASSERT_FALSE(SequenceLines(increases).empty()) << increases;
        if (body == BodyStyle::DroppedShoulder) {
          EXPECT_EQ(state.rfind(RowCount(f.Sleeve.UnderarmRow) + ".", 0), 0u) << state;
          EXPECT_NE(state.find(inWork(SequenceLines(increases).back(), 0)), std::string::npos)
              << increases << state;
        } else {
          const std::string cap = TextOf([&](std::ostream& out) {
            WriteShaping(out, s, ShapedPart::Sleeve, Direction::Narrowing, f.Sleeve.Cap.Decreases);
          });
          ASSERT_FALSE(SequenceLines(cap).empty()) << cap;
          const ShapingStep& last = f.Sleeve.Cap.TopBindOff;
          EXPECT_EQ(state.rfind(RowCount(last.StartRow + 2) + ".", 0), 0u) << state;
          EXPECT_NE(state.find(inWork(SequenceLines(cap).back(), last.StepStitches)),
                    std::string::npos)
              << cap << state;
        }
        if (body == BodyStyle::SetInSleeves) {
          const CapFigures& capFigures = f.Sleeve.Cap;
          EXPECT_EQ(SequenceLines(increases).back().left, capFigures.BindOff.LeftNeedle);
          EXPECT_EQ(SequenceLines(increases).back().right, capFigures.BindOff.RightNeedle);
          for (const ShapingRun& run :
               {ShapingRun{capFigures.EveryRow, capFigures.EveryOtherRow}, capFigures.Decreases}) {
            const std::string cap = TextOf([&](std::ostream& out) {
              WriteShaping(out, s, ShapedPart::Sleeve, Direction::Narrowing, run);
            });
            ExpectWholeLinesWithinPage(cap);
            ExpectPassageFollowsSteps(cap, {run.First, run.Second}, both, Direction::Narrowing);
          }
        }
        const std::string top =
            TextOf([&](std::ostream& out) { WriteRibBindOff(out, s, Side::Left); });
        ExpectWholeLinesWithinPage(top);
      }
    }
  }
}

}  // namespace
}  // namespace purlane
