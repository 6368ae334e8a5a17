#pragma once
// The drawing services of the picture chooser: each draws its piece on the
// graphics screen, shows it, asks whether to print it, prints it if asked,
// and returns with the text screen for the caller to redraw. The garment is
// only read.

#include <functional>
#include <memory>
#include <string>

#include "garment/records.h"
#include "pictures/schematic.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics/console_font.h"
#include "platform/outcome.h"
#include "views/picture_view.h"

namespace purlane {

// What a drawing service needs from the program around it.
struct PictureSurroundings {
  // The text screen, for messages (and the terminal's view of the picture).
  Console& Text;
  // A way to show the picture, or why there is none.
  std::function<OutcomeOf<std::unique_ptr<PictureView>>(const std::string& title)> OpenView;
  // Sends the picture's PNG bytes to the printer as a job with this title.
  std::function<Outcome(const std::string& title, const std::string& png)> Print;
};

// The font of graphics text, read once from the font file, or why no font
// file can be read.
OutcomeOf<const ConsoleFont*> PictureFont();

// The piece shown, and printed if the knitter asks.
void DrawGarmentPiece(Piece piece, const PictureSource& source, PictureSurroundings& around);

// The print job's title: the garment's name and the piece, "Aran - Back".
std::string PrintTitle(Piece piece, const GarmentInfo& garment);

// Writes the bytes of a picture, for a file, a descriptor or the spooler.
StreamWriter PictureWriter(const std::string& png);

// The picture without the screen, as it is printed: the PNG bytes, or why the
// piece cannot be drawn.
OutcomeOf<std::string> PicturePng(Piece piece, const PictureSource& source,
                                  LengthUnit unit = LengthUnit::Inch);

}  // namespace purlane
