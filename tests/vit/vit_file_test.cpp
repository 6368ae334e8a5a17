#include "vit/vit_file.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "garment/measurement_table.h"
#include "garment/plain_decimal.h"
#include "garment/sizes.h"

namespace purlane {
namespace {

struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::string NameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string TextOf(const xmlNode* node) {
  xmlChar* text = xmlNodeGetContent(node);
  std::string content = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return content;
}

std::string AttributeOf(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

std::vector<const xmlNode*> ElementsIn(const xmlNode* parent) {
  std::vector<const xmlNode*> elements;
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next)
    if (node->type == XML_ELEMENT_NODE) elements.push_back(node);
  return elements;
}

std::vector<std::string> NamesOf(const std::vector<const xmlNode*>& elements) {
  std::vector<std::string> names;
  for (const xmlNode* element : elements) names.push_back(NameOf(element));
  return names;
}

// Measurements that no file of three decimals could carry, and a negative ease.
Measurements Awkward() {
  Measurements m = kSizeTables[3].Values;
  m.Chest = 95.3 / 2.54;
  m.ChestEase = -0.75;
  m.ShoulderSlope = 1.0 / 3.0;
  m.SleeveCap = 15.9 / 2.54;
  return m;
}

TEST(VitFile, TheExportHasTheFormatsStructure) {
  const OutcomeOf<std::string> text = FormatVit(Awkward());
  ASSERT_TRUE(text.Ok()) << text.Message();
  const std::unique_ptr<xmlDoc, DocumentFree> doc(
      xmlReadMemory(text.Value().data(), static_cast<int>(text.Value().size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  ASSERT_NE(doc, nullptr);
  const xmlNode* vit = xmlDocGetRootElement(doc.get());
  ASSERT_EQ(NameOf(vit), "vit");
  const std::vector<const xmlNode*> top = ElementsIn(vit);
  ASSERT_EQ(NamesOf(top), (std::vector<std::string>{"version", "read-only", "notes", "unit",
                                                    "pm_system", "personal", "body-measurements"}));
  EXPECT_EQ(TextOf(top[0]), "0.3.3");
  EXPECT_EQ(TextOf(top[1]), "false");
  EXPECT_TRUE(std::set<std::string>({"mm", "cm", "inch"}).contains(TextOf(top[3])));
  EXPECT_EQ(
      NamesOf(ElementsIn(top[5])),
      (std::vector<std::string>{"family-name", "given-name", "birth-date", "gender", "email"}));

  const std::vector<const xmlNode*> measurements = ElementsIn(top[6]);
  EXPECT_EQ(measurements.size(), static_cast<std::size_t>(kMeasurementCount));
  std::set<std::string> names;
  for (const xmlNode* m : measurements) {
    const std::string name = AttributeOf(m, "name");
    SCOPED_TRACE(name);
    EXPECT_EQ(NameOf(m), "m");
    EXPECT_TRUE(names.insert(name).second) << "twice";
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(name[0] >= '0' && name[0] <= '9');
    EXPECT_EQ(name.find_first_of("*/^+-=()?%:;!., \t"), std::string::npos);
    std::string value = AttributeOf(m, "value");
    if (value.starts_with('-')) value.erase(0, 1);
    EXPECT_TRUE(ReadPlainDecimal(value).has_value()) << value;
  }
}

TEST(VitFile, TheExportReadsBackToTheSameValues) {
  const Measurements written = Awkward();
  const OutcomeOf<std::string> text = FormatVit(written);
  ASSERT_TRUE(text.Ok()) << text.Message();
  // Read over other values, so that each one read back is seen.
  const OutcomeOf<VitMeasurements> read = ParseVit(text.Value(), kSizeTables[14].Values);
  ASSERT_TRUE(read.Ok()) << read.Message();
  EXPECT_TRUE(read.Value().Missing.empty());
  for (const MeasurementRow& row : kMeasurementTable)
    EXPECT_EQ(read.Value().Sizes.*row.Field, written.*row.Field) << row.Words;
  // Never in the file: the body style works it out.
  EXPECT_EQ(read.Value().Sizes.ShoulderWidth, kSizeTables[14].Values.ShoulderWidth);
}

// What tape writes for a measurement not taken: 0, which only the ease may mean.
TEST(VitFile, AZeroIsAMeasurementNotTakenButTheEases) {
  std::string text =
      "<?xml version='1.0' encoding='UTF-8'?>\n<vit><version>0.3.3</version><unit>cm</unit>"
      "<body-measurements>";
  for (const VitName& known : kVitNames)
    text += "<m name=\"" + std::string(known.Name) + "\" value=\"0\" full_name=\"\"/>";
  text += "</body-measurements></vit>";
  const Measurements size = kSizeTables[3].Values;
  const OutcomeOf<VitMeasurements> read = ParseVit(text, size);
  ASSERT_TRUE(read.Ok()) << read.Message();
  std::vector<std::string_view> expected;
  for (const MeasurementRow& row : kMeasurementTable) {
    SCOPED_TRACE(row.Words);
    if (row.Field == &Measurements::ChestEase) {
      EXPECT_EQ(read.Value().Sizes.*row.Field, 0);
    } else {
      EXPECT_EQ(read.Value().Sizes.*row.Field, size.*row.Field);
      expected.push_back(row.FileWords);
    }
  }
  EXPECT_EQ(read.Value().Missing, expected);
}

// The arm is written as the body measures it, without its ease, and read
// back with it; an arm no wider than its ease has no body to write.
TEST(VitFile, TheArmIsWrittenWithoutItsEase) {
  Measurements garment = kSizeTables[3].Values;
  const VitEase ease{.UpperArm = 3, .Wrist = 0.5};
  const OutcomeOf<std::string> text = FormatVit(garment, ease);
  ASSERT_TRUE(text.Ok()) << text.Message();
  EXPECT_NE(text.Value().find("<m name=\"arm_upper_circ\" value=\"13.5\"/>"), std::string::npos)
      << text.Value();
  EXPECT_NE(text.Value().find("<m name=\"arm_wrist_circ\" value=\"8.75\"/>"), std::string::npos);
  const OutcomeOf<VitMeasurements> read = ParseVit(text.Value(), Measurements{}, ease);
  ASSERT_TRUE(read.Ok()) << read.Message();
  for (const MeasurementRow& row : kMeasurementTable)
    EXPECT_EQ(read.Value().Sizes.*row.Field, garment.*row.Field) << row.Words;

  garment.WristCircumference = 0.5;
  const OutcomeOf<std::string> none = FormatVit(garment, ease);
  EXPECT_EQ(none.Message(), "the wrist is no wider than its ease");
}

// A 0 would read back as a measurement not taken, so it is not written at all;
// only the ease keeps its 0. A measurement file whose numbers stop short gives such 0s.
TEST(VitFile, AZeroThatWouldReadBackAsNotTakenIsNotExported) {
  Measurements garment = kSizeTables[3].Values;
  garment.ShoulderSlope = 0;
  EXPECT_EQ(FormatVit(garment).Message(),
            "the shoulder slope is 0, which a Seamly2D file holds for a measurement not taken");
  garment = kSizeTables[3].Values;
  garment.ChestEase = 0;
  const OutcomeOf<std::string> ease = FormatVit(garment);
  ASSERT_TRUE(ease.Ok()) << ease.Message();
  const OutcomeOf<VitMeasurements> read = ParseVit(ease.Value(), kSizeTables[14].Values);
  ASSERT_TRUE(read.Ok()) << read.Message();
  EXPECT_EQ(read.Value().Sizes.ChestEase, 0);
  EXPECT_TRUE(read.Value().Missing.empty());
}

}  // namespace
}  // namespace purlane
