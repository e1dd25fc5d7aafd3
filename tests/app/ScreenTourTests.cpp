// The screen tour's pictures: one per screen, plain file names only, the index in the order
// the pictures were written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenTour.h"
#include "shell/FirstScene.h"

namespace {

// take() answers with the path to write the picture to, or with an empty string when no picture is
// to be made. The tour remembers the names it gave out, so the order of these calls matters.
TEST(ScreenTourTest, KeepsOnePictureOfEachSettledScreenUnderItsName) {
  ScreenTour tour("build/tour");
  EXPECT_EQ(tour.take("startup-1-partner-splash"), "build/tour/startup-1-partner-splash.png");
  EXPECT_EQ(tour.take("hub-3-result"), "build/tour/hub-3-result.png");
  EXPECT_EQ(tour.take("hub-3-result"), "") << "a screen met again";
  EXPECT_EQ(tour.take(kFirstGameFrameScreen), "") << "the board still filling";
  EXPECT_EQ(tour.take("game-board"), "build/tour/game-board.png");
  // Each name breaks the plain form in its own way: empty, a path upwards, a slash, a dot, a
  // leading dash, a space, and 81 characters.
  const std::vector<std::string> bad = {"",      "../hub-0-main",     "a/b", "popup-x.png", "-rf",
                                        "hub 0", std::string(81, 'a')};
  for (const std::string& name : bad) EXPECT_EQ(tour.take(name), "") << name;
  // A folder given with its slash gets no second one.
  EXPECT_EQ(ScreenTour("shots/").take("game-over"), "shots/game-over.png");
}

// Names go through take() first, then written() reports those whose pictures exist; the index is
// built from the second step.
TEST(ScreenTourTest, TheIndexListsTheWrittenPicturesInOrderWithWhatEachShows) {
  ScreenTour tour("tour/");
  for (const char* name : {"hub-21-register", "popup-day-updated", "hub-99-Panel_x", "game-board"})
    tour.take(name);
  tour.written("hub-21-register");
  tour.written("popup-day-updated");
  tour.written("hub-99-Panel_x");
  // A repeated report must not add a fourth entry.
  tour.written("hub-21-register");
  // game-board was taken but its picture never written: not listed.
  EXPECT_EQ(tour.indexPath(), "tour/index.md");
  const std::string index = tour.indexText();
  EXPECT_NE(index.find("1. [hub-21-register.png](hub-21-register.png): the registration form"),
            std::string::npos)
      << index;
  // An entry for a popup is made from its name: "popup-day-updated" loses "popup-" and its dash
  // becomes a space, giving "day updated".
  EXPECT_NE(index.find("2. [popup-day-updated.png](popup-day-updated.png): a message popup: \"day updated\""),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("3. [hub-99-Panel_x.png](hub-99-Panel_x.png): hub-99-Panel_x\n"), std::string::npos)
      << "an unknown screen goes by its name";
  // Searches the whole index, so a "4." inside a description would fail it too.
  EXPECT_EQ(index.find("4."), std::string::npos) << "each picture once";
  EXPECT_EQ(index.find("game-board"), std::string::npos);
}

}  // namespace
