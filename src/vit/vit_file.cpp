#include "vit/vit_file.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

#include "garment/measurement_table.h"
#include "garment/plain_decimal.h"
#include "garment/text.h"
#include "garment/units.h"

namespace purlane {

namespace {

// XML's own blanks, around a value as an editor may leave them.
constexpr std::string_view kXmlBlanks = " \t\r\n";

// What came from the file, as a message may quote it.
std::string Shown(std::string_view text) {
  return "\"" + Printable(CutToCharacters(text, 40)) + "\"";
}

// The little of the file Purlane looks at: the root's name, the text of its
// first <unit>, and the <m> elements of its first <body-measurements>.
struct MeasurementElement {
  std::optional<std::string> Name, Value;
};
struct VitDocument {
  std::string Root;
  std::optional<std::string> Unit;
  bool HasBody = false;
  std::vector<MeasurementElement> Measurements;
};

// Where the parser is: the depth of the element open, and which of the
// elements looked at it is inside.
struct ParseState {
  XML_Parser Parser = nullptr;
  VitDocument Found;
  int Depth = 0;
  bool InUnit = false, InBody = false, UnitDone = false, BodyDone = false;
  bool DocumentType = false;
};

std::optional<std::string> AttributeOf(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
    if (name == a[0]) return std::string(a[1]);
  return std::nullopt;
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  ParseState& s = *static_cast<ParseState*>(data);
  ++s.Depth;
  const std::string_view element(name);
  if (s.Depth == 1) {
    s.Found.Root = element;
  } else if (s.Depth == 2 && element == "unit" && !s.UnitDone) {
    s.InUnit = true;
    s.Found.Unit.emplace();
  } else if (s.Depth == 2 && element == "body-measurements" && !s.BodyDone) {
    s.InBody = true;
    s.Found.HasBody = true;
  } else if (s.Depth == 3 && s.InBody && element == "m") {
    s.Found.Measurements.push_back(
        {AttributeOf(attributes, "name"), AttributeOf(attributes, "value")});
  }
}

void XMLCALL EndElement(void* data, const XML_Char*) {
  ParseState& s = *static_cast<ParseState*>(data);
  if (s.Depth == 2 && s.InUnit) s.InUnit = false, s.UnitDone = true;
  if (s.Depth == 2 && s.InBody) s.InBody = false, s.BodyDone = true;
  --s.Depth;
}

void XMLCALL Characters(void* data, const XML_Char* text, int length) {
  ParseState& s = *static_cast<ParseState*>(data);
  if (s.InUnit) s.Found.Unit->append(text, static_cast<std::size_t>(length));
}

// A document type declaration is how a file could ask for other files, or
// for entities that grow without end; a measurements file never has one.
void XMLCALL DocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  ParseState& s = *static_cast<ParseState*>(data);
  s.DocumentType = true;
  XML_StopParser(s.Parser, XML_FALSE);
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

OutcomeOf<VitDocument> ParseXml(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return Outcome::Failure("it is too large");
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) return Outcome::Failure("there is not enough memory to read it");
  ParseState state;
  state.Parser = parser.get();
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), StartElement, EndElement);
  XML_SetCharacterDataHandler(parser.get(), Characters);
  XML_SetStartDoctypeDeclHandler(parser.get(), DocumentType);
  // No external entity handler is set, so nothing the file names is loaded.
  const XML_Status status =
      XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
  if (state.DocumentType)
    return Outcome::Failure(
        "it has a document type declaration, which a measurements file never "
        "has");
  if (status != XML_STATUS_OK) {
    const char* why = XML_ErrorString(XML_GetErrorCode(parser.get()));
    const auto line = XML_GetCurrentLineNumber(parser.get());
    return Outcome::Failure("it is not XML (line " + std::to_string(line) + ": " +
                            Printable(why ? why : "no reason given") + ")");
  }
  return std::move(state.Found);
}

OutcomeOf<LengthUnit> UnitOf(const VitDocument& vit) {
  const std::string_view given = vit.Unit ? Trimmed(*vit.Unit, kXmlBlanks) : std::string_view();
  if (given.empty()) return Outcome::Failure("it gives no unit (mm, cm or inch)");
  for (LengthUnit known : {LengthUnit::Millimetre, LengthUnit::Centimetre, LengthUnit::Inch})
    if (given == (known == LengthUnit::Inch ? "inch" : UnitSymbol(known))) return known;
  return Outcome::Failure("its unit " + Shown(given) + " is none of mm, cm or inch");
}

// The ease of a measurement, 0 for those that take none.
Real EaseOf(Real Measurements::*field, const VitEase& ease) {
  for (const EasedCircumference& eased : kEasedCircumferences)
    if (eased.Field == field) return ease.*eased.Ease;
  return 0;
}

bool MayBeNegative(Real Measurements::*field) {
  for (const MeasurementRow& row : kMeasurementTable)
    if (row.Field == field) return row.MayBeNegative;
  return false;
}

// Seamly2D's tape writes 0 for every measurement added to a file and not
// taken. A body has no measurement of 0; only the ease, which is a choice,
// may be 0 on purpose.
bool ZeroIsMeasured(Real Measurements::*field) { return MayBeNegative(field); }

// A plain decimal; only a measurement that may be negative takes a sign.
OutcomeOf<Real> ValueOf(const VitName& known, const std::optional<std::string>& text) {
  const std::string name(known.Name);
  if (!text) return Outcome::Failure(name + " has no value");
  std::string_view digits = Trimmed(*text, kXmlBlanks);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  const std::optional<Real> value = ReadPlainDecimal(digits);
  if (!value)
    return Outcome::Failure("the value of " + name + ", " + Shown(*text) +
                            ", is not a plain number (Purlane cannot work out formulas)");
  if (negative && *value != 0 && !MayBeNegative(known.Field))
    return Outcome::Failure(name + " is below 0 (" + Shown(*text) + ")");
  return negative ? -*value : *value;
}

}  // namespace

OutcomeOf<VitMeasurements> ParseVit(std::string_view text, const Measurements& current,
                                    const VitEase& ease) {
  const OutcomeOf<VitDocument> parsed = ParseXml(text);
  if (!parsed) return parsed.Status();
  const VitDocument& vit = parsed.Value();
  if (vit.Root != "vit")
    return Outcome::Failure(
        "it is not a Seamly2D individual measurements file: its root element is <" +
        Printable(vit.Root) + ">, not <vit>");
  const OutcomeOf<LengthUnit> unit = UnitOf(vit);
  if (!unit) return unit.Status();
  if (!vit.HasBody) return Outcome::Failure("it has no <body-measurements>");

  VitMeasurements read{current, {}};
  std::vector<bool> given(kVitNames.size(), false), taken(kVitNames.size(), false);
  for (const MeasurementElement& m : vit.Measurements) {
    for (std::size_t i = 0; m.Name && i < kVitNames.size(); ++i) {
      if (*m.Name != kVitNames[i].Name) continue;
      if (given[i]) return Outcome::Failure(Printable(*m.Name) + " is given twice");
      given[i] = true;
      const OutcomeOf<Real> value = ValueOf(kVitNames[i], m.Value);
      if (!value) return value.Status();
      if (value.Value() == 0 && !ZeroIsMeasured(kVitNames[i].Field)) continue;
      read.Sizes.*kVitNames[i].Field =
          ToInches(value.Value(), unit.Value()) + EaseOf(kVitNames[i].Field, ease);
      taken[i] = true;
    }
  }
  for (const MeasurementRow& row : kMeasurementTable)
    if (!taken[static_cast<std::size_t>(&VitNameOf(row.Field) - kVitNames.data())])
      read.Missing.push_back(row.FileWords);
  return read;
}

OutcomeOf<VitMeasurements> LoadVitFile(Files& files, const std::string& path,
                                       const Measurements& current, const VitEase& ease) {
  OutcomeOf<std::string> text = files.Read(path, kVitFileLimit);
  if (!text) return text.Status();
  OutcomeOf<VitMeasurements> read = ParseVit(text.Value(), current, ease);
  if (!read)
    return Outcome::Failure("Cannot read " + Printable(path) + ": " + read.Message() + ".");
  return read;
}

// Every text written is Purlane's own or a number, none with a character
// that XML would have to escape.
OutcomeOf<std::string> FormatVit(const Measurements& sizes, const VitEase& ease) {
  struct Element {
    const char* Name;
    const char* Text;  // none for "personal", which holds the five after it
  };
  // In the order the format requires.
  constexpr Element kHead[] = {
      {"version", "0.3.3"},
      {"read-only", "false"},
      {"notes", "Written by Purlane: the measurements of a machine-knitted sweater."},
      {"unit", "inch"},
      {"pm_system", "998"},  // no pattern-making system
      {"personal", nullptr},
      {"family-name", ""},
      {"given-name", ""},
      {"birth-date", "1800-01-01"},
      {"gender", "unknown"},
      {"email", ""},
  };
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vit>\n";
  std::string indent = "  ";
  for (const Element& element : kHead) {
    const std::string name = element.Name;
    if (element.Text == nullptr)
      xml += indent + "<" + name + ">\n", indent += "  ";
    else if (*element.Text == '\0')
      xml += indent + "<" + name + "/>\n";
    else
      xml += indent + "<" + name + ">" + element.Text + "</" + name + ">\n";
  }
  xml += "  </personal>\n  <body-measurements>\n";
  for (const MeasurementRow& row : kMeasurementTable) {
    const VitName& known = VitNameOf(row.Field);
    // The shortest fixed-point text that reads back as the same number;
    // + 0.0 leaves no "-0".
    const Real value = sizes.*row.Field - EaseOf(row.Field, ease) + 0.0;
    // A body measurement of 0 would read back as one not taken.
    if (value <= 0 && EaseOf(row.Field, ease) != 0)
      return Outcome::Failure("the " + std::string(row.FileWords) + " is no wider than its ease");
    if (value == 0 && !ZeroIsMeasured(row.Field))
      return Outcome::Failure("the " + std::string(row.FileWords) +
                              " is 0, which a Seamly2D file holds for a measurement not taken");
    char digits[512];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (!std::isfinite(value) || error != std::errc())
      return Outcome::Failure("the " + std::string(row.FileWords) + " is not a number");
    xml += "    <m name=\"" + std::string(known.Name) + "\" value=\"" + std::string(digits, end) +
           "\"";
    if (!known.FullName.empty()) xml += " full_name=\"" + std::string(known.FullName) + "\"";
    xml += "/>\n";
  }
  return xml + "  </body-measurements>\n</vit>\n";
}

Outcome SaveVitFile(Files& files, const std::string& path, const Measurements& sizes,
                    const VitEase& ease) {
  const OutcomeOf<std::string> text = FormatVit(sizes, ease);
  if (!text)
    return Outcome::Failure("Cannot write " + Printable(path) + ": " + text.Message() + ".");
  return files.Write(path, [&text](std::ostream& out) { out << text.Value(); });
}

}  // namespace purlane
