// F3: the picture chooser with a view in memory and a printer that keeps its
// jobs, so that every way through a picture can be followed.

#include "app/garment_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "garment/sizes.h"
#include "support/page_fixture.h"
#include "support/picture_for.h"
#include "support/sessions.h"
#include "testing/memory_picture_view.h"
#include "writer/instructions.h"

namespace purlane {
namespace {

struct Job {
  std::string Title;
  std::string Png;
};

class GarmentPicturesTest : public PageTest {
 protected:
  // The lambdas hold the fixture itself and read its members when called, so a test may fill
  // viewKeys or refusal after construction. Each opening takes the front script off viewKeys; once
  // the scripts run out, opening a view fails.
  GarmentPicturesTest() {
    ApplyStandardSize(session, 'M', "40");
    around.OpenView = [this](const std::string& title) -> OutcomeOf<std::unique_ptr<PictureView>> {
      titles.push_back(title);
      // The title is already recorded here, so titles counts attempts to open a view, including
      // those that fail.
      if (viewKeys.empty()) return Outcome::Failure("no display and no terminal");
      auto view = std::make_unique<MemoryPictureView>();
      for (const Keystroke& key : viewKeys.front()) view->Push(key);
      viewKeys.pop_front();
      return std::unique_ptr<PictureView>(std::move(view));
    };
    around.Print = [this](const std::string& title, const std::string& png) {
      // A refused job is not kept, so jobs holds accepted prints alone.
      if (refusal) return Outcome::Failure(*refusal);
      jobs.push_back({title, png});
      return Outcome::Success();
    };
  }

  // Plays the keys through the chooser and returns the keystroke that closed it. Keys left over
  // mean that the chooser closed too early, which fails the test.
  Keystroke Run(const std::vector<Stroke>& keys) {
    Script(console, keys);
    const Keystroke closed = ShowGarmentPictures(pages, around, redraw);
    EXPECT_EQ(console.KeysLeft(), 0u);
    return closed;
  }

  std::string Png(Piece piece) const {
    OutcomeOf<std::string> png =
        PicturePng(piece, testing::PictureFor(session.Sizes, session.Garment));
    EXPECT_TRUE(png.Ok()) << png.Message();
    return png ? png.Value() : std::string();
  }

  PictureSurroundings around{console, {}, {}};
  std::deque<std::vector<Keystroke>> viewKeys;  // one script per picture shown
  std::vector<std::string> titles;
  std::vector<Job> jobs;
  std::optional<std::string> refusal;
};

const Keystroke kPrint{false, 'p'}, kReturn{false, 'r'}, kDown{true, Key::Down};

TEST_F(GarmentPicturesTest, EnterDrawsTheHighlightedPieceAndTheChooserComesBack) {
  // Down moves from Back to Front, the two Enters use the first two scripts on Front, and the next
  // Down and Enter use the third on Sleeve. The Downs inside the second script belong to the
  // picture and must not move the chooser.
  viewKeys = {{kPrint}, {kDown, kDown, kReturn}, {kPrint}};
  const Session before = session;
  EXPECT_EQ(Run({Key::Down, "\r\r", Key::Down, "\r\x1b"}), (Keystroke{false, Key::Esc}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Aran - Front", "Aran - Front", "Aran - Sleeve"}));
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].Title, "Aran - Front");
  // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of a failure message.
  EXPECT_TRUE(jobs[0].Png == Png(Piece::Front)) << "the printed picture is the drawn one";
  EXPECT_EQ(jobs[1].Title, "Aran - Sleeve");
  EXPECT_TRUE(jobs[1].Png == Png(Piece::Sleeve));
  // After each picture: the page, and the chooser with the same item.
  const MemoryConsole& again = console.shots.at(2);
  // A shot is taken as each key is awaited: shot 0 before Down, shot 1 before the first Enter,
  // shot 2 after the first picture has closed.
  EXPECT_EQ(again.Text(30, 5, 19), "Garment Information");
  EXPECT_EQ(again.Text(37, 12, 6), " Front");
  EXPECT_EQ(again.At(37, 12).Background, 7);
  EXPECT_EQ(console.Bells(), 0);
  EXPECT_EQ(std::memcmp(&session.Sizes, &before.Sizes, sizeof session.Sizes), 0);
}

TEST_F(GarmentPicturesTest, KeysWithoutMeaningInTheChooserBeep) {
  // Left, x and F3 ring once each and Esc closes silently, which makes three bells.
  EXPECT_EQ(Run({Key::Left, "x", Key::F3, "\x1b"}), (Keystroke{false, Key::Esc}));
  EXPECT_EQ(console.Bells(), 3);
  EXPECT_TRUE(titles.empty());
}

TEST_F(GarmentPicturesTest, ARefusingPrinterIsAMessageAndTheChooserGoesOn) {
  refusal = "The printer refused the job: lp: The printer or class does not exist.";
  viewKeys = {{kPrint}};
  Run({"\r", " ", "\x1b"});
  // Shot 1 is the message waiting for Space, and shot 2 is the chooser waiting for Esc.
  EXPECT_NE(console.shots.at(1).Row(12).find("The printer refused the job"), std::string::npos)
      << console.shots.at(1).Row(12);
  EXPECT_EQ(console.shots.at(2).Text(37, 11, 6), " Back ");
}

TEST_F(GarmentPicturesTest, WithNoWayToShowAPictureAMessageSaysWhy) {
  Run({"\r", " ", "\x1b"});
  EXPECT_NE(console.shots.at(1).Row(12).find("The picture cannot be shown: no display and no"),
            std::string::npos)
      << console.shots.at(1).Row(12);
  EXPECT_TRUE(jobs.empty());
}

TEST_F(GarmentPicturesTest, APieceWithoutWidthIsAMessageNotAPicture) {
  session.Sizes.Chest = 0;
  session.Sizes.ChestEase = 0;
  // One script is enough: Back must fail before a view is opened, leaving the script for Sleeve,
  // two Downs further on.
  viewKeys = {{kPrint}};
  Run({"\r", " ", Key::Down, Key::Down, "\r\x1b"});
  EXPECT_NE(console.shots.at(1).Row(12).find("no width"), std::string::npos)
      << console.shots.at(1).Row(12);
  // The sleeve still has its measurements and is drawn.
  EXPECT_EQ(titles, (std::vector<std::string>{"Aran - Sleeve"}));
}

// The figures on a sleeve's cap are the ones its instructions knit: the
// stitches bound off at the top and the rows of the cap.
TEST(GarmentPictureFigures, TheSleeveCapIsCountedAsTheDocumentKnitsIt) {
  for (const char* code : {"M40", "M48", "W 8", "C 2"}) {
    Session session = testing::StandardSession(testing::SizeTableOf(code), BodyStyle::SetInSleeves,
                                               NeckStyle::CrewNeck, 7, 10);
    std::ostringstream document;
    WriteDocument(document, DesignOf(session).Value());
    const std::string text = document.str();
    const Schematic sleeve =
        DrawingOf(Piece::Sleeve, testing::PictureFor(session.Sizes, session.Garment));
    std::string top;
    for (const Dimension& d : sleeve.Dimensions)
      if (d.Place == DimensionPlace::Above) top = d.Count;
    ASSERT_FALSE(top.empty()) << code;
    // "RC248.  The work is on n[-13..12], 25 sts, all in WP." and "BO all sts."
    const std::size_t work = text.find("The work is on n[", text.find("S L E E V E S"));
    ASSERT_NE(work, std::string::npos) << code;
    const std::size_t comma = text.find("], ", work);
    EXPECT_EQ(text.substr(comma + 3, top.size() + 1), top + ",") << code << ": " << top;
  }
}

}  // namespace
}  // namespace purlane
