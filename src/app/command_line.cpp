#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/pages.h"
#include "app/starting_garment.h"
#include "garment/measurement_file.h"
#include "garment/sizes.h"
#include "pattern/calculate.h"
#include "pattern/knittable.h"
#include "pictures/drawing_services.h"
#include "plan/plan.h"
#include "plan/plan_table.h"
#include "writer/instructions.h"
#include "writer/output.h"

#ifndef PURLANE_VERSION
#define PURLANE_VERSION "unknown"
#endif

namespace purlane {
namespace {

enum class Destination { Starting, File, StandardOutput, Printer };

// What the command line asks for; every field left empty keeps the starting
// garment's value.
struct Request {
  std::optional<std::string> Name, Designer, Date, Yarn, MainTension, RibTension;
  std::optional<std::string> SizeItem;  // letter and the window's two-character text
  std::optional<std::string> MeasurementFile;
  std::optional<BodyStyle> Body;
  std::optional<NeckStyle> Neck;
  std::optional<Real> StitchGauge, RowGauge;
  std::optional<int> BedNeedles;
  Destination To = Destination::Starting;
  std::string OutputPath;
  std::optional<purlane::Piece> Piece;  // purlane picture
};

constexpr const char* kUsage =
    "Usage: purlane                       the interactive program\n"
    "       purlane instructions [OPTION]...\n"
    "       purlane picture --piece PIECE [OPTION]... --output FILE.png | --printer\n"
    "       purlane plan --piece PIECE [OPTION]...\n"
    "       purlane --help | --version\n"
    "\n"
    "`purlane instructions` writes the knitting instructions for one garment\n"
    "without the screen. The garment starts as the interactive program's does,\n"
    "with today's date; each option changes one thing, as on the page:\n"
    "\n"
    "  --name TEXT           garment name (printable characters, at most 40)\n"
    "  --designer TEXT       designer's name (at most 40)\n"
    "  --date TEXT           date, meant as mm/dd/yy (digits and /, at most 8)\n"
    "  --yarn TEXT           yarn (at most 40)\n"
    "  --main-tension TEXT   main tension (digits and ., at most 3)\n"
    "  --rib-tension TEXT    rib tension (digits and ., at most 3)\n"
    "  --size SIZE           M34 ... M48, W8 ... W18, C2 ... C12 (any case)\n"
    "  --measurements FILE   custom measurements from a measurement file\n"
    "  --body STYLE          set-in or dropped\n"
    "  --neck STYLE          crew, u, v or placket\n"
    "  --stitch-gauge N      stitches per inch (digits and ., at most 5)\n"
    "  --row-gauge N         rows per inch (digits and ., at most 5)\n"
    "  --output FILE         write the pages to FILE, replacing it whole;\n"
    "                        - writes them to standard output\n"
    "  --printer             send the pages to the print spooler (lp)\n"
    "  --needles N           the needles of the machine's bed (default 200); a piece\n"
    "                        that needs more says so at its top\n"
    "\n"
    "The size is chosen first, then the body style, then the measurements file is\n"
    "read, as a knitter would do on the page. Without --output or --printer the\n"
    "pages go to the starting garment's file in the current directory.\n"
    "Texts longer than their field are cut, as on the page.\n"
    "\n"
    "`purlane picture` draws one piece of the same garment to scale, as F3 does,\n"
    "and writes the picture as a PNG file, the same bytes F3 prints. It takes the\n"
    "garment options above and:\n"
    "\n"
    "  --piece PIECE         back, front or sleeve\n"
    "  --output FILE         write the PNG to FILE, replacing it whole;\n"
    "                        - writes it to standard output\n"
    "  --printer             send it to the print spooler (lp)\n"
    "\n"
    "`purlane plan` writes one piece's knitting plan to standard output: a line\n"
    "for each row on which something is done, with the row counter, the needles\n"
    "in work before and after it and what to do; the rows between are folded\n"
    "into \"K straight to RC...\". It takes the garment options above and\n"
    "--piece back, front or sleeve.\n"
    "\n"
    "Exit status: 0 written, 1 the instructions, the picture or the plan could\n"
    "not be written, 2 bad usage.\n";

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }
bool IsDateCharacter(char c) { return (c >= '0' && c <= '9') || c == '/'; }
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A text as the page's field would keep it: only the characters it accepts,
// cut to its capacity, no trailing blanks.
Outcome TakeText(std::string_view option, std::string_view value, std::size_t capacity,
                 bool (*allowed)(char), const char* allowedWords,
                 std::optional<std::string>& slot) {
  for (char c : value) {
    if (!allowed(c)) {
      return Outcome::Failure(std::string(option) + " takes " + allowedWords);
    }
  }
  std::string text(value.substr(0, capacity));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  slot = text;
  return Outcome::Success();
}

Outcome TakeGauge(std::string_view option, std::string_view value, std::optional<Real>& slot) {
  int points = 0;
  bool digit = false;
  for (char c : value) {
    points += c == '.';
    digit = digit || (c >= '0' && c <= '9');
  }
  double number = 0;
  if (value.empty() || value.size() > static_cast<std::size_t>(kNumberWidth) || points > 1 ||
      !digit || !std::all_of(value.begin(), value.end(), IsNumberCharacter)) {
    return Outcome::Failure(std::string(option) + " takes a number such as 7 or 6.5 (at most " +
                            std::to_string(kNumberWidth) + " characters)");
  }
  std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
  slot = number;
  return Outcome::Success();
}

// A bed of 1 to 9999 needles, in digits.
Outcome TakeNeedles(std::string_view value, std::optional<int>& slot) {
  int needles = 0;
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
  std::string text = Lower(value);
  std::string item;
  if (!text.empty()) {
    std::string number = text.substr(1);
    while (!number.empty() && number.front() == ' ') number.erase(0, 1);
    if (number.size() == 1) number = " " + number;
    char letter = static_cast<char>(text[0] - 'a' + 'A');
    for (const SizeTable& table : kSizeTables) {
      if (number.size() == 2 && table.Code == std::string(1, letter) + number) item = table.Code;
    }
  }
  if (item.empty()) {
    return Outcome::Failure("unknown size \"" + Printable(value) +
                            "\" (sizes are M34 ... M48, W8 ... W18 and C2 ... C12)");
  }
  slot = item;
  return Outcome::Success();
}

template <typename Code>
Outcome TakeChoice(std::string_view option, std::string_view value,
                   std::initializer_list<std::pair<const char*, Code>> choices,
                   const char* allowedWords, std::optional<Code>& slot) {
  std::string lower = Lower(value);
  for (const auto& [word, code] : choices) {
    if (lower == word) {
      slot = code;
      return Outcome::Success();
    }
  }
  return Outcome::Failure(std::string(option) + " takes " + allowedWords);
}

// One option with a value, or nothing when no such option is known.
std::optional<Outcome> TakeOption(std::string_view option, std::string_view value, Request& r) {
  if (option == "--printer") return Outcome::Failure("--printer takes no value");
  if (option == "--name")
    return TakeText(option, value, CapacityOf(&GarmentInfo::GarmentName), IsPrintable,
                    "printable characters", r.Name);
  if (option == "--designer")
    return TakeText(option, value, CapacityOf(&GarmentInfo::Designer), IsPrintable,
                    "printable characters", r.Designer);
  if (option == "--yarn")
    return TakeText(option, value, CapacityOf(&GarmentInfo::Yarn), IsPrintable,
                    "printable characters", r.Yarn);
  if (option == "--date")
    return TakeText(option, value, CapacityOf(&GarmentInfo::GarmentDate), IsDateCharacter,
                    "digits and /", r.Date);
  if (option == "--main-tension")
    return TakeText(option, value, CapacityOf(&GarmentInfo::MainTension), IsNumberCharacter,
                    "digits and .", r.MainTension);
  if (option == "--rib-tension")
    return TakeText(option, value, CapacityOf(&GarmentInfo::RibTension), IsNumberCharacter,
                    "digits and .", r.RibTension);
  if (option == "--stitch-gauge") return TakeGauge(option, value, r.StitchGauge);
  if (option == "--row-gauge") return TakeGauge(option, value, r.RowGauge);
  if (option == "--size") return TakeSize(value, r.SizeItem);
  if (option == "--needles") return TakeNeedles(value, r.BedNeedles);
  if (option == "--body")
    return TakeChoice<BodyStyle>(
        option, value,
        {{"set-in", BodyStyle::SetInSleeves}, {"dropped", BodyStyle::DroppedShoulder}},
        "set-in or dropped", r.Body);
  if (option == "--neck")
    return TakeChoice<NeckStyle>(option, value,
                                 {{"crew", NeckStyle::CrewNeck},
                                  {"u", NeckStyle::UNeck},
                                  {"v", NeckStyle::VNeck},
                                  {"placket", NeckStyle::PlacketNeck}},
                                 "crew, u, v or placket", r.Neck);
  if (option == "--piece")
    return TakeChoice<Piece>(
        option, value, {{"back", Piece::Back}, {"front", Piece::Front}, {"sleeve", Piece::Sleeve}},
        "back, front or sleeve", r.Piece);
  if (option == "--measurements") {
    r.MeasurementFile = std::string(value);
    return Outcome::Success();
  }
  if (option == "--output") {
    if (value.empty()) {
      return Outcome::Failure("--output takes a file name, or - for standard output");
    }
    r.To = value == "-" ? Destination::StandardOutput : Destination::File;
    r.OutputPath = value;
    return Outcome::Success();
  }
  return std::nullopt;
}

Outcome UnknownOption(std::string_view option) {
  return Outcome::Failure("unknown option " + Printable(option));
}

Outcome ParseRequest(const std::vector<std::string>& args, Request& r) {
  bool file = false, printer = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--printer") {
      printer = true;
      r.To = Destination::Printer;
      continue;
    }
    if (arg.substr(0, 2) != "--") {
      return Outcome::Failure("unexpected argument \"" + Printable(arg) + "\"");
    }
    std::string_view option = arg;
    std::string_view value;
    if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      option = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      // An option no one knows is named as such, not asked for a value.
      Request ignored;
      if (!TakeOption(option, "", ignored)) return UnknownOption(option);
      return Outcome::Failure(std::string(arg) + " needs a value");
    }
    const std::optional<Outcome> taken = TakeOption(option, value, r);
    if (!taken) return UnknownOption(option);
    if (!*taken) return *taken;
    file = file || option == "--output";
  }
  if (file && printer) return Outcome::Failure("choose either --output or --printer");
  return Outcome::Success();
}

// The garment as a knitter would set it up on the page: size, then body style,
// then the recalled measurements, which leave the size custom.
Outcome BuildGarment(const Request& r, const CommandLineContext& context, Session& session) {
  const CalendarDate today = context.System.Calendar.Today();
  SetStartingGarment(session, today.Year, today.Month, today.Day);
  GarmentInfo& g = session.Garment;
  if (r.SizeItem) ApplyStandardSize(session, (*r.SizeItem)[0], r.SizeItem->substr(1));
  ApplyBodyStyle(session, r.Body.value_or(g.BodyStyle));
  if (r.MeasurementFile) {
    OutcomeOf<Measurements> read =
        LoadMeasurementFile(context.System.Disk, *r.MeasurementFile, session.Sizes);
    if (!read) return read.Status();
    session.Sizes = std::move(read).Value();
    g.SizeCode = kCustomSizeCode;
  }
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
  return Outcome::Success();
}

Outcome Write(const Request& r, const CommandLineContext& context, Session& session) {
  if (r.To == Destination::Printer) session.Garment.OutputFile = kPrinterDestination;
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  Delivery delivery;
  switch (r.To) {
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
Outcome WritePlan(const Request& r, const CommandLineContext& context, const Session& session) {
  const OutcomeOf<Design> design = DesignOf(session);
  if (!design) return design.Status();
  const KnittingPlan plan = PlanKnitting(design.Value());
  switch (*r.Piece) {
    case Piece::Back: WritePlanTable(context.Out, plan.Back); break;
    case Piece::Front: WritePlanTable(context.Out, plan.Front); break;
    case Piece::Sleeve: WritePlanTable(context.Out, plan.Sleeve); break;
    case Piece::Finishing: break;  // not a choice of --piece
  }
  if (!context.Out.flush()) return Outcome::Failure("Cannot write the plan to standard output.");
  return Outcome::Success();
}

// The picture as F3 prints it: PNG bytes to a file, standard output or lp.
Outcome WritePicture(const Request& r, const CommandLineContext& context, const Session& session) {
  const OutcomeOf<std::string> png = PicturePng(*r.Piece, session.Sizes, session.Garment);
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

int Usage(const CommandLineContext& context, const std::string& error) {
  context.Errors << "purlane: " << error << "\n"
                 << "Try 'purlane --help' for more information.\n";
  return 2;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context) {
  if (args.empty()) return Usage(context, "nothing to do");
  const std::string& command = args[0];
  bool wantsHelp = command == "--help" || command == "-h" || command == "help";
  const bool picture = command == "picture";
  const bool plan = command == "plan";
  for (std::size_t i = 1; i < args.size() && (command == "instructions" || picture || plan); ++i)
    wantsHelp = wantsHelp || args[i] == "--help";
  if (wantsHelp) {
    context.Out << kUsage;
    return context.Out.flush() ? 0 : 1;
  }
  if (command == "--version") {
    context.Out << "purlane " << PURLANE_VERSION << "\n";
    return context.Out.flush() ? 0 : 1;
  }
  if (command != "instructions" && !picture && !plan)
    return Usage(context, "unknown command \"" + Printable(command) + "\"");

  Request request;
  if (const Outcome parsed = ParseRequest(args, request); !parsed)
    return Usage(context, parsed.Message());
  if (picture && !request.Piece)
    return Usage(context, "a picture needs --piece back, front or sleeve");
  if (picture && request.To == Destination::Starting)
    return Usage(context, "a picture needs --output FILE.png, --output - or --printer");
  if (plan && !request.Piece) return Usage(context, "a plan needs --piece back, front or sleeve");
  if (plan && request.To != Destination::Starting)
    return Usage(context, "a plan is written to standard output");
  if (!picture && !plan && request.Piece)
    return Usage(context, "--piece is for purlane picture and purlane plan");
  Session session;
  if (const Outcome built = BuildGarment(request, context, session); !built) {
    context.Errors << "purlane: " << built.Message() << "\n";
    return 1;
  }
  const Outcome outcome = picture ? WritePicture(request, context, session)
                          : plan  ? WritePlan(request, context, session)
                                  : Write(request, context, session);
  if (!outcome) {
    context.Errors << "purlane: " << outcome.Message() << "\n";
    return 1;
  }
  return 0;
}

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLineContext context{std::cout, std::cerr};
  int status = RunCommandLine(args, context);
  std::cout.flush();
  return status;
}

}  // namespace purlane
