#include "app/selection_window.h"

#include <array>
#include <span>

#include "app/services.h"
#include "garment/sizes.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "screen/prompt_window.h"

namespace purlane {

namespace {

using enum ScreenItem;
constexpr std::array kBodyStyleItems = {SetInSleevesItem, DroppedShoulderItem, RaglanSleevesItem};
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

BodyStyle BodyOfItem(ScreenItem item) {
  switch (item) {
    case DroppedShoulderItem: return BodyStyle::DroppedShoulder;
    case RaglanSleevesItem: return BodyStyle::Raglan;
    default: return BodyStyle::SetInSleeves;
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

}  // namespace

// The switch has no default, which lets a compiler warn when a new kind lacks its case; a value
// outside the enumeration gets an empty span.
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

namespace {

// What Enter on `chosen` does in a window that closes on it; returns the key it
// closes with.
Keystroke Choose(PageContext& context, WindowKind kind, ScreenItem chosen) {
  Session& session = context.Data;
  const Keystroke enter = PlainKey(Key::Enter);
  switch (kind) {
    case WindowKind::BodyStyleWindow: ApplyBodyStyle(session, BodyOfItem(chosen)); return enter;
    case WindowKind::NeckStyleWindow: session.Garment.NeckStyle = NeckOfItem(chosen); return enter;
    case WindowKind::SizeCategoryWindow:
      // Whatever closes the size list closes this window too.
      return OpenSelectionWindow(context, SizeListOfItem(chosen));
    case WindowKind::DestinationWindow:
      if (chosen == PrinterItem) {
        session.Garment.OutputFile = kPrinterDestination;
        return enter;
      }
      return PromptWindow(context.Screen, kFilePrompt, session.Garment.OutputFile);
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
    case WindowKind::PictureChooser: break;  // stays open: RunStayingWindow draws
  }
  return enter;
}

// Up and Down move the highlight; anything but Enter and Esc beeps. Returns
// Enter or Esc.
Keystroke ReadWindowKey(Console& console, WindowList& window) {
  for (;;) {
    const Keystroke key = ReadKeystroke(console);
    if (key == ExtendedKey(Key::Up)) {
      DrawSelectionWindow(console, window, -1);
    } else if (key == ExtendedKey(Key::Down)) {
      DrawSelectionWindow(console, window, +1);
    } else if (key == PlainKey(Key::Enter) || key == PlainKey(Key::Esc)) {
      return key;
    } else {
      Beep(console);
    }
  }
}

int ItemCount(std::span<const ScreenItem> items) { return static_cast<int>(items.size()); }

}  // namespace

// The frame lies one row above and one below the items, which fill rows top + 1 to top + count.
// Two items of 16 characters give a bottom of top + 3 and a right edge of left + 20, with the text
// starting at left + 2. An empty list is measured as an empty text, because front() needs an
// element.
WindowGeometry WindowGeometryOf(std::span<const ScreenItem> items) {
  const int count = ItemCount(items);
  const std::string_view first = count > 0 ? ScreenText(items.front()) : "";
  const int left = CentreColumn(first) - 2;
  const int top = (kScreenRows - count) / 2 - 1;
  return {left, top, left + static_cast<int>(first.size()) + 4, top + count + 1, left + 2};
}

WindowList WindowListOf(WindowKind kind) { return {ItemsOf(kind), 1}; }

// A delta of 0 draws the window without moving the highlight. The window is passed by reference
// because the new selection is stored in it, where Highlighted later reads it.
void DrawSelectionWindow(Console& console, WindowList& window, int delta) {
  const int count = ItemCount(window.Items);
  WrapStep(window.Selection, delta, count);
  const WindowGeometry at = WindowGeometryOf(window.Items);
  SelectColours(console, ColourScheme::WindowText);
  DrawBox(console, at.Left, at.Top, at.Right, at.Bottom, Frame::Double);
  for (int i = 1; i <= count; ++i) {
    if (i == window.Selection) SelectColours(console, ColourScheme::Reverse);
    WriteCentred(console, ScreenText(window.Items[static_cast<std::size_t>(i - 1)]), at.Top + i);
    if (i == window.Selection) SelectColours(console, ColourScheme::WindowText);
  }
  // Reverse is still selected on return, so whatever draws next has to choose its own colours.
  SelectColours(console, ColourScheme::Reverse);
  console.MoveTo(at.ItemColumn, at.Top + window.Selection);
}

namespace {

ScreenItem Highlighted(const WindowList& window) {
  return window.Items[static_cast<std::size_t>(window.Selection - 1)];
}

}  // namespace

// The list is built anew on each call, so the highlight starts on the first item and not on the
// session's current value.
Keystroke OpenSelectionWindow(PageContext& context, WindowKind kind) {
  WindowList window = WindowListOf(kind);
  DrawSelectionWindow(context.Screen, window, 0);
  const Keystroke key = ReadWindowKey(context.Screen, window);
  if (key == PlainKey(Key::Esc)) return key;  // nothing changes
  return Choose(context, kind, Highlighted(window));
}

Keystroke RunStayingWindow(PageContext& context, WindowKind kind, const StayingChoice& choose,
                           const RedrawPage& redraw) {
  WindowList window = WindowListOf(kind);
  DrawSelectionWindow(context.Screen, window, 0);
  for (;;) {
    const Keystroke key = ReadWindowKey(context.Screen, window);
    if (key == PlainKey(Key::Esc)) return key;
    // The window lives outside the loop, so the highlight stays on the item just chosen. The page
    // is redrawn before the window, since the other order would let the page cover it. Only Esc
    // leaves the loop.
    choose(context, Highlighted(window));
    redraw();
    DrawSelectionWindow(context.Screen, window, 0);
  }
}

}  // namespace purlane
