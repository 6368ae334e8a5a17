/*
 * Checks ReadPlainDecimal from a table that pairs each text with the number it must give, or with
 * an empty optional where the text must be refused.
 */
#include "garment/plain_decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace purlane {
namespace {

TEST(ReadPlainDecimal, LeadingBlanksThenDigitsWithAtMostOnePoint) {
  struct Case {
    std::string text;
    std::optional<Real> value;
  };
  const Case cases[] = {
      {"5", 5},
      {"5.", 5},
      {".5", 0.5},
      {"  12.5", 12.5},
      {" 7.00", 7},
      {"007", 7},
      {"999999999.999", 999999999.999},
      {"", {}},
      {"   ", {}},
      {".", {}},
      {" .", {}},
      {"1 7.00", {}},
      {"7 ", {}},
      {"1.2.3", {}},
      {"7a", {}},
      {"-3", {}},
      {"+3", {}},
      {"1e3", {}},
      {"0x1p3", {}},
      {"nan", {}},
      {"inf", {}},
      {"\t7", {}},
      {std::string("7\0", 2), {}},
      {std::string(400, '9'), {}},  // beyond any Real
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    const std::optional<Real> read = ReadPlainDecimal(c.text);
    // An ASSERT, since the loop body goes on to dereference c.value: a text read as a number where
    // none is expected ends the test here.
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.value);
    }
  }
}

}  // namespace
}  // namespace purlane
