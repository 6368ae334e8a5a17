#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outcome.h"

namespace purlane {
namespace {

// What other programs say (UTF-8) as the console shows it.
TEST(Utf8ToCp437, EachCharacterIsItsByteOrAQuestionMark) {
  struct Case {
    std::string utf8, cp437;
  };
  for (const Case& c : {
           Case{"lp: ready", "lp: ready"},
           Case{"arr\xc3\xaat\xc3\xa9\x65", "arr\x88t\x82\x65"},  // ê and é
           Case{"\xe2\x95\x94\xe2\x95\x90", "\xc9\xcd"},          // box drawing
           Case{"\xe2\x82\xac 5", "? 5"},                         // no euro sign
           Case{"\xf0\x9f\xa7\xb6", "?"},                         // one character, one mark
           Case{"caf\xe9", "caf?"},                               // not UTF-8
           Case{"cut \xc3", "cut ?"},
       }) {
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

TEST(CutToCharacters, NeverCutsInsideACharacter) {
  struct Case {
    std::string text;
    std::size_t characters;
    std::string cut;
  };
  for (const Case& c :
       {Case{"abcdef", 4, "abcd"}, Case{"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
        Case{"ab\xe2\x82\xac", 3, "ab\xe2\x82\xac"}, Case{"ab\xe2\x82", 3, "ab"},
        Case{"short", 76, "short"}}) {
    EXPECT_EQ(CutToCharacters(c.text, c.characters), c.cut) << c.text;
  }
}

}  // namespace
}  // namespace purlane
