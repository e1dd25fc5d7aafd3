// Text entry on the hub: the five entry boxes over their placeholders with their settings,
// the layout's text fields, the hub's answer to editing events, the operator list on the
// registration panel and a registration typed and picked with touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "bridge/HostCalls.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextInput.h"
#include "hub/HubPanels.h"
#include "kit/GamePlayScene.h"
#include "kit/ScreenKit.h"
#include "storage/CGameDataUtil.h"

namespace {

using engine::ui::EditBox;
using engine::ui::EditBoxInputFlag;
using engine::ui::EditBoxInputMode;
using engine::ui::TextField;
using engine::ui::TextInput;
using engine::ui::Widget;

// Each test starts with a built hub showing the registration panel. Input goes in as touches and
// typed text, and results are read from the boxes, the popups and the recorded host calls.
class HubEntryTest : public testsupport::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    open();
  }
  // A fresh hub (after the stored profile is set, when a test sets one), on the registration panel.
  void open(int panel = kPanelRegister) {
    // A test may reopen the hub several times. The old layer goes first, so widgets looked up
    // before the call must be looked up again.
    if (hub_) removeLayer(hub_);
    hub_ = makeHub();
    hub_->AddLayer(panel);
    step(60);
    // Calls made while the hub was being built and the panel added are dropped, so a test counts
    // only what it causes itself.
    host_calls_.clearCalls();
  }
  Widget* panel(int id) { return hub_->getPanel(id); }
  Widget* named(int id, const std::string& name) { return Widget::seekWidgetByName(panel(id), name); }
  // Sends the touch through the dispatcher rather than to a widget, so touch order and locked
  // boxes decide who receives it.
  void tapAt(engine::Vec2 at) {
    director().getTouchDispatcher().touchBegan(0, at);
    director().getTouchDispatcher().touchEnded(0, at);
    step(1);
  }
  void tap(const engine::Node* node) {
    // The centre is taken in the node's own coordinates and then converted, so scale and anchor
    // point are accounted for: the name box is drawn at 0.75 of its size.
    const engine::Size s = node->getContentSize();
    tapAt(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  TextInput& keyboard() { return TextInput::getInstance(); }
  // Saves the record, so that the next hub starts from it.
  void saveProfile() {
    GamePlayScene::gameSceneReady = true;
    CGameDataUtil::getInstance()->saveData();
  }
  OperatorPicker& list() { return *hub_->OperatorList; }
  // Pairs list rows with operator names by index, so row i has to show names[i]. It returns every
  // ticked row, which lets a test notice two picks at once.
  std::vector<std::string> chosenOperators() {
    std::vector<std::string> chosen;
    const std::vector<std::string>& names = mobileOperators();
    for (size_t i = 0; i < names.size(); ++i) {
      auto* item = dynamic_cast<engine::ui::CheckBox*>(list().getListView()->getItem(static_cast<int>(i)));
      if (item && item->getSelectedState()) chosen.push_back(names[i]);
    }
    return chosen;
  }
  // Gives an empty text when no popup was shown, since back() needs a non-empty list.
  std::string lastPopupText() const { return popup_.shown.empty() ? "" : popup_.shown.back().text; }
  void checkBoxSettings();

  GameUILayer* hub_ = nullptr;
};

// The layout is switched before the hub is opened, because the boxes take their sizes from the
// scale factor in force when they are built.
TEST_F(HubEntryTest, EachEntryBoxIsLaidOverItsPlaceholderWithItsSettings) {
  for (const char* layout : {"hd1", "sd"}) {
    SCOPED_TRACE(layout);
    useLayout(layout);
    open();
    checkBoxSettings();
  }
}

// Compares the five boxes with one table whose sizes follow the current scale factor. The phone
// box, 412 by 85 at factor 1, is expected to be 206 by 42.5 at factor 0.5. The chat box has no
// fixed size and takes that of its image.
void HubEntryTest::checkBoxSettings() {
  const float s = StaticLoaders::ScaleFactor;
  const float f = StaticLoaders::FontScaleFactor;
  Widget* chatImage = named(kPanelChat, "img_to_id");
  const struct {
    EditBox* box;
    int panel;
    const char* placeholder;
    engine::Size size;
    float fontSize;
    const char* placeholderText;
    int maxLength;
    EditBoxInputMode mode;
    EditBoxInputFlag flag;
  } cases[] = {
      {hub_->PhoneNumberEditBox,
       kPanelAddFriends,
       "TextField_ObjectID",
       {412 * s, 85 * s},
       40 * f,
       "Phone No:",
       10,
       EditBoxInputMode::Numeric,
       EditBoxInputFlag::InitialCapsAllCharacters},
      {hub_->NameEditBox,
       kPanelRegister,
       "TextField_Name",
       {450 * s, 85 * s},
       40 * s,
       "Enter Name:",
       25,
       EditBoxInputMode::SingleLine,
       EditBoxInputFlag::InitialCapsSentence},
      {hub_->ContactEditBox,
       kPanelRegister,
       "TextField_Contact",
       {450 * s, 85 * s},
       40 * s,
       "Contact No:",
       10,
       EditBoxInputMode::Numeric,
       EditBoxInputFlag::InitialCapsAllCharacters},
      {hub_->ChatMessageEditBox, kPanelChat, "img_to_id", chatImage->getSize(), 30 * s, "Type Message", 160,
       EditBoxInputMode::Any, EditBoxInputFlag::InitialCapsSentence},
      {hub_->EventCodeEditBox,
       kPanelEventHome,
       "TextField_event_code",
       {412 * s, 85 * s},
       40 * f,
       "Event Code",
       10,
       EditBoxInputMode::SingleLine,
       EditBoxInputFlag::InitialCapsSentence},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placeholder);
    ASSERT_NE(c.box, nullptr);
    Widget* placeholder = named(c.panel, c.placeholder);
    // A failed assertion leaves only this helper, not the test that called it, so the loop over
    // the layouts goes on.
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisible());
    // The placeholder is both hidden and scaled to nothing, yet it keeps its position, which the
    // next checks compare with the box.
    EXPECT_EQ(placeholder->getScale(), 0);
    EXPECT_EQ(c.box->getParent(), placeholder->getParent());
    EXPECT_EQ(c.box->getZOrder(), 100000);
    EXPECT_EQ(c.box->getPosition(), placeholder->getPosition());
    EXPECT_EQ(c.box->getContentSize(), c.size);
    // The font size is cut to a whole number: the chat box expects 30 at factor 1 and 15 at factor
    // 0.5.
    EXPECT_FLOAT_EQ(c.box->getFontSize(), static_cast<int>(c.fontSize));
    EXPECT_EQ(c.box->getFontName(), "Arial");
    EXPECT_EQ(c.box->getPlaceHolder(), c.placeholderText);
    EXPECT_EQ(c.box->getMaxLength(), c.maxLength);
    EXPECT_EQ(c.box->getInputMode(), c.mode);
    EXPECT_EQ(c.box->getInputFlag(), c.flag);
    EXPECT_EQ(c.box->getReturnType(), engine::ui::EditBoxReturnType::Done);
    EXPECT_EQ(c.box->getFontColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(c.box->getPlaceholderFontColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(c.box->getTouchPriority(), -100000);
    EXPECT_EQ(c.box->getDelegate(), hub_);
    ASSERT_NE(c.box->getBackground(), nullptr);
  }
  // The scale comes on top of the content size checked above: at factor 1 the 450 wide name box
  // covers 337.5 units.
  EXPECT_FLOAT_EQ(hub_->NameEditBox->getScale(), 0.75f);
  EXPECT_FLOAT_EQ(hub_->ChatMessageEditBox->getScaleX(), 1) << "as the image was in the layout";
  EXPECT_EQ(hub_->ChatMessageEditBox->getAnchorPoint(), chatImage->getAnchorPoint());

  // The rest of the build: the registration panel's pictures, the event panel's parts.
  EXPECT_FALSE(named(kPanelRegister, "img_phone")->isVisible());
  EXPECT_TRUE(named(kPanelRegister, "txt_operator_label")->isVisible());
  for (const char* part : {"panel_join", "panel_enter"}) {
    EXPECT_FALSE(named(kPanelEventHome, part)->isEnabled()) << part;
    EXPECT_EQ(named(kPanelEventHome, part)->getScale(), 0) << part;
  }
}

// The profile has to be saved before open(), since the boxes are filled from the record while the
// new hub is built.
TEST_F(HubEntryTest, TheRegistrationBoxesShowTheStoredProfileAndATapEmptiesThemButNotTheChat) {
  hub_->setUserName("Rosalind");
  hub_->setUserContact("9876543210");
  saveProfile();
  open();
  EXPECT_EQ(hub_->NameEditBox->getText(), "Rosalind");
  EXPECT_EQ(hub_->ContactEditBox->getText(), "9876543210");
  EXPECT_EQ(hub_->readEntryTexts().name, "Rosalind") << "untouched, the form reads the stored values";

  tap(hub_->NameEditBox);
  EXPECT_TRUE(hub_->NameEditBox->isEditing());
  EXPECT_EQ(hub_->NameEditBox->getText(), "") << "emptied before the player types";
  keyboard().typeText("Ann");
  EXPECT_EQ(hub_->NameEditBox->getText(), "Ann");
  EXPECT_EQ(hub_->ContactEditBox->getText(), "9876543210") << "the other box keeps its text";

  // The return key closes the keyboard and changes nothing else.
  keyboard().pressReturn();
  EXPECT_FALSE(keyboard().isKeyboardOpen());
  EXPECT_EQ(hub_->NameEditBox->getText(), "Ann");
  EXPECT_TRUE(popup_.shown.empty());
  EXPECT_TRUE(host_calls_.calls().empty());

  // A picked contact stays in the phone box until the box is tapped; the chat box keeps a
  // half-typed message.
  hub_->PhoneNumberEditBox->setText("9123456780");
  // The hub is called directly as the boxes' delegate, without a tap, so only its answer to the
  // start of editing is tested.
  hub_->editBoxEditingDidBegin(hub_->PhoneNumberEditBox);
  EXPECT_EQ(hub_->PhoneNumberEditBox->getText(), "");
  hub_->ChatMessageEditBox->setText("See you at");
  hub_->editBoxEditingDidBegin(hub_->ChatMessageEditBox);
  EXPECT_EQ(hub_->ChatMessageEditBox->getText(), "See you at");
}

// Text arriving in one piece has to end up the same as text arriving key by key, so each box is
// filled both ways and compared with one expected result.
TEST_F(HubEntryTest, EachBoxStopsAtItsLimitForTypedAndPastedText) {
  const std::string digits14 = "98765432101234";
  const std::string letters170(170, 'a');
  const struct {
    EditBox* box;
    size_t limit;
    std::string typed;
    std::string keptOfTyped;  // when not the first `limit` characters
  } cases[] = {
      {hub_->PhoneNumberEditBox, 10, "98a76-54321012", "9876543210"},
      {hub_->ContactEditBox, 10, digits14, ""},
      {hub_->NameEditBox, 25, "Rosalind Franklin of King's College", ""},
      {hub_->ChatMessageEditBox, 160, letters170, ""},
      {hub_->EventCodeEditBox, 10, "SPRING2024CUP", ""},
  };
  for (const auto& c : cases) {
    // By default the first characters up to the limit are expected: the name is cut after 25, at
    // "Rosalind Franklin of King". The phone row states its result because the letter and the dash
    // are dropped before counting: 98a76-54321012 becomes 987654321012, of which ten digits stay.
    const std::string expected = c.keptOfTyped.empty() ? c.typed.substr(0, c.limit) : c.keptOfTyped;
    // Typed one character at a time.
    c.box->setText("");
    // The keyboard stays open for both halves, so the pasted text reaches the same box without
    // opening it again.
    c.box->openKeyboard();
    for (char ch : c.typed) keyboard().typeText(std::string(1, ch));
    EXPECT_EQ(c.box->getText(), expected) << c.box->getPlaceHolder() << " typed";
    // Pasted as one piece.
    c.box->setText("");
    keyboard().typeText(c.typed);
    EXPECT_EQ(c.box->getText(), expected) << c.box->getPlaceHolder() << " pasted";
    keyboard().closeKeyboard();
  }
}

TEST_F(HubEntryTest, TheLayoutTextFieldsStartEmptyAndTheGroupNameTakesLettersOnly) {
  for (const auto& [id, name] : std::vector<std::pair<int, const char*>>{
           {29, "text_search"}, {28, "TextField_Name"}, {28, "TextField_gDescr"}, {33, "TextField_Edit"}}) {
    auto* field = dynamic_cast<TextField*>(named(id, name));
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->getStringValue(), "") << name;
  }
  auto* groupName = dynamic_cast<TextField*>(named(28, "TextField_Name"));
  groupName->attachWithIME();
  // Sent as separate pieces, the space and the digit are refused while the two letters go in.
  for (const char* key : {"a", " ", "7", "b"}) keyboard().typeText(key);
  EXPECT_EQ(groupName->getStringValue(), "ab");
  keyboard().typeText("c12");
  EXPECT_EQ(groupName->getStringValue(), "abc12") << "a piece that begins with a letter goes in whole";
  EXPECT_FALSE(dynamic_cast<TextField*>(named(29, "text_search"))->isLettersOnly());

  // This field is kept out of sight, but its text still has to match the hub's message text.
  auto* message = dynamic_cast<TextField*>(named(kPanelChat, "TextField_message"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getTag(), 1);
  EXPECT_FALSE(message->isVisible());
  EXPECT_EQ(message->getScale(), 0);
  EXPECT_EQ(message->getStringValue(), hub_->getMessageText());
}

TEST_F(HubEntryTest, TheOperatorListSitsOnTheFormAndOffersTheOperatorsInOrder) {
  Widget* place = named(kPanelRegister, "img_operator");
  ASSERT_TRUE(hub_->OperatorList);
  EXPECT_FALSE(place->isVisible());
  Widget* group = list().getWidget();
  EXPECT_EQ(group->getParent(), panel(kPanelRegister));
  EXPECT_EQ(group->getPosition(), place->getPosition());
  EXPECT_EQ(group->getSize(), place->getSize());
  engine::ui::Button* button = list().getShowButton();
  EXPECT_EQ(button->getNormalImage(), "Enter_name_button.png");
  EXPECT_EQ(button->getPressedImage(), "Enter_name_button.png");
  EXPECT_EQ(button->getDisabledImage(), "Enter_name_button.png");
  EXPECT_FALSE(button->isPressedActionEnabled());
  // The fixture starts with the large layout at factor 1, so the expected size is 36.
  EXPECT_FLOAT_EQ(button->getTitleFontSize(), static_cast<int>(36 * StaticLoaders::ScaleFactor));
  EXPECT_EQ(button->getTitleText(), "") << "nothing chosen: the registration panel's default text is empty";
  EXPECT_EQ(list().getListView()->getBackGroundImageName(), "textfield01.png");
  // It opens below the button, clear of the boxes.
  const engine::Rect listRect = list().getListView()->getWorldRect();
  // World y grows upwards, so the list's top edge meeting the button's bottom edge means that it
  // hangs directly below.
  EXPECT_FLOAT_EQ(listRect.getMaxY(), button->getWorldRect().getMinY());
  EditBox* contact = hub_->ContactEditBox;
  // The box's local rectangle, starting at its origin, is carried into world space with its scale,
  // so it can be compared with the list's rectangle.
  const engine::Rect contactRect =
      contact->nodeToWorldTransform().applyToRect({engine::Vec2(), contact->getContentSize()});
  EXPECT_LT(listRect.getMaxY(), contactRect.getMinY());
  const std::vector<Widget*> items = list().getListView()->getItems();
  ASSERT_EQ(items.size(), 17u);
  EXPECT_FALSE(list().isOpen());
  EXPECT_EQ(hub_->readEntryTexts().operatorName, "");
}

// Follows one hub through every way of closing the list: a touch outside, the button and switching
// the panel in. Each time the boxes have to be unlocked again.
TEST_F(HubEntryTest, TheListLocksTheBoxesWhileOpenAndATouchOutsideClosesIt) {
  EditBox* name = hub_->NameEditBox;
  tap(list().getShowButton());
  EXPECT_TRUE(list().isOpen());
  EXPECT_FALSE(name->isTouchEnabled());
  EXPECT_FALSE(hub_->ContactEditBox->isTouchEnabled());
  size_t sounds = 0;
  for (const std::string& path : engine::AudioEngine::getInstance().recording()->playedEffects()) {
    sounds += path == "Sounds/android/button.ogg";
  }
  // Opening the list is the only tap so far, so exactly one button sound is expected.
  EXPECT_EQ(sounds, 1u);

  // Picking inside the list keeps it open: "BSNL", then "Airtel".
  tap(list().getListView()->getItem(2));
  // The second pick replaces the first: only Airtel may be left ticked, and the button shows it as
  // its title.
  tap(list().getListView()->getItem(1));
  EXPECT_TRUE(list().isOpen());
  EXPECT_EQ(chosenOperators(), (std::vector<std::string>{"Airtel"}));
  EXPECT_EQ(list().getShowButton()->getTitleText(), "Airtel");

  // A touch on the (locked) name box closes the list; the box takes the next touch.
  const engine::Size s = name->getContentSize();
  // The point is worked out once and touched twice, so the different outcomes come from the list's
  // state and not from the place.
  const engine::Vec2 onName = name->convertToWorldSpace({s.width / 2, s.height / 2});
  tapAt(onName);
  EXPECT_FALSE(list().isOpen());
  EXPECT_FALSE(name->isEditing());
  EXPECT_TRUE(name->isTouchEnabled());
  // The first touch was used up by closing the list, so only this one starts editing.
  tapAt(onName);
  EXPECT_TRUE(name->isEditing());
  keyboard().closeKeyboard();

  // The button closes it too; the form reads the pick.
  tap(list().getShowButton());
  tap(list().getShowButton());
  EXPECT_FALSE(list().isOpen());
  EXPECT_TRUE(name->isTouchEnabled());
  EXPECT_EQ(hub_->readEntryTexts().operatorName, "Airtel");

  // Switching the panel in again closes an open list and unlocks the boxes.
  tap(list().getShowButton());
  // The list is open at this point and no touch is involved, so the panel switch alone has to
  // close it.
  hub_->ToggleUIPanels(kPanelRegister, true);
  EXPECT_FALSE(list().isOpen());
  EXPECT_TRUE(name->isTouchEnabled());
  EXPECT_TRUE(hub_->ContactEditBox->isTouchEnabled());
}

// The invalid forms come first, each on its own hub, followed by one valid form whose stored
// values and host call are checked in full.
TEST_F(HubEntryTest, ARegistrationTypedAndPickedOnThePanelIsSentOnlyWhenTheFormIsValid) {
  hub_->setHasRegistered(false);
  Widget* submit = named(kPanelRegister, "btn_submit");
  // Fills the form as a player would. Tapping a box empties it first, so stored text does not mix
  // with the typed text. The newline after each text does not become part of it, as the stored
  // values checked below show.
  const auto fill = [&](const std::string& name, const std::string& number, int pick) {
    tap(hub_->NameEditBox);
    keyboard().typeText(name + "\n");
    tap(hub_->ContactEditBox);
    keyboard().typeText(number + "\n");
    // A negative pick leaves the list untouched. Otherwise the list is opened, a row picked and
    // the list closed again, because an open list would take the next touch outside it.
    if (pick >= 0) {
      tap(list().getShowButton());
      tap(list().getListView()->getItem(pick));
      tap(list().getShowButton());
    }
  };
  const struct {
    const char* name;
    const char* number;
    int pick;
    const char* message;
  } invalid[] = {
      {"", "9876543210", 1, "Please enter correct name with minimum 6 characters."},
      {"Rosalind", "987654321", 1, "Please enter correct phone no."},
      {"Rosalind", "9876543210", -1, "Please select an operator."},
  };
  for (const auto& c : invalid) {
    // A new hub for each row keeps the texts and the pick of the previous row out of this one.
    open();
    hub_->setHasRegistered(false);
    popup_.shown.clear();
    fill(c.name, c.number, c.pick);
    // Looked up afresh because the button found at the start belongs to a hub that open() has
    // since removed.
    tap(named(kPanelRegister, "btn_submit"));
    EXPECT_EQ(lastPopupText(), c.message) << c.name << " " << c.number;
    // The recorded calls were cleared by open(), so the count covers this row alone.
    EXPECT_EQ(callCount(HostCalls::updateUserScores.info()), 0u) << "nothing is sent for an invalid form";
  }

  open();
  // The hub was replaced once more, so the pointer has to be renewed before it is tapped.
  submit = named(kPanelRegister, "btn_submit");
  popup_.shown.clear();
  fill("Rosalind", "9876543210", 1);
  tap(submit);
  // If a popup did appear, its text is printed with the failure and tells which field was refused.
  EXPECT_TRUE(popup_.shown.empty()) << lastPopupText();
  EXPECT_EQ(hub_->getUserName(), "Rosalind");
  EXPECT_EQ(hub_->getUserContact(), "9876543210");
  EXPECT_EQ(hub_->getUserOperator(), "Airtel");
  const auto sent = host_calls_.callsTo(HostCalls::updateUserScores.info());
  // Exactly one call is required, and the test stops here otherwise, so the lookups of sent[0]
  // below are valid.
  ASSERT_EQ(sent.size(), 1u);
  // The arguments are checked by position: name at 8, number at 9, the text "updateUserData" at 11
  // and the operator at 17. Adding or moving an argument of this host call means changing these
  // indexes.
  EXPECT_EQ(sent[0].arguments[8], HostValue(std::string("Rosalind")));
  EXPECT_EQ(sent[0].arguments[9], HostValue(std::string("9876543210")));
  EXPECT_EQ(sent[0].arguments[11], HostValue(std::string("updateUserData")));
  EXPECT_EQ(sent[0].arguments[17], HostValue(std::string("Airtel")));
  EXPECT_EQ(screens_.progress.back(), "Please wait while your details are being updated...");
}

}  // namespace
