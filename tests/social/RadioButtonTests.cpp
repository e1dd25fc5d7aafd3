// The drop-down single-choice list: its button and list, opening and closing, and picking
// entries with touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/TouchGroup.h"
#include "social/RadioButtonGroup.h"
#include "social/RadioButtonItem.h"
#include "support/GameFixture.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// Exercises the drop-down list through real touches, sent to the dispatcher and passed on by a
// TouchGroup in the running scene. group() builds a list at a fixed place and size, and the tap
// helpers work out world positions from its button and entries, so a test reads as a series of
// taps followed by checks of the open state, the chosen entries and the button's text. Entries
// take touches only while the list is open, so tapButton() has to come before tapItem().
class RadioButtonTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const std::string resources = std::string(SCORVIA_SOURCE_DIR) + "/resources/";
    engine::FileUtils::getInstance().setSearchPaths({resources, resources + "hd1/"});
    scene_ = runScene();
    touches_ = engine::ui::TouchGroup::create();
    scene_->addChild(touches_);
  }
  // A group at (100, 100) with a 400 x 60 button and the given entries.
  RadioButtonGroup* group(const std::vector<std::string>& entries) {
    RadioButtonGroup* g = RadioButtonGroup::create();
    g->setSize({400, 60});
    g->setPosition(100, 100);
    // The list starts at the top edge of the 60 high button, so the two do not overlap and a tap
    // meets only one of them.
    g->getListView()->setPosition(0, 60);
    for (const std::string& text : entries) {
      RadioButtonItem* item = RadioButtonItem::create();
      item->setDescriptionText(text);
      item->setRowWidth(400);
      g->pushBackCustomItem(item);
    }
    touches_->addWidget(g);
    // The entries are laid out and the first one scrolled into view before a test asks for their
    // world rectangles, from which tapItem() takes its points.
    g->getListView()->refreshView();
    g->getListView()->scrollToItemIndex(0);
    return g;
  }
  void tapAt(engine::Vec2 at) {
    director().getTouchDispatcher().touchBegan(0, at);
    director().getTouchDispatcher().touchEnded(0, at);
    step(1);
  }
  void tapButton(RadioButtonGroup* g) {
    // Half of 400 x 60, the button's centre. The offset holds only for groups made by group().
    tapAt(g->getShowButton()->getWorldRect().origin + engine::Vec2(200, 30));
  }
  // `dx` points right of the entry's left edge, on its middle line.
  void tapItem(RadioButtonGroup* g, int index, float dx = 10) {
    const engine::Rect r = g->getItem(index)->getWorldRect();
    tapAt({r.getMinX() + dx, r.getMidY()});
  }
  std::vector<bool> chosen(RadioButtonGroup* g) {
    std::vector<bool> states;
    // The cast relies on group() adding nothing but RadioButtonItems.
    for (Widget* item : g->getItems())
      states.push_back(static_cast<RadioButtonItem*>(item)->getSelectedState());
    return states;
  }

  engine::Scene* scene_ = nullptr;
  engine::ui::TouchGroup* touches_ = nullptr;
};

TEST_F(RadioButtonTest, ANewGroupIsClosedShowsTheDefaultTextAndSizesItsParts) {
  RadioButtonGroup* g = RadioButtonGroup::create();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getDescription(), "RadioButtonGroup");
  EXPECT_FALSE(g->isListOpen());
  EXPECT_EQ(g->getShowButton()->getTitleText(), "Select Any Item");
  EXPECT_FLOAT_EQ(g->getShowButton()->getTitleFontSize(), 30);
  EXPECT_FLOAT_EQ(g->getListView()->getSize().height, 480);
  EXPECT_EQ(g->getListView()->getGravity(), engine::ui::ListViewGravity::Left);

  g->setSize({300, 50});
  EXPECT_EQ(g->getSize(), engine::Size(300, 50));
  EXPECT_EQ(g->getShowButton()->getSize(), engine::Size(300, 50));
  EXPECT_EQ(g->getListView()->getSize(), engine::Size(300, 480)) << "the list keeps its height";

  g->setDefaultString("");
  EXPECT_EQ(g->getShowButton()->getTitleText(), "");
  // No model is passed in, so the group has to supply its own. The cast below checks which type
  // that is.
  g->setItemModel();
  g->pushBackDefaultItem();
  auto* item = dynamic_cast<RadioButtonItem*>(g->getItem(0));
  ASSERT_NE(item, nullptr) << "default entries are RadioButtonItems";
  EXPECT_EQ(item->getDescriptionText(), "Bla Bla");
  EXPECT_EQ(item->getDescText()->getString(), "Bla Bla");
  EXPECT_EQ(item->getDescText()->getFntFile(), "UI/whitesmall/font.fnt");
  EXPECT_EQ(item->getShownImages(), (std::vector<std::string>{"star_blue_01.png"}));
}

TEST_F(RadioButtonTest, TheButtonOpensAndClosesOnReleaseAndTheBackKeyOnlyCloses) {
  RadioButtonGroup* g = group({"Aircel", "Airtel"});
  // Calls the handler directly with the start of a touch, which a full tap could not tell apart
  // from the release.
  g->toggleGoDownCallBack(g->getShowButton(), TouchEventType::Began);
  EXPECT_FALSE(g->isListOpen());
  g->keyBackClicked();
  EXPECT_FALSE(g->isListOpen()) << "the back key with the list closed does nothing";

  tapButton(g);
  EXPECT_TRUE(g->isListOpen());
  EXPECT_TRUE(g->getListView()->isEnabled());
  tapButton(g);
  EXPECT_FALSE(g->isListOpen());
  // Opened a third time so that the back key now has an open list to close.
  tapButton(g);
  g->keyBackClicked();
  EXPECT_FALSE(g->isListOpen());
}

TEST_F(RadioButtonTest, PickingKeepsOneEntryChosenShowsItAndLeavesTheListOpen) {
  RadioButtonGroup* g = group({"Aircel", "Airtel", "BSNL", "Idea"});
  // The entry has a position even while the list is closed, so this tap lands on it and must still
  // choose nothing.
  tapItem(g, 3);
  EXPECT_EQ(chosen(g), (std::vector<bool>{false, false, false, false})) << "a closed list takes no touches";
  EXPECT_EQ(g->getShowButton()->getTitleText(), "Select Any Item");

  tapButton(g);
  tapItem(g, 3);
  EXPECT_EQ(chosen(g), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(g->getShowButton()->getTitleText(), "Idea");
  // On the entry's text, well right of its star.
  tapItem(g, 1, 150);
  // Choosing the second entry has also cleared the fourth, so the states are compared as a whole
  // list and not one by one.
  EXPECT_EQ(chosen(g), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(g->getShowButton()->getTitleText(), "Airtel");
  EXPECT_EQ(g->getCurSelectedIndex(), 1);
  // Since picking leaves the list open, the next tap reaches the entry without another tap on the
  // button.
  EXPECT_TRUE(g->isListOpen());

  // Tapping the chosen entry again unchooses it: the button falls back to the default text.
  tapItem(g, 1);
  EXPECT_EQ(chosen(g), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(g->getShowButton()->getTitleText(), "Select Any Item");
}

}  // namespace
