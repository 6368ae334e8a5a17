#include "pictures/drawing_services.h"

#include "pictures/picture.h"
#include "pictures/print_or_return.h"
#include "platform/graphics/png_encoder.h"
#include "screen/primitives.h"

namespace purlane {

const ConsoleFont* PictureFont(std::string& why) {
  // Read once and kept: every picture of the run uses the same font.
  static ConsoleFont font;
  if (!font.Loaded()) {
    const Outcome loaded = font.Load(kConsoleFontPath);
    if (!loaded) {
      why = loaded.Message();
      return nullptr;
    }
  }
  return &font;
}

std::string PrintTitle(PieceKind piece, const GarmentInfo& garment) {
  std::string name(garment.GarmentName.view());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? std::string(PieceName(piece)) : name + " - " + PieceName(piece);
}

StreamWriter PictureWriter(const std::string& png) {
  return [&png](std::ostream& out) {
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
  };
}

Outcome PicturePng(PieceKind piece, const Measurements& sizes, const GarmentInfo& garment,
                   std::string& png) {
  if (std::optional<std::string> why = WhyNotDrawable(piece, sizes, garment))
    return Outcome::Failure(*why);
  std::string fontWhy;
  const ConsoleFont* font = PictureFont(fontWhy);
  if (font == nullptr) return Outcome::Failure("Pictures cannot be drawn: " + fontWhy);
  Framebuffer screen(*font);
  DrawPiece(screen, piece, sizes, garment);
  png = EncodePng(screen, kPaperColours);
  return Outcome::Success();
}

void DrawGarmentPiece(PieceKind piece, const Measurements& sizes, const GarmentInfo& garment,
                      PictureSurroundings& around) {
  std::string why;
  const ConsoleFont* font = PictureFont(why);
  if (font == nullptr) {
    MessageBox(around.Text, "Pictures cannot be shown: " + why);
    return;
  }
  if (std::optional<std::string> reason = WhyNotDrawable(piece, sizes, garment)) {
    MessageBox(around.Text, *reason);
    return;
  }
  Framebuffer screen(*font);
  DrawPiece(screen, piece, sizes, garment);
  // What goes to the printer is the picture as drawn, without the box, on paper.
  const std::string png = EncodePng(screen, kPaperColours);
  const std::string title = PrintTitle(piece, garment);
  bool print = false;
  {
    std::unique_ptr<PictureView> view = around.OpenView(title, why);
    if (view == nullptr) {
      MessageBox(around.Text, "The picture cannot be shown: " + why);
      return;
    }
    print = AskPrintOrReturn(screen, *view, kBoxX, kBoxY);
  }  // the window closes here; the text screen is the caller's again
  if (!print) return;
  const Outcome printed = around.Print(title, png);
  if (!printed) MessageBox(around.Text, printed.Message());
}

void DrawBack(const Measurements& sizes, const GarmentInfo& garment, PictureSurroundings& around) {
  DrawGarmentPiece(PieceKind::Back, sizes, garment, around);
}

void DrawFront(const Measurements& sizes, const GarmentInfo& garment, PictureSurroundings& around) {
  DrawGarmentPiece(PieceKind::Front, sizes, garment, around);
}

void DrawSleeve(const Measurements& sizes, const GarmentInfo& garment,
                PictureSurroundings& around) {
  DrawGarmentPiece(PieceKind::Sleeve, sizes, garment, around);
}

}  // namespace purlane
