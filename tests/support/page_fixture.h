#pragma once
// A session with the known garment on a memory console, for the page tests.

#include <gtest/gtest.h>

#include <string>

#include "app/pages.h"
#include "platform/memory_console.h"
#include "screen/colours.h"
#include "support/key_shots.h"
#include "support/sessions.h"

namespace purlane {

using testing::SetKnownGarment;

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
