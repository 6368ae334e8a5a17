// F5 and F6: the twelve measurements to and from a file in the current folder,
// named in a prompt that offers the name used last.

#include <string>
#include <utility>

#include "app/services.h"
#include "garment/measurement_file.h"
#include "screen/primitives.h"
#include "screen/prompt_window.h"

namespace purlane {

namespace {

constexpr std::string_view kSavePrompt = "Save measurements in file ";
constexpr std::string_view kRecallPrompt = "Recall measurements in file ";

bool IsEsc(const Keystroke& key) { return key == PlainKey(Key::Esc); }

}  // namespace

Keystroke SaveMeasurements(PageContext& context) {
  Session& session = context.Data;
  const Keystroke key = PromptWindow(context.Screen, kSavePrompt, session.MeasurementFileName);
  // With no name ever given there is nowhere to save: the prompt has beeped.
  if (IsEsc(key) || session.MeasurementFileName.empty()) return key;
  const Outcome saved =
      SaveMeasurementFile(context.System.Disk, session.MeasurementFileName.str(), session.Sizes);
  if (!saved) MessageBox(context.Screen, saved.Message());
  return key;
}

Keystroke RecallMeasurements(PageContext& context) {
  Session& session = context.Data;
  FileName name = session.MeasurementFileName;
  const Keystroke key = PromptWindow(context.Screen, kRecallPrompt, name);
  if (IsEsc(key)) {
    session.MeasurementFileName = name;  // only put into capitals
    return key;
  }
  if (name.empty()) {
    MessageBox(context.Screen, "The file  does not exist.");
    return key;
  }
  // The whole file is read and checked before anything is stored.
  OutcomeOf<Measurements> read =
      LoadMeasurementFile(context.System.Disk, name.str(), session.Sizes);
  if (!read) {
    MessageBox(context.Screen, read.Message());
    return key;
  }
  session.Sizes = std::move(read).Value();
  SetShoulderFromBack(session.Sizes);
  session.MeasurementFileName = name;
  session.Garment.SizeCode = kCustomSizeCode;
  return key;
}

}  // namespace purlane
