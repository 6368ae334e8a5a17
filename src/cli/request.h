#pragma once
// What the command line asks for, as its options are read.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/knit_along.h"
#include "cli/options.h"
#include "pattern/piece.h"
#include "pattern/session.h"
#include "pictures/full_scale.h"
#include "plan/yarn.h"
#include "vit/vit_file.h"

namespace purlane {

enum class Destination : std::uint8_t { Starting, File, StandardOutput, Printer };
enum class MeasurementSource : std::uint8_t { InchFile, CentimetreFile, Vit };

// A change an option makes to the garment once it is set up.
using GarmentChange = std::function<void(Session& session)>;

struct Request {
  // The garment is set up as on the page: the size, then the body style, then
  // the measurements file; the other garment options then change it in the
  // order given.
  std::optional<std::string> SizeItem;  // letter and the window's two-character text
  std::optional<BodyStyle> Body;
  std::optional<std::string> MeasurementFile;
  MeasurementSource Source = MeasurementSource::InchFile;
  int MeasurementOptions = 0;  // more than one source is refused
  std::vector<GarmentChange> Changes;
  std::optional<std::string> SwatchNote;  // the gauge a swatch gave, for standard error
  VitEase Ease;                           // for a .vit file read or written
  bool EaseGiven = false;

  Destination To = Destination::Starting;
  std::string OutputPath;
  std::optional<purlane::Piece> Piece;
  std::optional<std::string> ExportVit;
  YarnOptions Estimate;
  KnitOptions Knit;
  bool Plain = false;               // the knit-along one line a row
  std::optional<int> Reduction;     // an SVG's or PDF's scale: 1:1, 1:2
  std::optional<Paper> SheetPaper;  // a PDF's sheets

  // The first option given of each group, for a command that takes none.
  std::array<std::string_view, kOptionGroups> FirstOf{};
};

}  // namespace purlane
