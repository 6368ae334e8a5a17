#pragma once
// A session with the known garment on a memory console, for the page tests.

#include <gtest/gtest.h>

#include <string>

#include "app/garment_page.h"
#include "platform/clock.h"
#include "platform/spooler.h"
#include "screen/colours.h"
#include "support/key_shots.h"
#include "support/sessions.h"
#include "testing/fixed_clock.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "testing/memory_spooler.h"

namespace purlane {

using testing::SetKnownGarment;

class PageTest : public ::testing::Test {
 protected:
  PageTest() : PageTest(nullptr) {}
  // The pages on other files than the stand-in, e.g. DiskFiles() for tests of
  // real files in a folder of their own.
  explicit PageTest(Files* disk) : platform{clock, disk != nullptr ? *disk : files, printer} {
    SetKnownGarment(session);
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
  // Stand-ins for the rest of the machine: nothing reaches the disk or lp.
  FixedClock clock{{1991, 3, 7}};
  MemoryFiles files;
  MemorySpooler printer;
  Platform platform;
  PageContext pages{console, session, platform};
  GarmentPageState garmentPage;
  // What the page under a service does when asked to draw itself again.
  RedrawPage redraw = [this] { ShowGarmentPage(pages, garmentPage, PageStart::SameField); };
};

}  // namespace purlane
