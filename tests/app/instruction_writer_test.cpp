/*
 * Follows a request for written instructions from the session's garment to a finished document or
 * a message. The garment must first make a valid design; then a notice is flushed to the screen
 * and the design goes to a writer, either a test's lambda or the page's own files and printer. A
 * refused design or a failed writer ends in a message box that waits for a key, so those tests
 * queue a Space before the call. Page contexts refer to the fixture's session, so changes to it
 * show in the next call.
 */
#include "app/instruction_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/page_fixture.h"

namespace purlane {
namespace {

// F4 writes only garments that can be knitted: the known garment with the
// measurements of its size.
class InstructionWriterTest : public PageTest {
 protected:
  InstructionWriterTest() { session.Sizes = testing::SizeTableOf("W 8").Values; }
};

TEST_F(InstructionWriterTest, TheNoticeStandsWhileTheDocumentIsWritten) {
  int calls = 0;
  MemoryConsole whileWriting;
  InstructionWriter(pages, [&](const Design& d) {
    ++calls;
    EXPECT_EQ(d.Garment.SizeCode.str(), session.Garment.SizeCode.str());
    EXPECT_EQ(d.Sizes.Chest, session.Sizes.Chest);
    // The screen is copied inside the callback, while the notice has to be standing.
    whileWriting = console;
    return Outcome::Success();
  });
  EXPECT_EQ(calls, 1);
  // The box spans columns 20 to 61 and rows 11 to 13, so its middle row is 42 cells: two borders
  // around 40 cells of padded text. The bytes are code page 437 line characters.
  EXPECT_EQ(whileWriting.Text(20, 11, 2), "\xDA\xC4");
  EXPECT_EQ(whileWriting.Text(61, 11, 1), "\xBF");
  EXPECT_EQ(whileWriting.Text(20, 13, 1), "\xC0");
  EXPECT_EQ(whileWriting.Text(61, 13, 1), "\xD9");
  EXPECT_EQ(whileWriting.Text(20, 12, 42), "\xB3 Writing instructions...please wait.    \xB3");
  const Cell& frame = whileWriting.At(20, 11);
  EXPECT_EQ(frame.Foreground, 7);
  EXPECT_EQ(frame.Background, 0);
  const Cell& notice = whileWriting.At(22, 12);
  EXPECT_EQ(notice.Foreground, 12);
  EXPECT_TRUE(notice.Blink);
  // Success asks nothing of the knitter.
  EXPECT_EQ(console.Bells(), 0);
  // A shot is taken for each key awaited, so an empty list means that no key was asked for.
  EXPECT_TRUE(console.shots.empty());
}

// Keeps a copy of the screen each time it is flushed to the knitter.
class ShotOnFlush : public MemoryConsole {
 public:
  // The copy keeps only the MemoryConsole part, so a shot does not carry the earlier shots inside
  // it.
  void Flush() override { shots.push_back(*this); }
  std::vector<MemoryConsole> shots;
};

TEST_F(InstructionWriterTest, TheNoticeReachesTheScreenBeforeWritingStarts) {
  ShotOnFlush screen;
  PageContext p(screen, session);
  std::size_t flushedBeforeWriting = 0;
  InstructionWriter(p, [&](const Design&) {
    // Counting inside the callback leaves out any flush that comes after writing has begun.
    flushedBeforeWriting = screen.shots.size();
    return Outcome::Success();
  });
  ASSERT_EQ(flushedBeforeWriting, 1u);
  EXPECT_EQ(screen.shots[0].Text(22, 12, 35), kWritingNotice);
  EXPECT_EQ(screen.shots[0].Text(20, 11, 1), "\xDA");
}

TEST_F(InstructionWriterTest, AFailureIsShownInAMessageBox) {
  // The second reason is too long for one row of the box and has to wrap.
  const std::string reasons[] = {
      "Could not write PATTERN.TXT: No space left on device.",
      "Could not write the file PATTERN.TXT in this directory: the disk is full, and the "
      "file that was there before is kept as it was.",
  };
  for (const std::string& reason : reasons) {
    ShotOnKey screen;
    PageContext p(screen, session);
    screen.Type(" ");
    InstructionWriter(p, [&](const Design&) { return Outcome::Failure(reason); });
    ASSERT_EQ(screen.shots.size(), 1u);
    const MemoryConsole& shot = screen.shots[0];
    std::string shown;
    for (int row = 12; row <= 14; ++row) shown += shot.Row(row);
    // The last word, "device." or "was.", is looked for over the three joined rows: finding it
    // shows that the end of the reason was not cut off, wherever the lines break.
    const std::size_t lastWord = reason.rfind(' ') + 1;
    EXPECT_NE(shown.find(reason.substr(lastWord)), std::string::npos) << reason;
    EXPECT_NE(shot.Row(11).find('\xC9'), std::string::npos);
    EXPECT_NE(shot.Row(11).find('\xBB'), std::string::npos);  // the frame is whole
    EXPECT_EQ(screen.Bells(), 1);
  }
}

TEST_F(InstructionWriterTest, AGarmentThatCannotBeKnittedIsRefusedBeforeWriting) {
  struct Case {
    const char* what;
    Real stitchGauge;
    Real chest;
  };
  const Case cases[] = {
      {"no stitch gauge", 0, 34},
      {"a gauge of 0.1", 0.1, 34},
      {"a chest of 2 inches", 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShotOnKey screen;
    PageContext p(screen, session);
    // Both values are set on every pass, so a case does not inherit the bad value of the one
    // before.
    session.Garment.StitchGauge = c.stitchGauge;
    session.Sizes.Chest = c.chest;
    const Outcome refusal = DesignOf(session).Status();
    ASSERT_FALSE(refusal);
    EXPECT_EQ(refusal.Message().rfind("Cannot write instructions: ", 0), 0u);
    screen.Type(" ");
    bool wrote = false;
    InstructionWriter(p, [&](const Design&) {
      wrote = true;
      return Outcome::Success();
    });
    EXPECT_FALSE(wrote);
    ASSERT_EQ(screen.shots.size(), 1u);
    // Twenty characters reach "Cannot write instruc", within the prefix common to all refusals, so
    // the check does not depend on where the message wraps.
    EXPECT_NE(screen.shots[0].Row(12).find(refusal.Message().substr(0, 20)), std::string::npos);
    EXPECT_EQ(screen.shots[0].Row(12).find("Writing instructions"), std::string::npos);
    EXPECT_EQ(screen.Bells(), 1);
  }
}

// F4 itself writes through the page's platform: here the stand-ins, so no
// disk or spooler is touched.
TEST_F(InstructionWriterTest, F4DeliversThroughThePagesFilesAndPrinter) {
  InstructionWriter(pages);
  ASSERT_EQ(files.Contents.count("PATTERN.TXT"), 1u);
  // This copy is the yardstick for the printer: changing only the destination must deliver the
  // same bytes.
  const std::string paged = files.Contents["PATTERN.TXT"];
  EXPECT_EQ(paged.rfind("\n\n        Aran", 0), 0u);

  session.Garment.OutputFile = kPrinterDestination;
  InstructionWriter(pages);
  ASSERT_EQ(printer.Jobs.size(), 1u);
  EXPECT_EQ(printer.Jobs[0].Title, "Aran");
  EXPECT_TRUE(printer.Jobs[0].Bytes == paged);

  printer.Refusal = "The printer refused the job: lp: no queue.";
  console.Type(" ");
  InstructionWriter(pages);
  // One shot after three calls also shows that the two successful deliveries waited for no key.
  ASSERT_EQ(console.shots.size(), 1u);
  EXPECT_NE(console.shots[0].Row(12).find("no queue."), std::string::npos);
}

}  // namespace
}  // namespace purlane
