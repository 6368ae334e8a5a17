#include "screen/primitives.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"

namespace purlane {

namespace {

constexpr int kBeepMilliseconds = 62;
constexpr std::string_view kPressAnyKey = "Press any key to continue.";

// The widest line a message box can hold with its frame and the blank before
// the text still on the screen: CentreColumn must stay at 3 or more.
constexpr std::size_t kMessageWidth = 74;
// Rows 12 onwards; the press-any-key box below starts at row 23.
constexpr std::size_t kMessageLines = 9;

void FillBlank(Console& console, int x1, int y1, int x2, int y2) {
  if (x2 < x1) return;
  const std::string blanks(static_cast<std::size_t>(x2 - x1 + 1), ' ');
  for (int row = y1; row <= y2; ++row) {
    console.MoveTo(x1, row);
    console.Write(blanks);
  }
}

// Wraps at blanks; a word wider than a line is cut into pieces.
std::vector<std::string> MessageLines(std::string_view text) {
  if (text.size() <= kMessageWidth) return {std::string(text)};
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ' && !line.empty()) ++at;
    std::size_t end = text.find(' ', at + 1);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    const std::size_t gap = line.empty() ? 0 : 1;
    if (line.size() + gap + word.size() <= kMessageWidth) {
      if (gap) line += ' ';
      line += word;
      at = end;
    } else if (line.empty()) {
      line = word.substr(0, kMessageWidth);
      at += kMessageWidth;
    } else {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  if (lines.size() > kMessageLines) lines.resize(kMessageLines);
  return lines;
}

}  // namespace

Keystroke ReadKeystroke(Console& console) { return console.ReadKey(); }

void Beep(Console& console) {
  console.Bell();
  // Keys already waiting are read at once: beeps in a burst (a paste a field
  // refuses) must not add up to minutes.
  if (!console.KeyWaiting()) console.Wait(kBeepMilliseconds);
}

void DrawBox(Console& console, int x1, int y1, int x2, int y2, Frame frame) {
  FillBlank(console, x1, y1, x2, y2);
  const bool doubleFrame = frame == Frame::Double;
  const char horizontal = doubleFrame ? Glyph::DoubleHorizontal : Glyph::Horizontal;
  const char vertical = doubleFrame ? Glyph::DoubleVertical : Glyph::Vertical;
  auto put = [&console](int column, int row, char c) {
    console.MoveTo(column, row);
    console.Write(std::string_view(&c, 1));
  };
  put(x1, y1, doubleFrame ? Glyph::DoubleTopLeft : Glyph::TopLeft);
  put(x2, y1, doubleFrame ? Glyph::DoubleTopRight : Glyph::TopRight);
  put(x1, y2, doubleFrame ? Glyph::DoubleBottomLeft : Glyph::BottomLeft);
  put(x2, y2, doubleFrame ? Glyph::DoubleBottomRight : Glyph::BottomRight);
  for (int column = x1 + 1; column <= x2 - 1; ++column) {
    put(column, y1, horizontal);
    put(column, y2, horizontal);
  }
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    put(x1, row, vertical);
    put(x2, row, vertical);
  }
}

int CentreColumn(std::string_view text) {
  return (kScreenColumns - static_cast<int>(text.size())) / 2;
}

void WriteCentred(Console& console, std::string_view text, int row) {
  console.MoveTo(CentreColumn(text), row);
  console.Write(text);
}

std::string PadRight(std::string_view text, std::size_t n) {
  std::string padded(text);
  if (padded.size() < n) padded.append(n - padded.size(), ' ');
  return padded;
}

void MessageBox(Console& console, std::string_view text) {
  // Messages are UTF-8 (a file's name, what lp said); the box is code page 437.
  const std::vector<std::string> lines = MessageLines(Utf8ToCp437(text));
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int c = CentreColumn(std::string(widest, ' '));
  const int lastRow = 12 + static_cast<int>(lines.size());
  SelectColours(console, ColourScheme::WindowText);
  DrawBox(console, c - 2, 11, kScreenColumns - c, lastRow, Frame::Double);
  // One line is centred; several start together at the column of the widest.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    console.MoveTo(c, 12 + static_cast<int>(i));
    console.Write(lines[i]);
  }
  Beep(console);
  PressAnyKey(console);
}

void PressAnyKey(Console& console) {
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  const int x1 = CentreColumn(kPressAnyKey) - 2;
  const int x2 = x1 + static_cast<int>(kPressAnyKey.size()) + 3;
  SelectColours(console, ColourScheme::WindowText);
  DrawBox(console, x1, 23, x2, 25, Frame::Single);
  WriteCentred(console, kPressAnyKey, 24);
  ReadKeystroke(console);
  FillBlank(console, x1, 23, x2, 25);
  console.MoveTo(column, row);
}

std::string DateText(const Clock& clock) {
  const CalendarDate today = clock.Today();
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", today.Month % 100, today.Day % 100,
                today.Year % 100);
  return text;
}

void WrapStep(int& n, int delta, int count) {
  if (delta == -1) {
    n = n == 1 ? count : n - 1;
  } else if (delta == 1) {
    n = n == count ? 1 : n + 1;
  }
}

}  // namespace purlane
