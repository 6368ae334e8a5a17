#include "pictures/drawing_services.h"

#include "pictures/picture.h"
#include "pictures/print_or_return.h"
#include "platform/graphics/png_encoder.h"
#include "screen/primitives.h"

namespace purlane {

OutcomeOf<const ConsoleFont*> PictureFont() {
  // Read once and kept: every picture of the run uses the same font.
  static ConsoleFont font;
  if (!font.Loaded()) {
    // A failed load returns its reason, and a later call that still finds the font unloaded tries
    // again.
    if (const Outcome loaded = font.Load(kConsoleFontPath); !loaded) return loaded;
  }
  return &font;
}

std::string PrintTitle(Piece piece, const GarmentInfo& garment) {
  std::string name(garment.GarmentName.view());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Trailing blanks are gone by now: "Aran  " gives "Aran - Back", and a name of blanks alone
  // gives just "Back".
  return name.empty() ? std::string(PieceName(piece)) : name + " - " + PieceName(piece);
}

StreamWriter PictureWriter(const std::string& png) {
  // The writer holds a reference to the string, not a copy, so the string must outlive it.
  return [&png](std::ostream& out) {
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
  };
}

OutcomeOf<std::string> PicturePng(Piece piece, const PictureSource& source, LengthUnit unit) {
  if (Outcome drawable = CheckDrawable(piece, source); !drawable) return drawable;
  const OutcomeOf<const ConsoleFont*> font = PictureFont();
  if (!font) return Outcome::Failure("Pictures cannot be drawn: " + font.Message());
  Framebuffer screen(*font.Value());
  DrawPiece(screen, piece, source, unit);
  return EncodePng(screen, kPaperColours);
}

void DrawGarmentPiece(Piece piece, const PictureSource& source, PictureSurroundings& around) {
  const OutcomeOf<const ConsoleFont*> font = PictureFont();
  if (!font) {
    MessageBox(around.Text, "Pictures cannot be shown: " + font.Message());
    return;
  }
  if (const Outcome drawable = CheckDrawable(piece, source); !drawable) {
    MessageBox(around.Text, drawable.Message());
    return;
  }
  Framebuffer screen(*font.Value());
  DrawPiece(screen, piece, source);
  // What goes to the printer is the picture as drawn, without the box, on paper.
  const OutcomeOf<std::string> png = EncodePng(screen, kPaperColours);
  if (!png) {
    MessageBox(around.Text, png.Message());
    return;
  }
  const std::string title = PrintTitle(piece, source.Garment);
  bool print = false;
  {
    OutcomeOf<std::unique_ptr<PictureView>> view = around.OpenView(title);
    if (!view) {
      MessageBox(around.Text, "The picture cannot be shown: " + view.Message());
      return;
    }
    print = AskPrintOrReturn(screen, *view.Value(), kBoxX, kBoxY);
  }  // the window closes here; the text screen is the caller's again
  if (!print) return;
  const Outcome printed = around.Print(title, png.Value());
  if (!printed) MessageBox(around.Text, printed.Message());
}

}  // namespace purlane
