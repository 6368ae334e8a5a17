#include "app/garment_pictures.h"

#include "app/selection_window.h"
#include "platform/terminal_console.h"
#include "views/terminal_view.h"
#include "views/window/window_view.h"

namespace purlane {

Keystroke ShowGarmentPictures(PageContext& context, PictureSurroundings& around,
                              const RedrawPage& redraw) {
  return RunStayingWindow(
      context, WindowKind::PictureChooser,
      [&around](PageContext& c, ScreenItem chosen) {
        const Piece piece = chosen == ScreenItem::BackItem    ? Piece::Back
                            : chosen == ScreenItem::FrontItem ? Piece::Front
                                                              : Piece::Sleeve;
        DrawGarmentPiece(piece, PictureOf(c.Data), around);
      },
      redraw);
}

PictureSurroundings ProgramPictureSurroundings(PageContext& context) {
  Console& console = context.Screen;
  PictureSurroundings around{console, {}, {}};
  // Both callbacks hold references, so the console and the printer must outlive the returned
  // surroundings.
  around.OpenView =
      [&console](const std::string& title) -> OutcomeOf<std::unique_ptr<PictureView>> {
    // Keys for a console in memory come from its script, never from a window.
    if (dynamic_cast<TerminalConsole*>(&console) != nullptr)
      return std::move(OpenPictureView(console, "Purlane - " + title).View);
    return std::unique_ptr<PictureView>(std::make_unique<TerminalPictureView>(console));
  };
  Spooler& printer = context.System.Printer;
  around.Print = [&printer](const std::string& title, const std::string& png) {
    return printer.Print(title, PictureWriter(png));
  };
  return around;
}

Keystroke ShowGarmentPictures(PageContext& context, const RedrawPage& redraw) {
  PictureSurroundings around = ProgramPictureSurroundings(context);
  return ShowGarmentPictures(context, around, redraw);
}

}  // namespace purlane
