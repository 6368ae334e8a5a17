#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>

#include "app/knit_along.h"
#include "app/starting_garment.h"
#include "garment/measurement_file.h"
#include "garment/plain_decimal.h"
#include "garment/sizes.h"
#include "garment/units.h"
#include "garment/vit_file.h"
#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "pictures/drawing_services.h"
#include "pictures/full_scale.h"
#include "plan/plan.h"
#include "plan/plan_table.h"
#include "plan/yarn.h"
#include "platform/terminal_console.h"
#include "writer/finished_measurements.h"
#include "writer/instructions.h"
#include "writer/output.h"

#ifndef PURLANE_VERSION
// A build that defines the macro beforehand keeps its own value; otherwise --version prints
// "purlane unknown".
#define PURLANE_VERSION "unknown"
#endif

namespace purlane {
namespace {

// Starting doubles as "neither --output nor --printer was given": CheckRequest compares with it to
// tell a missing destination from a chosen one, so no option handler may set it.
enum class Destination { Starting, File, StandardOutput, Printer };
enum class MeasurementSource { InchFile, CentimetreFile, Vit };

// What the command line asks for; every field left empty keeps the starting
// garment's value.
struct Request {
  std::optional<std::string> Name, Designer, Date, Yarn, MainTension, RibTension;
  std::optional<std::string> SizeItem;  // letter and the window's two-character text
  std::optional<std::string> MeasurementFile;
  // Means something only while MeasurementFile is set, since one handler writes both together.
  MeasurementSource Source = MeasurementSource::InchFile;
  int MeasurementOptions = 0;             // more than one source is refused
  std::optional<std::string> SwatchNote;  // the gauge a swatch gave, for standard error
  std::optional<std::string> ExportVit;   // purlane measurements
  std::optional<BodyStyle> Body;
  std::optional<NeckStyle> Neck;
  std::optional<Real> StitchGauge, RowGauge;
  std::optional<int> BedNeedles;
  std::optional<LengthUnit> Units;
  Destination To = Destination::Starting;
  std::string OutputPath;
  // The type is qualified because the member has the same name, and inside the struct plain Piece
  // would then mean two things.
  std::optional<purlane::Piece> Piece;  // purlane picture
  YarnOptions Estimate;                 // purlane yarn
  std::string FirstYarnOption;          // for a command that takes none
  bool Plain = false;                   // purlane knit
  bool Reset = false;
  // Empty means that nothing was said about the bell, and --no-bell stores false. Test for
  // presence, not for the value, to learn whether the option was given.
  std::optional<bool> Bell;
  std::optional<int> Reduction;     // an SVG's or PDF's scale: 1:1, 1:2
  std::optional<Paper> SheetPaper;  // a PDF's sheets
};

// Printable ASCII only. A byte of a multi-byte UTF-8 character falls outside the range whether
// char is signed (negative) or unsigned (above '~'), so accented names are refused.
bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }
bool IsDateCharacter(char c) { return (c >= '0' && c <= '9') || c == '/'; }
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Only A to Z change, whatever the locale; other bytes pass through as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A text as the page's field would keep it: only the characters it accepts,
// cut to its capacity, no trailing blanks.
Outcome TakeText(std::string_view option, std::string_view value, std::size_t capacity,
                 bool (*allowed)(char), std::string_view allowedWords,
                 std::optional<std::string>& slot) {
  // The whole value is tested before it is cut, so a character the field does not accept is
  // refused even where it lies beyond the capacity.
  for (char c : value) {
    if (!allowed(c)) {
      return Outcome::Failure(std::string(option) + " takes " + std::string(allowedWords));
    }
  }
  // The blanks go after the cut, because the cut can itself end on one: with a capacity of 5,
  // "Blue sweater" becomes "Blue " and then "Blue". An empty value is accepted and stored as an
  // empty text, which still replaces the starting garment's.
  std::string text(value.substr(0, capacity));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  slot = text;
  return Outcome::Success();
}

// As the page takes it, but what the page would read as 0 is refused, and so
// are the blanks the page pads with; or per a length, "30/10cm", unrounded.
Outcome TakeGauge(std::string_view option, std::string_view value, std::optional<Real>& slot) {
  // A slash picks the reader. The width limit and the ban on blanks hold only for a plain number;
  // "30/10cm" goes whole to ReadGauge, however long it is.
  const bool perLength = value.find('/') != value.npos;
  const std::optional<Real> number =
      perLength ? ReadGauge(value)
      : value.size() <= static_cast<std::size_t>(kNumberWidth) && value.find(' ') == value.npos
          ? ReadPlainDecimal(value)
          : std::nullopt;
  if (!number) {
    return Outcome::Failure(std::string(option) + " takes a number such as 7 or 6.5 (at most " +
                            std::to_string(kNumberWidth) +
                            " characters), or one per a length such as 30/10cm or 30/4in");
  }
  slot = *number;
  return Outcome::Success();
}

// A bed of 1 to 9999 needles, in digits.
Outcome TakeNeedles(std::string_view value, std::optional<int>& slot) {
  int needles = 0;
  // from_chars stops at the first character that is not a digit, so the end pointer has to be
  // compared as well: "200x" reads as 200 but stops one short of the end and is refused. A number
  // too large for an int comes back as a failure, not as a wrapped value.
  const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), needles);
  if (value.empty() || value.front() == '-' || value.front() == '+' || failure != std::errc() ||
      end != value.data() + value.size() || needles < 1 || needles > 9999) {
    return Outcome::Failure(
        "--needles takes a whole number of needles from 1 to 9999, such as 200");
  }
  slot = needles;
  return Outcome::Success();
}

// "M40", "m 40", "W8", "W 8", "c12": the group letter and the size window's
// two-character item text.
Outcome TakeSize(std::string_view value, std::optional<std::string>& slot) {
  // Works on a lower-case copy, then builds the table's spelling: "w8" gives the number "8", which
  // is padded to " 8", and the letter 'W', so the code looked for is "W 8". "M40" already has two
  // characters and is looked for as "M40".
  std::string text = Lower(value);
  std::string item;
  if (!text.empty()) {
    std::string number = text.substr(1);
    while (!number.empty() && number.front() == ' ') number.erase(0, 1);
    if (number.size() == 1) number = " " + number;
    // Turns a lower-case letter into its capital. For any other first character the result matches
    // no group letter, so item stays empty and the size is reported as unknown.
    char letter = static_cast<char>(text[0] - 'a' + 'A');
    for (const SizeTable& table : kSizeTables) {
      if (number.size() == 2 && table.Code == std::string(1, letter) + number) item = table.Code;
    }
  }
  if (item.empty()) {
    return Outcome::Failure("unknown size \"" + Printable(value) +
                            "\" (sizes are M34 ... M48, W8 ... W18 and C2 ... C12)");
  }
  // Keeps the code with its padding blank, since BuildGarment splits it by position: the first
  // character is the group and the rest is the item text.
  slot = item;
  return Outcome::Success();
}

// One word of a choice and what it stands for.
template <typename Code>
struct Choice {
  // Must be in lower case, because TakeChoice lowers what was typed but not this word.
  std::string_view Word;
  Code Value;
};

constexpr Choice<BodyStyle> kBodyChoices[] = {{"set-in", BodyStyle::SetInSleeves},
                                              {"dropped", BodyStyle::DroppedShoulder},
                                              {"raglan", BodyStyle::Raglan}};
constexpr Choice<NeckStyle> kNeckChoices[] = {{"crew", NeckStyle::CrewNeck},
                                              {"u", NeckStyle::UNeck},
                                              {"v", NeckStyle::VNeck},
                                              {"placket", NeckStyle::PlacketNeck}};
constexpr Choice<LengthUnit> kUnitChoices[] = {{"in", LengthUnit::Inch},
                                               {"cm", LengthUnit::Centimetre}};
// The order counts: KnitAlongCommand passes a piece's index here as the piece to start on, so
// front is 1 and sleeve is 2. Reordering the rows would start the knit-along on another piece.
constexpr Choice<Piece> kPieceChoices[] = {
    {"back", Piece::Back}, {"front", Piece::Front}, {"sleeve", Piece::Sleeve}};
constexpr Choice<int> kScaleChoices[] = {{"1:1", 1}, {"1:2", 2}};
constexpr Choice<Paper> kPaperChoices[] = {{"a4", Paper::A4}, {"letter", Paper::Letter}};

// The words of kPictureFormats are compared with a file name's extension by PictureFormatOf; no
// option takes them directly.
enum class PictureFormat : std::uint8_t { Png, Svg, Pdf };
constexpr Choice<PictureFormat> kPictureFormats[] = {
    {"png", PictureFormat::Png}, {"svg", PictureFormat::Svg}, {"pdf", PictureFormat::Pdf}};

// "a, b or c".
std::string InWords(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The separator goes before each word but the first, and " or " only before the last. Three
    // words give "a, b or c", two give "a or b", one stands alone and none gives an empty text.
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

template <typename Code, std::size_t N>
std::string ChoiceWords(const Choice<Code> (&choices)[N]) {
  std::vector<std::string> words;
  for (const Choice<Code>& choice : choices) words.emplace_back(choice.Word);
  return InWords(words);
}

// Compares without regard to case and wants the whole word; an abbreviation does not match. The
// slot is left alone on failure, and the message lists the words from the same table, so the two
// cannot drift apart.
template <typename Code, std::size_t N>
Outcome TakeChoice(std::string_view option, std::string_view value,
                   const Choice<Code> (&choices)[N], std::optional<Code>& slot) {
  const std::string lower = Lower(value);
  for (const Choice<Code>& choice : choices) {
    if (lower == choice.Word) {
      slot = choice.Value;
      return Outcome::Success();
    }
  }
  return Outcome::Failure(std::string(option) + " takes " + ChoiceWords(choices));
}

// Which commands take an option: the garment options every one, the piece
// those that draw or plan one, the destination those that write somewhere.
enum class OptionScope : std::uint8_t { Garment, Piece, Destination, Export, Yarn, Knit, Sheet };

struct OptionRow;
using OptionTaker = Outcome (*)(const OptionRow& row, std::string_view value, Request& r);

// One row describes an option to the parser, to its handler and to the help. The handler gets the
// row itself, so a single function can serve several options and still name the right one in its
// message.
struct OptionRow {
  std::string_view Name;       // "--name"
  // ParseRequest also goes by this: an empty name makes "--option=value" an error, and a filled
  // one makes a missing value an error.
  std::string_view ValueName;  // "TEXT" in the help; none for an option without a value
  OptionScope Scope;
  // Its lines in the help; {} stands for the figure.
  std::string_view Help;
  // The number the help names: the capacity of the field it sets, or a default.
  std::size_t Figure;
  // Called once for each time the option appears, with an empty value when the option takes none.
  OptionTaker Take;
  // What a text may hold, and in words for its message.
  bool (*Allowed)(char) = nullptr;
  // The text options use it as the name of the accepted characters; the yarn options leave Allowed
  // null and put here the whole phrase that TookYarn prints after "takes".
  std::string_view AllowedWords = {};
  // The words of a choice, in words; {} in the help stands for them.
  std::string (*Choices)() = nullptr;
};

// Makes a choice table into a plain function without arguments, so that rows whose choices have
// different code types can all keep it in the one Choices field.
template <const auto& List>
std::string WordsOf() {
  return ChoiceWords(List);
}

// The member pointer is a template argument, so each text option gets its own function of the
// OptionTaker type while the checking stays in TakeText.
template <std::optional<std::string> Request::*Slot>
Outcome TakeTextOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeText(row.Name, value, row.Figure, row.Allowed, row.AllowedWords, r.*Slot);
}

template <std::optional<Real> Request::*Slot>
Outcome TakeGaugeOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeGauge(row.Name, value, r.*Slot);
}

Outcome TakeSizeOption(const OptionRow&, std::string_view value, Request& r) {
  return TakeSize(value, r.SizeItem);
}

Outcome TakeNeedlesOption(const OptionRow&, std::string_view value, Request& r) {
  return TakeNeedles(value, r.BedNeedles);
}

template <MeasurementSource Source>
Outcome TakeMeasurementsOption(const OptionRow&, std::string_view value, Request& r) {
  r.MeasurementFile = std::string(value);
  r.Source = Source;
  // Counts instead of overwriting silently: ParseRequest refuses a count above 1, so the same
  // option given twice is refused as well as two different ones.
  ++r.MeasurementOptions;
  return Outcome::Success();
}

// Used in the handler's message only. The help row of --swatch spells the same example out itself,
// so a change here has to be made there too.
constexpr std::string_view kSwatchExample = "\"40 sts = 13.3 cm, 60 rows = 15.4 cm\"";

Outcome TakeSwatchOption(const OptionRow&, std::string_view value, Request& r) {
  const OutcomeOf<SwatchGauge> swatch = ReadSwatch(value);
  if (!swatch)
    return Outcome::Failure("--swatch: " + swatch.Message() +
                            "; it takes what the swatch measured, such as " +
                            std::string(kSwatchExample));
  // A swatch may give only one of the two gauges, and the other is then left as it was. These are
  // the same fields that --stitch-gauge and --row-gauge fill, so the option that comes last on the
  // command line wins.
  if (swatch.Value().Stitches) r.StitchGauge = swatch.Value().Stitches;
  if (swatch.Value().Rows) r.RowGauge = swatch.Value().Rows;
  r.SwatchNote = "the swatch gives " + SwatchText(swatch.Value());
  return Outcome::Success();
}

Outcome TakeExportVitOption(const OptionRow&, std::string_view value, Request& r) {
  if (value.empty()) return Outcome::Failure("--export-vit takes a file name");
  r.ExportVit = std::string(value);
  return Outcome::Success();
}

// The yarn command's options: each value read alone here, the combination
// checked once all are in. A number that cannot be read is told what the
// option takes; a text, why not as well.
Outcome TookYarn(const OptionRow& row, const Outcome& read, Request& r) {
  if (!read)
    return Outcome::Failure(
        std::string(row.Name) +
        (read.Message().empty() ? " takes " : ": " + read.Message() + "; it takes ") +
        std::string(row.AllowedWords));
  if (r.FirstYarnOption.empty()) r.FirstYarnOption = row.Name;
  r.Estimate.Any = true;
  return Outcome::Success();
}

// Fits a number that may be absent to what TookYarn expects. The empty message is deliberate, as
// it selects the wording without a reason.
Outcome Read(const std::optional<Real>& number) {
  return number ? Outcome::Success() : Outcome::Failure("");
}

template <std::optional<Real> YarnOptions::*Slot>
Outcome TakeGramsOption(const OptionRow& row, std::string_view value, Request& r) {
  r.Estimate.*Slot = ReadAmount(value, "g");
  return TookYarn(row, Read(r.Estimate.*Slot), r);
}

Outcome TakeMetresPerStitchOption(const OptionRow& row, std::string_view value, Request& r) {
  r.Estimate.MetresPerStitch = ReadAmount(value, "m");
  return TookYarn(row, Read(r.Estimate.MetresPerStitch), r);
}

Outcome TakeMarginOption(const OptionRow& row, std::string_view value, Request& r) {
  const std::optional<Real> percent = ReadPercent(value);
  // The margin is a plain number with a default, not an optional, so it is assigned only when
  // something was read; an empty optional must not be dereferenced.
  if (percent) r.Estimate.MarginPercent = *percent;
  return TookYarn(row, Read(percent), r);
}

Outcome TakeSwatchSizeOption(const OptionRow& row, std::string_view value, Request& r) {
  const OutcomeOf<SwatchSize> size = ReadSwatchSize(value);
  if (size) r.Estimate.Swatch = size.Value();
  return TookYarn(row, size.Status(), r);
}

Outcome TakeYarnCountOption(const OptionRow& row, std::string_view value, Request& r) {
  const OutcomeOf<Real> count = ReadYarnCount(value);
  if (count) r.Estimate.MetresPerGram = count.Value();
  // Keeps the count as it was typed beside the metres per gram worked out from it.
  r.Estimate.Count = std::string(value);
  return TookYarn(row, count.Status(), r);
}

Outcome TakeBodyOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeChoice(row.Name, value, kBodyChoices, r.Body);
}

Outcome TakeNeckOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeChoice(row.Name, value, kNeckChoices, r.Neck);
}

Outcome TakeUnitsOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeChoice(row.Name, value, kUnitChoices, r.Units);
}

Outcome TakePieceOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeChoice(row.Name, value, kPieceChoices, r.Piece);
}

// A choice whose message also names what was given: "--scale takes 1:1 or 1:2, not 1:3".
template <typename Code, std::size_t N>
Outcome TakeNamedChoice(std::string_view option, std::string_view value,
                        const Choice<Code> (&choices)[N], std::optional<Code>& slot) {
  // Builds on TakeChoice's own message, so the list of words is still made in one place. What was
  // typed goes through Printable before it is quoted back.
  const Outcome taken = TakeChoice(option, value, choices, slot);
  if (taken) return taken;
  return Outcome::Failure(taken.Message() + ", not \"" + Printable(value) + "\"");
}

Outcome TakeScaleOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeNamedChoice(row.Name, value, kScaleChoices, r.Reduction);
}

Outcome TakePaperOption(const OptionRow& row, std::string_view value, Request& r) {
  return TakeNamedChoice(row.Name, value, kPaperChoices, r.SheetPaper);
}

Outcome TakeOutputOption(const OptionRow&, std::string_view value, Request& r) {
  if (value.empty()) {
    return Outcome::Failure("--output takes a file name, or - for standard output");
  }
  // Only the exact value "-" means standard output; "./-" is a file of that name. The path is
  // stored in both cases but is of use only with Destination::File.
  r.To = value == "-" ? Destination::StandardOutput : Destination::File;
  r.OutputPath = value;
  return Outcome::Success();
}

Outcome TakePrinterOption(const OptionRow&, std::string_view, Request& r) {
  // Overwrites whatever --output chose, and the reverse holds too, so To alone cannot show that
  // both were given; ParseRequest keeps two flags for that.
  r.To = Destination::Printer;
  return Outcome::Success();
}

Outcome TakePlainOption(const OptionRow&, std::string_view, Request& r) {
  r.Plain = true;
  return Outcome::Success();
}

Outcome TakeResetOption(const OptionRow&, std::string_view, Request& r) {
  r.Reset = true;
  return Outcome::Success();
}

Outcome TakeNoBellOption(const OptionRow&, std::string_view, Request& r) {
  r.Bell = false;
  return Outcome::Success();
}

constexpr std::string_view kPrintable = "printable characters";
constexpr std::string_view kDateCharacters = "digits and /";
constexpr std::string_view kNumberCharacters = "digits and .";

// Every option, in the order of the help.
const OptionRow kOptions[] = {
    {"--name", "TEXT", OptionScope::Garment, "garment name (printable characters, at most {})",
     CapacityOf(&GarmentInfo::GarmentName), TakeTextOption<&Request::Name>, IsPrintable,
     kPrintable},
    {"--designer", "TEXT", OptionScope::Garment, "designer's name (at most {})",
     CapacityOf(&GarmentInfo::Designer), TakeTextOption<&Request::Designer>, IsPrintable,
     kPrintable},
    {"--date", "TEXT", OptionScope::Garment, "date, meant as mm/dd/yy (digits and /, at most {})",
     CapacityOf(&GarmentInfo::GarmentDate), TakeTextOption<&Request::Date>, IsDateCharacter,
     kDateCharacters},
    {"--yarn", "TEXT", OptionScope::Garment, "yarn (at most {})", CapacityOf(&GarmentInfo::Yarn),
     TakeTextOption<&Request::Yarn>, IsPrintable, kPrintable},
    {"--main-tension", "TEXT", OptionScope::Garment, "main tension (digits and ., at most {})",
     CapacityOf(&GarmentInfo::MainTension), TakeTextOption<&Request::MainTension>,
     IsNumberCharacter, kNumberCharacters},
    {"--rib-tension", "TEXT", OptionScope::Garment, "rib tension (digits and ., at most {})",
     CapacityOf(&GarmentInfo::RibTension), TakeTextOption<&Request::RibTension>, IsNumberCharacter,
     kNumberCharacters},
    {"--size", "SIZE", OptionScope::Garment, "M34 ... M48, W8 ... W18, C2 ... C12 (any case)", 0,
     TakeSizeOption},
    {"--measurements", "FILE", OptionScope::Garment, "custom measurements from a measurement file",
     0, TakeMeasurementsOption<MeasurementSource::InchFile>},
    {"--measurements-cm", "FILE", OptionScope::Garment,
     "the same from a file in that layout in centimetres", 0,
     TakeMeasurementsOption<MeasurementSource::CentimetreFile>},
    {"--vit", "FILE", OptionScope::Garment,
     "measurements from a Seamly2D individual measurements\nfile (.vit, in mm, cm or inches)", 0,
     TakeMeasurementsOption<MeasurementSource::Vit>},
    {"--body",
     "STYLE",
     OptionScope::Garment,
     "{}",
     0,
     TakeBodyOption,
     nullptr,
     {},
     WordsOf<kBodyChoices>},
    {"--neck",
     "STYLE",
     OptionScope::Garment,
     "{}",
     0,
     TakeNeckOption,
     nullptr,
     {},
     WordsOf<kNeckChoices>},
    {"--stitch-gauge", "N", OptionScope::Garment,
     "stitches per inch (digits and ., at most {}),\nor per a length: 30/10cm, 30/4in",
     kNumberWidth, TakeGaugeOption<&Request::StitchGauge>},
    {"--row-gauge", "N", OptionScope::Garment,
     "rows per inch (digits and ., at most {}),\nor per a length: 42/10cm, 42/4in", kNumberWidth,
     TakeGaugeOption<&Request::RowGauge>},
    {"--swatch", "TEXT", OptionScope::Garment,
     "both gauges from what a swatch measured:\n\"40 sts = 13.3 cm, 60 rows = 15.4 cm\" (mm, cm "
     "or\nin); the gauge found goes to standard error",
     0, TakeSwatchOption},
    {"--piece",
     "PIECE",
     OptionScope::Piece,
     "{}",
     0,
     TakePieceOption,
     nullptr,
     {},
     WordsOf<kPieceChoices>},
    {"--output", "FILE", OptionScope::Destination,
     "write the pages to FILE, replacing it whole;\n- writes them to standard output", 0,
     TakeOutputOption},
    {"--printer", "", OptionScope::Destination, "send the pages to the print spooler (lp)", 0,
     TakePrinterOption},
    {"--needles", "N", OptionScope::Garment,
     "the needles of the machine's bed (default {}); a piece\nthat needs more says so at its top",
     kStandardBedNeedles, TakeNeedlesOption},
    {"--units",
     "UNIT",
     OptionScope::Garment,
     "{}: what lengths are written in (default in);\nstitches, rows and needles stay the same",
     0,
     TakeUnitsOption,
     nullptr,
     {},
     WordsOf<kUnitChoices>},
    {"--export-vit", "FILE", OptionScope::Export,
     "write the measurements as a Seamly2D individual\nmeasurements file (.vit), replacing it "
     "whole",
     0, TakeExportVitOption},
    {"--swatch-weight", "G", OptionScope::Yarn, "what the swatch of --swatch-size weighs, in grams",
     0, TakeGramsOption<&YarnOptions::SwatchGrams>, nullptr, "grams above 0, such as 9.6 or 9.6g"},
    {"--swatch-size", "TEXT", OptionScope::Yarn,
     "the stitches and rows of the swatch weighed:\n\"40 sts x 60 rows\"", 0, TakeSwatchSizeOption,
     nullptr, "the swatch's stitches and rows, such as \"40 sts x 60 rows\""},
    {"--metres-per-stitch", "M", OptionScope::Yarn,
     "the yarn one stitch takes, in metres (unravel\nand measure a row)", 0,
     TakeMetresPerStitchOption, nullptr, "metres above 0, such as 0.056"},
    {"--yarn-count", "COUNT", OptionScope::Yarn,
     "the yarn's metric count: \"Nm 2/28\" (two plies of\nNm 28, 14 m a gram) or \"Nm 14\"", 0,
     TakeYarnCountOption, nullptr, "a metric count such as \"Nm 2/28\" or \"Nm 14\""},
    {"--margin", "PERCENT", OptionScope::Yarn, "added to the estimate (default 10)", 0,
     TakeMarginOption, nullptr, "a percentage from 0 to 100, such as 10 or 10%"},
    {"--ball-weight", "G", OptionScope::Yarn, "grams a ball (default 50): how many balls to buy", 0,
     TakeGramsOption<&YarnOptions::BallGrams>, nullptr, "grams above 0, such as 50 or 50g"},
    {"--cone-weight", "G", OptionScope::Yarn,
     "grams on the cone: whether it is enough, and by\nhow much", 0,
     TakeGramsOption<&YarnOptions::ConeGrams>, nullptr, "grams above 0, such as 500 or 500g"},
    {"--plain", "", OptionScope::Knit,
     "one line a row on standard output, keys from standard\ninput, for screen readers and "
     "scripts",
     0, TakePlainOption},
    {"--reset", "", OptionScope::Knit, "start the garment again from RC000", 0, TakeResetOption},
    {"--no-bell", "", OptionScope::Knit, "no bell on the rows where something is done", 0,
     TakeNoBellOption},
    {"--scale",
     "SCALE",
     OptionScope::Sheet,
     "{}: an SVG or PDF at full or half scale\n(default 1:1), for a charting device's sheets",
     0,
     TakeScaleOption,
     nullptr,
     {},
     WordsOf<kScaleChoices>},
    {"--paper",
     "PAPER",
     OptionScope::Sheet,
     "{}: the sheets a PDF is tiled on (default a4)",
     0,
     TakePaperOption,
     nullptr,
     {},
     WordsOf<kPaperChoices>},
};

// Wants the full name in lower case as the table has it. The pointer is into the static table and
// stays valid; null means there is no such option.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.Name == name) return &row;
  return nullptr;
}

// What an option means for a command that reads it otherwise than the table.
struct OptionHelp {
  std::string_view Name;
  std::string_view Help;
};

// CheckRequest acts on Refused and Needed. Optional needs no check, but the command must then cope
// with an empty Piece, as KnitAlongCommand does.
enum class PieceRule : std::uint8_t { Refused, Needed, Optional };
enum class DestinationRule : std::uint8_t {
  Optional,            // else the starting garment's file
  Needed,              // --output FILE, --output - or --printer
  StandardOutputOnly,  // no --output nor --printer
};

using CommandRun = Outcome (*)(const Request& r, const CommandLineContext& context,
                               Session& session);

// A command's rules as data, read by CheckRequest, Takes, Synopsis and HelpText. The flags at the
// end are set by position in kCommands, so a new one belongs after the last, or the existing rows
// change meaning.
struct CommandRow {
  std::string_view Name;
  std::string_view Noun;  // what its usage messages call what it writes: "a picture"
  PieceRule Piece;
  DestinationRule To;
  std::string_view OutputName;  // the FILE of --output in the usage, when needed
  std::string_view About;       // its paragraph in the help
  // Matched by option name; an entry here makes the help list that option again for this command
  // with the new text.
  std::span<const OptionHelp> OwnHelp;
  std::string_view AfterOptions;  // a paragraph after its options, if any
  CommandRun Run;
  bool Exports = false;  // takes --export-vit
  bool Yarn = false;     // takes the yarn options
  bool Knits = false;    // takes --plain, --reset and --no-bell
  bool Sheets = false;   // takes --scale and --paper
};

// The measurements from the file the options name. What a .vit file does not
// have keeps the size's value, and the knitter is told which.
OutcomeOf<Measurements> RecallMeasurements(const Request& r, const CommandLineContext& context,
                                           const Measurements& current) {
  // Dereferenced without a test: BuildGarment calls this only when a measurements option was
  // given.
  const std::string& path = *r.MeasurementFile;
  Files& disk = context.System.Disk;
  switch (r.Source) {
    case MeasurementSource::InchFile: return LoadMeasurementFile(disk, path, current);
    case MeasurementSource::CentimetreFile:
      return LoadMeasurementFile(disk, path, current, LengthUnit::Centimetre);
    case MeasurementSource::Vit: break;
  }
  // The sizes so far are handed in as the base, which is why the standard size has to be applied
  // before the file is read.
  OutcomeOf<VitMeasurements> read = LoadVitFile(disk, path, current);
  if (!read) return read.Status();
  // Copied into strings because InWords takes a vector of them. Missing entries are a remark on
  // standard error, not a failure: two of them give "has no a or b: those keep the size's values".
  const std::vector<std::string> missing(read.Value().Missing.begin(), read.Value().Missing.end());
  if (!missing.empty())
    context.Errors << "purlane: " << Printable(path) << " has no " << InWords(missing) << ": "
                   << (missing.size() == 1 ? "that keeps the size's value"
                                           : "those keep the size's values")
                   << ".\n";
  return std::move(read).Value().Sizes;
}

// The garment as a knitter would set it up on the page: size, then body style,
// then the recalled measurements, which leave the size custom.
Outcome BuildGarment(const Request& r, const CommandLineContext& context, Session& session) {
  const CalendarDate today = context.System.Calendar.Today();
  // Has to come first, as it sets up the whole session that the options below then change. The
  // date set here is today's until --date replaces it.
  SetStartingGarment(session, today.Year, today.Month, today.Day);
  GarmentInfo& g = session.Garment;
  if (r.SizeItem) ApplyStandardSize(session, (*r.SizeItem)[0], r.SizeItem->substr(1));
  // Called even without --body, then with the style the garment already has, so that the style is
  // applied again on top of a size chosen just above.
  ApplyBodyStyle(session, r.Body.value_or(g.BodyStyle));
  if (r.MeasurementFile) {
    OutcomeOf<Measurements> read = RecallMeasurements(r, context, session.Sizes);
    if (!read) return read.Status();
    session.Sizes = std::move(read).Value();
    // Worked out anew from the recalled sizes, so it must follow their assignment. The size code
    // then becomes custom, because the sizes no longer belong to the standard size applied before.
    SetShoulderFromBack(session.Sizes);
    g.SizeCode = kCustomSizeCode;
  }
  if (r.SwatchNote) context.Errors << "purlane: " << *r.SwatchNote << "\n";
  // From here on the values are assigned without tests, since the option handlers have already
  // checked their characters, lengths and ranges. An empty field leaves the garment's value alone.
  if (r.Name) g.GarmentName = *r.Name;
  if (r.Designer) g.Designer = *r.Designer;
  if (r.Date) g.GarmentDate = *r.Date;
  if (r.Yarn) g.Yarn = *r.Yarn;
  if (r.MainTension) g.MainTension = *r.MainTension;
  if (r.RibTension) g.RibTension = *r.RibTension;
  if (r.StitchGauge) g.StitchGauge = *r.StitchGauge;
  if (r.RowGauge) g.RowGauge = *r.RowGauge;
  if (r.Neck) g.NeckStyle = *r.Neck;
  if (r.BedNeedles) session.BedNeedles = *r.BedNeedles;
  if (r.Units) session.Units = *r.Units;
  return Outcome::Success();
}

Outcome Write(const Request& r, const CommandLineContext& context, Session& session) {
  // Must come before DesignOf, which builds the design from the session: WriteInstructions is
  // given no other sign of where the pages should go.
  if (r.To == Destination::Printer) session.Garment.OutputFile = kPrinterDestination;
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  Delivery delivery;
  switch (r.To) {
    // These two go by the garment's own output file. The other two cases describe their target in
    // a Delivery and leave the garment's file name as it is.
    case Destination::Starting:
    case Destination::Printer: return WriteInstructions(design.Value(), context.System);
    case Destination::StandardOutput:
      delivery.Kind = DeliveryKind::Descriptor;
      delivery.Fd = context.DocumentFd;
      delivery.ShownName = "standard output";
      break;
    case Destination::File: delivery.Path = r.OutputPath; break;
  }
  return DeliverInstructions(design.Value(), delivery, context.System);
}

// One piece's plan as a table, from the figures the document is written from.
Outcome WritePlan(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  const KnittingPlan plan = PlanKnitting(design.Value());
  // Piece is sure to be set, because the row of this command says PieceRule::Needed and
  // CheckRequest has run.
  switch (*r.Piece) {
    case Piece::Back: WritePlanTable(context.Out, plan.Back); break;
    case Piece::Front: WritePlanTable(context.Out, plan.Front); break;
    case Piece::Sleeve: WritePlanTable(context.Out, plan.Sleeve); break;
    case Piece::Finishing: break;  // not a choice of --piece
  }
  // The flush brings a write error to light while it can still become a failure. When Out is the
  // string stream of the argc/argv entry, the real write, and its error, come after the command
  // has returned.
  if (!context.Out.flush()) return Outcome::Failure("Cannot write the plan to standard output.");
  return Outcome::Success();
}

// The document's last section alone, to check before the pages are printed.
Outcome WriteMeasurements(const Request&, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  WriteFinishedMeasurements(context.Out, design.Value());
  if (!context.Out.flush())
    return Outcome::Failure("Cannot write the measurements to standard output.");
  return Outcome::Success();
}

// The format a picture's file name asks for by its extension; a name without
// one (a device, a FIFO), standard output and the printer take the PNG.
std::optional<PictureFormat> PictureFormatOf(const Request& r) {
  if (r.To != Destination::File) return PictureFormat::Png;
  // Only the part after the last slash counts, so a dot in a directory name is no extension.
  // Without a slash rfind gives npos, npos + 1 wraps to 0 and the whole path is kept.
  // "out/back.SVG" gives "back.SVG", then "svg".
  const std::string name = r.OutputPath.substr(r.OutputPath.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  // A dot in first place marks a hidden file, not an extension, so ".svg" is written as a PNG.
  if (dot == std::string::npos || dot == 0) return PictureFormat::Png;
  const std::string extension = Lower(name.substr(dot + 1));
  for (const Choice<PictureFormat>& format : kPictureFormats)
    if (extension == format.Word) return format.Value;
  return std::nullopt;
}

// Whether the file's format and the sheet options go together.
Outcome CheckPictureFormat(const Request& r) {
  const std::optional<PictureFormat> format = PictureFormatOf(r);
  if (!format)
    return Outcome::Failure("--output: a picture is FILE.png, FILE.svg or FILE.pdf, not \"" +
                            Printable(r.OutputPath) + "\"");
  // Tests whether the option was given, not its value, so --scale 1:1 is refused for a PNG too.
  // Standard output and the printer count as PNG here, which rules out both sheet options for
  // them.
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
      DrawTrueSize(*r.Piece, session.Sizes, session.Garment,
                   {format, r.Reduction.value_or(1), r.SheetPaper.value_or(Paper::A4)});
  if (!drawing) return drawing.Status();
  if (const Outcome written =
          context.System.Disk.Write(r.OutputPath, PictureWriter(drawing.Value().Bytes));
      !written)
    return written;
  // Said only once the file is written, so that a failed write reports its own reason and nothing
  // else.
  if (!drawing.Value().Note.empty()) context.Errors << "purlane: " << drawing.Value().Note << "\n";
  return Outcome::Success();
}

// The picture as F3 prints it: PNG bytes to a file, standard output or lp;
// or a file at true size.
Outcome WritePicture(const Request& r, const CommandLineContext& context, Session& session) {
  // An unknown extension was already refused by CheckPictureFormat; the fallback to PNG only keeps
  // the switch from reading an empty optional.
  switch (PictureFormatOf(r).value_or(PictureFormat::Png)) {
    case PictureFormat::Svg: return WriteTrueSize(r, context, session, VectorFormat::Svg);
    case PictureFormat::Pdf: return WriteTrueSize(r, context, session, VectorFormat::Pdf);
    case PictureFormat::Png: break;
  }
  const OutcomeOf<std::string> png =
      PicturePng(*r.Piece, session.Sizes, session.Garment, session.Units);
  if (!png) return png.Status();
  const StreamWriter write = PictureWriter(png.Value());
  switch (r.To) {
    case Destination::StandardOutput:
      return WriteToDescriptor(context.DocumentFd, "standard output", write);
    case Destination::Printer:
      return context.System.Printer.Print(PrintTitle(*r.Piece, session.Garment), write);
    // Stands for Destination::File: the command's DestinationRule::Needed has already ruled out
    // Starting.
    default: return context.System.Disk.Write(r.OutputPath, write);
  }
}

// The garment's measurements as a Seamly2D file, which --vit reads back.
Outcome ExportMeasurements(const Request& r, const CommandLineContext& context, Session& session) {
  return SaveVitFile(context.System.Disk, *r.ExportVit, session.Sizes);
}

// The finished measurements, or the measurements as a Seamly2D file.
Outcome Measurements(const Request& r, const CommandLineContext& context, Session& session) {
  return r.ExportVit ? ExportMeasurements(r, context, session)
                     : WriteMeasurements(r, context, session);
}

// How much yarn to buy, from the stitches the plan knits.
Outcome WriteYarn(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  WriteYarnEstimate(context.Out, design.Value(), r.Estimate);
  if (!context.Out.flush())
    return Outcome::Failure("Cannot write the yarn estimate to standard output.");
  return Outcome::Success();
}

// The knit-along, on the terminal or one line a row. The saved place is read
// before the terminal is taken, so that a damaged file is told plainly.
Outcome KnitAlongCommand(const Request& r, const CommandLineContext& context, Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  KnitOptions options;
  options.Reset = r.Reset;
  options.Bell = r.Bell;
  // Without --piece the start is left to the default in KnitOptions.
  if (r.Piece) {
    // The pieces begin back, front, sleeve, in the order of the choices.
    for (std::size_t i = 0; i < std::size(kPieceChoices); ++i)
      if (kPieceChoices[i].Value == *r.Piece) options.StartPiece = static_cast<int>(i);
  }
  OutcomeOf<KnitAlongSession> opened = OpenKnitAlong(design.Value(), context.System.Disk, options);
  if (!opened) return opened.Status();
  KnitAlongSession knit = std::move(opened).Value();
  if (r.Plain) {
    // Writes to the descriptor itself and not to context.Out, because the argc/argv entry holds
    // Out in memory until the command ends, and the knitter has to see each row as it comes. The
    // buffer is declared before the stream so that it outlives it.
    DescriptorOutput buffer(context.DocumentFd);
    std::ostream out(&buffer);
    const bool knitted = RunKnitPlain(context.In, out, context.Errors, context.System.Disk, knit);
    // Flushed before either test, so that what was printed gets out even when nothing was knitted,
    // and so that the test of the stream below sees a late write error.
    out.flush();
    if (!knitted) return Outcome::Failure("nothing was knitted along");
    if (!out) return Outcome::Failure("Cannot write the knit-along to standard output.");
    return Outcome::Success();
  }
  OutcomeOf<std::unique_ptr<TerminalConsole>> console = TerminalConsole::Open();
  if (!console) return console.Status();
  // The console belongs to the local variable above and is released when this function returns.
  RunKnitScreen(*console.Value(), context.System.Disk, knit);
  return Outcome::Success();
}

// Adding a command is a row here and the function it runs.
constexpr OptionHelp kPictureHelp[] = {
    {"--output",
     "write the PNG to FILE, replacing it whole;\n- writes it to standard output; FILE.svg or\n"
     "FILE.pdf draws the piece at true size instead"},
    {"--printer", "send it to the print spooler (lp)"},
};

// The order of the rows is the order of the help, and it also decides under which command an
// option is explained: the first that takes its scope. Moving a row moves those explanations, and
// the "options above" in the texts would no longer fit.
const CommandRow kCommands[] = {
    {"instructions",
     "the instructions",
     PieceRule::Refused,
     DestinationRule::Optional,
     {},
     "`purlane instructions` writes the knitting instructions for one garment\n"
     "without the screen. The garment starts as the interactive program's does,\n"
     "with today's date; each option changes one thing, as on the page:",
     {},
     "The size is chosen first, then the body style, then the measurements file is\n"
     "read, as a knitter would do on the page. Without --output or --printer the\n"
     "pages go to the starting garment's file in the current directory.\n"
     "Texts longer than their field are cut, as on the page.",
     Write},
    {"picture", "a picture", PieceRule::Needed, DestinationRule::Needed, "FILE.png",
     "`purlane picture` draws one piece of the same garment to scale, as F3 does,\n"
     "and writes the picture as a PNG file, the same bytes F3 prints. It takes the\n"
     "garment options above and:",
     kPictureHelp,
     "An SVG is one drawing in millimetres, as large as the piece; a PDF is that\n"
     "drawing tiled on A4 or Letter sheets, each with crosses to butt them together\n"
     "and a 10 cm square to check the printer's scale.",
     WritePicture, false, false, false, true},
    {"plan",
     "a plan",
     PieceRule::Needed,
     DestinationRule::StandardOutputOnly,
     {},
     "`purlane plan` writes one piece's knitting plan to standard output: a line\n"
     "for each row on which something is done, with the row counter, the needles\n"
     "in work before and after it and what to do; the rows between are folded\n"
     "into \"K straight to RC...\". It takes the garment options above and\n"
     "--piece back, front or sleeve.",
     {},
     {},
     WritePlan},
    {"measurements",
     "the measurement table",
     PieceRule::Refused,
     DestinationRule::StandardOutputOnly,
     {},
     "`purlane measurements` writes the garment's finished measurements, the last\n"
     "section of its instructions, to standard output: chest, length, sleeve and\n"
     "neck as knitted, and the edges sewn together side by side. With\n"
     "--export-vit FILE it writes the garment's twelve measurements instead, as a\n"
     "Seamly2D individual measurements file (.vit, in inches), which --vit reads\n"
     "back. It takes the garment options above and:",
     {},
     {},
     Measurements,
     true},
    {"yarn",
     "the yarn estimate",
     PieceRule::Refused,
     DestinationRule::StandardOutputOnly,
     {},
     "`purlane yarn` says how much yarn the garment takes: the stitches each piece\n"
     "knits row by row (the plan's, two sleeves, the bands and the collar), in\n"
     "grams and metres, with a margin, and the balls to buy or whether a cone is\n"
     "enough. A stitch's weight comes from a weighed swatch, its length from\n"
     "--metres-per-stitch or from its weight and the yarn's count; the count also\n"
     "turns a length into grams. --swatch stays the gauge. It takes the garment\n"
     "options above and:",
     {},
     {},
     WriteYarn,
     false,
     true},
    {"knit",
     "the knit-along",
     PieceRule::Optional,
     DestinationRule::StandardOutputOnly,
     {},
     "`purlane knit` follows the garment at the machine, row by row, in the\n"
     "terminal: the row counter in large digits, the carriage's side, the needles\n"
     "of the bed, what to do on this row and what comes next, for every piece in\n"
     "the document's order. Space or Enter is one row knitted (on a row where\n"
     "something is done, the first Space says it is done), Backspace one row\n"
     "back, digits and Enter the row the row counter shows, PgDn and PgUp the next\n"
     "and previous row where something is done, Tab the next piece, B the bell, F1\n"
     "the keys, Esc leaves. The place is kept after every key in\n"
     "$XDG_STATE_HOME/purlane (else ~/.local/state/purlane). It takes the garment\n"
     "options above, --piece to start on, and:",
     {},
     {},
     KnitAlongCommand,
     false,
     false,
     true},
};

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.Name == name) return &row;
  return nullptr;
}

// Garment options go with every command; the other scopes follow the row's rules and flags. A
// PieceRule of Optional counts as taking --piece.
bool Takes(const CommandRow& command, OptionScope scope) {
  switch (scope) {
    case OptionScope::Garment: return true;
    case OptionScope::Piece: return command.Piece != PieceRule::Refused;
    case OptionScope::Destination: return command.To != DestinationRule::StandardOutputOnly;
    case OptionScope::Export: return command.Exports;
    case OptionScope::Yarn: return command.Yarn;
    case OptionScope::Knit: return command.Knits;
    case OptionScope::Sheet: return command.Sheets;
  }
  return false;
}

// An empty view means the command has no text of its own and the table's Help applies.
std::string_view OwnHelpOf(const CommandRow& command, std::string_view option) {
  for (const OptionHelp& help : command.OwnHelp)
    if (help.Name == option) return help.Help;
  return {};
}

// The option's name and value in 24 columns, then its help, each further line
// of it under the first.
std::string OptionLines(const OptionRow& row, std::string_view help) {
  std::string text(help);
  // Filled in before the text is split into lines, and only at the first {}; a second one would be
  // printed as it stands.
  if (const std::size_t at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, row.Choices ? row.Choices() : std::to_string(row.Figure));
  std::string head = "  " + std::string(row.Name);
  if (!row.ValueName.empty()) head += " " + std::string(row.ValueName);
  constexpr std::size_t kHelpColumn = 24;
  // At least one blank always follows the option. "  --name TEXT" is 13 characters and is padded
  // to 24; "  --measurements-cm FILE" is already 24 and becomes 25, so its help starts one column
  // further right.
  head.resize(std::max(kHelpColumn, head.size() + 1), ' ');
  std::string lines;
  // The test is <= so that an empty text still gives one line with the option's name. At the last
  // piece end is the text's size, start moves past it and the loop stops.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines += (start == 0 ? head : std::string(kHelpColumn, ' ')) + text.substr(start, end - start) +
             "\n";
    start = end + 1;
  }
  return lines;
}

// Joins the usage line from the row's rules and flags. The words of --scale and --paper are
// written out here, so a new entry in kScaleChoices or kPaperChoices has to be added by hand.
std::string Synopsis(const CommandRow& command) {
  std::string line = "purlane " + std::string(command.Name);
  if (command.Piece == PieceRule::Needed) line += " --piece PIECE";
  line += " [OPTION]...";
  if (command.Sheets) line += " [--scale 1:1|1:2] [--paper a4|letter]";
  if (command.To == DestinationRule::Needed)
    line += " --output " + std::string(command.OutputName) + " | --printer";
  if (command.Exports) line += " [--export-vit FILE]";
  if (command.Yarn) line += " --swatch-weight G --swatch-size TEXT | --metres-per-stitch M";
  if (command.Exports) line += " --export-vit FILE";
  // Replaces the whole line instead of adding to it, because --piece is optional here and has to
  // be shown in brackets before the other options.
  if (command.Knits) line = "purlane knit [--piece PIECE] [OPTION]...";
  return line;
}

// The help, from the tables: the usage, then each command with the options it
// is the first to list, or reads otherwise than the commands before it.
std::string HelpText() {
  std::string text = "Usage: purlane                       the interactive program\n";
  for (const CommandRow& command : kCommands) text += "       " + Synopsis(command) + "\n";
  text += "       purlane --help | --version\n";
  std::vector<OptionScope> listed;
  for (const CommandRow& command : kCommands) {
    text += "\n" + std::string(command.About) + "\n";
    std::string options;
    for (const OptionRow& row : kOptions) {
      if (!Takes(command, row.Scope)) continue;
      const std::string_view own = OwnHelpOf(command, row.Name);
      // For instance, instructions explains the garment and destination options; picture adds the
      // piece and sheet options and repeats --output and --printer with its own text; plan has
      // nothing new and so gets no list.
      const bool first = std::find(listed.begin(), listed.end(), row.Scope) == listed.end();
      if (first || !own.empty()) options += OptionLines(row, own.empty() ? row.Help : own);
    }
    // Marked only after all the rows have been gone through. Marking a scope inside the loop above
    // would list its first option and skip the rest. Repeated entries do no harm, as the list is
    // only searched.
    for (OptionScope scope :
         {OptionScope::Garment, OptionScope::Piece, OptionScope::Destination, OptionScope::Export,
          OptionScope::Yarn, OptionScope::Knit, OptionScope::Sheet})
      if (Takes(command, scope)) listed.push_back(scope);
    if (!options.empty()) text += "\n" + options;
    if (!command.AfterOptions.empty()) text += "\n" + std::string(command.AfterOptions) + "\n";
  }
  text +=
      "\nExit status: 0 written, 1 the instructions, the picture or the plan could\n"
      "not be written, 2 bad usage.\n";
  return text;
}

Outcome UnknownOption(std::string_view option) {
  return Outcome::Failure("unknown option " + Printable(option));
}

// Reads from index 1, as args[0] is the command. It stops at the first error and may leave the
// Request half filled, so the caller must drop it then. Most options given twice keep the last
// value.
Outcome ParseRequest(const std::vector<std::string>& args, Request& r) {
  bool file = false, printer = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.substr(0, 2) != "--") {
      return Outcome::Failure("unexpected argument \"" + Printable(arg) + "\"");
    }
    std::string_view option = arg;
    std::optional<std::string_view> value;
    // Splits at the first '=' only, so "--swatch=40 sts = 13.3 cm" keeps the second one in its
    // value. "--name=" gives an empty value, which is not the same as a missing one.
    if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      option = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const OptionRow* row = FindOption(option);
    if (row == nullptr) return UnknownOption(option);
    if (row->ValueName.empty()) {
      if (value) return Outcome::Failure(std::string(option) + " takes no value");
    } else if (!value) {
      if (i + 1 >= args.size()) return Outcome::Failure(std::string(arg) + " needs a value");
      // Takes the next argument whatever it looks like, even one that begins with "--", and steps
      // over it so that it is not read as an option.
      value = args[++i];
    }
    if (const Outcome taken = row->Take(*row, value.value_or(""), r); !taken) return taken;
    file = file || option == "--output";
    printer = printer || option == "--printer";
  }
  // Checked after the loop, so that the order of the two options makes no difference.
  if (file && printer) return Outcome::Failure("choose either --output or --printer");
  if (r.MeasurementOptions > 1)
    return Outcome::Failure("choose one of --measurements, --measurements-cm and --vit");
  return Outcome::Success();
}

// "purlane picture and purlane plan".
std::string CommandsTaking(OptionScope scope) {
  std::vector<std::string> names;
  for (const CommandRow& command : kCommands)
    if (Takes(command, scope)) names.push_back("purlane " + std::string(command.Name));
  std::string text = InWords(names);
  // InWords puts " or " before the last name, and only that one is exchanged: the piece scope
  // gives "purlane picture, purlane plan and purlane knit". A single name has none and stays as it
  // is.
  if (const std::size_t last = text.rfind(" or "); last != std::string::npos)
    text.replace(last, 4, " and ");
  return text;
}

// What the command needs of the options, once they are read.
Outcome CheckRequest(const CommandRow& command, const Request& r) {
  const std::string noun(command.Noun);
  if (command.Piece == PieceRule::Needed && !r.Piece)
    return Outcome::Failure(noun + " needs --piece " + ChoiceWords(kPieceChoices));
  if (command.To == DestinationRule::Needed && r.To == Destination::Starting)
    return Outcome::Failure(noun + " needs --output " + std::string(command.OutputName) +
                            ", --output - or --printer");
  // Refuses "--output -" as well, although it names the same place, because these commands take no
  // destination option at all.
  if (command.To == DestinationRule::StandardOutputOnly && r.To != Destination::Starting)
    return Outcome::Failure(noun + " is written to standard output");
  if (command.Piece == PieceRule::Refused && r.Piece)
    return Outcome::Failure("--piece is for " + CommandsTaking(OptionScope::Piece));
  if (!command.Exports && r.ExportVit)
    return Outcome::Failure("--export-vit is for " + CommandsTaking(OptionScope::Export));
  if (!command.Yarn && r.Estimate.Any)
    return Outcome::Failure(r.FirstYarnOption + " is for " + CommandsTaking(OptionScope::Yarn));
  // Bell is an optional, so this asks whether --no-bell was given; the false it holds does not
  // count as absent.
  if (!command.Knits && (r.Plain || r.Reset || r.Bell))
    return Outcome::Failure("--plain, --reset and --no-bell are for " +
                            CommandsTaking(OptionScope::Knit));
  if (!command.Sheets && (r.Reduction || r.SheetPaper))
    return Outcome::Failure(std::string(r.Reduction ? "--scale" : "--paper") + " is for " +
                            CommandsTaking(OptionScope::Sheet));
  // No command has both Yarn and Sheets set. One that did would return here and never reach the
  // picture check.
  if (command.Yarn) return CheckYarnOptions(r.Estimate);
  if (command.Sheets) return CheckPictureFormat(r);
  return Outcome::Success();
}

int Status(ExitStatus status) { return static_cast<int>(status); }

// For mistakes in the command line only; a failure in building or writing gives its message
// without the hint and ends with NotWritten.
int Usage(const CommandLineContext& context, const std::string& error) {
  context.Errors << "purlane: " << error << "\n"
                 << "Try 'purlane --help' for more information.\n";
  return Status(ExitStatus::Usage);
}

// Help and version count as written only if the flush succeeds.
int Said(std::ostream& out) {
  return Status(out.flush() ? ExitStatus::Written : ExitStatus::NotWritten);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context) {
  if (args.empty()) return Usage(context, "nothing to do");
  const std::string& name = args[0];
  const CommandRow* command = FindCommand(name);
  // Help is looked for before the options are parsed, so "purlane plan --nonsense --help" prints
  // it instead of an error. After an unknown command it is not looked for, and the command is
  // reported.
  bool wantsHelp = name == "--help" || name == "-h" || name == "help";
  for (std::size_t i = 1; i < args.size() && command != nullptr; ++i)
    wantsHelp = wantsHelp || args[i] == "--help";
  if (wantsHelp) {
    context.Out << HelpText();
    return Said(context.Out);
  }
  if (name == "--version") {
    context.Out << "purlane " << PURLANE_VERSION << "\n";
    return Said(context.Out);
  }
  if (command == nullptr) return Usage(context, "unknown command \"" + Printable(name) + "\"");

  Request request;
  // Both usage checks come before BuildGarment, so a mistake in the options is told before a
  // measurement file is read and before anything is written.
  if (const Outcome parsed = ParseRequest(args, request); !parsed)
    return Usage(context, parsed.Message());
  if (const Outcome checked = CheckRequest(*command, request); !checked)
    return Usage(context, checked.Message());
  Session session;
  if (const Outcome built = BuildGarment(request, context, session); !built) {
    context.Errors << "purlane: " << built.Message() << "\n";
    return Status(ExitStatus::NotWritten);
  }
  if (const Outcome outcome = command->Run(request, context, session); !outcome) {
    context.Errors << "purlane: " << outcome.Message() << "\n";
    return Status(ExitStatus::NotWritten);
  }
  return Status(ExitStatus::Written);
}

int RunCommandLine(int argc, char** argv) {
  // Drops the program's name, so that args[0] is the command; argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help, the version and the plan reach standard output as the pages do, so
  // that a closed pipe or a full device is a failure with its reason.
  std::ostringstream out;
  // Only Out is collected in memory. Messages go to standard error at once, and commands that
  // write to DocumentFd themselves do not pass through here.
  CommandLineContext context{out, std::cerr};
  const int status = RunCommandLine(args, context);
  const std::string text = std::move(out).str();
  // Nothing was collected after a usage error, or when the command wrote its output elsewhere;
  // then no write is tried and the command's status stands.
  if (text.empty()) return status;
  const Outcome written = WriteToDescriptor(context.DocumentFd, "standard output",
                                            [&text](std::ostream& stream) { stream << text; });
  if (written) return status;
  std::cerr << "purlane: " << written.Message() << "\n";
  // A failed write overrides the status, which may well say that all was written, since the
  // command saw only the string stream.
  return 1;
}

}  // namespace purlane
