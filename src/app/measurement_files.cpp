// F5 and F6: the twelve measurements to and from a file in the current folder,
// named in a prompt that offers the name used last.

#include <string>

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

Keystroke SaveMeasurements(Pages& pages) {
  Session& session = pages.Data;
  const Keystroke key = PromptWindow(pages.Screen, kSavePrompt, session.MeasurementFileName);
  // With no name ever given there is nowhere to save: the prompt has beeped.
  if (IsEsc(key) || session.MeasurementFileName.empty()) return key;
  std::string error;
  if (!SaveMeasurementFile(session.MeasurementFileName.str(), session.Sizes, error)) {
    MessageBox(pages.Screen, error);
  }
  return key;
}

Keystroke RecallMeasurements(Pages& pages) {
  Session& session = pages.Data;
  FileName name = session.MeasurementFileName;
  const Keystroke key = PromptWindow(pages.Screen, kRecallPrompt, name);
  if (IsEsc(key)) {
    session.MeasurementFileName = name;  // only put into capitals
    return key;
  }
  std::string error = "The file " + name.str() + " does not exist.";
  // The whole file is read and checked before anything is stored.
  if (!name.empty() && LoadMeasurementFile(name.str(), session.Sizes, error)) {
    session.MeasurementFileName = name;
    session.Garment.SizeCode = kCustomSizeCode;
    return key;
  }
  MessageBox(pages.Screen, error);
  return key;
}

}  // namespace purlane
