/*
 * Draws what the pages have in common: the frame with its title, date and footer, the page name,
 * and labels and values in two facing columns. PageFrame clears the screen, so it comes before the
 * other drawing. The helpers choose their own colours before writing, so they do not depend on
 * what was selected earlier.
 */
#include "app/page_frame.h"

#include <algorithm>
#include <string>

#include "screen/character_set.h"
#include "screen/primitives.h"

namespace purlane {

namespace {

constexpr LegalKey kGarmentPageKeys[] = {LegalKey::Help,
                                         LegalKey::CurrentMeasurements,
                                         LegalKey::DrawGarment,
                                         LegalKey::WriteInstructions,
                                         LegalKey::SaveMeasurements,
                                         LegalKey::RecallMeasurements,
                                         LegalKey::Quit,
                                         LegalKey::MoveCursor};
constexpr LegalKey kMeasurementsPageKeys[] = {LegalKey::Help, LegalKey::SaveMeasurements,
                                              LegalKey::RecallMeasurements, LegalKey::MoveCursor,
                                              LegalKey::GarmentInformation};

void WriteAt(Console& console, int column, int row, std::string_view text) {
  console.MoveTo(column, row);
  console.Write(text);
}

}  // namespace

int FirstFieldRow(int count) { return (kScreenRows - count) / 2 + 1; }

// A page other than Garment Information gets the measurement keys. The span points into constant
// arrays, so it stays valid after the return.
std::span<const LegalKey> LegalKeysOf(Page page) {
  if (page == Page::GarmentInformation) return kGarmentPageKeys;
  return kMeasurementsPageKeys;
}

void PageFrame(const PageContext& context, Page page) {
  Console& console = context.Screen;
  // Chosen before Clear so that the emptied screen takes these colours.
  SelectColours(console, ColourScheme::NormalText);
  console.Clear();
  SelectColours(console, ColourScheme::TitleText);
  WriteCentred(console, context.Data.Title.view(), 2);

  SelectColours(console, ColourScheme::FrameText);
  WriteAt(console, 1, 3, kPageNotice);
  const std::string date = DateText(context.System.Calendar);
  // A date of 10 characters starts 10 columns before the last one and so ends one column short of
  // the edge.
  WriteAt(console, kScreenColumns - static_cast<int>(date.size()), 3, date);
  WriteAt(console, 1, 4, std::string(kScreenColumns, Glyph::DoubleHorizontal));
  WriteAt(console, 1, 22, std::string(kScreenColumns, Glyph::Horizontal));
  WriteAt(console, 31, 22, " Legal Keystrokes ");

  // In footer order, whatever order the page lists them in.
  const std::span<const LegalKey> offered = LegalKeysOf(page);
  for (int i = 1; i <= kLegalKeys; ++i) {
    const LegalKey entry = static_cast<LegalKey>(i);
    if (std::find(offered.begin(), offered.end(), entry) == offered.end()) continue;
    const std::string_view text = LegalKeyText(entry);
    // The key name and the rest, from the equals sign on, get different colours. Each text needs
    // that sign: without it the second substr would throw.
    const std::size_t equals = text.find('=');
    console.MoveTo(LegalKeyColumn(entry), LegalKeyRow(entry));
    SelectColours(console, ColourScheme::KeyText);
    console.Write(text.substr(0, equals));
    SelectColours(console, ColourScheme::FrameText);
    console.Write(text.substr(equals));
  }
}

void StepPageLine(Console& console, Page page, int& line, int delta, int count) {
  SelectColours(console, ColourScheme::PageNameText);
  WriteCentred(console, PageName(page), 5);
  WrapStep(line, delta, count);
}

// Right-aligned: a label of 5 characters starts at 38 - 5 + 1 = 34 and fills columns 34 to 38.
void DrawLabel(Console& console, int row, std::string_view label, ColourScheme colours) {
  SelectColours(console, colours);
  WriteAt(console, kLabelEndColumn - static_cast<int>(label.size()) + 1, row, label);
}

// Nothing is cleared behind the value, so a shorter one leaves the tail of a longer one unless the
// caller pads it.
void DrawValue(Console& console, int row, std::string_view value, ColourScheme colours) {
  SelectColours(console, colours);
  WriteAt(console, kValueColumn, row, value);
}

}  // namespace purlane
