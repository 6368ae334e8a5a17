#pragma once
// Everything the program knows for one run: the garment and its measurements
// as the pages hold them. main creates the one Session and passes it by
// reference; there are no globals, so every test builds its own. A Design is
// made from it whenever a garment is written, planned or drawn.

#include <string_view>

#include "garment/records.h"
#include "garment/sizes.h"
#include "pattern/design.h"

namespace purlane {

inline constexpr std::string_view kTitle = "****** Purlane ******";

struct Session {
  GarmentInfo Garment;
  Measurements Sizes;
  Text<80> Title{kTitle};
  Real SetInBackShoulderWidth = 0;
  Real SetInShoulderWidth = 0;
  FileName MeasurementFileName;
  // The needles of the knitter's machine; a piece wider than this is flagged
  // in its document. Set from the command line, never on the pages.
  int BedNeedles = kStandardBedNeedles;
  // What the lengths of documents, pictures and tables are written in. Set
  // from the command line; the pages keep inches.
  LengthUnit Units = LengthUnit::Inch;
  // A set-in cap fitted to its armhole. Set from the command line; the pages
  // write the cap the measurements give, as a printed pattern does.
  bool FitCap = false;
};

// Choosing a size or a body style for the session's garment, as the page's
// windows do: the set-in shoulders travel with the size last loaded.
inline void ApplyStandardSize(Session& session, char letter, std::string_view itemText) {
  ApplyStandardSize(session.Garment, session.Sizes, session.SetInBackShoulderWidth,
                    session.SetInShoulderWidth, letter, itemText);
}
// The garment the session holds now, as it will be knitted, or why it cannot be.
inline OutcomeOf<Design> DesignOf(const Session& session) {
  return MakeDesign(session.Garment, session.Sizes, session.BedNeedles, session.Units,
                    session.FitCap);
}
inline void ApplyBodyStyle(Session& session, BodyStyle style) {
  ApplyBodyStyle(session.Garment, session.Sizes, session.SetInBackShoulderWidth,
                 session.SetInShoulderWidth, style);
}

}  // namespace purlane
