// The Seamly2D reader, as --vit reads a file. What it accepts it can export,
// and the export reads back as the same values, every one found; what it
// refuses it says why.

#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "garment/sizes.h"
#include "testing/memory_files.h"
#include "vit/vit_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace purlane;
  using fuzz::Hold;
  static const Measurements current = kSizeTables[3].Values;
  MemoryFiles files;
  files.Contents["given.vit"] = std::string(fuzz::Text(data, size));
  const OutcomeOf<VitMeasurements> read = LoadVitFile(files, "given.vit", current);
  if (!read) {
    const std::string& message = read.Message();
    Hold(message.rfind("Cannot read given.vit: ", 0) == 0 &&
             message.size() > std::string_view("Cannot read given.vit: .").size(),
         "a refusal names the file and says why", message);
    return 0;
  }
  const Measurements& sizes = read.Value().Sizes;
  Hold(sizes.ShoulderWidth == current.ShoulderWidth, "the shoulder width is not in the file");
  for (const MeasurementRow& row : kMeasurementTable)
    Hold(std::isfinite(sizes.*row.Field), "a measurement read is a number", row.FileWords);

  const OutcomeOf<std::string> exported = FormatVit(sizes);
  // An arm read as less than a hair's breadth has no body measurement left
  // once its ease is taken off.
  if (!exported && exported.Message().ends_with("is no wider than its ease")) return 0;
  Hold(bool(exported), "what was read can be exported", exported ? "" : exported.Message());
  const OutcomeOf<VitMeasurements> again = ParseVit(exported.Value(), Measurements{});
  Hold(bool(again), "the export reads back", again ? "" : again.Message());
  Hold(again.Value().Missing.empty(), "the export holds every measurement", exported.Value());
  for (const MeasurementRow& row : kMeasurementTable)
    Hold(again.Value().Sizes.*row.Field == sizes.*row.Field,
         "the export reads back as the same value", row.FileWords);
  return 0;
}
