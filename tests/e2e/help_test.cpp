// F1 in the real program: the help pages turn with the keys of a real terminal
// and Esc brings back the page with what was typed on it.

#include <gtest/gtest.h>

#include "harness.h"
#include "steps.h"

namespace purlane::e2e {
namespace {

TEST(Help, PagesTurnAndEscBringsBackThePage) {
  Terminal t;
  WaitForGarmentPage(t);
  t.Type("Aran");
  t.Press("Down");
  t.Press("F1");
  ASSERT_TRUE(t.WaitForText("H E L P")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(" page 1 of 10 ")) << t.Screen();
  struct Step {
    const char* key;
    const char* shown;
  };
  const Step steps[] = {
      {"PgDn", "EVERY PAGE ------------------ page 1 of 4"},
      {"Enter", "EVERY PAGE ------------------ page 2 of 4"},
      {"End", "KEYSTROKES FOR EDITING ------------ page 2 of 2"},
      {"PgUp", "KEYSTROKES FOR EDITING ------------ page 1 of 2"},
      {"Up", "MEASUREMENTS"},
      {"Home", "H E L P"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    t.Press(step.key);
    EXPECT_TRUE(t.WaitFor([&] { return t.Row(2).find(step.shown) != std::string::npos; }))
        << t.Screen();
  }
  t.Press("Esc");
  ASSERT_TRUE(t.WaitFor([&] {
    return t.Row(22).find("Legal Keystrokes") != std::string::npos && t.CursorRow() == 8;
  })) << t.Screen();
  EXPECT_NE(t.Row(7).find("Aran"), std::string::npos) << t.Screen();
  EndWithF10(t);
}

}  // namespace
}  // namespace purlane::e2e
