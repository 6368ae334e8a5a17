#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "writer/document_text.h"
#include "writer/extreme_garments.h"

namespace purlane::extremes {
namespace {

TEST(ExtremeFigures, TheInchesOfAHugeBodyAreWrittenWhole) {
  // A body-to-underarm of 1e18 once crashed the release build in its inches.
  Session s = Garment(BodyStyle::SetInSleeves, NeckStyle::CrewNeck);
  s.Sizes.BodyToUnderarm = 1e18;
  // Read across the lines: the paragraph may wrap inside the phrase.
  std::string text = Document(s);
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_NE(text.find("about 100000000000000000.00 inches"), std::string::npos);
  EXPECT_EQ(Hundredths(-1e18), "-1000000000000000000.00");
}

TEST(ExtremeFigures, AnyOneFigureAtAnExtremeStillGivesADocument) {
  for (const BodyStyle body : kBodyStyles) {
    for (const NeckStyle neck : {NeckStyle::VNeck, NeckStyle::PlacketNeck}) {
      ExpectEveryFigureAtEachValueWritten(body, neck,
                                          {1e18, std::numeric_limits<Real>::quiet_NaN()});
    }
  }
}

}  // namespace
}  // namespace purlane::extremes
