/*
 * Checks that a terminal's replies about graphics are told apart from the keys that arrive in the
 * same input. TakeGraphicsReplies is tried on fixed strings: it cuts the replies out in place,
 * fills a TerminalGraphics and returns whether the DA1 reply was seen. ScriptedChannel then feeds
 * Graphics() one piece a wait, to show that the questions go out once, that input is gathered over
 * several waits, and that the outcome is kept for later calls.
 */
#include "platform/terminal_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace purlane {
namespace {

TEST(TerminalQueryTest, RepliesAreTakenOutAndWhatTheySayIsKeptTheKeysStay) {
  struct Case {
    std::string Name;
    std::string Input;
    std::string Left;  // what stays for the keys
    bool Ended;        // the DA1 reply was among them
    TerminalGraphics Said;
  };
  // The t replies give height before width, so 6;20;10 means CellHeight 20 and CellWidth 10, while
  // the S reply gives width first. In the DA1 reply a 4 means sixel only after the first number.
  // An unfinished reply stays in the input, since its end may come with the next wait.
  const std::vector<Case> cases = {
      {"kitty",
       "\033_Gi=31;OK\033\\\033[6;20;10t\033[4;500;800t\033[?62;22c",
       "",
       true,
       {.Kitty = true, .CellWidth = 10, .CellHeight = 20, .TextWidth = 800, .TextHeight = 500}},
      {"kitty that refuses", "\033_Gi=31;ENOTSUPPORTED:no\033\\\033[?62c", "", true, {}},
      {"sixel",
       "\033[?2;0;1000;800S\033[?63;1;2;4;6c",
       "",
       true,
       {.Sixel = true, .SixelWidth = 1000, .SixelHeight = 800}},
      {"sixel geometry refused", "\033[?2;3;0S\033[?63;4c", "", true, {.Sixel = true}},
      // A VT132 says 4 as its class, not as an attribute.
      {"no attributes", "\033[?4;6c", "", true, {}},
      {"keys around the replies", "a\033OP\033[?1;2c\033[Ab", "a\033OP\033[Ab", true, {}},
      {"another image's answer is a key", "\033_Gi=7;OK\033\\", "\033_Gi=7;OK\033\\", false, {}},
      {"a reply still coming", "x\033[?62;", "x\033[?62;", false, {}},
      {"a lone Esc before the reply", "\033\033[?62;4c", "\033", true, {.Sixel = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string input = c.Input;
    TerminalGraphics said;
    EXPECT_EQ(TakeGraphicsReplies(input, said), c.Ended);
    EXPECT_EQ(input, c.Left);
    EXPECT_EQ(said, c.Said);
  }
}

// A terminal whose replies come in pieces, one piece a wait.
class ScriptedChannel : public TerminalChannel {
 public:
  explicit ScriptedChannel(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  void WriteRaw(std::string_view bytes, CellArea) override { sent += bytes; }
  bool AwaitInput(std::chrono::milliseconds) override {
    ++waits;
    // A wait with no piece left is still counted, then fails as a timeout would.
    if (next_ == pieces_.size()) return false;
    input_ += pieces_[next_++];
    return true;
  }
  std::string& Input() override { return input_; }
  void RepaintAll() override { ++repaints; }
  int Colours() const override { return 16; }

  std::string sent;
  int waits = 0;
  int repaints = 0;

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  std::string input_ = "k";  // a key typed before
};

TEST(TerminalQueryTest, TheTerminalIsAskedOnceAndItsAnswersKeptKeysLeftForTheLoop) {
  // The kitty reply and the DA1 reply are each split between two pieces, so they are recognised
  // only if the pieces are joined before they are read. The third piece completes ?62;4c, and no
  // fourth wait follows.
  ScriptedChannel channel({"\033_Gi=31;O", "K\033\\\033[6;16;8t\033[?6", "2;4cz"});
  const TerminalGraphics& said = channel.Graphics();
  EXPECT_TRUE(said.Answered);
  EXPECT_TRUE(said.Kitty);
  EXPECT_TRUE(said.Sixel);
  EXPECT_EQ(said.CellWidth, 8);
  EXPECT_EQ(channel.Input(), "kz");
  EXPECT_EQ(channel.sent, GraphicsQuestions());
  EXPECT_EQ(channel.repaints, 1);  // whatever a terminal made of the questions goes

  channel.Graphics();
  // Asking again would have doubled this string.
  EXPECT_EQ(channel.sent, GraphicsQuestions());
  EXPECT_EQ(channel.waits, 3);
}

TEST(TerminalQueryTest, ATerminalThatAnswersNothingIsNotWaitedForAgain) {
  ScriptedChannel channel({});
  EXPECT_FALSE(channel.Graphics().Answered);
  EXPECT_FALSE(channel.Graphics().Answered);
  EXPECT_EQ(channel.waits, 1);
  EXPECT_EQ(channel.Input(), "k");
}

}  // namespace
}  // namespace purlane
