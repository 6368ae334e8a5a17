#include "app/selection_window.h"

#include <array>
#include <span>

#include "app/main_loop.h"
#include "app/services.h"
#include "garment/sizes.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "screen/prompt_window.h"

namespace purlane {

namespace {

using enum ScreenItem;
constexpr std::array kBodyStyleItems = {SetInSleevesItem, DroppedShoulderItem};
constexpr std::array kNeckStyleItems = {CrewNeckItem, UNeckItem, PlacketNeckItem, VNeckItem};
constexpr std::array kSizeCategoryItems = {MenItem, WomenItem, ChildItem};
constexpr std::array kDestinationItems = {PrinterItem, FileItem};
constexpr std::array kPictureItems = {BackItem, FrontItem, SleeveItem};
constexpr std::array kChildSizeItems = {Child2, Child4, Child6, Child8, Child10, Child12};
constexpr std::array kMenSizeItems = {Men34, Men36, Men38, Men40, Men42, Men44, Men46, Men48};
constexpr std::array kWomenSizeItems = {Women8, Women10, Women12, Women14, Women16, Women18};

NeckStyle NeckOfItem(ScreenItem item) {
  switch (item) {
    case UNeckItem: return NeckStyle::UNeck;
    case PlacketNeckItem: return NeckStyle::PlacketNeck;
    case VNeckItem: return NeckStyle::VNeck;
    default: return NeckStyle::CrewNeck;
  }
}

WindowKind SizeListOfItem(ScreenItem item) {
  switch (item) {
    case WomenItem: return WindowKind::WomenSizesWindow;
    case ChildItem: return WindowKind::ChildSizesWindow;
    default: return WindowKind::MenSizesWindow;
  }
}

constexpr std::string_view kFilePrompt = "File to put instructions into: ";

std::span<const ScreenItem> ItemsOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::BodyStyleWindow: return kBodyStyleItems;
    case WindowKind::NeckStyleWindow: return kNeckStyleItems;
    case WindowKind::SizeCategoryWindow: return kSizeCategoryItems;
    case WindowKind::DestinationWindow: return kDestinationItems;
    case WindowKind::PictureChooser: return kPictureItems;
    case WindowKind::ChildSizesWindow: return kChildSizeItems;
    case WindowKind::MenSizesWindow: return kMenSizeItems;
    case WindowKind::WomenSizesWindow: return kWomenSizeItems;
  }
  return {};
}

// What Enter on `chosen` does in a window that closes on it; returns the key it
// closes with.
Keystroke Choose(Pages& pages, WindowKind kind, ScreenItem chosen) {
  Session& session = pages.Data;
  const Keystroke enter = PlainKey(Key::Enter);
  switch (kind) {
    case WindowKind::BodyStyleWindow:
      ApplyBodyStyle(session, chosen == DroppedShoulderItem ? BodyStyle::DroppedShoulder
                                                            : BodyStyle::SetInSleeves);
      return enter;
    case WindowKind::NeckStyleWindow: session.Garment.NeckStyle = NeckOfItem(chosen); return enter;
    case WindowKind::SizeCategoryWindow:
      // Whatever closes the size list closes this window too.
      return OpenSelectionWindow(pages, SizeListOfItem(chosen));
    case WindowKind::DestinationWindow:
      if (chosen == PrinterItem) {
        session.Garment.OutputFile = kPrinterDestination;
        return enter;
      }
      return PromptWindow(pages.Screen, kFilePrompt, session.Garment.OutputFile);
    // A size item's text is the size code after its letter.
    case WindowKind::ChildSizesWindow:
      ApplyStandardSize(session, 'C', ScreenText(chosen));
      return enter;
    case WindowKind::MenSizesWindow:
      ApplyStandardSize(session, 'M', ScreenText(chosen));
      return enter;
    case WindowKind::WomenSizesWindow:
      ApplyStandardSize(session, 'W', ScreenText(chosen));
      return enter;
    case WindowKind::PictureChooser: break;  // stays open: RunStayingWindow
  }
  return enter;
}

// Up and Down move the highlight; anything but Enter and Esc beeps. Returns
// Enter or Esc.
Keystroke ReadWindowKey(Pages& pages, int& selection) {
  for (;;) {
    const Keystroke key = ReadKeystroke(pages.Screen);
    if (key == ExtendedKey(Key::Up)) {
      DrawSelectionWindow(pages, selection, -1);
    } else if (key == ExtendedKey(Key::Down)) {
      DrawSelectionWindow(pages, selection, +1);
    } else if (key == PlainKey(Key::Enter) || key == PlainKey(Key::Esc)) {
      return key;
    } else {
      Beep(pages.Screen);
    }
  }
}

}  // namespace

WindowGeometry WindowGeometryOf(const Pages& pages) {
  const int count = ItemCount(pages.WindowItemList);
  const std::string_view first = count > 0 ? ScreenText(pages.WindowItemList[1]) : "";
  const int left = CentreColumn(first) - 2;
  const int top = (kScreenRows - count) / 2 - 1;
  return {left, top, left + static_cast<int>(first.size()) + 4, top + count + 1, left + 2};
}

void LoadWindowItems(Pages& pages, WindowKind kind, WindowStart start, int& selection) {
  pages.WindowItemList.Fill(ScreenItem::None);
  int slot = 1;
  for (ScreenItem item : ItemsOf(kind)) pages.WindowItemList[slot++] = item;
  if (start == WindowStart::FirstItem || kind != WindowKind::PictureChooser) selection = 1;
  DrawSelectionWindow(pages, selection, 0);
}

void DrawSelectionWindow(Pages& pages, int& selection, int delta) {
  Console& console = pages.Screen;
  const int count = ItemCount(pages.WindowItemList);
  WrapStep(selection, delta, count);
  const WindowGeometry at = WindowGeometryOf(pages);
  SelectColours(console, ColourScheme::WindowText);
  DrawBox(console, at.Left, at.Top, at.Right, at.Bottom, Frame::Double);
  for (int i = 1; i <= count; ++i) {
    if (i == selection) SelectColours(console, ColourScheme::Reverse);
    WriteCentred(console, ScreenText(pages.WindowItemList[i]), at.Top + i);
    if (i == selection) SelectColours(console, ColourScheme::WindowText);
  }
  SelectColours(console, ColourScheme::Reverse);
  console.MoveTo(at.ItemColumn, at.Top + selection);
}

Keystroke OpenSelectionWindow(Pages& pages, WindowKind kind) {
  if (kind == WindowKind::PictureChooser) return ShowGarmentPictures(pages);
  int selection = 1;
  LoadWindowItems(pages, kind, WindowStart::FirstItem, selection);
  const Keystroke key = ReadWindowKey(pages, selection);
  if (key == PlainKey(Key::Esc)) return key;  // nothing changes
  return Choose(pages, kind, pages.WindowItemList[selection]);
}

Keystroke RunStayingWindow(Pages& pages, WindowKind kind, const StayingChoice& choose) {
  int selection = 1;
  LoadWindowItems(pages, kind, WindowStart::FirstItem, selection);
  for (;;) {
    const Keystroke key = ReadWindowKey(pages, selection);
    if (key == PlainKey(Key::Esc)) return key;
    choose(pages, pages.WindowItemList[selection]);
    MainLoop(pages, PageLoop::RedrawOnly);
    LoadWindowItems(pages, kind, WindowStart::SameItem, selection);
  }
}

}  // namespace purlane
