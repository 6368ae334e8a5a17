// purlane picture: one piece as F3 draws it, or at true size.

#include "cli/command_line.h"
#include "cli/command_list.h"
#include "cli/option_values.h"
#include "cli/request.h"
#include "pictures/drawing_services.h"
#include "pictures/full_scale.h"
#include "platform/files.h"

namespace purlane {
namespace {

// The format a picture's file name asks for by its extension; a name without
// one (a device, a FIFO), standard output and the printer take the PNG.
std::optional<PictureFormat> PictureFormatOf(const Request& r) {
  if (r.To != Destination::File) return PictureFormat::Png;
  const std::string name = r.OutputPath.substr(r.OutputPath.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return PictureFormat::Png;
  for (const Choice<PictureFormat>& format : kPictureFormats)
    if (Lower(name.substr(dot + 1)) == format.Word) return format.Value;
  return std::nullopt;
}

// Whether the file's format and the sheet options go together.
Outcome CheckPictureFormat(const Request& r) {
  const std::optional<PictureFormat> format = PictureFormatOf(r);
  if (!format)
    return Outcome::Failure("--output: a picture is FILE.png, FILE.svg or FILE.pdf, not \"" +
                            Printable(r.OutputPath) + "\"");
  if (r.Reduction && *format == PictureFormat::Png)
    return Outcome::Failure(
        "--scale is for an SVG or PDF file (--output FILE.svg or FILE.pdf), not a PNG");
  if (r.SheetPaper && *format != PictureFormat::Pdf)
    return Outcome::Failure(std::string("--paper is for a PDF file (--output FILE.pdf), not ") +
                            (*format == PictureFormat::Svg ? "an SVG" : "a PNG"));
  return Outcome::Success();
}

// The piece at true size or half of it, and what the knitter should know
// about its sheets.
Outcome WriteTrueSize(const Request& r, const CommandLineContext& context, Session& session,
                      VectorFormat format) {
  const OutcomeOf<VectorDrawing> drawing =
      DrawTrueSize(*r.Piece, PictureOf(session),
                   {format, r.Reduction.value_or(1), r.SheetPaper.value_or(Paper::A4)});
  if (!drawing) return drawing.Status();
  if (const Outcome written =
          context.System.Disk.Write(r.OutputPath, PictureWriter(drawing.Value().Bytes));
      !written)
    return written;
  if (!drawing.Value().Note.empty()) context.Errors << "purlane: " << drawing.Value().Note << "\n";
  return Outcome::Success();
}

// The picture as F3 prints it: PNG bytes to a file, standard output or lp;
// or a file at true size.
Outcome WritePicture(const Request& r, const CommandLineContext& context, Session& session) {
  switch (PictureFormatOf(r).value_or(PictureFormat::Png)) {
    case PictureFormat::Svg: return WriteTrueSize(r, context, session, VectorFormat::Svg);
    case PictureFormat::Pdf: return WriteTrueSize(r, context, session, VectorFormat::Pdf);
    case PictureFormat::Png: break;
  }
  const OutcomeOf<std::string> png = PicturePng(*r.Piece, PictureOf(session), session.Units);
  if (!png) return png.Status();
  const StreamWriter write = PictureWriter(png.Value());
  switch (r.To) {
    case Destination::StandardOutput:
      return WriteToDescriptor(context.DocumentFd, "standard output", write);
    case Destination::Printer:
      return context.System.Printer.Print(PrintTitle(*r.Piece, session.Garment), write);
    default: return context.System.Disk.Write(r.OutputPath, write);
  }
}

constexpr OptionGroup kGroups[] = {OptionGroup::Garment, OptionGroup::Piece,
                                   OptionGroup::Destination, OptionGroup::Sheet};
constexpr OptionGroup kNeeds[] = {OptionGroup::Piece, OptionGroup::Destination};

constexpr OwnOptionHelp kOwnHelp[] = {
    {"--output",
     "write the PNG to FILE, replacing it whole;\n- writes it to standard output; FILE.svg or\n"
     "FILE.pdf draws the piece at true size instead"},
    {"--printer", "send it to the print spooler (lp)"},
};

}  // namespace

constinit const Command kPictureCommand = {
    .Name = "picture",
    .Summary = "draw one piece to scale, as a PNG, SVG or PDF file",
    .Noun = "a picture",
    .Usage =
        "--piece PIECE [OPTION]... [--scale 1:1|1:2] [--paper a4|letter] --output FILE.png "
        "| --printer",
    .Groups = kGroups,
    .Needs = kNeeds,
    .OutputName = "FILE.png",
    .About =
        "`purlane picture` draws one piece of the same garment to scale, as F3 does,\n"
        "and writes the picture as a PNG file, the same bytes F3 prints. It takes the\n"
        "garment options above and:",
    .OwnHelp = kOwnHelp,
    .AfterOptions =
        "An SVG is one drawing in millimetres, as large as the piece; a PDF is that\n"
        "drawing tiled on A4 or Letter sheets, each with crosses to butt them together\n"
        "and a 10 cm square to check the printer's scale.",
    .Check = CheckPictureFormat,
    .Run = WritePicture,
};

}  // namespace purlane
