// Every figure a picture prints is the document's: the stitches and rows its
// own lines state, and the inches those make at the gauges, for every
// standard garment at several gauges.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "garment/measurement_file.h"
#include "garment/sizes.h"
#include "pictures/schematic.h"
#include "platform/files.h"
#include "support/document_counts.h"
#include "support/lines.h"
#include "support/picture_for.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

const std::vector<testing::Gauge> kGauges = {{7, 10}, {4, 5.5}, {8.5, 12}};

std::string Sts(int n) { return std::to_string(n) + (n == 1 ? " st" : " sts"); }
std::string Rows(int n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

// What the document says each line of the piece measures, in the picture's
// words.
std::vector<std::string> Expected(Piece piece, const testing::DocumentCounts& c,
                                  const GarmentInfo& g) {
  const bool setIn = g.BodyStyle == BodyStyle::SetInSleeves;
  const bool raglan = g.BodyStyle == BodyStyle::Raglan;
  if (piece == Piece::Sleeve) {
    std::vector<std::string> counts{Sts(c.Cuff), Sts(setIn || raglan ? c.UpperArm : c.TopStitches),
                                    Rows(c.RibRows), Rows(c.SleeveUnderarmRow)};
    if (setIn || raglan)
      counts.insert(counts.end(), {Rows(c.TopRow - c.SleeveUnderarmRow), Sts(c.TopStitches)});
    return counts;
  }
  // A raglan has no shoulder: its raglan rises from the underarm to the top.
  std::vector<std::string> counts =
      raglan ? std::vector<std::string>{Sts(c.CastOn), Rows(c.RibRows), Rows(c.UnderarmRow),
                                        Rows(c.TotalRows - c.UnderarmRow), Sts(c.NeckStitches)}
             : std::vector<std::string>{Sts(c.CastOn),
                                        Rows(c.RibRows),
                                        Rows(c.UnderarmRow),
                                        Rows(c.ShoulderRow - c.UnderarmRow),
                                        Rows(c.TotalRows - c.ShoulderRow),
                                        Sts(c.NeckStitches),
                                        Sts(c.RightShoulder)};
  if (piece == Piece::Front) {
    counts.push_back(Rows(c.TotalRows - c.NeckRow));
    if (g.NeckStyle == NeckStyle::PlacketNeck) counts.push_back(Rows(c.NeckRow - c.PlacketRow));
  }
  return counts;
}

// The counts a drawing prints, in order.
std::vector<std::string> Printed(const Schematic& s) {
  std::vector<std::string> printed;
  for (const Dimension& d : s.Dimensions)
    if (d.To - d.From > 0) printed.push_back(d.Count);  // else not drawn
  std::sort(printed.begin(), printed.end());
  return printed;
}

std::vector<std::string> ExpectedSorted(Piece piece, const testing::DocumentCounts& c,
                                        const GarmentInfo& g) {
  std::vector<std::string> expected = Expected(piece, c, g);
  std::erase_if(expected, [](const std::string& count) { return count.rfind("0 ", 0) == 0; });
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST(PictureCounts, EveryFigureIsTheDocumentsForEveryStandardGarment) {
  testing::ForEachStandardDocument(kGauges, [](const testing::StandardDocument& doc) {
    const testing::DocumentCounts counts = testing::ReadCounts(doc.Text);
    const Session& session = doc.Garment;
    for (Piece piece : {Piece::Back, Piece::Front, Piece::Sleeve}) {
      const std::string what = doc.What + ", " + PieceName(piece);
      const Schematic s = DrawingOf(piece, testing::PictureFor(session.Sizes, session.Garment));
      ASSERT_TRUE(s.Counted) << what;
      for (const Dimension& d : s.Dimensions) {
        if (!(d.To - d.From > 0)) continue;  // not drawn
        // The inches are the count at the gauge.
        const int n = std::stoi(d.Count);
        const bool rows = d.Count.find("row") != std::string::npos;
        EXPECT_EQ(d.Figure, InchText(n / (rows ? doc.At.Rows : doc.At.Stitches)))
            << what << ": " << d.Count;
      }
      EXPECT_EQ(Printed(s), ExpectedSorted(piece, counts, session.Garment)) << what;
    }
  });
}

// A cap fitted to its armhole is drawn with the rows its document knits, not
// those of the cap before it was fitted.
TEST(PictureCounts, AFittedCapIsDrawnAsItsDocumentKnitsIt) {
  Session session = testing::StandardSession(testing::SizeTableOf("M40"), BodyStyle::SetInSleeves,
                                             NeckStyle::CrewNeck, 7, 10);
  session.FitCap = true;
  const OutcomeOf<Design> design = DesignOf(session);
  ASSERT_TRUE(design) << design.Message();
  ASSERT_NE(design.Value().CapRows, 0) << "the garment's cap fits unfitted: choose another";
  const std::string document =
      testing::TextOf([&](std::ostream& out) { WriteDocument(out, design.Value()); });
  EXPECT_EQ(Printed(DrawingOf(Piece::Sleeve, PictureOf(session))),
            ExpectedSorted(Piece::Sleeve, testing::ReadCounts(document), session.Garment));
}

// The dropped sleeve's top once had a count of its own, a stitch off the
// document's.
TEST(PictureCounts, TheDroppedSleeveTopIsWhatTheWorkIsOn) {
  struct Case {
    const char* what;
    Session session;
    const char* figure;
    const char* count;
  };
  Session custom = testing::StandardSession(testing::SizeTableOf("M40"), BodyStyle::DroppedShoulder,
                                            NeckStyle::CrewNeck, 7, 10);
  const OutcomeOf<Measurements> read =
      LoadMeasurementFile(DiskFiles(), PURLANE_FIXTURES "/measurements/CUSTOM.TXT", custom.Sizes);
  ASSERT_TRUE(read.Ok()) << read.Message();
  custom.Sizes = read.Value();
  custom.Garment.SizeCode = kCustomSizeCode;
  const Case cases[] = {
      {"W8 dropped V at 4 and 5.5",
       testing::StandardSession(testing::SizeTableOf("W 8"), BodyStyle::DroppedShoulder,
                                NeckStyle::VNeck, 4, 5.5),
       "13.25 in", "53 sts"},
      {"CUSTOM.TXT dropped at 7 and 10", custom, "17.14 in", "120 sts"},
  };
  for (const Case& c : cases) {
    const Schematic s =
        DrawingOf(Piece::Sleeve, testing::PictureFor(c.session.Sizes, c.session.Garment));
    const auto top = std::find_if(s.Dimensions.begin(), s.Dimensions.end(), [](const Dimension& d) {
      return d.Place == DimensionPlace::Above;
    });
    ASSERT_NE(top, s.Dimensions.end()) << c.what;
    EXPECT_EQ(top->Figure, c.figure) << c.what;
    EXPECT_EQ(top->Count, c.count) << c.what;
  }
}

// A garment with gauges that cannot be knitted is drawn from its measurements,
// as one without gauges is, with no counts and the reason to look at F4.
TEST(PictureCounts, AnUnknittableGarmentIsDrawnFromItsMeasurements) {
  Session s = testing::StandardSession(testing::SizeTableOf("M40"), BodyStyle::SetInSleeves,
                                       NeckStyle::CrewNeck, 7, 10);
  s.Sizes.SleeveCap = 0.1;  // too short for its decreases
  ASSERT_FALSE(DesignOf(s).Ok());
  const Schematic drawn = DrawingOf(Piece::Sleeve, testing::PictureFor(s.Sizes, s.Garment));
  const GarmentShape measured = ShapeFromMeasurements(s.Garment, s.Sizes);
  EXPECT_FALSE(drawn.Counted);
  EXPECT_NE(drawn.Note.find("F4"), std::string::npos);
  EXPECT_DOUBLE_EQ(drawn.Height, measured.Sleeve.Height);
  for (const Dimension& d : drawn.Dimensions) EXPECT_TRUE(d.Count.empty()) << d.Figure;
}

}  // namespace
}  // namespace purlane
