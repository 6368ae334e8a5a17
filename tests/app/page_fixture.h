#pragma once
// A session with a known garment on a memory console, for the page tests.

#include <gtest/gtest.h>

#include <string>

#include "app/pages.h"
#include "platform/memory_console.h"
#include "screen/colours.h"
#include "screen/key_shots.h"

namespace purlane {

// Every field of the garment set, none at its capacity.
inline void SetKnownGarment(Session& session) {
  GarmentInfo& g = session.Garment;
  g.GarmentName = "Aran";
  g.Designer = "Ann";
  g.GarmentDate = "12/24/90";
  g.Yarn = "wool";
  g.MainTension = "6";
  g.RibTension = "3";
  g.StitchGauge = 7;
  g.RowGauge = 10;
  g.SizeCode = "W 8";
  g.BodyStyle = BodyStyle::SetInSleeves;
  g.NeckStyle = NeckStyle::CrewNeck;
  g.OutputFile = "PATTERN.TXT";
  session.Sizes.Chest = 34;
  session.Sizes.SleeveCap = 0.375;
}

class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    SetKnownGarment(session);
    console.SetToday(1991, 3, 7);
  }

  // The colours of a cell as a pair.
  bool InColours(int column, int row, ColourScheme pair) const {
    const Cell& cell = console.At(column, row);
    const ColourPair want = ColoursOf(pair);
    return cell.Background == want.Background && cell.Foreground == (want.Foreground & 15) &&
           cell.Blink == (want.Foreground >= 16);
  }

  Session session;
  ShotOnKey console;
  Pages pages{console, session};
};

}  // namespace purlane
