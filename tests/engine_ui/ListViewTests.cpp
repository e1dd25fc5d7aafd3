#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

class ListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    writePng("btn.png", 100, 50);
    Scene* scene = runScene();
    group_ = TouchGroup::create();
    scene->addChild(group_);
    list_ = ListView::create();
    list_->setSize({200, 300});
    list_->setItemsMargin(25);
    group_->addWidget(list_);
  }
  // A row `height` high and `width` wide holding a button named "btn_<n>" over its left half.
  Layout* row(int n, float height = 100, float width = 200) {
    Layout* r = Layout::create();
    r->setName("row_" + std::to_string(n));
    r->setSize({width, height});
    Button* b = Button::create();
    b->loadTextureNormal("btn.png");
    b->setName("btn_" + std::to_string(n));
    b->setAnchorPoint({0, 0});
    b->addTouchEventListener([this, n](Ref*, TouchEventType t) {
      if (t == TouchEventType::Ended) events_.push_back("tap " + std::to_string(n));
      if (t == TouchEventType::Canceled) events_.push_back("cancel " + std::to_string(n));
    });
    r->addChild(b);
    return r;
  }
  void fill(int count, float height = 100) {
    for (int i = 0; i < count; ++i) list_->pushBackCustomItem(row(i, height));
    list_->refreshView();
  }
  float innerY() const { return list_->getInnerContainer()->getPositionY(); }
  TouchDispatcher& touches() { return director().getTouchDispatcher(); }

  TouchGroup* group_ = nullptr;
  ListView* list_ = nullptr;
  Log events_;
};

// The note says why a list is empty: shown while it holds nothing, in the middle, and not
// moved by scrolling or counted as an item.
TEST_F(ListViewTest, EmptyNoteShowsOnlyWhileTheListHoldsNoItem) {
  RefPtr<Node> note(Node::create());  // kept here, to be looked at once the list lets it go
  list_->setEmptyNote(note.get());
  list_->refreshView();
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->getPosition(), Vec2(100, 150));
  EXPECT_EQ(list_->getItemCount(), 0);

  fill(5);
  EXPECT_FALSE(note->isVisible());
  list_->jumpToBottom();
  EXPECT_EQ(note->getPosition(), Vec2(100, 150));
  list_->removeItem(2);
  step(1);
  EXPECT_FALSE(note->isVisible()) << "four items left";

  list_->removeAllItems();
  step(1);
  EXPECT_TRUE(note->isVisible()) << "emptied again, seen at the next frame";
  list_->setEmptyNote(nullptr);
  EXPECT_EQ(note->getParent(), nullptr);
}

TEST_F(ListViewTest, LaysItemsOutTopDownWithMarginAndGravity) {
  for (int i = 0; i < 5; ++i) {
    Layout* r = row(i, 100, 50);
    if (i == 4) r->setAnchorPoint({0.5f, 0.5f});
    list_->pushBackCustomItem(r);
  }
  list_->refreshView();
  EXPECT_EQ(list_->getInnerContainerSize(), Size(200, 600));  // 5 x 100 + 4 x 25
  const float expectedY[] = {500, 375, 250, 125};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(list_->getItem(i)->getPositionY(), expectedY[i]) << i;
    EXPECT_FLOAT_EQ(list_->getItem(i)->getPositionX(), 75) << i;  // centred by default
  }
  EXPECT_EQ(list_->getItem(4)->getPosition(), Vec2(100, 50));  // anchor in the middle

  const struct {
    ListViewGravity gravity;
    float x;
  } cases[] = {
      {ListViewGravity::Left, 0}, {ListViewGravity::Right, 150}, {ListViewGravity::CenterHorizontal, 75}};
  for (const auto& c : cases) {
    list_->setGravity(c.gravity);
    list_->refreshView();
    EXPECT_FLOAT_EQ(list_->getItem(0)->getPositionX(), c.x);
  }
  // The list starts at its top.
  EXPECT_FLOAT_EQ(innerY(), -300);
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 0);
}

TEST_F(ListViewTest, ScrollToItemIndexJumpsItsShareOfTheRange) {
  fill(5);  // scroll range 300
  const struct {
    int index;
    float percent, y;
  } cases[] = {{0, 0, -300}, {2, 40, -180}, {5, 100, 0}, {9, 100, 0}, {-1, 0, -300}, {4, 80, -60}};
  for (const auto& c : cases) {
    list_->scrollToItemIndex(c.index);
    EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), c.percent) << c.index;
    EXPECT_FLOAT_EQ(innerY(), c.y) << c.index;
  }
  list_->removeAllItems();
  fill(20);
  list_->scrollToItemIndex(5);
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 25);
  list_->jumpToTop();
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 0);
  list_->jumpToBottom();
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 100);
  // An empty list ignores it.
  list_->removeAllItems();
  list_->scrollToItemIndex(3);
  EXPECT_EQ(list_->getItemCount(), 0);
}

TEST_F(ListViewTest, TimedScrollsMoveFrameByFrameAndEaseOut) {
  fill(5);
  list_->scrollToBottom(1.0f, true);
  EXPECT_TRUE(list_->isAutoScrolling());
  step(30);  // half the time: an attenuated scroll has done 1 - 0.5^3 of the way
  EXPECT_NEAR(list_->getScrollPercentVertical(), 87.5f, 0.5f);
  step(30);
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 100);
  EXPECT_FALSE(list_->isAutoScrolling());
  list_->scrollToItemIndex(0, 0.5f, false);
  step(15);
  EXPECT_NEAR(list_->getScrollPercentVertical(), 50, 0.5f);
  step(15);
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 0);
}

TEST_F(ListViewTest, ItemsInsertRemoveAndCloneTheModel) {
  fill(3);
  list_->insertCustomItem(row(9), 1);
  list_->insertCustomItem(row(8), 99);  // past the end: appended
  EXPECT_EQ(list_->getItemCount(), 5);
  EXPECT_EQ(list_->getLastIndex(), 4);
  EXPECT_EQ(list_->getItem(1)->getName(), "row_9");
  EXPECT_EQ(list_->getItem(4)->getName(), "row_8");
  EXPECT_EQ(list_->getIndex(list_->getItem(2)), 2);
  list_->removeItem(0);
  list_->removeLastItem();
  list_->removeItem(17);  // ignored
  std::vector<std::string> names;
  for (Widget* w : list_->getItems()) names.push_back(w->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"row_9", "row_1", "row_2"}));

  // A row taken out by other means is forgotten.
  list_->getItem(0)->removeFromParent();
  EXPECT_EQ(list_->getItemCount(), 2);

  list_->setItemModel(row(42, 60));
  list_->pushBackDefaultItem();
  list_->insertDefaultItem(0);
  EXPECT_EQ(list_->getItemCount(), 4);
  EXPECT_EQ(list_->getItem(0)->getName(), "row_42");
  EXPECT_NE(list_->getItem(0), list_->getItem(3));
  list_->refreshView();
  EXPECT_EQ(list_->getInnerContainerSize().height, 60 + 100 + 100 + 60 + 3 * 25);

  list_->removeAllItems();
  EXPECT_EQ(list_->getItemCount(), 0);
  EXPECT_EQ(list_->getLastIndex(), -1);
  EXPECT_EQ(list_->getInnerContainer()->getWidgetChildren().size(), 0u);
}

TEST_F(ListViewTest, AppendingKeepsTheViewAndTheChatPatternEndsAtTheBottom) {
  fill(5);
  list_->pushBackCustomItem(row(5));
  list_->refreshView();
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 0);  // still showing the top rows
  // Bubbles inserted before a trailing spacer, then a scroll to the bottom.
  Layout* spacer = row(99, 10);
  list_->pushBackCustomItem(spacer);
  list_->insertCustomItem(row(100), list_->getItemCount() - 1);
  list_->scrollToBottom(1.0f, true);
  step(61);
  EXPECT_EQ(list_->getItem(list_->getLastIndex()), spacer);
  EXPECT_FLOAT_EQ(list_->getScrollPercentVertical(), 100);
  // Without a refresh call the next frame lays new rows out.
  list_->pushBackCustomItem(row(101));
  EXPECT_TRUE(list_->isRefreshPending());
  step();
  EXPECT_FALSE(list_->isRefreshPending());
}

TEST_F(ListViewTest, DraggingFromARowButtonScrollsAndCancelsTheButton) {
  fill(5);
  list_->setInertiaScrollEnabled(false);
  // Row 0 is at the top of the view (y 200..300): its button covers x 0..100, y 200..250.
  touches().touchBegan(0, {50, 210});
  touches().touchMoved(0, {50, 215});  // within the drag threshold: the press holds
  EXPECT_TRUE(list_->getItem(0)->findWidgetByName("btn_0")->isHighlighted());
  EXPECT_FLOAT_EQ(innerY(), -300);
  touches().touchMoved(0, {50, 250});
  touches().touchMoved(0, {50, 290});
  EXPECT_FLOAT_EQ(innerY(), -300 + 80);  // moves with the finger once past the threshold
  touches().touchEnded(0, {50, 290});
  EXPECT_EQ(events_, (Log{"cancel 0"}));

  // Without bounce a drag stops at the end.
  touches().touchBegan(1, {150, 150});
  touches().touchMoved(1, {150, 1000});
  touches().touchEnded(1, {150, 1000});
  EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ListViewTest, InertiaCarriesOnAndBounceReturnsToTheEnd) {
  fill(10);  // inner 1225 high: range 925
  TouchDispatcher& t = touches();
  t.touchBegan(0, {150, 100});
  for (int i = 1; i <= 5; ++i) {
    step();
    t.touchMoved(0, {150, 100 + 20.0f * static_cast<float>(i)});
  }
  const float atRelease = innerY();
  t.touchEnded(0, {150, 200});
  EXPECT_TRUE(list_->isMovingByInertia());
  step(10);
  const float afterTen = innerY();
  EXPECT_GT(afterTen, atRelease);
  step(600);
  EXPECT_FALSE(list_->isMovingByInertia());
  const float settled = innerY();
  step(10);
  EXPECT_FLOAT_EQ(innerY(), settled);

  list_->jumpToTop();
  list_->setBounceEnabled(true);
  list_->setInertiaScrollEnabled(false);
  t.touchBegan(1, {150, 100});
  t.touchMoved(1, {150, 50});
  t.touchMoved(1, {150, 10});  // 90 past the top, taken at half
  EXPECT_FLOAT_EQ(innerY(), -925 - 45);
  t.touchEnded(1, {150, 10});
  step(19);  // the bounce back takes kBounceBackTime (0.3 s)
  EXPECT_FLOAT_EQ(innerY(), -925);
}

TEST_F(ListViewTest, SelectionEventsForTapsNotForDrags) {
  fill(5);
  Log selection;
  list_->addEventListenerListView([&](Ref*, ListViewEventType t) {
    selection.push_back((t == ListViewEventType::SelectedItemStart ? "start " : "end ") +
                        std::to_string(list_->getCurSelectedIndex()));
  });
  // Row 1 spans y 75..175 of the view: its button y 75..125.
  touches().touchBegan(0, {50, 100});
  touches().touchEnded(0, {50, 100});
  EXPECT_EQ(selection, (Log{"start 1", "end 1"}));
  EXPECT_EQ(events_, (Log{"tap 1"}));  // the row's own handler ran before the list's end
  selection.clear();
  touches().touchBegan(1, {50, 100});
  touches().touchMoved(1, {50, 150});
  touches().touchEnded(1, {50, 150});
  EXPECT_EQ(selection, (Log{"start 1"}));
}

TEST_F(ListViewTest, RowsScrolledOutOfTheViewCannotBeTapped) {
  fill(5);
  // Row 3 sits below the view, clipped away.
  Widget* button3 = list_->getItem(3)->findWidgetByName("btn_3");
  const Vec2 world = button3->convertToWorldSpace({10, 10});
  EXPECT_LT(world.y, 0);
  list_->jumpToBottom();
  const Vec2 shown = button3->convertToWorldSpace({10, 10});
  EXPECT_GT(shown.y, 0);
  touches().touchBegan(0, shown);
  touches().touchEnded(0, shown);
  EXPECT_EQ(events_, (Log{"tap 3"}));
  list_->jumpToTop();
  events_.clear();
  // Row 2's button is at y -50..0, just below the view: clipped, so not tappable.
  touches().touchBegan(1, {10, -20});
  touches().touchEnded(1, {10, -20});
  EXPECT_TRUE(events_.empty());
}

TEST_F(ListViewTest, HorizontalListsRunLeftToRight) {
  list_->setListDirection(ScrollDirection::Horizontal);
  list_->setGravity(ListViewGravity::Bottom);
  for (int i = 0; i < 4; ++i) list_->pushBackCustomItem(row(i, 100, 100));
  list_->refreshView();
  EXPECT_EQ(list_->getInnerContainerSize(), Size(475, 300));
  EXPECT_EQ(list_->getItem(1)->getPosition(), Vec2(125, 0));
  list_->setGravity(ListViewGravity::Top);
  list_->refreshView();
  EXPECT_EQ(list_->getItem(1)->getPosition(), Vec2(125, 200));
  list_->scrollToItemIndex(2);
  EXPECT_FLOAT_EQ(list_->getScrollPercentHorizontal(), 50);
  EXPECT_FLOAT_EQ(list_->getInnerContainer()->getPositionX(), -137.5f);
}

}  // namespace
