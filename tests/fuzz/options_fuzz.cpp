// The values of the command line's options, as `purlane` is called with
// them: the first byte picks an option, the rest is its value. The value is
// handed to every option's row as the command line reads it, to the readers
// those rows call, and to the whole command line with the option picked. A
// value a reader takes is a number the garment can use; a value refused is
// said to be, never with an empty message, never with a crash.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/request.h"
#include "fuzz_check.h"
#include "garment/units.h"
#include "plan/yarn.h"
#include "testing/fixed_clock.h"
#include "testing/memory_files.h"
#include "testing/memory_spooler.h"

namespace purlane {
namespace {

using fuzz::Hold;

struct OptionCall {
  const char* Option;
  std::vector<std::string> Around;  // the command and what the option needs beside it
};

const std::vector<std::string> kSwatch = {"--swatch-weight", "9.6", "--swatch-size",
                                          "40 sts x 60 rows"};

std::vector<std::string> Yarn(std::vector<std::string> more) {
  more.insert(more.begin(), "yarn");
  return more;
}

const OptionCall kCalls[] = {
    {"--stitch-gauge", {"measurements"}},
    {"--row-gauge", {"measurements"}},
    {"--swatch", {"measurements"}},
    {"--size", {"measurements"}},
    {"--needles", {"measurements"}},
    {"--units", {"measurements"}},
    {"--body", {"measurements"}},
    {"--neck", {"measurements"}},
    {"--name", {"measurements"}},
    {"--designer", {"measurements"}},
    {"--date", {"measurements"}},
    {"--yarn", {"measurements"}},
    {"--main-tension", {"measurements"}},
    {"--rib-tension", {"measurements"}},
    {"--swatch-weight", Yarn({"--swatch-size", "40 sts x 60 rows"})},
    {"--swatch-size", Yarn({"--swatch-weight", "9.6"})},
    {"--metres-per-stitch", Yarn({})},
    {"--yarn-count", Yarn({"--metres-per-stitch", "0.05"})},
    {"--margin", Yarn({"--metres-per-stitch", "0.05"})},
    {"--ball-weight", Yarn(kSwatch)},
    {"--cone-weight", Yarn(kSwatch)},
};

bool Usable(Real value) { return std::isfinite(value) && value >= 0; }

// The readers the options' rows call, each held to what it promises.
void ReadAlone(std::string_view value) {
  if (const std::optional<Real> gauge = ReadGauge(value))
    Hold(Usable(*gauge), "a gauge read is a number from 0");
  if (const std::optional<Real> length = ReadLength(value))
    Hold(Usable(*length), "a length read is a number from 0");
  if (const OutcomeOf<SwatchGauge> swatch = ReadSwatch(value); swatch) {
    const SwatchGauge& g = swatch.Value();
    Hold(g.Stitches || g.Rows, "a swatch read gives a gauge");
    Hold((!g.Stitches || Usable(*g.Stitches)) && (!g.Rows || Usable(*g.Rows)),
         "a swatch's gauge is a number from 0");
    Hold(!SwatchText(g).empty(), "a swatch's gauge can be told");
  } else {
    Hold(!swatch.Message().empty(), "a swatch refused says why");
  }
  if (const OutcomeOf<SwatchSize> size = ReadSwatchSize(value); size) {
    Hold(size.Value().Stitches > 0 && size.Value().Rows > 0, "a weighed swatch has sts and rows");
  } else {
    const std::string& why = size.Message();
    Hold(!why.empty(), "a swatch size refused says why");
    // The reason is true: digits at the start are a whole number, if not one that fits.
    Hold(!why.ends_with("\" does not start with a whole number") ||
             !(why.size() > 1 && why[1] >= '0' && why[1] <= '9'),
         "a count refused is told the right reason", why);
  }
  if (const OutcomeOf<Real> count = ReadYarnCount(value); count)
    Hold(std::isfinite(count.Value()) && count.Value() > 0, "a yarn count is above 0");
  else
    Hold(!count.Message().empty(), "a yarn count refused says why");
  for (const char* unit : {"g", "m"})
    if (const std::optional<Real> amount = ReadAmount(value, unit))
      Hold(std::isfinite(*amount) && *amount > 0, "an amount is above 0");
  if (const std::optional<Real> percent = ReadPercent(value))
    Hold(*percent >= 0 && *percent <= 100, "a margin is from 0 to 100");
}

// Every option's row takes the value or says what it takes; what it takes
// changes the garment without a fault.
void TakeInEveryOption(std::string_view value) {
  for (const Option& option : Options()) {
    if (option.ValueName.empty()) continue;
    Request request;
    const Outcome taken = option.Take(option, value, request);
    if (!taken) {
      Hold(!taken.Message().empty(), "an option refused says what it takes", option.Name);
      continue;
    }
    Session session;
    for (const GarmentChange& change : request.Changes) change(session);
  }
}

void RunWith(const OptionCall& call, std::string_view value, bool joined) {
  std::vector<std::string> args = call.Around;
  if (joined) {
    args.push_back(std::string(call.Option) + "=" + std::string(value));
  } else {
    args.push_back(call.Option);
    args.emplace_back(value);
  }
  FixedClock clock({2027, 1, 4});
  MemoryFiles files;
  MemorySpooler printer;
  std::ostringstream out, errors;
  std::istringstream in;
  const CommandLineContext context{out, errors, -1, {clock, files, printer}, in};
  const int status = RunCommandLine(args, context);
  const std::string said = errors.str();
  Hold(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
  if (status == 0) {
    Hold(!out.str().empty(), "a command that succeeds writes what it was asked for");
    return;
  }
  // "purlane: " and a reason: never nothing after the colon.
  Hold(said.rfind("purlane: ", 0) == 0 && said.size() > 10 && said[9] != '\n' && said[9] != ' ',
       "a refusal says why", said);
}

}  // namespace
}  // namespace purlane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  if (size == 0) return 0;
  const std::size_t calls = std::size(kCalls);
  const std::string_view value = fuzz::Text(data + 1, size - 1);
  ReadAlone(value);
  TakeInEveryOption(value);
  // No argument holds a NUL.
  RunWith(kCalls[data[0] % calls], value.substr(0, value.find('\0')), data[0] >= 128);
  return 0;
}
