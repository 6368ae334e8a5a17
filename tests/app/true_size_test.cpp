// `purlane picture --output FILE.svg|FILE.pdf`: the piece at true size or half
// of it, measured as a knitter would measure the sheet. The SVG is read as
// XML and its outline's points taken; the PDF is rasterised by poppler and
// its calibration square's pixels counted.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/starting_garment.h"
#include "garment/sizes.h"
#include "garment/units.h"
#include "pictures/full_scale.h"
#include "pictures/schematic.h"
#include "support/command_line_fixture.h"
#include "support/picture_for.h"
#include "support/run_binary.h"
#include "support/scratch.h"

namespace purlane {
namespace {

namespace fs = std::filesystem;
using testing::CommandLineTest;
using testing::ReadAll;
using testing::Result;

// The smallest upright rectangle around the points added. It starts inside out, so the first point
// sets all four sides; with no point the width and height are minus infinity and fail a comparison
// with a real size. The initialisers read Left, which must stay declared first.
struct Box {
  double Left = std::numeric_limits<double>::infinity(), Top = Left;
  double Right = -Left, Bottom = -Left;
  void Add(double x, double y) {
    Left = std::min(Left, x), Right = std::max(Right, x);
    Top = std::min(Top, y), Bottom = std::max(Bottom, y);
  }
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
};

// The value of one declaration in a style attribute: "stroke" in
// "fill:none;stroke:rgb(0%,0%,0%)".
std::string StyleValue(const std::string& style, const std::string& property) {
  // Takes the declarations one by one between semicolons and compares the whole name before the
  // colon, so "stroke" does not match "stroke-width". A property that is not there gives an empty
  // string.
  std::istringstream declarations(style);
  for (std::string declaration; std::getline(declarations, declaration, ';');) {
    const std::size_t colon = declaration.find(':');
    if (colon != std::string::npos && declaration.substr(0, colon) == property)
      return declaration.substr(colon + 1);
  }
  return {};
}

std::string Attribute(xmlNode* node, const char* name) {
  // xmlGetProp returns a copy that the caller must free, or null when the attribute is absent,
  // which becomes an empty string here. The text is copied out before the free.
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

// The points of a path's data in absolute commands (M, L, C, Z), which is
// all cairo writes.
Box PathBox(const std::string& data) {
  // Reads the numbers in pairs as x and y, with blanks between letters and numbers: "M 10 20 L 30
  // 5 Z" gives 10 to 30 across and 5 to 20 down. A curve's control points count as points too, so
  // a box around curves can be larger than the line drawn.
  Box box;
  std::istringstream in(data);
  std::vector<double> numbers;
  for (std::string token; in >> token;) {
    if (std::isalpha(static_cast<unsigned char>(token[0]))) {
      // A lower-case command would give offsets instead of positions, and H or V a single number
      // that puts the pairs out of step.
      EXPECT_NE(std::string("MLCZ").find(token[0]), std::string::npos) << token;
      continue;
    }
    numbers.push_back(std::stod(token));
    if (numbers.size() == 2) {
      box.Add(numbers[0], numbers[1]);
      numbers.clear();
    }
  }
  return box;
}

// What is needed to measure the drawing: its black outlines in viewBox units and the millimetres
// one such unit stands for on the sheet.
struct SvgOutline {
  double MmPerUnit = 0;
  std::vector<Box> Outlines;  // stroked in the outline's black, outside the glyphs
};

// Goes through a node and its later siblings, and into the children of each element except defs,
// adding the boxes it finds to those already there. A null node ends the walk.
void FindOutlines(xmlNode* node, SvgOutline& found) {
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string name = reinterpret_cast<const char*>(n->name);
    if (name == "defs") continue;  // the glyphs of the figures
    if (name == "path" && StyleValue(Attribute(n, "style"), "stroke") == "rgb(0%,0%,0%)") {
      // PathBox applies no transform, so one on the path would make its points something other
      // than viewBox units.
      EXPECT_EQ(Attribute(n, "transform"), "") << "the outline is drawn untransformed";
      found.Outlines.push_back(PathBox(Attribute(n, "d")));
    }
    FindOutlines(n->children, found);
  }
}

// Parses the drawing and returns copies of what was measured, so nothing points into the tree once
// it is freed. Text that is not XML gives a failure and no outlines, and the caller's count check
// stops there.
SvgOutline ReadSvg(const std::string& text) {
  SvgOutline found;
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "drawing.svg", nullptr,
                              XML_PARSE_NONET);
  if (doc == nullptr) {
    ADD_FAILURE() << "not XML";
    return found;
  }
  xmlNode* root = xmlDocGetRootElement(doc);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(root->name)), "svg");
  const std::string width = Attribute(root, "width");
  EXPECT_TRUE(width.ends_with("mm")) << width;
  std::istringstream viewBox(Attribute(root, "viewBox"));
  double x = 0, y = 0, w = 0;
  viewBox >> x >> y >> w;
  // stod stops at the "mm". A width of 500mm over a viewBox 1000 wide makes each unit 0.5 mm.
  found.MmPerUnit = std::stod(width) / w;
  FindOutlines(root->children, found);
  xmlFreeDoc(doc);
  return found;
}

// One piece to draw: the enums build the expected shape, while pieceWord and the options go on the
// command line, so the two have to describe the same piece.
struct TrueSizeCase {
  const char* size;  // as the size tables write it: "M40", "W 8"
  BodyStyle body;
  NeckStyle neck;
  Piece piece;
  const char* pieceWord;
  // Divides the true size: 1 for full scale, 2 for half.
  int reduction;
  std::vector<std::string> options;  // the gauges, unless the starting garment's
};

std::vector<std::string> Args(const TrueSizeCase& c, const std::string& output) {
  std::vector<std::string> args{"picture",
                                "--piece",
                                c.pieceWord,
                                "--size",
                                c.size,
                                "--body",
                                c.body == BodyStyle::DroppedShoulder ? "dropped"
                                : c.body == BodyStyle::Raglan        ? "raglan"
                                                                     : "set-in",
                                "--neck",
                                c.neck == NeckStyle::VNeck ? "v" : "crew",
                                "--scale",
                                c.reduction == 2 ? "1:2" : "1:1",
                                "--output",
                                output};
  args.insert(args.end(), c.options.begin(), c.options.end());
  return args;
}

// The piece the drawing should measure: its widest row and its length as the
// instructions knit them, in inches.
PieceShape ShapeFor(const TrueSizeCase& c) {
  Session session;
  SetStartingGarment(session, 2024, 3, 9);
  ApplyStandardSize(session, c.size[0], c.size + 1);
  ApplyBodyStyle(session, c.body);
  session.Garment.NeckStyle = c.neck;
  for (std::size_t i = 0; i + 1 < c.options.size(); i += 2) {
    Real& gauge =
        c.options[i] == "--stitch-gauge" ? session.Garment.StitchGauge : session.Garment.RowGauge;
    gauge = ReadGauge(c.options[i + 1]).value();
  }
  return testing::PictureFor(session.Sizes, session.Garment).Shape.Of(c.piece);
}

TEST_F(CommandLineTest, AnSvgOutlineIsThePieceAtItsScale) {
  const std::vector<TrueSizeCase> cases{
      {"M40", BodyStyle::SetInSleeves, NeckStyle::CrewNeck, Piece::Back, "back", 1, {}},
      {"M40", BodyStyle::SetInSleeves, NeckStyle::VNeck, Piece::Front, "front", 2, {}},
      {"W 8", BodyStyle::DroppedShoulder, NeckStyle::CrewNeck, Piece::Sleeve, "sleeve", 1, {}},
      {"C 4",
       BodyStyle::SetInSleeves,
       NeckStyle::CrewNeck,
       Piece::Sleeve,
       "sleeve",
       2,
       {"--stitch-gauge", "30/10cm", "--row-gauge", "42/10cm"}},
      {"M48", BodyStyle::DroppedShoulder, NeckStyle::VNeck, Piece::Back, "back", 2, {}},
      {"M40", BodyStyle::Raglan, NeckStyle::CrewNeck, Piece::Sleeve, "sleeve", 1, {}},
      {"C 4", BodyStyle::Raglan, NeckStyle::VNeck, Piece::Front, "front", 2, {}},
  };
  for (const TrueSizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + PieceName(c.piece) +
                 " 1:" + std::to_string(c.reduction));
    const fs::path svg = scratch_ / "piece.svg";
    const Result run = Call(Args(c, svg.string()));
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const PieceShape shape = ShapeFor(c);
    const SvgOutline found = ReadSvg(ReadAll(svg));
    ASSERT_EQ(found.Outlines.size(), 1u);
    const double mmPerInch = 25.4 / c.reduction;
    EXPECT_NEAR(found.Outlines[0].Width() * found.MmPerUnit, 2 * shape.HalfWidth * mmPerInch, 0.5);
    EXPECT_NEAR(found.Outlines[0].Height() * found.MmPerUnit, shape.Height * mmPerInch, 0.5);
  }
}

// The P6 image poppler writes: width, height and the RGB bytes.
struct Raster {
  int Width = 0, Height = 0;
  std::string Pixels;
};

// Reads the text header, then keeps the rest as raw bytes. "P6\n850 1100\n255\n" is 16 bytes long,
// so the pixels start at offset 16.
Raster ReadPpm(const std::string& bytes) {
  Raster image;
  std::istringstream in(bytes);
  std::string magic;
  int depth = 0;
  in >> magic >> image.Width >> image.Height >> depth;
  // Exactly one blank or newline ends the header. Skipping more could swallow pixel bytes that
  // happen to have the value of a blank.
  in.get();
  EXPECT_EQ(magic, "P6");
  image.Pixels = bytes.substr(static_cast<std::size_t>(in.tellg()));
  return image;
}

// Where the square's ink is, whatever is drawn over it.
Box SquareOf(const Raster& image) {
  Box box;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // Three bytes to a pixel, row after row: in an image 850 wide, x = 2 and y = 1 start at 3 *
      // 852 = 2556.
      const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.Width + x);
      // A pixel beyond the end of a truncated image is no ink. Otherwise the three channels must
      // each lie within 3 of the square's colour, and the loop stops at the first that does not.
      bool ink = at + 2 < image.Pixels.size();
      for (int c = 0; c < 3 && ink; ++c)
        ink = std::abs(static_cast<unsigned char>(image.Pixels[at + c]) - kCalibrationInk[c]) <= 3;
      if (ink) box.Add(x, y);
    }
  }
  return box;
}

// Runs a program, expects status 0 and returns its standard output. The files out and err in the
// folder are overwritten by the next run; having no .ppm ending, they are not counted as sheets.
std::string RunTool(const std::string& program, const std::vector<std::string>& args,
                    const fs::path& folder) {
  const testing::ProgramRun run =
      testing::RunBinary(program, args, (folder / "out").string(), (folder / "err").string());
  EXPECT_EQ(run.Status, 0) << program << ": " << ReadAll(folder / "err");
  return ReadAll(folder / "out");
}

// The lookup is done by the shell's own command -v, hence /bin/sh. The name goes into the shell's
// text unquoted, so it must be a plain word.
bool OnPath(const std::string& program) {
  return testing::RunBinary("/bin/sh", {"-c", "command -v " + program}, "/dev/null", "/dev/null")
             .Status == 0;
}

// Whether a pixel of the sheet is printed on, and whether it is the square's.
bool Inked(const Raster& image, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.Width + x);
  for (int c = 0; c < 3; ++c)
    if (static_cast<unsigned char>(image.Pixels[at + c]) < 0xF0) return true;
  return false;
}
bool SquareInk(const Raster& image, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.Width + x);
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<unsigned char>(image.Pixels[at + c]) - kCalibrationInk[c]) > 3)
      return false;
  return true;
}

// What is printed outside the part a sheet is trimmed to: the pixels off the
// corner crosses' arms (trimming cuts everything else away).
int PrintedOutsideTheCrosses(const Raster& image, double pixelsPerMm) {
  const double margin = 12 * pixelsPerMm, arm = 6 * pixelsPerMm, slack = 1.5;
  const double lines[2][2] = {{margin, image.Width - margin}, {margin, image.Height - margin}};
  const auto onArm = [&](double x, double y) {
    for (double cx : lines[0])
      for (double cy : lines[1])
        if ((std::abs(x - cx) <= slack && std::abs(y - cy) <= arm + slack) ||
            (std::abs(y - cy) <= slack && std::abs(x - cx) <= arm + slack))
          return true;
    return false;
  };
  int outside = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // The drawing is cut at the trim line; its edge pixels may spill over it.
      const bool inPart = x > margin - 2 && x < image.Width - margin + 2 && y > margin - 2 &&
                          y < image.Height - margin + 2;
      if (!inPart && Inked(image, x, y) && !onArm(x, y)) ++outside;
    }
  }
  return outside;
}

TEST_F(CommandLineTest, APdfIsTiledOnItsPaperWithItsLabelsInsideTheCrossesAndATenCentimetreSquare) {
  if (!OnPath("pdfinfo") || !OnPath("pdftoppm"))
    GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps installs it)";
  const struct {
    std::vector<std::string> paper;
    double width, height;  // points
    const char* piece;
    const char* scale;
    int pages;
  } cases[] = {
      {{}, 595.276, 841.89, "back", "1:2", 4},
      {{"--paper", "letter"}, 612, 792, "sleeve", "1:1", 9},
      {{"--paper", "A4"}, 595.276, 841.89, "front", "1:1", 9},
      // 526 x 767 mm of outline and its lines: 3 x 3 sheets' 558 x 819 mm.
      {{}, 595.276, 841.89, "back", "1:1", 9},
      // A raglan sleeve, its top higher than a cap's.
      {{"--body", "raglan"}, 595.276, 841.89, "sleeve", "1:2", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " " + c.scale);
    testing::ScratchFolder folder;
    const fs::path pdf = folder / "piece.pdf";
    std::vector<std::string> args{"picture", "--piece", c.piece,    "--size",    "M40",
                                  "--scale", c.scale,   "--output", pdf.string()};
    args.insert(args.end(), c.paper.begin(), c.paper.end());
    const Result run = Call(args);
    ASSERT_EQ(run.Status, 0) << run.Errors;

    std::istringstream info(RunTool("pdfinfo", {pdf.string()}, folder.path()));
    int pages = 0;
    double width = 0, height = 0;
    for (std::string line; std::getline(info, line);) {
      if (line.starts_with("Pages:")) pages = std::stoi(line.substr(6));
      if (line.starts_with("Page size:"))
        std::sscanf(line.c_str(), "Page size: %lf x %lf", &width, &height);
    }
    EXPECT_NEAR(width, c.width, 0.5);
    EXPECT_NEAR(height, c.height, 0.5);
    EXPECT_GT(pages, 1) << "a sweater's piece is larger than one sheet";
    EXPECT_EQ(pages, c.pages);
    EXPECT_NE(run.Errors.find("Tiled on " + std::to_string(pages) + " "), std::string::npos)
        << run.Errors;

    RunTool("pdftoppm", {"-r", "100", pdf.string(), (folder / "sheet").string()}, folder.path());
    int sheets = 0, squares = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().extension() != ".ppm") continue;
      ++sheets;
      SCOPED_TRACE(entry.path().filename().string());
      const Raster image = ReadPpm(ReadAll(entry.path()));
      EXPECT_EQ(PrintedOutsideTheCrosses(image, 100 / 25.4), 0)
          << "every label is inside the crosses";
      const Box square = SquareOf(image);
      if (square.Width() < 0) continue;  // no room on this sheet
      ++squares;
      // 10 cm at 100 pixels to the inch, to half a millimetre.
      EXPECT_NEAR(square.Width() + 1, 100 / 2.54 * 10, 2);
      EXPECT_NEAR(square.Height() + 1, 100 / 2.54 * 10, 2);
      // Where nothing else is drawn: its ink is whole inside its edges.
      int covered = 0;
      for (int y = static_cast<int>(square.Top) + 2; y <= square.Bottom - 2; ++y)
        for (int x = static_cast<int>(square.Left) + 2; x <= square.Right - 2; ++x)
          covered += SquareInk(image, x, y) ? 0 : 1;
      EXPECT_EQ(covered, 0) << "pixels of the drawing on the square";
    }
    EXPECT_EQ(sheets, pages);
    EXPECT_GE(squares, 1);
  }
}

// A half-scale sheet takes what its width allows; the knitter is told when a
// piece is wider.
TEST_F(CommandLineTest, APieceWiderThanAChartingSheetSaysSo) {
  const Result wide = Call({"picture", "--piece", "back", "--size", "M48", "--scale", "1:1",
                            "--output", (scratch_ / "back.svg").string()});
  ASSERT_EQ(wide.Status, 0) << wide.Errors;
  // rfind from position 0 finds the text at the very start or not at all.
  EXPECT_EQ(wide.Errors.rfind("purlane: The back is ", 0), 0u) << wide.Errors;
  EXPECT_NE(wide.Errors.find("wider than a full-scale charting sheet's 60 cm."), std::string::npos)
      << wide.Errors;
  const Result narrow = Call({"picture", "--piece", "sleeve", "--size", "C4", "--scale", "1:2",
                              "--output", (scratch_ / "sleeve.svg").string()});
  ASSERT_EQ(narrow.Status, 0) << narrow.Errors;
  // A drawing that fits is made without a word on standard error.
  EXPECT_EQ(narrow.Errors, "");
}

TEST_F(CommandLineTest, BadSheetOptionsGiveTwoAndWriteNothing) {
  const std::string svg = (scratch_ / "back.svg").string();
  const std::string png = (scratch_ / "back.png").string();
  const std::string pdf = (scratch_ / "back.pdf").string();
  const std::string jpg = (scratch_ / "back.jpg").string();
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--scale", "1:3", "--output", svg}, "--scale takes 1:1 or 1:2, not \"1:3\""},
      {{"--scale", "1:2", "--output", png},
       "--scale is for an SVG or PDF file (--output FILE.svg or FILE.pdf), not a PNG"},
      {{"--scale", "1:1", "--output", "-"},
       "--scale is for an SVG or PDF file (--output FILE.svg or FILE.pdf), not a PNG"},
      {{"--scale", "1:1", "--printer"},
       "--scale is for an SVG or PDF file (--output FILE.svg or FILE.pdf), not a PNG"},
      {{"--output", jpg},
       "--output: a picture is FILE.png, FILE.svg or FILE.pdf, not \"" + jpg + "\""},
      {{"--paper", "a3", "--output", pdf}, "--paper takes a4 or letter, not \"a3\""},
      {{"--paper", "letter", "--output", svg},
       "--paper is for a PDF file (--output FILE.pdf), not an SVG"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"picture", "--piece", "back"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result run = Call(args);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(run.Status, 2);
    // The first line of the errors is compared whole; further lines may follow it.
    EXPECT_EQ(run.Errors.substr(0, run.Errors.find('\n')), "purlane: " + c.message);
    EXPECT_EQ(run.Document, "");
    EXPECT_TRUE(spooler_.Jobs.empty());
  }
  // Another command that is given --scale refuses it by name, with the same status 2.
  const Result plan = Call({"plan", "--piece", "back", "--scale", "1:2"});
  EXPECT_EQ(plan.Status, 2);
  EXPECT_EQ(plan.Errors.substr(0, plan.Errors.find('\n')),
            "purlane: --scale is for purlane picture");
  // After all the refused calls the scratch folder may hold nothing but a file called stdout: no
  // drawing, not even an empty one.
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch_.path()))
    EXPECT_EQ(entry.path().filename(), "stdout") << "written: " << entry.path();
}

// A drawing that cannot be written says why, and the file it would replace
// stays as it was.
TEST_F(CommandLineTest, ADrawingThatCannotBeWrittenKeepsTheOldFile) {
  // The folder "no" is never made, so opening a file in it fails.
  const std::string nowhere = (scratch_ / "no" / "back.pdf").string();
  const Result missing = Call({"picture", "--piece", "back", "--output", nowhere});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Errors, "purlane: Cannot write " + nowhere + ": No such file or directory.\n");

  testing::MountedFolder disk(scratch_ / "disk", "size=64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const char* names[] = {"back.svg", "back.pdf"};
  // The old drawings have to be written while the small disk still takes writes, before ReadOnly
  // below. Where the disk cannot be mounted or made read-only, the rest is skipped with the
  // reason.
  for (const char* name : names) testing::WriteAll(disk.path() / name, "the old drawing");
  if (!disk.ReadOnly()) GTEST_SKIP() << disk.Why();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const fs::path old = disk.path() / name;
    const Result run = Call({"picture", "--piece", "back", "--output", old.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors.rfind("purlane: Cannot write " + old.string() + ": ", 0), 0u)
        << run.Errors;
    EXPECT_NE(run.Errors.find("Read-only file system"), std::string::npos) << run.Errors;
    // The old bytes must still be there in full after the failed call, for the SVG and the PDF
    // alike.
    EXPECT_EQ(ReadAll(old), "the old drawing");
  }
}

}  // namespace
}  // namespace purlane
