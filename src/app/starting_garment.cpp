/*
 * Fills a session with a complete garment to start from.
 */
#include "app/starting_garment.h"

#include <cstdio>

#include "garment/sizes.h"

namespace purlane {

void SetStartingGarment(Session& session, int year, int month, int day) {
  GarmentInfo& g = session.Garment;
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
  g.GarmentDate = date;
  g.MainTension = "6";
  g.RibTension = "3";
  g.StitchGauge = 7.0;
  g.RowGauge = 10.0;
  g.NeckStyle = NeckStyle::CrewNeck;
  g.OutputFile = "PATTERN.TXT";
  // The size comes before the body style, because set-in sleeves take their shoulders from the
  // size last loaded.
  ApplyStandardSize(session, 'W', "12");
  ApplyBodyStyle(session, BodyStyle::SetInSleeves);
}

}  // namespace purlane
