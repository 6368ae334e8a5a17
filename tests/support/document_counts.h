#pragma once
// The stitches and rows an unpaged document states, read from its own lines:
// what a test holds a picture or the finished measurements against.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "support/sessions.h"
#include "writer/instructions.h"

namespace purlane::testing {

struct DocumentCounts {
  // The back and front.
  int CastOn = 0, RibRows = 0, UnderarmRow = 0, ShoulderRow = 0, TotalRows = 0;
  int NeckStitches = 0, RightShoulder = 0, AcrossShoulders = 0;
  // The front's neck: where its shaping (the placket's crew part) begins,
  // and the placket's own start.
  int NeckRow = 0, PlacketRow = 0;
  // The sleeve.
  int Cuff = 0, SleeveUnderarmRow = 0, UpperArm = 0, TopRow = 0, TopStitches = 0;
};

namespace document_counts {

// The section from one heading to the next, its lines joined by blanks, so
// that a paragraph reads as one line.
inline std::string Section(const std::string& document, const std::string& heading,
                           const std::string& next) {
  const std::size_t from = document.find(heading);
  const std::size_t to = document.find(next, from == std::string::npos ? 0 : from);
  std::string text = document.substr(from, to == std::string::npos ? std::string::npos : to - from);
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

inline std::optional<std::smatch> Find(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return std::nullopt;
  return m;
}

inline int Number(const std::string& text, const std::string& pattern, int group = 1) {
  const std::optional<std::smatch> m = Find(text, pattern);
  return m ? std::stoi((*m)[group].str()) : -1;
}

// The needles of "n[-20..19]": no needle 0.
inline int Needles(int left, int right) {
  return right - left + 1 - (left < 0 && right > 0 ? 1 : 0);
}

// The last match's group, or -1.
inline int LastNumber(const std::string& text, const std::string& pattern) {
  int last = -1;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    last = std::stoi((*it)[1].str());
  return last;
}

inline int Block(const std::string& text, const std::string& pattern) {
  const std::optional<std::smatch> m = Find(text, pattern + R"(n\[ *(-?\d+)\.\. *(-?\d+)\])");
  return m ? Needles(std::stoi((*m)[1].str()), std::stoi((*m)[2].str())) : -1;
}

}  // namespace document_counts

inline DocumentCounts ReadCounts(const std::string& document) {
  using namespace document_counts;
  const std::string back = Section(document, "B A C K", "F R O N T");
  const std::string front = Section(document, "F R O N T", "S L E E V E S");
  const std::string sleeve = Section(document, "S L E E V E S", "F I N I S H I N G");
  DocumentCounts c;
  c.CastOn = Number(back, R"(Cast on (\d+) stitches)");
  c.RibRows = Number(back, R"(K (\d+) rows)");
  c.UnderarmRow = Number(back, R"(K straight to RC(\d+))");
  c.ShoulderRow = Number(back, R"(RC(\d+): SHOULDER AND NECK SHAPING)");
  // The front's top: the row after its shoulder's held needles are knitted
  // again, or the work it stands on there.
  const int again =
      LastNumber(front, R"(RC(\d+), carriage at the neck edge\.\s+Leave the carriage)");
  c.TotalRows = again >= 0 ? again + 1 : LastNumber(front, R"(RC(\d+)\.  The work is on)");
  c.NeckStitches = Block(back, R"(neck: +)");
  // A raglan's back comes off on its neck at the top.
  if (c.NeckStitches < 0) c.NeckStitches = Number(back, R"(The work is on n\[[^\]]*\], (\d+) sts)");
  c.RightShoulder = Block(back, R"(right shoulder: )");
  const std::optional<std::smatch> left = Find(back, R"(left shoulder: +n\[ *(-?\d+)\.\.)");
  const std::optional<std::smatch> right =
      Find(back, R"(right shoulder: n\[ *-?\d+\.\. *(-?\d+)\])");
  if (left && right) c.AcrossShoulders = Needles(std::stoi((*left)[1]), std::stoi((*right)[1]));
  c.NeckRow = Number(
      front, R"(RC(\d+)(?:, carriage at \w+)?\.\s+Shape (crew or U-neck|V-neck|the crew part))");
  c.PlacketRow = Number(front, R"(RC(\d+)(?:, carriage at \w+)?\.\s+Shape placket neck)");

  c.Cuff = Number(sleeve, R"(Cast on (\d+) stitches)");
  c.SleeveUnderarmRow = Number(sleeve, R"(K straight to RC(\d+))");
  // The last block the increases make, or the cuff when they make none; a
  // dropped top is what the work is on at the end.
  const std::string increases = sleeve.substr(0, sleeve.find("K straight to RC"));
  c.UpperArm = LastNumber(increases, R"(making n\[[^\]]*\], (\d+) sts)");
  if (c.UpperArm < 0) c.UpperArm = c.Cuff;
  c.TopRow = Number(sleeve, R"(RC(\d+)\.  The work is on)");
  c.TopStitches = Number(sleeve, R"(The work is on n\[[^\]]*\], (\d+) sts)");
  return c;
}

struct Gauge {
  Real Stitches, Rows;
};

// One standard garment's knittable design and its unpaged document.
struct StandardDocument {
  Session Garment;
  Design Knitted;
  std::string Text;
  Gauge At;
  std::string What;  // for messages: "M40 set-in crew at 7 and 10"
};

// Every standard size, body and neck at each gauge.
template <typename Check>
void ForEachStandardDocument(const std::vector<Gauge>& gauges, Check check) {
  for (const SizeTable& size : kSizeTables)
    for (BodyStyle body : kBodyStyles)
      for (NeckStyle neck : kNeckStyles)
        for (const Gauge& gauge : gauges) {
          Session session = StandardSession(size, body, neck, gauge.Stitches, gauge.Rows);
          std::ostringstream what;
          what << size.Code << " body " << static_cast<int>(body) << " neck "
               << static_cast<int>(neck) << " at " << gauge.Stitches << " and " << gauge.Rows;
          OutcomeOf<Design> design = DesignOf(session);
          if (!design) {
            ADD_FAILURE() << what.str() << ": " << design.Message();
            continue;
          }
          std::ostringstream text;
          WriteDocument(text, design.Value());
          check(StandardDocument{std::move(session), std::move(design).Value(), text.str(), gauge,
                                 what.str()});
        }
}

}  // namespace purlane::testing
