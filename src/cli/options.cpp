#include "cli/options.h"

#include "cli/option_values.h"
#include "cli/request.h"
#include "garment/records.h"
#include "plan/yarn.h"

namespace purlane {
namespace {

// Where a garment option writes: a field of the garment or of the session.
template <typename T>
T& FieldOf(Session& session, T GarmentInfo::*field) {
  return session.Garment.*field;
}
template <typename T>
T& FieldOf(Session& session, T Session::*field) {
  return session.*field;
}

// The value goes into its field once the garment is set up.
template <auto Field, typename Value>
void Change(Request& r, Value value) {
  r.Changes.push_back([value](Session& session) { FieldOf(session, Field) = value; });
}

template <auto Field>
Outcome TakeTextOption(const Option& option, std::string_view value, Request& r) {
  std::string text;
  const Outcome taken =
      TakeText(option.Name, value, option.Figure, option.Allowed, option.AllowedWords, text);
  if (taken) Change<Field>(r, text);
  return taken;
}

template <auto Field>
Outcome TakeGaugeOption(const Option& option, std::string_view value, Request& r) {
  Real gauge = 0;
  const Outcome taken = TakeGauge(option.Name, value, gauge);
  if (taken) Change<Field>(r, gauge);
  return taken;
}

template <auto Field, const auto& Choices>
Outcome TakeChoiceOption(const Option& option, std::string_view value, Request& r) {
  auto chosen = Choices[0].Value;
  const Outcome taken = TakeChoice(option.Name, value, Choices, chosen);
  if (taken) Change<Field>(r, chosen);
  return taken;
}

Outcome TakeFitCapOption(const Option&, std::string_view, Request& r) {
  Change<&Session::FitCap>(r, true);
  return Outcome::Success();
}

Outcome TakeNeedlesOption(const Option&, std::string_view value, Request& r) {
  int needles = 0;
  const Outcome taken = TakeNeedles(value, needles);
  if (taken) Change<&Session::BedNeedles>(r, needles);
  return taken;
}

Outcome TakeSizeOption(const Option&, std::string_view value, Request& r) {
  std::string item;
  const Outcome taken = TakeSize(value, item);
  if (taken) r.SizeItem = item;
  return taken;
}

Outcome TakeBodyOption(const Option& option, std::string_view value, Request& r) {
  BodyStyle body{};
  const Outcome taken = TakeChoice(option.Name, value, kBodyChoices, body);
  if (taken) r.Body = body;
  return taken;
}

template <MeasurementSource Source>
Outcome TakeMeasurementsOption(const Option&, std::string_view value, Request& r) {
  r.MeasurementFile = std::string(value);
  r.Source = Source;
  ++r.MeasurementOptions;
  return Outcome::Success();
}

constexpr std::string_view kSwatchExample = "\"40 sts = 13.3 cm, 60 rows = 15.4 cm\"";

Outcome TakeSwatchOption(const Option&, std::string_view value, Request& r) {
  const OutcomeOf<SwatchGauge> swatch = ReadSwatch(value);
  if (!swatch)
    return Outcome::Failure("--swatch: " + swatch.Message() +
                            "; it takes what the swatch measured, such as " +
                            std::string(kSwatchExample));
  if (swatch.Value().Stitches) Change<&GarmentInfo::StitchGauge>(r, *swatch.Value().Stitches);
  if (swatch.Value().Rows) Change<&GarmentInfo::RowGauge>(r, *swatch.Value().Rows);
  r.SwatchNote = "the swatch gives " + SwatchText(swatch.Value());
  return Outcome::Success();
}

Outcome TakeVitEaseOption(const Option&, std::string_view value, Request& r) {
  r.EaseGiven = true;
  return TakeVitEase(value, r.Ease);
}

Outcome TakeExportVitOption(const Option&, std::string_view value, Request& r) {
  if (value.empty()) return Outcome::Failure("--export-vit takes a file name");
  r.ExportVit = std::string(value);
  return Outcome::Success();
}

// The yarn command's options: each value read alone here, the combination
// checked once all are in. A number that cannot be read is told what the
// option takes; a text, why not as well.
Outcome TookYarn(const Option& option, const Outcome& read, Request& r) {
  if (!read)
    return Outcome::Failure(
        std::string(option.Name) +
        (read.Message().empty() ? " takes " : ": " + read.Message() + "; it takes ") +
        std::string(option.AllowedWords));
  r.Estimate.Any = true;
  return Outcome::Success();
}

Outcome Read(const std::optional<Real>& number) {
  return number ? Outcome::Success() : Outcome::Failure("");
}

template <std::optional<Real> YarnOptions::*Slot>
Outcome TakeGramsOption(const Option& option, std::string_view value, Request& r) {
  r.Estimate.*Slot = ReadAmount(value, "g");
  return TookYarn(option, Read(r.Estimate.*Slot), r);
}

Outcome TakeMetresPerStitchOption(const Option& option, std::string_view value, Request& r) {
  r.Estimate.MetresPerStitch = ReadAmount(value, "m");
  return TookYarn(option, Read(r.Estimate.MetresPerStitch), r);
}

Outcome TakeMarginOption(const Option& option, std::string_view value, Request& r) {
  const std::optional<Real> percent = ReadPercent(value);
  if (percent) r.Estimate.MarginPercent = *percent;
  return TookYarn(option, Read(percent), r);
}

Outcome TakeSwatchSizeOption(const Option& option, std::string_view value, Request& r) {
  const OutcomeOf<SwatchSize> size = ReadSwatchSize(value);
  if (size) r.Estimate.Swatch = size.Value();
  return TookYarn(option, size.Status(), r);
}

Outcome TakeYarnCountOption(const Option& option, std::string_view value, Request& r) {
  const OutcomeOf<Real> count = ReadYarnCount(value);
  if (count) r.Estimate.MetresPerGram = count.Value();
  r.Estimate.Count = std::string(value);
  return TookYarn(option, count.Status(), r);
}

Outcome TakePieceOption(const Option& option, std::string_view value, Request& r) {
  Piece piece{};
  const Outcome taken = TakeChoice(option.Name, value, kPieceChoices, piece);
  if (taken) r.Piece = piece;
  return taken;
}

// A choice whose message also names what was given: "--scale takes 1:1 or 1:2, not 1:3".
template <typename Code, std::size_t N>
Outcome TakeNamedChoice(std::string_view option, std::string_view value,
                        const Choice<Code> (&choices)[N], std::optional<Code>& slot) {
  Code chosen = choices[0].Value;
  const Outcome taken = TakeChoice(option, value, choices, chosen);
  if (!taken) return Outcome::Failure(taken.Message() + ", not \"" + Printable(value) + "\"");
  slot = chosen;
  return taken;
}

Outcome TakeScaleOption(const Option& option, std::string_view value, Request& r) {
  return TakeNamedChoice(option.Name, value, kScaleChoices, r.Reduction);
}

Outcome TakePaperOption(const Option& option, std::string_view value, Request& r) {
  return TakeNamedChoice(option.Name, value, kPaperChoices, r.SheetPaper);
}

Outcome TakeOutputOption(const Option&, std::string_view value, Request& r) {
  if (value.empty()) {
    return Outcome::Failure("--output takes a file name, or - for standard output");
  }
  r.To = value == "-" ? Destination::StandardOutput : Destination::File;
  r.OutputPath = value;
  return Outcome::Success();
}

Outcome TakePrinterOption(const Option&, std::string_view, Request& r) {
  r.To = Destination::Printer;
  return Outcome::Success();
}

Outcome TakePlainOption(const Option&, std::string_view, Request& r) {
  r.Plain = true;
  return Outcome::Success();
}

Outcome TakeResetOption(const Option&, std::string_view, Request& r) {
  r.Knit.Reset = true;
  return Outcome::Success();
}

Outcome TakeNoBellOption(const Option&, std::string_view, Request& r) {
  r.Knit.Bell = false;
  return Outcome::Success();
}

template <const auto& List>
std::vector<std::string_view> Words() {
  return WordsOf(List);
}

constexpr std::string_view kPrintable = "printable characters";
constexpr std::string_view kDateCharacters = "digits and /";
constexpr std::string_view kNumberCharacters = "digits and .";

const Option kOptions[] = {
    {.Name = "--name",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "garment name (printable characters, at most {})",
     .Figure = CapacityOf(&GarmentInfo::GarmentName),
     .Take = TakeTextOption<&GarmentInfo::GarmentName>,
     .Allowed = IsPrintable,
     .AllowedWords = kPrintable},
    {.Name = "--designer",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "designer's name (at most {})",
     .Figure = CapacityOf(&GarmentInfo::Designer),
     .Take = TakeTextOption<&GarmentInfo::Designer>,
     .Allowed = IsPrintable,
     .AllowedWords = kPrintable},
    {.Name = "--date",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "date, meant as mm/dd/yy (digits and /, at most {})",
     .Figure = CapacityOf(&GarmentInfo::GarmentDate),
     .Take = TakeTextOption<&GarmentInfo::GarmentDate>,
     .Allowed = IsDateCharacter,
     .AllowedWords = kDateCharacters},
    {.Name = "--yarn",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "yarn (at most {})",
     .Figure = CapacityOf(&GarmentInfo::Yarn),
     .Take = TakeTextOption<&GarmentInfo::Yarn>,
     .Allowed = IsPrintable,
     .AllowedWords = kPrintable},
    {.Name = "--main-tension",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "main tension (digits and ., at most {})",
     .Figure = CapacityOf(&GarmentInfo::MainTension),
     .Take = TakeTextOption<&GarmentInfo::MainTension>,
     .Allowed = IsNumberCharacter,
     .AllowedWords = kNumberCharacters},
    {.Name = "--rib-tension",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "rib tension (digits and ., at most {})",
     .Figure = CapacityOf(&GarmentInfo::RibTension),
     .Take = TakeTextOption<&GarmentInfo::RibTension>,
     .Allowed = IsNumberCharacter,
     .AllowedWords = kNumberCharacters},
    {.Name = "--size",
     .ValueName = "SIZE",
     .Group = OptionGroup::Garment,
     .Help = "M34 ... M48, W8 ... W18, C2 ... C12 (any case)",
     .Take = TakeSizeOption},
    {.Name = "--measurements",
     .ValueName = "FILE",
     .Group = OptionGroup::Garment,
     .Help = "custom measurements from a measurement file",
     .Take = TakeMeasurementsOption<MeasurementSource::InchFile>},
    {.Name = "--measurements-cm",
     .ValueName = "FILE",
     .Group = OptionGroup::Garment,
     .Help = "the same from a file in that layout in centimetres",
     .Take = TakeMeasurementsOption<MeasurementSource::CentimetreFile>},
    {.Name = "--vit",
     .ValueName = "FILE",
     .Group = OptionGroup::Garment,
     .Help = "measurements from a Seamly2D individual measurements\nfile (.vit, in mm, cm or "
             "inches)",
     .Take = TakeMeasurementsOption<MeasurementSource::Vit>},
    {.Name = "--vit-ease",
     .ValueName = "LIST",
     .Group = OptionGroup::Garment,
     .Help = "the ease added to the .vit file's arm_upper_circ and\narm_wrist_circ (default 2in "
             "each): arm_upper_circ=5cm,\narm_wrist_circ=1.5in",
     .Take = TakeVitEaseOption},
    {.Name = "--body",
     .ValueName = "STYLE",
     .Group = OptionGroup::Garment,
     .Help = "{}",
     .Take = TakeBodyOption,
     .Choices = Words<kBodyChoices>},
    {.Name = "--neck",
     .ValueName = "STYLE",
     .Group = OptionGroup::Garment,
     .Help = "{}",
     .Take = TakeChoiceOption<&GarmentInfo::NeckStyle, kNeckChoices>,
     .Choices = Words<kNeckChoices>},
    {.Name = "--stitch-gauge",
     .ValueName = "N",
     .Group = OptionGroup::Garment,
     .Help = "stitches per inch (digits and ., at most {}),\nor per a length: 30/10cm, 30/4in",
     .Figure = kNumberWidth,
     .Take = TakeGaugeOption<&GarmentInfo::StitchGauge>},
    {.Name = "--row-gauge",
     .ValueName = "N",
     .Group = OptionGroup::Garment,
     .Help = "rows per inch (digits and ., at most {}),\nor per a length: 42/10cm, 42/4in",
     .Figure = kNumberWidth,
     .Take = TakeGaugeOption<&GarmentInfo::RowGauge>},
    {.Name = "--swatch",
     .ValueName = "TEXT",
     .Group = OptionGroup::Garment,
     .Help = "both gauges from what a swatch measured:\n\"40 sts = 13.3 cm, 60 rows = 15.4 cm\" "
             "(mm, cm or\nin); the gauge found goes to standard error",
     .Take = TakeSwatchOption},
    {.Name = "--piece",
     .ValueName = "PIECE",
     .Group = OptionGroup::Piece,
     .Help = "{}",
     .Take = TakePieceOption,
     .Choices = Words<kPieceChoices>},
    {.Name = "--output",
     .ValueName = "FILE",
     .Group = OptionGroup::Destination,
     .Help = "write the pages to FILE, replacing it whole;\n- writes them to standard output",
     .Take = TakeOutputOption},
    {.Name = "--printer",
     .Group = OptionGroup::Destination,
     .Help = "send the pages to the print spooler (lp)",
     .Take = TakePrinterOption},
    {.Name = "--needles",
     .ValueName = "N",
     .Group = OptionGroup::Garment,
     .Help = "the needles of the machine's bed (default {}); a piece\nthat needs more says so at "
             "its top",
     .Figure = kStandardBedNeedles,
     .Take = TakeNeedlesOption},
    {.Name = "--fit-cap",
     .Group = OptionGroup::Garment,
     .Help = "a set-in cap that does not fit its armhole has its\nmiddle rows worked out to fit",
     .Take = TakeFitCapOption},
    {.Name = "--units",
     .ValueName = "UNIT",
     .Group = OptionGroup::Garment,
     .Help = "{}: what lengths are written in (default in);\nstitches, rows and needles stay the "
             "same",
     .Take = TakeChoiceOption<&Session::Units, kUnitChoices>,
     .Choices = Words<kUnitChoices>},
    {.Name = "--export-vit",
     .ValueName = "FILE",
     .Group = OptionGroup::Export,
     .Help = "write the measurements as a Seamly2D individual\nmeasurements file (.vit), replacing "
             "it whole",
     .Take = TakeExportVitOption},
    {.Name = "--swatch-weight",
     .ValueName = "G",
     .Group = OptionGroup::Yarn,
     .Help = "what the swatch of --swatch-size weighs, in grams",
     .Take = TakeGramsOption<&YarnOptions::SwatchGrams>,
     .AllowedWords = "grams above 0, such as 9.6 or 9.6g"},
    {.Name = "--swatch-size",
     .ValueName = "TEXT",
     .Group = OptionGroup::Yarn,
     .Help = "the stitches and rows of the swatch weighed:\n\"40 sts x 60 rows\"",
     .Take = TakeSwatchSizeOption,
     .AllowedWords = "the swatch's stitches and rows, such as \"40 sts x 60 rows\""},
    {.Name = "--metres-per-stitch",
     .ValueName = "M",
     .Group = OptionGroup::Yarn,
     .Help = "the yarn one stitch takes, in metres (unravel\nand measure a row)",
     .Take = TakeMetresPerStitchOption,
     .AllowedWords = "metres above 0, such as 0.056"},
    {.Name = "--yarn-count",
     .ValueName = "COUNT",
     .Group = OptionGroup::Yarn,
     .Help = "the yarn's metric count: \"Nm 2/28\" (two plies of\nNm 28, 14 m a gram) or \"Nm 14\"",
     .Take = TakeYarnCountOption,
     .AllowedWords = "a metric count such as \"Nm 2/28\" or \"Nm 14\""},
    {.Name = "--margin",
     .ValueName = "PERCENT",
     .Group = OptionGroup::Yarn,
     .Help = "added to the estimate (default 10)",
     .Take = TakeMarginOption,
     .AllowedWords = "a percentage from 0 to 100, such as 10 or 10%"},
    {.Name = "--ball-weight",
     .ValueName = "G",
     .Group = OptionGroup::Yarn,
     .Help = "grams a ball (default 50): how many balls to buy",
     .Take = TakeGramsOption<&YarnOptions::BallGrams>,
     .AllowedWords = "grams above 0, such as 50 or 50g"},
    {.Name = "--cone-weight",
     .ValueName = "G",
     .Group = OptionGroup::Yarn,
     .Help = "grams on the cone: whether it is enough, and by\nhow much",
     .Take = TakeGramsOption<&YarnOptions::ConeGrams>,
     .AllowedWords = "grams above 0, such as 500 or 500g"},
    {.Name = "--plain",
     .Group = OptionGroup::Knit,
     .Help = "one line a row on standard output, keys from standard\ninput, for screen readers "
             "and scripts",
     .Take = TakePlainOption},
    {.Name = "--reset",
     .Group = OptionGroup::Knit,
     .Help = "start the garment again from RC000",
     .Take = TakeResetOption},
    {.Name = "--no-bell",
     .Group = OptionGroup::Knit,
     .Help = "no bell on the rows where something is done",
     .Take = TakeNoBellOption},
    {.Name = "--scale",
     .ValueName = "SCALE",
     .Group = OptionGroup::Sheet,
     .Help = "{}: an SVG or PDF at full or half scale\n(default 1:1), for a charting device's "
             "sheets",
     .Take = TakeScaleOption,
     .Choices = Words<kScaleChoices>},
    {.Name = "--paper",
     .ValueName = "PAPER",
     .Group = OptionGroup::Sheet,
     .Help = "{}: the sheets a PDF is tiled on (default a4)",
     .Take = TakePaperOption,
     .Choices = Words<kPaperChoices>},
};

}  // namespace

std::string_view GroupName(OptionGroup group) {
  switch (group) {
    case OptionGroup::Garment: return "garment";
    case OptionGroup::Destination: return "destination";
    case OptionGroup::Piece: return "piece";
    case OptionGroup::Export: return "export";
    case OptionGroup::Yarn: return "yarn";
    case OptionGroup::Knit: return "knit";
    case OptionGroup::Sheet: return "sheet";
  }
  return {};
}

std::span<const Option> Options() { return kOptions; }

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions)
    if (option.Name == name) return &option;
  return nullptr;
}

std::vector<std::string_view> ChoicesOf(const Option& option) {
  return option.Choices ? option.Choices() : std::vector<std::string_view>{};
}

std::string HelpOf(const Option& option) {
  std::string text(option.Help);
  if (const std::size_t at = text.find("{}"); at != std::string::npos) {
    std::string figure = std::to_string(option.Figure);
    if (option.Choices) {
      std::vector<std::string> words;
      for (std::string_view word : option.Choices()) words.emplace_back(word);
      figure = InWords(words);
    }
    text.replace(at, 2, figure);
  }
  return text;
}

}  // namespace purlane
