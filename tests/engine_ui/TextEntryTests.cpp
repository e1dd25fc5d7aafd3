/*
 * Drives text entry through the pieces a running game uses: touches go in at the director's
 * dispatcher, and typed text goes in at the shared keyboard object returned by
 * TextInput::getInstance(). That object passes text to whichever field or box holds it, so a test
 * must tap, attach or open a receiver before typing. Results are read back from the stored text,
 * the label and an event log whose order matters. The fixtures build a new scene and touch group
 * for each test.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

class TextEntryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scene_ = runScene();
    group_ = TouchGroup::create();
    scene_->addChild(group_);
  }
  TextField* field() {
    TextField* f = TextField::create();
    f->setTextAreaSize({200, 40});
    // With the lower-left anchor and no position set, the 200 x 40 area starts at the origin,
    // which is why a tap at {10, 10} hits the field.
    f->setAnchorPoint({0, 0});
    group_->addWidget(f);
    return f;
  }
  void tap(Vec2 at) {
    director().getTouchDispatcher().touchBegan(0, at);
    director().getTouchDispatcher().touchEnded(0, at);
  }
  TextInput& keyboard() { return TextInput::getInstance(); }
  Scene* scene_ = nullptr;
  TouchGroup* group_ = nullptr;
};

TEST_F(TextEntryTest, TextFieldTakesTheKeyboardOnATapAndGivesItBackOnReturn) {
  TextField* f = field();
  f->setPlaceHolder("Group name");
  Log events;
  f->addEventListenerTextField([&events](Ref*, TextFieldEventType t) {
    // The event's numeric value is the index here, so the names must stay in the order of the
    // enumerators.
    const char* names[] = {"attach", "detach", "insert", "delete"};
    events.push_back(names[static_cast<int>(t)]);
  });
  EXPECT_TRUE(f->isShowingPlaceholder());
  EXPECT_EQ(f->getLabelRenderer()->getString(), "Group name");
  EXPECT_EQ(f->getLabelRenderer()->getColor(), TextField::kPlaceholderColor);
  keyboard().typeText("lost");  // nobody has the keyboard
  EXPECT_EQ(f->getStringValue(), "");

  tap({10, 10});
  EXPECT_TRUE(f->isAttachedWithIME());
  // "ab" arrives as one piece and logs one insert; the delete leaves "a". From "c\nd" just "c" is
  // inserted before the return detaches the field, giving "ac" and two inserts in the log.
  keyboard().typeText("ab");
  keyboard().deleteBackward();
  keyboard().typeText("c\nd");  // the return key ends the entry; "d" goes nowhere
  EXPECT_EQ(f->getStringValue(), "ac");
  EXPECT_FALSE(keyboard().isKeyboardOpen());
  EXPECT_EQ(events, (Log{"attach", "insert", "delete", "insert", "detach"}));
  EXPECT_EQ(f->getLabelRenderer()->getString(), "ac");
  f->setPasswordEnabled(true);
  EXPECT_EQ(f->getLabelRenderer()->getString(), "**");
}

TEST_F(TextEntryTest, LettersOnlyDropsPiecesThatDoNotStartWithALetter) {
  TextField* f = field();
  f->setLettersOnly(true);
  f->attachWithIME();
  // The last key is one character of two UTF-8 bytes; it is refused too, so the filter does not
  // accept it as a letter.
  for (const char* key : {"A", "b", " ", "7", "c", "\xC3\xA9"}) keyboard().typeText(key);
  EXPECT_EQ(f->getStringValue(), "Abc");
  keyboard().typeText("x 42 y");  // a pasted piece that starts with a letter goes in whole
  EXPECT_EQ(f->getStringValue(), "Abcx 42 y");
  keyboard().typeText("9 lives");
  EXPECT_EQ(f->getStringValue(), "Abcx 42 y");
}

TEST_F(TextEntryTest, MaxLengthCutsWhatIsTypedAndWhatIsSet) {
  TextField* f = field();
  f->setMaxLengthEnabled(true);
  f->setMaxLength(5);
  f->attachWithIME();
  keyboard().typeText("abc");
  // Three of the five places are taken, so "de" goes in and "fgh" is dropped.
  keyboard().typeText("defgh");  // only what fits
  EXPECT_EQ(f->getStringValue(), "abcde");
  keyboard().typeText("z");
  EXPECT_EQ(f->getStringValue(), "abcde");
  // Six characters of two bytes each: five remain, which is 10 of the 12 bytes. A limit on bytes
  // would have split the third character.
  f->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // counted in characters, not bytes
  EXPECT_EQ(f->getStringValue(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

// Puts the box's name in front of each entry, so one log can show the order of events across two
// boxes.
class Recorder : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox* box) override { log.push_back(box->getName() + " begin"); }
  void editBoxEditingDidEnd(EditBox* box) override { log.push_back(box->getName() + " end"); }
  void editBoxTextChanged(EditBox* box, const std::string& text) override {
    log.push_back(box->getName() + " changed " + text);
  }
  void editBoxReturn(EditBox* box) override { log.push_back(box->getName() + " return"); }
  Log log;
};

class EditBoxTest : public TextEntryTest {
 protected:
  EditBox* box(const std::string& name, Vec2 centre, Size size = {412, 85}) {
    // The picture has to exist before the sprite is created from it.
    writePng("textfield01.png", 30, 30);
    EditBox* b = EditBox::create(size, Scale9Sprite::create("textfield01.png"));
    b->setName(name);
    // The position is the box's centre: at {300, 300} the default size covers x 94 to 506 and y
    // 257.5 to 342.5.
    b->setPosition(centre);
    b->setDelegate(&recorder_);
    b->setTouchPriority(-100000);
    scene_->addChild(b, 100000);
    return b;
  }
  // Boxes are given its address, so it lives in the fixture and not in the helper that creates
  // them.
  Recorder recorder_;
};

TEST_F(EditBoxTest, DelegateHearsBeginChangesEndAndReturnInOrder) {
  EditBox* phone = box("phone", {300, 300});
  phone->setPlaceHolder("Phone No:");
  EXPECT_EQ(phone->getLabel()->getString(), "Phone No:");
  tap({300, 300});
  EXPECT_TRUE(phone->isEditing());
  keyboard().typeText("98");
  keyboard().deleteBackward();
  keyboard().pressReturn();
  EXPECT_EQ(recorder_.log,
            (Log{"phone begin", "phone changed 98", "phone changed 9", "phone end", "phone return"}));
  EXPECT_EQ(phone->getText(), "9");
  EXPECT_EQ(phone->getLabel()->getString(), "9");

  // The keyboard moving to another box ends the first one's editing.
  EditBox* name = box("name", {300, 600});
  recorder_.log.clear();
  phone->openKeyboard();
  name->openKeyboard();
  keyboard().closeKeyboard();
  // Neither a move to another box nor a plain close counts as the return key, so no "return" entry
  // appears.
  EXPECT_EQ(recorder_.log, (Log{"phone begin", "phone end", "name begin", "name end"}));
}

TEST_F(EditBoxTest, MaxLengthAndInputModeLimitWhatGoesIn) {
  struct Case {
    int maxLength;
    EditBoxInputMode mode;
    std::string typed;
    std::string kept;
  };
  // Numeric drops whatever is not a digit before the limit counts, so "98a7-6 5" keeps "98765".
  // PhoneNumber also keeps plus, space and dash. A limit of 0 means no limit, as the 300
  // characters show.
  const Case cases[] = {
      {10, EditBoxInputMode::Numeric, "98765432101234", "9876543210"},
      {10, EditBoxInputMode::Numeric, "98a7-6 5", "98765"},
      {10, EditBoxInputMode::PhoneNumber, "+91 98-76", "+91 98-76"},
      {25, EditBoxInputMode::SingleLine, std::string(30, 'x'), std::string(25, 'x')},
      {160, EditBoxInputMode::Any, std::string(200, 'm'), std::string(160, 'm')},
      {0, EditBoxInputMode::Any, std::string(300, 'n'), std::string(300, 'n')},
      {10, EditBoxInputMode::SingleLine, "Event code 2026", "Event code"},
  };
  EditBox* b = box("b", {300, 300});
  for (const Case& c : cases) {
    // One box serves all the cases, so the text left by the case before has to go first.
    b->setText("");
    b->setMaxLength(c.maxLength);
    b->setInputMode(c.mode);
    b->openKeyboard();
    for (char ch : c.typed) keyboard().typeText(std::string(1, ch));
    EXPECT_EQ(b->getText(), c.kept) << c.typed;
    b->closeKeyboard();
  }
  // Depends on the last case having left "Event code" in the box; a new case added after it
  // changes the expected text.
  b->setMaxLength(3);
  EXPECT_EQ(b->getText(), "Eve");  // a stored text is cut to a new limit too
  b->setInputFlag(EditBoxInputFlag::Password);
  EXPECT_EQ(b->getLabel()->getString(), "***");
}

// A full-screen handler at a lower priority than the boxes (the hub layer).
class Hub : public Layer {
 public:
  static Hub* make() { return createAutoreleased<Hub>(); }
  bool ccTouchBegan(Touch*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

TEST_F(EditBoxTest, TouchesReachTheBoxFirstOnlyWhileItTakesThem) {
  Hub* hub = Hub::make();
  director().getTouchDispatcher().addTargetedDelegate(hub, -201, false);
  EditBox* b = box("b", {300, 300});
  tap({300, 300});
  EXPECT_TRUE(b->isEditing());
  EXPECT_EQ(hub->touches, 0);  // swallowed by the box
  b->closeKeyboard();

  tap({10, 10});  // outside the box
  EXPECT_EQ(hub->touches, 1);
  EXPECT_FALSE(b->isEditing());

  b->setTouchEnabled(false);
  tap({300, 300});
  EXPECT_FALSE(b->isEditing());
  // The second touch is the tap on the box with touches disabled: it now falls through to the hub.
  EXPECT_EQ(hub->touches, 2);
  b->setTouchEnabled(true);
  b->getParent()->setVisible(false);
  tap({300, 300});
  EXPECT_FALSE(b->isEditing());
  b->getParent()->setVisible(true);
  b->setScale(0);  // a parked box takes nothing
  tap({300, 300});
  EXPECT_FALSE(b->isEditing());
  b->setScale(0.75f);
  tap({300, 300});
  EXPECT_TRUE(b->isEditing());

  b->closeKeyboard();
  // On a disabled panel (a closed list, a parked panel) the box is not shown and takes nothing.
  Layout* panel = Layout::create();
  scene_->addChild(panel);
  // Removing the box drops its parent's reference; this one keeps it alive until the panel holds
  // it.
  b->retain();
  b->removeFromParent();
  panel->addChild(b);
  b->release();
  panel->setEnabled(false);
  EXPECT_FALSE(Widget::isShownOnScreen(b));
  tap({300, 300});
  EXPECT_FALSE(b->isEditing());
  panel->setEnabled(true);
  tap({300, 300});
  EXPECT_TRUE(b->isEditing());

  // Leaving the scene closes the keyboard and stops taking touches.
  b->removeFromParent();
  EXPECT_FALSE(keyboard().isKeyboardOpen());
  EXPECT_FALSE(director().getTouchDispatcher().hasDelegate(b));
}

TEST_F(TextEntryTest, InjectedTextIsBoundedAndAReceiverThatGoesAwayIsForgotten) {
  TextField* f = field();
  f->attachWithIME();
  // No maximum length is set on the field, so the cut comes from the keyboard's own limit on one
  // piece.
  keyboard().typeText(std::string(TextInput::kMaxPieceBytes + 500, 'q'));
  EXPECT_EQ(f->getStringValue().size(), TextInput::kMaxPieceBytes);
  f->removeFromParent();
  step();  // the field is gone
  EXPECT_FALSE(keyboard().isKeyboardOpen());
  keyboard().typeText("nothing crashes");
}

}  // namespace
