#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "pattern/finishing_figures.h"
#include "support/lines.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

using testing::Lines;

// A standard garment as the pages make it, at the given gauges.
Session Garment(std::string_view code, BodyStyle body, NeckStyle neck, Real stitches, Real rows) {
  // The rib tension of 3 appears as "T3/3" in the lines expected below, so a different value here
  // would break them.
  Session s = testing::StandardSession(testing::SizeTableOf(code), body, neck, stitches, rows);
  s.Garment.MainTension = "7";
  s.Garment.RibTension = "3";
  return s;
}

Lines DocumentLines(const Session& s) {
  std::ostringstream out;
  WriteDocument(out, testing::DesignOfAny(s));
  return testing::SplitLines(out.str());
}

// Each notice in the document, joined when it runs over two lines, with the
// first line after it.
struct Notice {
  std::string Text;
  // Stays empty when the document ends before a line can follow the notice.
  std::string Next;
};

// A notice runs from a line starting with "NOTE: " to the next blank line, and the line after that
// blank one becomes Next. If the writer stopped putting a blank line there, the piece's own text
// would be joined into the notice.
std::vector<Notice> Notices(const Lines& lines) {
  std::vector<Notice> notices;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("NOTE: ", 0) != 0) continue;
    Notice notice{lines[i], ""};
    std::size_t j = i + 1;
    for (; j < lines.size() && !lines[j].empty(); ++j) notice.Text += " " + lines[j];
    if (j + 1 < lines.size()) notice.Next = lines[j + 1];
    notices.push_back(notice);
  }
  return notices;
}

// Builds the sentence unwrapped, to match the joined text from Notices. The default remedy is the
// one for body pieces and sleeves; bands and collars pass their own, since they can be knitted in
// parts.
std::string Expected(int needles, int bed = 200,
                     const std::string& remedy = "use a coarser gauge or a smaller size") {
  return "NOTE: this piece needs " + std::to_string(needles) + " needles; a " +
         std::to_string(bed) + "-needle bed is too narrow: " + remedy + ".";
}

// The session is taken by value, so the caller's copy is unchanged and one base garment can serve
// several cases. The member pointer selects which measurement is replaced.
Session WithSizes(Session s, Real Measurements::*field, Real value) {
  s.Sizes.*field = value;
  return s;
}

Session OnBed(Session s, int needles) {
  s.BedNeedles = needles;
  return s;
}

TEST(NeedleBed, APieceWiderThanTheBedSaysSoAtItsTop) {
  using enum BodyStyle;
  using enum NeckStyle;
  const Session m48Dropped9 = Garment("M48", DroppedShoulder, CrewNeck, 9, 12);
  struct Case {
    const char* what;
    Session session;
    std::vector<Notice> notices;  // each with the first line of its piece
  };
  const Case cases[] = {
      {"M48 dropped shoulder at 9 sts: back and front, 223 sts",
       m48Dropped9,
       {{Expected(223), "RC000, T3/3, carriage at right. Cast on 223 stitches between"},
        {Expected(223), "RC000, T3/3, carriage at right. Cast on 223 stitches between"}}},
      // A band or collar that does not fit is knitted in pieces that do.
      {"M48 dropped U-neck at 6 sts: the band, 208 needles",
       Garment("M48", DroppedShoulder, UNeck, 6, 10),
       {{Expected(208, 200,
                  "knit it in two pieces joined at the shoulders, 39 sts along the back neck and "
                  "169 along the front neck"),
         "Knit the pieces with both shoulders still open, each onto its own"}}},
      {"the same on a 160-needle bed, where the body fits and the front neck does not",
       OnBed(Garment("M48", DroppedShoulder, UNeck, 6, 10), 160),
       {{Expected(208, 160,
                  "knit it in three pieces joined at the shoulders and the centre front, 39 sts "
                  "along the back neck and 84 and 85 along the two halves of the front neck"),
         "Knit the pieces with both shoulders still open, each onto its own"}}},
      {"a 30-inch sleeve at 7 sts",
       WithSizes(Garment("M40", SetInSleeves, CrewNeck, 7, 10),
                 &Measurements::SleeveUnderarmCircumference, 30),
       {{Expected(211), "The set-in sleeves are knitted separately, then joined to the body"}}},
      {"a collar round a 10-inch back neck at 7 sts",
       WithSizes(Garment("M40", SetInSleeves, PlacketNeck, 7, 10), &Measurements::BackNeckWidth,
                 10),
       {{Expected(211, 200, "knit it in two halves of 106 and 105 sts, seamed at the centre back"),
         "COLLAR, FIRST HALF.  RC000, T3/3, carriage at right.  Bring 106"}}},
      // A raglan's band joins at the back's raglan seams, where a body fits.
      {"M40 raglan crew on a 145-needle bed: the band, 146 needles",
       OnBed(Garment("M40", Raglan, CrewNeck, 7, 10), 145),
       {{Expected(146, 145,
                  "knit it in two pieces joined at the back's raglan seams, 39 sts along the "
                  "back neck and 107 along the sleeve tops and the front neck"),
         "RC000, T3/3, carriage at right. Pull out 146 sts (n[-73..73]) on"}}},
      {"a raglan crew round a 12-inch back neck on a 150-needle bed",
       OnBed(WithSizes(Garment("M40", Raglan, CrewNeck, 7, 10), &Measurements::BackNeckWidth, 12),
             150),
       {{Expected(285, 150,
                  "knit it in three pieces joined at the back's raglan seams and the centre "
                  "front, 85 sts along the back neck and 100 and 100 along each sleeve top and "
                  "its half of the front neck"),
         "RC000, T3/3, carriage at right. Pull out 285 sts (n[-143..142])"}}},
      {"a raglan V round a 12-inch back neck on a 150-needle bed: its first piece",
       OnBed(WithSizes(Garment("M40", Raglan, VNeck, 7, 10), &Measurements::BackNeckWidth, 12),
             150),
       {{Expected(168, 150,
                  "knit it in two pieces joined at the wearer's right back raglan seam, 85 sts "
                  "along the back neck and 83 along the right sleeve top and front edge"),
         "RC000, T3/3, carriage at right. Pull out 168 sts (n[-84..84]) on"}}},
      {"a 220-needle bed names itself",
       OnBed(m48Dropped9, 220),
       {{Expected(223, 220), "RC000, T3/3, carriage at right. Cast on 223 stitches between"},
        {Expected(223, 220), "RC000, T3/3, carriage at right. Cast on 223 stitches between"}}},
      {"a 240-needle bed takes them", OnBed(m48Dropped9, 240), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Notice> notices = Notices(DocumentLines(c.session));
    ASSERT_EQ(notices.size(), c.notices.size());
    for (std::size_t i = 0; i < notices.size(); ++i) {
      EXPECT_EQ(notices[i].Text, c.notices[i].Text);
      EXPECT_EQ(notices[i].Next, c.notices[i].Next);
    }
  }
}

// At 7 stitches to the inch every standard body, sleeve, collar and placket
// band fits a 200-needle bed. A U-neck band is longer than the bed for most
// men's sizes (twice the back neck and twice the deep front: 243 needles for
// M48), and says so.
TEST(NeedleBed, AtSevenStitchesOnlyLongUNeckBandsAreTooWide) {
  for (const SizeTable& size : kSizeTables) {
    for (const BodyStyle body : kBodyStyles) {
      for (const NeckStyle neck : kNeckStyles) {
        for (const Real rows : {8.0, 10.0, 12.0}) {
          SCOPED_TRACE(std::string(size.Code) + " " + std::to_string(int(body)) + " " +
                       std::to_string(int(neck)) + " at " + std::to_string(rows) + " rows");
          const Session s = Garment(size.Code, body, neck, 7, rows);
          for (const Notice& notice : Notices(DocumentLines(s))) {
            EXPECT_EQ(neck, NeckStyle::UNeck);
            // Knitted in pieces that each fit the bed; a raglan's note names
            // its own, at the raglan seams.
            const char* next = body == BodyStyle::Raglan
                                   ? "RC000, T3/3, carriage at right. Pull out "
                                   : "Knit the pieces with both shoulders still open";
            EXPECT_EQ(notice.Next.rfind(next, 0), 0u) << notice.Next;
            EXPECT_GT(CrewBandStitches(testing::DesignOfAny(s)), 200);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace purlane
