/*
 * Turns the XML text of a measurements file into a Measurements record in inches and back, using
 * libxml2. LoadVitFile reads the bytes and passes them to ParseVit, which parses them, checks the
 * root, the unit and the body in that order, and then matches the m elements against kVitNames.
 * SaveVitFile goes the other way, through the tree FormatVit builds and dumps to a string. Both
 * directions run PrepareLibxml before anything else of the library, and what libxml2 allocates is
 * held by the deleters below, so an early return still frees it.
 */
#include "garment/vit_file.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "garment/measurement_table.h"
#include "garment/plain_decimal.h"
#include "garment/units.h"

namespace purlane {

namespace {

// xmlFreeDoc frees the whole tree, so a node pointer or a Name view taken from a document is good
// only while its Document lives.
struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
// Strings that libxml2 hands out come from its own allocator and must go back through xmlFree, not
// delete.
struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// A file that names another file or an address gets nothing from there.
xmlParserInputPtr NoExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void PrepareLibxml() {
  static std::once_flag once;
  // The entity loader is a setting of the whole process, not of one parser, so it is put in place
  // once, even when several threads arrive together.
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(NoExternalEntity);
  });
}

const xmlChar* Xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// Takes over the string and frees it, even if making the copy throws. Null becomes an empty
// string.
std::string Owned(xmlChar* text) {
  const std::unique_ptr<xmlChar, XmlFree> held(text);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, Xml(name));
  // A missing attribute gives none and an empty one gives "", which lets ValueOf tell "has no
  // value" from a value it cannot read.
  if (value == nullptr) return std::nullopt;
  return Owned(value);
}

// Unlike the function of this name for typed lengths, this one also drops tabs and line ends,
// which indented XML puts around its text.
std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// What came from the file, as a message may quote it.
std::string Shown(std::string_view text) {
  return "\"" + Printable(CutToCharacters(text, 40)) + "\"";
}

// Looks at direct children only and takes the first match. The type test passes over the text
// nodes that the white space between elements makes.
const xmlNode* Child(const xmlNode* parent, std::string_view name) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next)
    if (node->type == XML_ELEMENT_NODE && Name(node) == name) return node;
  return nullptr;
}

OutcomeOf<Document> ParseXml(std::string_view text) {
  // The parser takes its length as an int; this bound keeps the cast below from changing the size.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return Outcome::Failure("it is too large");
  PrepareLibxml();
  const std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) return Outcome::Failure("there is not enough memory to read it");
  // No network, no entities put in, no DTD loaded, and no messages of its own.
  Document doc(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                 nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    // The error belongs to the context, so its text is copied here. libxml2 ends its messages with
    // a line break, which Trimmed takes off before the closing bracket is added.
    const std::string why(error && error->message ? Trimmed(error->message) : "no reason given");
    const int line = error ? error->line : 0;
    return Outcome::Failure("it is not XML (line " + std::to_string(line) + ": " + Printable(why) +
                            ")");
  }
  // Any DOCTYPE gives the document an internal subset, so even one that declares nothing is
  // refused.
  if (doc->intSubset != nullptr || doc->extSubset != nullptr)
    return Outcome::Failure(
        "it has a document type declaration, which a measurements file never "
        "has");
  return doc;
}

OutcomeOf<LengthUnit> UnitOf(const xmlNode* vit) {
  const xmlNode* unit = Child(vit, "unit");
  // The content is a fresh copy that Owned frees. The string must stay in its own variable, as the
  // trimmed view below points into it.
  const std::string word = unit ? Owned(xmlNodeGetContent(unit)) : std::string();
  const std::string_view given = Trimmed(word);
  if (given.empty()) return Outcome::Failure("it gives no unit (mm, cm or inch)");
  for (LengthUnit known : {LengthUnit::Millimetre, LengthUnit::Centimetre, LengthUnit::Inch})
    if (given == (known == LengthUnit::Inch ? "inch" : UnitSymbol(known))) return known;
  return Outcome::Failure("its unit " + Shown(given) + " is none of mm, cm or inch");
}

bool MayBeNegative(Real Measurements::*field) {
  for (const MeasurementRow& row : kMeasurementTable)
    if (row.Field == field) return row.MayBeNegative;
  return false;
}

// A plain decimal; only a measurement that may be negative takes a sign.
OutcomeOf<Real> ValueOf(const VitName& known, const std::optional<std::string>& text) {
  const std::string name(known.Name);
  if (!text) return Outcome::Failure(name + " has no value");
  // The sign is taken off first and judged here, so "-2.5" is read as 2.5 and negated at the end
  // if the measurement allows it.
  std::string_view digits = Trimmed(*text);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  const std::optional<Real> value = ReadPlainDecimal(digits);
  if (!value)
    return Outcome::Failure("the value of " + name + ", " + Shown(*text) +
                            ", is not a plain number (Purlane cannot work out formulas)");
  // A zero with a minus sign is not below 0 and passes for any measurement.
  if (negative && *value != 0 && !MayBeNegative(known.Field))
    return Outcome::Failure(name + " is below 0 (" + Shown(*text) + ")");
  return negative ? -*value : *value;
}

}  // namespace

OutcomeOf<VitMeasurements> ParseVit(std::string_view text, const Measurements& current) {
  OutcomeOf<Document> parsed = ParseXml(text);
  if (!parsed) return parsed.Status();
  const xmlNode* vit = xmlDocGetRootElement(parsed.Value().get());
  if (vit == nullptr || Name(vit) != "vit")
    return Outcome::Failure(
        "it is not a Seamly2D individual measurements file: its root element is <" +
        Printable(vit ? Name(vit) : std::string_view()) + ">, not <vit>");
  const OutcomeOf<LengthUnit> unit = UnitOf(vit);
  if (!unit) return unit.Status();
  const xmlNode* body = Child(vit, "body-measurements");
  if (body == nullptr) return Outcome::Failure("it has no <body-measurements>");

  VitMeasurements read{current, {}};
  // Runs parallel to kVitNames. It is needed because the sizes start as a copy of the current
  // ones, so a value alone does not show whether the file gave it.
  std::vector<bool> found(kVitNames.size(), false);
  for (const xmlNode* m = body->children; m != nullptr; m = m->next) {
    if (m->type != XML_ELEMENT_NODE || Name(m) != "m") continue;
    const std::optional<std::string> name = Attribute(m, "name");
    for (std::size_t i = 0; name && i < kVitNames.size(); ++i) {
      if (*name != kVitNames[i].Name) continue;
      // A repeated name is an error rather than letting the later value win silently.
      if (found[i]) return Outcome::Failure(Printable(*name) + " is given twice");
      const OutcomeOf<Real> value = ValueOf(kVitNames[i], Attribute(m, "value"));
      if (!value) return value.Status();
      // Values are stored in inches whatever the file's unit: 96.52 in a file in cm becomes 38.
      read.Sizes.*kVitNames[i].Field = ToInches(value.Value(), unit.Value());
      found[i] = true;
    }
  }
  // VitNameOf returns a reference into kVitNames, so subtracting the array's start gives the index
  // into found: ChestEase gives 1. Walking the table puts the missing words in its order, not in
  // the file's.
  for (const MeasurementRow& row : kMeasurementTable)
    if (!found[static_cast<std::size_t>(&VitNameOf(row.Field) - kVitNames.data())])
      read.Missing.push_back(row.FileWords);
  return read;
}

OutcomeOf<VitMeasurements> LoadVitFile(Files& files, const std::string& path,
                                       const Measurements& current) {
  OutcomeOf<std::string> text = files.Read(path, kVitFileLimit);
  if (!text) return text.Status();
  OutcomeOf<VitMeasurements> read = ParseVit(text.Value(), current);
  // ParseVit's messages are clauses without a full stop, completed here into a sentence such as
  // "Cannot read a.vit: it has no <body-measurements>."
  if (!read)
    return Outcome::Failure("Cannot read " + Printable(path) + ": " + read.Message() + ".");
  return read;
}

OutcomeOf<std::string> FormatVit(const Measurements& sizes) {
  PrepareLibxml();
  const Document doc(xmlNewDoc(Xml("1.0")));
  if (!doc) return Outcome::Failure("there is not enough memory to write it");
  xmlNode* vit = xmlNewDocNode(doc.get(), nullptr, Xml("vit"), nullptr);
  // Once it is the root, the node and all that is added beneath it belong to the document and are
  // freed with it.
  xmlDocSetRootElement(doc.get(), vit);
  const auto add = [](xmlNode* parent, const char* name, const char* text) {
    // xmlNewTextChild escapes characters such as & and < in the text, which xmlNewChild would
    // leave to the caller. A null text makes an element with no content.
    return xmlNewTextChild(parent, nullptr, Xml(name), text ? Xml(text) : nullptr);
  };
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
  // Moves down to "personal" when its entry is reached, so the order of kHead also decides what is
  // nested in it.
  xmlNode* parent = vit;
  for (const Element& element : kHead) {
    xmlNode* added = add(parent, element.Name, element.Text);
    if (element.Text == nullptr) parent = added;
  }
  // Added to the root, not to parent, which by now is the "personal" element.
  xmlNode* body = add(vit, "body-measurements", nullptr);
  for (const MeasurementRow& row : kMeasurementTable) {
    const VitName& known = VitNameOf(row.Field);
    // The shortest fixed-point text that reads back as the same number;
    // + 0.0 leaves no "-0".
    const Real value = sizes.*row.Field + 0.0;
    // Fixed notation spells out every place, so a value of 1e308 needs 309 digits. to_chars writes
    // no terminator; the last byte is held back for it.
    char digits[512];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::fixed);
    // to_chars writes "inf" or "nan" without reporting an error, so finiteness has to be tested as
    // well.
    if (!std::isfinite(value) || error != std::errc())
      return Outcome::Failure("the " + std::string(row.FileWords) + " is not a number");
    *end = '\0';
    xmlNode* m = add(body, "m", nullptr);
    // The temporary string supplies the terminator a string_view lacks. xmlNewProp copies the
    // text, so the temporary may end with the statement.
    xmlNewProp(m, Xml("name"), Xml(std::string(known.Name).c_str()));
    xmlNewProp(m, Xml("value"), Xml(digits));
    if (!known.FullName.empty())
      xmlNewProp(m, Xml("full_name"), Xml(std::string(known.FullName).c_str()));
  }
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc.get(), &bytes, &size, "UTF-8", 1);
  // A failed dump shows itself only by the pointer still being null.
  if (bytes == nullptr) return Outcome::Failure("there is not enough memory to write it");
  const std::unique_ptr<xmlChar, XmlFree> held(bytes);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

Outcome SaveVitFile(Files& files, const std::string& path, const Measurements& sizes) {
  // The whole text is made before Write is called, so a failure to format leaves the file at the
  // path untouched.
  const OutcomeOf<std::string> text = FormatVit(sizes);
  if (!text)
    return Outcome::Failure("Cannot write " + Printable(path) + ": " + text.Message() + ".");
  return files.Write(path, [&text](std::ostream& out) { out << text.Value(); });
}

}  // namespace purlane
