#include "cli/command_line.h"

#include <iostream>
#include <sstream>

#include "app/starting_garment.h"
#include "cli/commands.h"
#include "cli/option_values.h"
#include "cli/request.h"
#include "garment/measurement_file.h"
#include "platform/files.h"
#include "vit/vit_file.h"

#ifndef PURLANE_VERSION
#define PURLANE_VERSION "unknown"
#endif

namespace purlane {
namespace {

Outcome ParseRequest(const std::vector<std::string>& args, Request& r) {
  bool file = false, printer = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.substr(0, 2) != "--") {
      return Outcome::Failure("unexpected argument \"" + Printable(arg) + "\"");
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const Option* option = FindOption(name);
    if (option == nullptr) return Outcome::Failure("unknown option " + Printable(name));
    if (option->ValueName.empty()) {
      if (value) return Outcome::Failure(std::string(name) + " takes no value");
    } else if (!value) {
      if (i + 1 >= args.size()) return Outcome::Failure(std::string(arg) + " needs a value");
      value = args[++i];
    }
    if (const Outcome taken = option->Take(*option, value.value_or(""), r); !taken) return taken;
    std::string_view& first = r.FirstOf[static_cast<std::size_t>(option->Group)];
    if (first.empty()) first = option->Name;
    file = file || name == "--output";
    printer = printer || name == "--printer";
  }
  if (file && printer) return Outcome::Failure("choose either --output or --printer");
  if (r.MeasurementOptions > 1)
    return Outcome::Failure("choose one of --measurements, --measurements-cm and --vit");
  if (r.EaseGiven && !r.ExportVit && !(r.MeasurementFile && r.Source == MeasurementSource::Vit))
    return Outcome::Failure("--vit-ease is for --vit and --export-vit");
  return Outcome::Success();
}

// "purlane picture and purlane plan".
std::string CommandsTaking(OptionGroup group) {
  std::vector<std::string> names;
  for (const Command* command : Commands())
    if (Takes(*command, group)) names.push_back("purlane " + std::string(command->Name));
  std::string text = InWords(names);
  if (const std::size_t last = text.rfind(" or "); last != std::string::npos)
    text.replace(last, 4, " and ");
  return text;
}

bool Given(const Request& r, OptionGroup group) {
  return !r.FirstOf[static_cast<std::size_t>(group)].empty();
}

// What the command needs of the options, once they are read: an option of each
// group it needs, none of a group it does not take, then its own checks.
Outcome CheckRequest(const Command& command, const Request& r) {
  const std::string noun(command.Noun);
  for (OptionGroup group : command.Needs) {
    if (Given(r, group)) continue;
    if (group == OptionGroup::Piece)
      return Outcome::Failure(noun + " needs --piece " + ChoiceWords(kPieceChoices));
    return Outcome::Failure(noun + " needs --output " + std::string(command.OutputName) +
                            ", --output - or --printer");
  }
  for (std::size_t i = 0; i < kOptionGroups; ++i) {
    const auto group = static_cast<OptionGroup>(i);
    if (!Given(r, group) || Takes(command, group)) continue;
    if (group == OptionGroup::Destination)
      return Outcome::Failure(noun + " is written to standard output");
    return Outcome::Failure(std::string(r.FirstOf[i]) + " is for " + CommandsTaking(group));
  }
  return command.Check ? command.Check(r) : Outcome::Success();
}

// The measurements from the file the options name. What a .vit file does not
// have keeps the size's value, and the knitter is told which.
OutcomeOf<Measurements> RecallMeasurements(const Request& r, const CommandLineContext& context,
                                           const Measurements& current) {
  const std::string& path = *r.MeasurementFile;
  Files& disk = context.System.Disk;
  switch (r.Source) {
    case MeasurementSource::InchFile: return LoadMeasurementFile(disk, path, current);
    case MeasurementSource::CentimetreFile:
      return LoadMeasurementFile(disk, path, current, LengthUnit::Centimetre);
    case MeasurementSource::Vit: break;
  }
  OutcomeOf<VitMeasurements> read = LoadVitFile(disk, path, current, r.Ease);
  if (!read) return read.Status();
  const std::vector<std::string> missing(read.Value().Missing.begin(), read.Value().Missing.end());
  if (!missing.empty())
    context.Errors << "purlane: " << Printable(path) << " has no " << InWords(missing) << ": "
                   << (missing.size() == 1 ? "that keeps the size's value"
                                           : "those keep the size's values")
                   << ".\n";
  return std::move(read).Value().Sizes;
}

// The garment as a knitter would set it up on the page: size, then body style,
// then the recalled measurements, which leave the size custom; then what the
// other options change.
Outcome BuildGarment(const Request& r, const CommandLineContext& context, Session& session) {
  const CalendarDate today = context.System.Calendar.Today();
  SetStartingGarment(session, today.Year, today.Month, today.Day);
  if (r.SizeItem) ApplyStandardSize(session, (*r.SizeItem)[0], r.SizeItem->substr(1));
  ApplyBodyStyle(session, r.Body.value_or(session.Garment.BodyStyle));
  if (r.MeasurementFile) {
    OutcomeOf<Measurements> read = RecallMeasurements(r, context, session.Sizes);
    if (!read) return read.Status();
    session.Sizes = std::move(read).Value();
    SetShoulderFromBack(session.Sizes);
    session.Garment.SizeCode = kCustomSizeCode;
  }
  if (r.SwatchNote) context.Errors << "purlane: " << *r.SwatchNote << "\n";
  for (const GarmentChange& change : r.Changes) change(session);
  return Outcome::Success();
}

int Status(ExitStatus status) { return static_cast<int>(status); }

int Usage(const CommandLineContext& context, const std::string& error) {
  context.Errors << "purlane: " << error << "\n"
                 << "Try 'purlane --help' for more information.\n";
  return Status(ExitStatus::Usage);
}

int Said(std::ostream& out) {
  return Status(out.flush() ? ExitStatus::Written : ExitStatus::NotWritten);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const CommandLineContext& context) {
  if (args.empty()) return Usage(context, "nothing to do");
  const std::string& name = args[0];
  const Command* command = FindCommand(name);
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
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help, the version and the plan reach standard output as the pages do, so
  // that a closed pipe or a full device is a failure with its reason.
  std::ostringstream out;
  CommandLineContext context{out, std::cerr};
  const int status = RunCommandLine(args, context);
  const std::string text = std::move(out).str();
  if (text.empty()) return status;
  const Outcome written = WriteToDescriptor(context.DocumentFd, "standard output",
                                            [&text](std::ostream& stream) { stream << text; });
  if (written) return status;
  std::cerr << "purlane: " << written.Message() << "\n";
  return 1;
}

}  // namespace purlane
