// The measurement file reader, as F6, --measurements and --measurements-cm
// read a file. What it accepts are twelve plain numbers that a save writes
// and a second read gives back, to the file's three decimals, and that an
// export to a .vit file gives back exactly; what it refuses it says why.

#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "garment/measurement_file.h"
#include "garment/measurement_table.h"
#include "garment/sizes.h"
#include "testing/memory_files.h"
#include "vit/vit_file.h"

namespace purlane {
namespace {

// Within half the last decimal a file keeps, of the value or of its size.
bool SameInTheFile(Real read, Real written) {
  return std::fabs(read - written) <= 0.0005 + std::fabs(written) * 1e-15;
}

void ReadBack(const Measurements& read, const Measurements& current) {
  using fuzz::Hold;
  Hold(read.ShoulderWidth == current.ShoulderWidth, "the shoulder width is not in the file");
  for (const MeasurementRow& row : kMeasurementTable) {
    const Real value = read.*row.Field;
    Hold(std::isfinite(value) && value >= 0, "a measurement read is a plain number", row.FileWords);
  }
  MemoryFiles files;
  const Outcome saved = SaveMeasurementFile(files, "AGAIN.TXT", read);
  Hold(bool(saved), "what was read can be saved", saved ? "" : saved.Message());
  const std::string written = files.Contents["AGAIN.TXT"];
  const OutcomeOf<Measurements> again = LoadMeasurementFile(files, "AGAIN.TXT", Measurements{});
  Hold(bool(again), "what was saved reads back", written);
  for (const MeasurementRow& row : kMeasurementTable)
    Hold(SameInTheFile(again.Value().*row.Field, read.*row.Field),
         "what was saved reads back as the same value", row.FileWords);
  Hold(FormatMeasurements(again.Value()) == written, "a second save writes the same file", written);

  // `purlane measurements --measurements FILE --export-vit OUT`, and OUT read back with --vit.
  // A 0 or an arm within its ease is what the format cannot hold: refused, never lost.
  const OutcomeOf<std::string> exported = FormatVit(read);
  if (!exported) {
    const std::string& why = exported.Message();
    Hold(why.ends_with("is no wider than its ease") || why.ends_with("a measurement not taken"),
         "an export is refused only for what the format cannot hold", why);
    return;
  }
  const OutcomeOf<VitMeasurements> imported = ParseVit(exported.Value(), Measurements{});
  Hold(imported && imported.Value().Missing.empty(), "the export is read back whole",
       exported.Value());
  for (const MeasurementRow& row : kMeasurementTable)
    Hold(imported.Value().Sizes.*row.Field == read.*row.Field,
         "the export reads back as the same value", row.FileWords);
}

}  // namespace
}  // namespace purlane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  static const Measurements current = kSizeTables[3].Values;
  for (const LengthUnit unit : {LengthUnit::Inch, LengthUnit::Centimetre}) {
    MemoryFiles files;
    files.Contents["GIVEN.TXT"] = std::string(fuzz::Text(data, size));
    const OutcomeOf<Measurements> read = LoadMeasurementFile(files, "GIVEN.TXT", current, unit);
    if (!read) {
      const std::string& message = read.Message();
      fuzz::Hold(message.rfind("Cannot read GIVEN.TXT: ", 0) == 0 &&
                     message.size() > std::string_view("Cannot read GIVEN.TXT: .").size(),
                 "a refusal names the file and says why", message);
      continue;
    }
    ReadBack(read.Value(), current);
  }
  return 0;
}
