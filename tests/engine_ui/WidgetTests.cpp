/*
 * Checks widgets by their visible results: which one a touch reaches, which picture shows and at
 * what size. The fixture writes the button pictures, runs a scene and puts a touch group in it;
 * buttons made by the helper append "name.phase" to a shared log. Tests send touches through the
 * director's dispatcher and compare that log, clearing it between taps. Where an effect waits for
 * the next frame, step() has to run before the result is read.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new phase; the return after it covers values outside the enumeration.
const char* phase(TouchEventType t) {
  switch (t) {
    case TouchEventType::Began:
      return "began";
    case TouchEventType::Moved:
      return "moved";
    case TouchEventType::Ended:
      return "ended";
    case TouchEventType::Canceled:
      return "canceled";
  }
  return "?";
}

class WidgetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Written before a button is made, because loading looks for the files in the resource folder.
    // The 100 x 50 size sets the hit areas that the tap points below rely on.
    writePng("btn.png", 100, 50);
    writePng("btn_focus.png", 100, 50);
    writePng("btn_off.png", 100, 50);
    scene_ = runScene();
    group_ = TouchGroup::create();
    scene_->addChild(group_);
  }
  // A 100 x 50 button whose lower-left corner is at `corner`, logging its events.
  Button* button(const std::string& name, Vec2 corner, Widget* parent = nullptr) {
    Button* b = Button::create();
    b->setName(name);
    b->loadTextureNormal("btn.png");
    b->setAnchorPoint({0, 0});
    b->setPosition(corner);
    // The name is captured by value because the listener outlives this call. A clone carries the
    // same listener, so it logs under the original's name.
    b->addTouchEventListener(
        [this, name](Ref*, TouchEventType t) { events_.push_back(name + "." + phase(t)); });
    // A button given to a parent gets touches from the group once that parent is itself in the
    // group.
    if (parent)
      parent->addChild(b);
    else
      group_->addWidget(b);
    return b;
  }
  void tap(Vec2 at, int id = 0) {
    director().getTouchDispatcher().touchBegan(id, at);
    director().getTouchDispatcher().touchEnded(id, at);
  }
  Log events_;
  Scene* scene_ = nullptr;
  TouchGroup* group_ = nullptr;
};

TEST_F(WidgetTest, FindsWidgetsByNameAtAnyDepthNearestFirst) {
  // Builds Panel_1 > Panel_inner > btn_back > txt_balance, so the lookups have to go down several
  // levels.
  Layout* panel = Layout::create();
  panel->setName("Panel_1");
  Layout* inner = Layout::create();
  inner->setName("Panel_inner");
  panel->addChild(inner);
  Button* deep = button("btn_back", {}, inner);
  Text* label = Text::create();
  label->setName("txt_balance");
  deep->addChild(label);
  group_->addWidget(panel);

  EXPECT_EQ(panel->findWidgetByName("btn_back"), deep);
  EXPECT_EQ(panel->findWidgetByName("txt_balance"), label);
  EXPECT_EQ(group_->getWidgetByName("txt_balance"), label);
  // The static search tests the starting widget itself as well as what lies below it, and a null
  // start gives null.
  EXPECT_EQ(Widget::seekWidgetByName(panel, "Panel_1"), panel);
  EXPECT_EQ(panel->findWidgetByName("missing"), nullptr);
  EXPECT_EQ(Widget::seekWidgetByName(nullptr, "x"), nullptr);

  // A shallower widget of the same name wins over a deeper one.
  Button* shallow = button("btn_back", {}, panel);
  // Panel_inner was added first, so a search that finished one branch before the next would meet
  // the deep button first. Finding the shallow one shows that depth decides, not the order of
  // adding.
  EXPECT_EQ(panel->findWidgetByName("btn_back"), shallow);
  // Renderer nodes are not widgets to look up.
  for (Node* child : deep->getChildren()) {
    if (deep->isRenderer(child)) {
      EXPECT_EQ(child->getName(), "");
    }
  }
  // The button's own picture nodes are among its children but are left out here; just the label
  // remains.
  EXPECT_EQ(deep->getWidgetChildren(), std::vector<Widget*>{label});
}

TEST_F(WidgetTest, CloneCopiesPropertiesChildrenAndListenerIndependently) {
  Layout* row = Layout::create();
  row->setName("row");
  row->setSize({200, 60});
  row->setBackGroundColorType(BackgroundColorType::Solid);
  row->setBackGroundColor({1, 2, 3});
  Button* b = button("btn_add", {10, 5}, row);
  b->setTitleText("Add");
  b->setTag(7);
  b->setTextTag("group-1");
  b->setScale(0.5f);
  // Records the current scale as the default, so it must follow setScale; the copy is expected to
  // report the same 0.5.
  b->saveDefaultScale();

  // The copy has no parent yet, so this reference keeps it alive until the group takes it.
  RefPtr<Widget> copy(row->clone());
  ASSERT_TRUE(copy);
  auto* copiedRow = dynamic_cast<Layout*>(copy.get());
  ASSERT_NE(copiedRow, nullptr);
  EXPECT_EQ(copiedRow->getSize(), Size(200, 60));
  EXPECT_EQ(copiedRow->getBackGroundColor(), Color3B(1, 2, 3));
  ASSERT_NE(copiedRow->getBackGroundColorRenderer(), nullptr);
  auto* copiedButton = dynamic_cast<Button*>(copiedRow->findWidgetByName("btn_add"));
  ASSERT_NE(copiedButton, nullptr);
  EXPECT_NE(copiedButton, b);
  EXPECT_EQ(copiedButton->getTag(), 7);
  EXPECT_EQ(copiedButton->getTitleText(), "Add");
  EXPECT_EQ(copiedButton->getTextTag(), "group-1");
  EXPECT_EQ(copiedButton->getPosition(), Vec2(10, 5));
  EXPECT_FLOAT_EQ(copiedButton->getDefaultScaleX(), 0.5f);
  EXPECT_EQ(copiedButton->getNormalImage(), "btn.png");
  EXPECT_EQ(copiedRow->getWidgetChildren().size(), 1u);

  copiedButton->setTitleText("Changed");
  EXPECT_EQ(b->getTitleText(), "Add");
  // The copy keeps the handler: a tap on it reaches the same listener.
  copiedRow->setPosition({0, 300});
  group_->addWidget(copiedRow);
  // The copied button's corner is at {10, 305} and at half scale it covers 50 x 25, so this point
  // is inside. The original row was never added to the group, so the events can come from the copy
  // alone.
  tap({20, 310});
  EXPECT_EQ(events_, (Log{"btn_add.began", "btn_add.ended"}));
}

TEST_F(WidgetTest, ButtonLooksFollowActiveBrightFocusAndPress) {
  Button* b = button("b", {});
  b->loadTexturePressed("btn_focus.png");
  b->loadTextureDisabled("btn_off.png");
  struct Case {
    bool active, bright, focused;
    Button::Look look;
    const char* image;
  };
  // Disabled outranks focus: a button that is inactive or not bright shows the disabled picture
  // even when focused. Focus shows the pressed picture when the other two flags are set.
  const Case cases[] = {
      {true, true, false, Button::Look::Normal, "btn.png"},
      {true, true, true, Button::Look::Pressed, "btn_focus.png"},
      {false, true, false, Button::Look::Disabled, "btn_off.png"},
      {false, true, true, Button::Look::Disabled, "btn_off.png"},
      {true, false, true, Button::Look::Disabled, "btn_off.png"},
  };
  for (const Case& c : cases) {
    b->setActive(c.active);
    b->setBright(c.bright);
    b->setFocused(c.focused);
    EXPECT_EQ(b->getLook(), c.look) << c.active << c.bright << c.focused;
    EXPECT_EQ(b->getShownImage(), c.image) << c.active << c.bright << c.focused;
    // The look is made by showing one of several sprites, so exactly one may be visible; two would
    // draw over each other. The cast skips children that are not sprites.
    int visible = 0;
    for (Node* child : b->getChildren())
      visible += child->isVisible() && dynamic_cast<Sprite*>(child) ? 1 : 0;
    EXPECT_EQ(visible, 1);
  }

  // Without its own disabled picture an inactive button dims the normal one.
  Button* plain = button("plain", {200, 0});
  // The tint belongs to the sprite that is also used for the normal look, so activating the button
  // again has to set it back to white.
  plain->setActive(false);
  EXPECT_EQ(plain->getShownImage(), "btn.png");
  EXPECT_EQ(plain->getShownRenderer()->getColor(), Button::kDimmedTint);
  plain->setActive(true);
  EXPECT_EQ(plain->getShownRenderer()->getColor(), Color3B::white());
}

TEST_F(WidgetTest, ButtonTouchEventsAndPressZoom) {
  Button* b = button("b", {100, 100});
  b->loadTexturePressed("btn_focus.png");
  b->setPressedActionEnabled(true);
  TouchDispatcher& touches = director().getTouchDispatcher();

  // The button covers x 100 to 200 and y 100 to 150. The zoom is checked on the shown picture's
  // scale, and release must bring it back to 1.
  touches.touchBegan(0, {150, 120});
  EXPECT_EQ(b->getLook(), Button::Look::Pressed);
  EXPECT_FLOAT_EQ(b->getRendererZoom(), Button::kPressedZoom);
  EXPECT_FLOAT_EQ(b->getShownRenderer()->getScaleX(), Button::kPressedZoom);
  touches.touchMoved(0, {160, 125});
  touches.touchEnded(0, {160, 125});
  EXPECT_FLOAT_EQ(b->getRendererZoom(), 1.0f);
  EXPECT_EQ(b->getLook(), Button::Look::Normal);

  // Sliding off the button ends the press as cancelled; sliding back on resumes it.
  touches.touchBegan(1, {150, 120});
  touches.touchMoved(1, {400, 400});
  EXPECT_EQ(b->getLook(), Button::Look::Normal);
  touches.touchMoved(1, {150, 120});
  EXPECT_EQ(b->getLook(), Button::Look::Pressed);
  touches.touchMoved(1, {400, 400});
  touches.touchEnded(1, {400, 400});
  // The first touch gives began, moved, ended. The second gives began, three moves (off, on, off)
  // and then canceled, because it is lifted at {400, 400}, outside the button.
  EXPECT_EQ(events_,
            (Log{"b.began", "b.moved", "b.ended", "b.began", "b.moved", "b.moved", "b.moved", "b.canceled"}));
}

// A plain handler behind the touch group, to see which touches fall through.
class Behind : public Layer {
 public:
  static Behind* make() { return createAutoreleased<Behind>(); }
  bool ccTouchBegan(Touch*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

TEST_F(WidgetTest, TouchGoesToTheTopmostWidgetThatTakesIt) {
  Behind* behind = Behind::make();
  // Priority 100 comes after the group's -5, so this handler counts a touch just when the group
  // has declined it.
  director().getTouchDispatcher().addTargetedDelegate(behind, 100, true);
  group_->setTouchPriority(-5);

  Button* low = button("low", {0, 0});
  // Both buttons contain {75, 25}, while {25, 25} lies in `low` alone.
  Button* high = button("high", {50, 0});  // overlaps low on x 50..100
  Layout* panel = Layout::create();
  panel->setSize({300, 300});
  panel->setPosition({0, 200});
  group_->addWidget(panel);
  Button* inPanel = button("inPanel", {0, 0}, panel);
  Button* hidden = button("hidden", {200, 0});
  hidden->setVisible(false);
  // Takes the same place as `hidden`, so one tap at {250, 25} checks that neither a hidden nor an
  // inactive button stops the touch.
  Button* inactive = button("inactive", {200, 0});  // over `hidden`, but inactive
  inactive->setActive(false);
  Button* noTouch = button("noTouch", {400, 0});
  noTouch->setTouchEnabled(false);
  Button* shrunk = button("shrunk", {400, 100});
  shrunk->setScale(0);

  struct Case {
    Vec2 at;
    const char* expected;  // empty: nothing in the group takes it
  };
  const Case cases[] = {
      {{75, 25}, "high"},                          // added later, drawn above
      {{25, 25}, "low"},  {{20, 220}, "inPanel"},  // a child, above its panel (which takes no touches)
      {{250, 25}, ""},                             // hidden and inactive buttons take nothing
      {{450, 25}, ""},                             // touch disabled
      {{400, 100}, ""},                            // scaled to nothing
      {{600, 600}, ""},
  };
  for (const Case& c : cases) {
    events_.clear();
    const int before = behind->touches;
    tap(c.at);
    // Tests the first character, so an empty name selects the branch where the touch must reach
    // the handler behind.
    if (*c.expected) {
      EXPECT_EQ(events_, (Log{std::string(c.expected) + ".began", std::string(c.expected) + ".ended"}))
          << c.at.x;
      EXPECT_EQ(behind->touches, before) << "swallowed at " << c.at.x;
    } else {
      EXPECT_TRUE(events_.empty()) << c.at.x << "," << c.at.y;
      EXPECT_EQ(behind->touches, before + 1) << "falls through at " << c.at.x;
    }
  }

  // Raising the z order of the lower button puts it on top.
  low->setZOrder(5);
  events_.clear();
  tap({75, 25});
  EXPECT_EQ(events_.front(), "low.began");
  // A disabled panel takes its whole subtree out.
  panel->setEnabled(false);
  events_.clear();
  tap({20, 220});
  EXPECT_TRUE(events_.empty());
  (void)high;
  (void)inPanel;
}

TEST_F(WidgetTest, ClippingPanelsHideTheirChildrenFromTouches) {
  Layout* clip = Layout::create();
  clip->setSize({100, 100});
  clip->setPosition({100, 100});
  clip->setClippingEnabled(true);
  group_->addWidget(clip);
  Layout* nested = Layout::create();
  nested->setSize({100, 100});
  nested->setPosition({50, 50});  // half outside `clip`
  nested->setClippingEnabled(true);
  clip->addChild(nested);
  Button* b = button("b", {0, 0}, nested);  // world 150..250 x 150..200
  b->setSize({100, 50});

  // `nested` covers 150 to 250 on both axes and `clip` covers 100 to 200. Their overlap starts at
  // 150 and is 50 wide and high, so a nested clip can narrow the outer one but not widen it.
  EXPECT_EQ(nested->getClippingRect(), Rect(150, 150, 50, 50));
  struct Case {
    Vec2 at;
    bool hit;
  };
  // {199, 199} is just inside both clips. {210, 160} is on the button but beyond `clip`, and {160,
  // 140} is inside `clip` but below the button.
  const Case cases[] = {{{160, 160}, true}, {{199, 199}, true}, {{210, 160}, false}, {{160, 140}, false}};
  for (const Case& c : cases) {
    events_.clear();
    tap(c.at);
    EXPECT_EQ(!events_.empty(), c.hit) << c.at.x << "," << c.at.y;
  }
  clip->setClippingEnabled(false);  // only `nested` clips now, and it holds all of the button
  events_.clear();
  tap({210, 160});
  EXPECT_FALSE(events_.empty());
}

TEST_F(WidgetTest, GroupsOrderByPriorityAndFollowTheirState) {
  TouchGroup* front = TouchGroup::create();
  scene_->addChild(front);
  // The lower number is asked first. Both buttons cover the same place, so the group's priority
  // alone decides which one logs.
  front->setTouchPriority(-10);
  group_->setTouchPriority(10);
  button("back", {0, 0});
  Layout* frontRoot = front->getRootWidget();
  Button* top = button("front", {0, 0}, frontRoot);

  tap({10, 10});
  EXPECT_EQ(events_, (Log{"front.began", "front.ended"}));
  // A group that takes no touches must let them pass to the group behind, not swallow them; the
  // same is checked below for a hidden group.
  front->setTouchEnabled(false);
  events_.clear();
  tap({10, 10});
  EXPECT_EQ(events_, (Log{"back.began", "back.ended"}));
  front->setTouchEnabled(true);
  front->setVisible(false);
  events_.clear();
  tap({10, 10});
  EXPECT_EQ(events_, (Log{"back.began", "back.ended"}));
  // Leaving the scene unregisters the group.
  front->removeFromParent();
  EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(front));
  (void)top;
}

TEST_F(WidgetTest, ATouchOnAWidgetThatIsHiddenMidwayIsCancelledNextFrame) {
  Button* b = button("b", {0, 0});
  TouchDispatcher& touches = director().getTouchDispatcher();
  touches.touchBegan(0, {10, 10});
  b->setVisible(false);
  // The cancel is delivered while the frame runs. The later touchEnded must add nothing, otherwise
  // the button would report both a cancel and an end for one press.
  step();
  touches.touchEnded(0, {10, 10});
  EXPECT_EQ(events_, (Log{"b.began", "b.canceled"}));
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTest, AHandlerMayRemoveItsOwnButton) {
  Button* b = button("b", {0, 0});
  b->addTouchEventListener([](Ref* sender, TouchEventType t) {
    // The button is removed while its own event is still being delivered, so the touch code must
    // not depend on the parent's reference to keep it alive. After the next frame `b` may be gone,
    // so the check looks it up by name.
    if (t == TouchEventType::Ended) static_cast<Widget*>(sender)->removeFromParent();
  });
  tap({10, 10});
  step();
  EXPECT_EQ(group_->getWidgetByName("b"), nullptr);
}

TEST_F(WidgetTest, CheckBoxTogglesOnTapAndShowsItsPictures) {
  for (const char* name : {"bg.png", "bg_sel.png", "mark.png", "bg_off.png", "mark_off.png"})
    writePng(name, 40, 40);
  CheckBox* box = CheckBox::create();
  ASSERT_TRUE(box->loadTextures("bg.png", "bg_sel.png", "mark.png", "bg_off.png", "mark_off.png"));
  box->setAnchorPoint({0, 0});
  group_->addWidget(box);
  Log changes;
  // Hears changes made by taps; the direct call to setSelectedState at the end must leave the log
  // at two entries.
  box->addEventListenerCheckBox([&changes](Ref*, CheckBoxEventType t) {
    changes.push_back(t == CheckBoxEventType::Selected ? "selected" : "unselected");
  });
  EXPECT_EQ(box->getShownImages(), (std::vector<std::string>{"bg.png"}));
  director().getTouchDispatcher().touchBegan(0, {20, 20});
  // While pressed, the box shows its pressed background without the mark; the state changes on
  // release, which brings back the normal background and adds the mark.
  EXPECT_EQ(box->getShownImages(), (std::vector<std::string>{"bg_sel.png"}));
  director().getTouchDispatcher().touchEnded(0, {20, 20});
  EXPECT_TRUE(box->getSelectedState());
  EXPECT_EQ(box->getShownImages(), (std::vector<std::string>{"bg.png", "mark.png"}));
  box->setBright(false);
  // Dimming swaps both pictures and keeps the selection, so the next tap reports "unselected".
  EXPECT_EQ(box->getShownImages(), (std::vector<std::string>{"bg_off.png", "mark_off.png"}));
  box->setBright(true);
  tap({20, 20});
  EXPECT_EQ(changes, (Log{"selected", "unselected"}));
  box->setSelectedState(true);  // quietly
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, LoadingBarShowsItsPercentOfThePicture) {
  writePng("bar.png", 200, 20);
  LoadingBar* bar = LoadingBar::create();
  // The picture is 200 wide, so one percent is 2 units of the texture rectangle. Percents outside
  // 0 to 100 are clamped: 150 shows 100 and -5 shows 0. Filling from the right keeps the right end
  // of the picture: 25 percent is 50 wide and starts at 200 - 50 = 150.
  ASSERT_TRUE(bar->loadTexture("bar.png"));
  const struct {
    int percent, shown;
    LoadingBarDirection direction;
    float originX;
  } cases[] = {{0, 0, LoadingBarDirection::Left, 0},
               {33, 33, LoadingBarDirection::Left, 0},
               {150, 100, LoadingBarDirection::Left, 0},
               {-5, 0, LoadingBarDirection::Left, 0},
               {25, 25, LoadingBarDirection::Right, 150}};
  for (const auto& c : cases) {
    bar->setDirection(c.direction);
    bar->setPercent(c.percent);
    EXPECT_EQ(bar->getPercent(), c.shown);
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().size.width, 2.0f * static_cast<float>(c.shown));
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().origin.x, c.originX);
  }
  // The widget keeps the full picture's size whatever the percent; just the shown part shrinks.
  EXPECT_EQ(bar->getSize(), Size(200, 20));
}

TEST_F(WidgetTest, PicturesStretchToAGivenSizeOrNineSlice) {
  ImageView* image = ImageView::create("btn.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getSize(), Size(100, 50));
  // Lets the given size replace the picture's own. The plain sprite is then scaled to fit: 200 /
  // 100 = 2 across and 200 / 50 = 4 up.
  image->ignoreContentAdaptWithSize(false);
  image->setSize({200, 200});
  EXPECT_FLOAT_EQ(image->getImageRenderer()->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(image->getImageRenderer()->getScaleY(), 4.0f);
  image->setScale9Enabled(true);
  auto* nine = dynamic_cast<Scale9Sprite*>(image->getImageRenderer());
  ASSERT_NE(nine, nullptr);
  // The size set before the switch carries over to the new renderer.
  EXPECT_EQ(nine->getPreferredSize(), Size(200, 200));
  image->setSize({300, 100});
  EXPECT_EQ(nine->getPreferredSize(), Size(300, 100));
  EXPECT_FLOAT_EQ(nine->getScaleX(), 1.0f) << "a nine-sliced picture is sized, not scaled";

  // Back to a plain picture, then nine-sliced again on a new one: each time the node shown
  // is the one sized.
  image->setScale9Enabled(false);
  ASSERT_EQ(dynamic_cast<Scale9Sprite*>(image->getImageRenderer()), nullptr);
  image->setSize({50, 100});
  EXPECT_FLOAT_EQ(image->getImageRenderer()->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(image->getImageRenderer()->getScaleY(), 2.0f);
  image->setScale9Enabled(true);
  image->loadTexture("btn.png");
  // Turning nine-slicing off and on changes the renderer node, so the pointer from before must not
  // be used again and is fetched anew.
  nine = dynamic_cast<Scale9Sprite*>(image->getImageRenderer());
  ASSERT_NE(nine, nullptr);
  image->setSize({120, 60});
  EXPECT_EQ(nine->getPreferredSize(), Size(120, 60));
  // A missing picture makes create return null instead of an empty view, so callers have to check
  // the result.
  EXPECT_EQ(ImageView::create("missing.png"), nullptr);
}

}  // namespace
