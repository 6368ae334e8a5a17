#pragma once
// Asking the terminal what it can show, and the raw side of the terminal that
// the picture views need beside the console: bytes sent as they are, the
// terminal's replies read with a bound before the key loop can see them.
//
// The questions go out together, and a terminal answers them in order:
// - the kitty graphics query (a 1 x 1 image to be checked, not kept), which
//   only a terminal with the kitty graphics protocol answers;
// - the size of a cell and of the text area in pixels (CSI 16 t, CSI 14 t);
// - the largest sixel image (XTSMGRAPHICS);
// - the primary device attributes (DA1), which every terminal of the VT100
//   family answers, last: its reply ends the wait, and its attribute 4 says
//   the terminal draws sixel graphics.
// A terminal that answers nothing costs the bound once a run; the answers are
// kept for the run.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace purlane {

struct TerminalGraphics {
  bool Answered = false;  // the DA1 reply came within the bound
  bool Kitty = false;
  bool Sixel = false;
  // Pixels, 0 where the terminal did not say.
  int CellWidth = 0, CellHeight = 0;
  int TextWidth = 0, TextHeight = 0;
  int SixelWidth = 0, SixelHeight = 0;  // the largest sixel image
  friend bool operator==(const TerminalGraphics&, const TerminalGraphics&) = default;
};

// The window in cells, and in pixels where the terminal says (0 otherwise).
struct TerminalGeometry {
  int Columns = 0, Rows = 0;
  int Width = 0, Height = 0;
  friend bool operator==(const TerminalGeometry&, const TerminalGeometry&) = default;
};

// The questions, as sent.
std::string GraphicsQuestions();

// Takes every whole reply to the questions out of `input`, noting what it
// says in `graphics`; anything else (keys typed meanwhile, a reply not yet
// whole) stays where it is. True once the DA1 reply was among them.
bool TakeGraphicsReplies(std::string& input, TerminalGraphics& graphics);

// Cells of the screen, from 1 as the console counts them.
struct CellArea {
  int Column = 1;
  int Row = 1;
  int Columns = 0;
  int Rows = 0;
};

class TerminalChannel {
 public:
  virtual ~TerminalChannel() = default;
  // The bytes as they are, after what the console has drawn so far, from its
  // cursor. The bytes leave the colours and the cursor unknown to the console;
  // the cells of `covered` are left as the bytes leave them until the program
  // writes into them or clears the screen.
  virtual void WriteRaw(std::string_view bytes, CellArea covered) = 0;
  // Waits up to `timeout` for bytes from the terminal and adds them to
  // Input(); false when none came. Signals are seen to meanwhile.
  virtual bool AwaitInput(std::chrono::milliseconds timeout) = 0;
  // The bytes from the terminal that are not yet taken as keys.
  virtual std::string& Input() = 0;
  // The console's whole screen is sent again on its next refresh, over
  // whatever raw output left on the terminal.
  virtual void RepaintAll() = 0;
  // Colours the terminal shows (0: none, 8, 16 or more).
  virtual int Colours() const = 0;
  // The window's size now.
  virtual TerminalGeometry Geometry() const;

  // What the terminal answered to the questions: asked the first time, with
  // `bound` for the answers, and kept.
  const TerminalGraphics& Graphics(std::chrono::milliseconds bound = kGraphicsBound);
  static constexpr std::chrono::milliseconds kGraphicsBound{1000};

 protected:
  // The terminal owes replies to the questions from now on (true), or has
  // answered them all (false). Replies that come after the bound are no keys
  // either: the console's key reader knows them and waits for their rest.
  virtual void RepliesOwed(bool /*owed*/) {}

 private:
  std::optional<TerminalGraphics> graphics_;
};

}  // namespace purlane
