// Built as the release is: every style, every figure, every extreme.

#include <gtest/gtest.h>

#include <limits>

#include "writer/extreme_garments.h"

namespace purlane::extremes {
namespace {

TEST(ExtremeFigures, NoMeasurementOrGaugeHoweverLargeStopsTheDocument) {
  constexpr Real kInf = std::numeric_limits<Real>::infinity();
  for (const BodyStyle body : kBodyStyles) {
    for (const NeckStyle neck :
         {NeckStyle::CrewNeck, NeckStyle::UNeck, NeckStyle::VNeck, NeckStyle::PlacketNeck}) {
      ExpectEveryFigureAtEachValueWritten(
          body, neck,
          {1e18, -1e18, 1e300, -1e300, std::numeric_limits<Real>::max(), kInf, -kInf, 4681.5, 1e6,
           std::numeric_limits<Real>::quiet_NaN()});
    }
  }
}

}  // namespace
}  // namespace purlane::extremes
