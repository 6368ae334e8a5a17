/*
 * Drives the size tables and the two functions that copy from them into a garment's state. Loaded
 * bundles that state, so a test can load a size with Apply, change the body style with Choose, and
 * look at what each step left behind. The set-in back and shoulder values pass from one call to
 * the other: loading a size records them, a dropped shoulder overrides the measurements alone, and
 * set-in sleeves bring the recorded ones back.
 */
#include "garment/sizes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace purlane {
namespace {

// Flattening the measurements into an array lets one == compare a whole row and one loop visit
// every value.
std::array<Real, 13> Fields(const Measurements& m) {
  return {m.Chest,
          m.ChestEase,
          m.BackShoulderWidth,
          m.ShoulderWidth,
          m.BackNeckWidth,
          m.PlacketWidth,
          m.BodyToUnderarm,
          m.ArmholeDepth,
          m.ShoulderSlope,
          m.WristCircumference,
          m.SleeveUnderarmCircumference,
          m.SleeveToUnderarm,
          m.SleeveCap};
}

struct Loaded {
  GarmentInfo garment;
  Measurements sizes;
  // No table holds a negative width, so -1 left here means nothing was recorded.
  Real setInBack = -1;
  Real setInShoulder = -1;

  void Apply(char letter, std::string_view item) {
    ApplyStandardSize(garment, sizes, setInBack, setInShoulder, letter, item);
  }
  void Choose(BodyStyle style) { ApplyBodyStyle(garment, sizes, setInBack, setInShoulder, style); }
};

// Men's 34 to 48, Women's 8 to 18 and Child's 2 to 12, the number right-aligned
// in two places: each code chosen in a window loads a table of its own.
TEST(SizeTables, EveryWindowCodeLoadsItsOwnTable) {
  struct Group {
    char letter;
    int first, last;
  };
  std::set<std::string> loaded;
  for (const Group& group : {Group{'M', 34, 48}, Group{'W', 8, 18}, Group{'C', 2, 12}}) {
    for (int size = group.first; size <= group.last; size += 2) {
      // Two characters and the terminator; "%2d" turns 8 into " 8", giving the code "W 8".
      char item[3];
      std::snprintf(item, sizeof item, "%2d", size);
      const std::string code = std::string(1, group.letter) + item;
      SCOPED_TRACE(code);
      Loaded s;
      // Below any table's chest, so the check for more than 0 passes only if Apply copied one.
      s.sizes.Chest = -1;
      s.Apply(group.letter, item);
      EXPECT_EQ(s.garment.SizeCode, code);
      EXPECT_GT(s.sizes.Chest, 0);  // a table was found
      loaded.insert(code);
    }
  }
  // The windows give 8 + 6 + 6 = 20 different codes. Equal counts, with each table's code among
  // them, leave no table that a window can't reach.
  EXPECT_EQ(loaded.size(), kSizeTables.size());
  for (const SizeTable& table : kSizeTables) EXPECT_EQ(loaded.count(std::string(table.Code)), 1u);
}

TEST(SizeTables, HoldTheirOwnRules) {
  for (const SizeTable& table : kSizeTables) {
    SCOPED_TRACE(std::string(table.Code));
    const Measurements& m = table.Values;
    EXPECT_EQ(m.ChestEase, 1.5);
    EXPECT_EQ(m.ShoulderWidth, (m.BackShoulderWidth - m.BackNeckWidth) / 2);
    for (Real value : Fields(m)) {
      EXPECT_GT(value, 0);
      // Every value is a whole number of eighths: 4.375 * 8 is 35, while 4.4 * 8 would be 35.2 and
      // fail. Eighths are exact in binary, so the tests can compare without a tolerance.
      EXPECT_EQ(value * 8, std::floor(value * 8)) << value;
    }
  }
}

// One full row per group, read against the printed table, so a shifted column shows.
TEST(SizeTables, RowsMatchThePrintedTable) {
  struct Case {
    char letter;
    const char* item;
    Measurements expected;
  };
  const Case cases[] = {
      {'M', "46", {46, 1.5, 17.5, 5.75, 6, 1.25, 18.75, 9.25, 1.5, 10.75, 18.75, 19.5, 6.75}},
      {'W', "12", {34, 1.5, 13.25, 4.375, 4.5, 1, 15, 7.25, 1, 7.75, 13.75, 16.5, 5.25}},
      {'C', " 8", {26, 1.5, 10.5, 3.125, 4.25, 0.75, 10.5, 6.25, 0.5, 7.25, 11.25, 13.25, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + c.item);
    Loaded s;
    s.Apply(c.letter, c.item);
    EXPECT_EQ(Fields(s.sizes), Fields(c.expected));
  }
}

TEST(ApplyStandardSize, SetsCodeMeasurementsAndSetInValues) {
  struct Case {
    char letter;
    const char* item;
    const char* code;
    Real chest;
    Real backShoulder;
    Real shoulder;
    Real slope;
  };
  const Case cases[] = {
      {'W', " 8", "W 8", 30, 12.25, 4, 1},  // the blank stays in the code
      {'M', "40", "M40", 40, 16, 5.25, 1.5},     {'C', " 2", "C 2", 22, 7.75, 2.125, 0.375},
      {'C', " 8", "C 8", 26, 10.5, 3.125, 0.5},  // not Women's 8
      {'W', "18", "W18", 40, 14.75, 4.75, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Loaded s;
    s.garment.NeckStyle = NeckStyle::VNeck;
    s.garment.OutputFile = "PATTERN.TXT";
    s.Apply(c.letter, c.item);
    EXPECT_EQ(s.garment.SizeCode, c.code);
    EXPECT_EQ(s.sizes.Chest, c.chest);
    EXPECT_EQ(s.sizes.BackShoulderWidth, c.backShoulder);
    EXPECT_EQ(s.sizes.ShoulderWidth, c.shoulder);
    EXPECT_EQ(s.sizes.ShoulderSlope, c.slope);
    EXPECT_EQ(s.setInBack, c.backShoulder);
    EXPECT_EQ(s.setInShoulder, c.shoulder);
    EXPECT_EQ(s.garment.NeckStyle, NeckStyle::VNeck);
    EXPECT_EQ(s.garment.OutputFile, "PATTERN.TXT");
  }
}

TEST(ApplyStandardSize, KeepsTheTableShouldersUnderADroppedShoulder) {
  Loaded s;
  s.Apply('M', "34");
  s.Choose(BodyStyle::DroppedShoulder);
  EXPECT_EQ(s.sizes.BackShoulderWidth, 17);  // half the chest
  // The new size brings its own shoulders, 16 and not 40 / 2 = 20, though the body style stays
  // dropped: Apply doesn't work the dropped width out again.
  s.Apply('M', "40");
  EXPECT_EQ(s.garment.BodyStyle, BodyStyle::DroppedShoulder);
  EXPECT_EQ(s.sizes.BackShoulderWidth, 16);
  EXPECT_EQ(s.sizes.ShoulderWidth, 5.25);
}

TEST(ApplyStandardSize, AnUnknownCodeCopiesNothing) {
  Loaded s;
  s.Apply('W', "12");
  // The code is stored even when no table matches, so SizeCode reads M12 while the measurements
  // are still those of W12.
  s.Apply('M', "12");  // the windows never offer it
  EXPECT_EQ(s.garment.SizeCode, "M12");
  EXPECT_EQ(s.sizes.Chest, 34);
  EXPECT_EQ(s.sizes.ShoulderWidth, 4.375);
  s.Apply('M', "400");  // cut to three characters: "M40"
  EXPECT_EQ(s.garment.SizeCode, "M40");
  EXPECT_EQ(s.sizes.Chest, 40);
}

TEST(ApplyBodyStyle, DroppedShoulderThenSetInRestoresTheSizeLastLoaded) {
  Loaded s;
  s.Apply('M', "40");
  s.Choose(BodyStyle::DroppedShoulder);
  EXPECT_EQ(s.garment.BodyStyle, BodyStyle::DroppedShoulder);
  EXPECT_EQ(s.sizes.BackShoulderWidth, 20);
  EXPECT_EQ(s.sizes.ShoulderWidth, 7.25);  // (20 - 5.5) / 2
  // Without the values Apply recorded, 16 and 5.25 would be lost here, as Choose wrote 20 and 7.25
  // over them.
  s.Choose(BodyStyle::SetInSleeves);
  EXPECT_EQ(s.garment.BodyStyle, BodyStyle::SetInSleeves);
  EXPECT_EQ(s.sizes.BackShoulderWidth, 16);
  EXPECT_EQ(s.sizes.ShoulderWidth, 5.25);
  EXPECT_EQ(s.garment.SizeCode, "M40");
}

TEST(ApplyBodyStyle, DroppedShoulderUsesTheCurrentChestAndNeck) {
  Loaded s;
  s.Apply('M', "36");
  // Edits made after loading count: 36 / 2 = 18 for the back, then (18 - 5) / 2 = 6.5 for the
  // shoulder.
  s.sizes.Chest = 36;
  s.sizes.BackNeckWidth = 5;
  s.Choose(BodyStyle::DroppedShoulder);
  EXPECT_EQ(s.sizes.BackShoulderWidth, 18);
  EXPECT_EQ(s.sizes.ShoulderWidth, 6.5);
}

}  // namespace
}  // namespace purlane
