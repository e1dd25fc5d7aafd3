// Text entry on the hub: the five entry boxes laid over their layout placeholders, the
// layout's own text fields, the registration panel's operator list, and the hub's answer
// to editing events and to touches while the operator list is open.

#include <cmath>
#include <string>

#include "engine/Audio.h"
#include "engine/Touch.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "hub/GameUILayer.h"
#include "hub/HubPanels.h"
#include "kit/StaticLoaders.h"

using engine::ui::EditBox;
using engine::ui::EditBoxInputFlag;
using engine::ui::EditBoxInputMode;
using engine::ui::Widget;

namespace {

// Child order of the entry boxes under their placeholder's parent, high enough to draw over the
// layout's own widgets there.
constexpr int kBoxZ = 100000;
// Above the boxes and the panel's buttons, which the open list covers.
constexpr int kOperatorListZ = kBoxZ + 1;
constexpr int kBoxTouchPriority = -100000;
// Shrinks only the boxes that bring their own size, on top of ScaleFactor: at a factor of 0.5 the
// 412 x 85 box is created as 206 x 42.5 and shows as 154.5 x 31.875.
constexpr float kBoxScale = 0.75f;
constexpr float kOperatorTitleSize = 36;
// The open list hangs below the button, down over the submit button.
constexpr float kOperatorListHeight = 320;
const char* const kBoxBackground = "textfield01.png";
const char* const kOperatorButton = "Enter_name_button.png";
const char* const kButtonSound = "Sounds/android/button.ogg";
const engine::Color3B kBoxColour{255, 255, 255};

Widget* named(Widget* root, const std::string& name) { return Widget::seekWidgetByName(root, name); }

// Overwrites the widget's scale as well as its visibility, so bringing the widget back means
// setting both, and a scale that is still needed must be read before this call. Position, size and
// anchor stay readable afterwards. Null is ignored.
void hide(Widget* widget) {
  if (!widget) return;
  widget->setScale(0);
  widget->setVisible(false);
}

// One row per entry box: where it goes, how it is sized and what it accepts. Sizes and font sizes
// are unscaled here; makeBox applies the factors.
struct BoxSetting {
  int panel;
  const char* placeholder;  // the layout widget the box is laid over
  float width, height;      // in large-layout points; 0: the placeholder's size and scale
  bool fontByFontScale;     // 40 x FontScaleFactor rather than x ScaleFactor
  float fontSize;
  const char* placeholderText;
  int maxLength;
  EditBoxInputMode mode;
  EditBoxInputFlag flag;
};

// Builds a box from its row and the placeholder's geometry, but neither adds it to the tree nor
// hides the placeholder; createEntryFields does both. Returns null when the engine can't create
// the box. The placeholder must not be null.
EditBox* makeBox(const BoxSetting& setting, Widget* placeholder) {
  const float s = StaticLoaders::ScaleFactor;
  // The width alone decides which size is used, so a row with a width needs a height too.
  const engine::Size size =
      setting.width > 0 ? engine::Size(setting.width * s, setting.height * s) : placeholder->getSize();
  EditBox* box = EditBox::create(size, engine::Scale9Sprite::createWithSpriteFrameName(kBoxBackground));
  if (!box) return nullptr;
  const float scale = setting.fontByFontScale ? StaticLoaders::FontScaleFactor : s;
  // Font sizes are cut to whole points after scaling: 30 at a factor of 0.75 gives 22.5 and
  // becomes 22.
  const float fontSize = std::trunc(setting.fontSize * scale);
  box->setFont("Arial", fontSize);
  box->setPlaceholderFont("Arial", fontSize);
  box->setFontColor(kBoxColour);
  box->setPlaceholderFontColor(kBoxColour);
  box->setPlaceHolder(setting.placeholderText);
  box->setMaxLength(setting.maxLength);
  box->setInputMode(setting.mode);
  box->setInputFlag(setting.flag);
  box->setReturnType(engine::ui::EditBoxReturnType::Done);
  // The position is relative to the placeholder's parent, so the box only lands in the right place
  // when it is added to that same parent.
  box->setPosition(placeholder->getPosition());
  if (setting.width > 0) {
    box->setScale(kBoxScale);
  } else {
    // A box that took over the placeholder's size must also take its scale and anchor to cover the
    // same area. This reads the live scale, so the placeholder must not be hidden yet.
    box->setScaleX(placeholder->getScaleX());
    box->setScaleY(placeholder->getScaleY());
    box->setAnchorPoint(placeholder->getAnchorPoint());
  }
  box->setTouchPriority(kBoxTouchPriority);
  return box;
}

}  // namespace

// Needs the panels to be loaded already, since each box is built from a placeholder found in its
// panel. A missing placeholder or a failed box is skipped and the rest are still made, so code
// using the box members has to test them for null.
void GameUILayer::createEntryFields() {
  const BoxSetting settings[] = {
      {kPanelAddFriends, "TextField_ObjectID", 412, 85, true, 40, "Phone No:", 10, EditBoxInputMode::Numeric,
       EditBoxInputFlag::InitialCapsAllCharacters},
      {kPanelRegister, "TextField_Name", 450, 85, false, 40, "Enter Name:", 25, EditBoxInputMode::SingleLine,
       EditBoxInputFlag::InitialCapsSentence},
      {kPanelRegister, "TextField_Contact", 450, 85, false, 40, "Contact No:", 10, EditBoxInputMode::Numeric,
       EditBoxInputFlag::InitialCapsAllCharacters},
      {kPanelChat, "img_to_id", 0, 0, false, 30, "Type Message", 160, EditBoxInputMode::Any,
       EditBoxInputFlag::InitialCapsSentence},
      {kPanelEventHome, "TextField_event_code", 412, 85, true, 40, "Event Code", 10,
       EditBoxInputMode::SingleLine, EditBoxInputFlag::InitialCapsSentence},
  };
  // Runs parallel to the settings above: entry i receives the box of row i, so a row added,
  // removed or moved there needs the same change here.
  EditBox** boxes[] = {&PhoneNumberEditBox, &NameEditBox, &ContactEditBox, &ChatMessageEditBox,
                       &EventCodeEditBox};
  for (size_t i = 0; i < std::size(settings); ++i) {
    Widget* placeholder = named(getPanel(settings[i].panel), settings[i].placeholder);
    Widget* parent = placeholder ? placeholder->getWidgetParent() : nullptr;
    if (!parent) continue;
    EditBox* box = makeBox(settings[i], placeholder);
    if (!box) continue;
    // Comes after makeBox because hiding sets the scale to 0, which the chat box would otherwise
    // copy and stay invisible.
    hide(placeholder);
    box->setDelegate(this);
    parent->addChild(box, kBoxZ);
    *boxes[i] = box;
  }
  // Prefills the stored name and contact; editBoxEditingDidBegin clears them again once the player
  // starts editing.
  if (NameEditBox) NameEditBox->setText(getUserName());
  if (ContactEditBox) ContactEditBox->setText(getUserContact());

  if (Widget* form = getPanel(kPanelRegister)) {
    hide(named(form, "img_phone"));
    if (Widget* label = named(form, "txt_operator_label")) label->setVisible(true);
    createOperatorList(form);
  }
  if (Widget* events = getPanel(kPanelEventHome)) {
    // Both parts of the event home start disabled and at scale 0, with their visibility flag
    // untouched. Showing one takes enabling it and restoring its scale.
    for (const char* name : {"panel_join", "panel_enter"}) {
      Widget* part = named(events, name);
      if (!part) continue;
      part->setEnabled(false);
      part->setScale(0);
    }
  }

  // The layout's own text fields start empty; the group name takes letters only.
  const std::pair<int, const char*> fields[] = {
      {29, "text_search"}, {28, "TextField_Name"}, {28, "TextField_gDescr"}, {33, "TextField_Edit"}};
  // The cast gives null for a missing widget as well as for one of another type, so either is
  // passed over.
  for (const auto& [panel, name] : fields) {
    if (auto* field = dynamic_cast<engine::ui::TextField*>(named(getPanel(panel), name))) field->setText("");
  }
  if (auto* groupName = dynamic_cast<engine::ui::TextField*>(named(getPanel(28), "TextField_Name"))) {
    groupName->setLettersOnly(true);
  }
  if (auto* message =
          dynamic_cast<engine::ui::TextField*>(named(getPanel(kPanelChat), "TextField_message"))) {
    message->setTag(1);
    hide(message);
    message->setText(getMessageText());
    // The listener captures the layer itself, so the field must not send events after the layer is
    // gone.
    message->addEventListenerTextField([this](engine::Ref* sender, engine::ui::TextFieldEventType type) {
      textFieldEventMessage(sender, type);
    });
  }
}

// Replaces the img_operator placeholder with a button and a drop-down list. Without the
// placeholder or the picker it returns early, and OperatorList may then be null, which the other
// methods test for.
void GameUILayer::createOperatorList(Widget* panel) {
  Widget* place = named(panel, "img_operator");
  if (!place) return;
  OperatorList = OperatorPicker::make();
  if (!OperatorList) return;
  // Hidden only once the picker exists, so a failure leaves the placeholder on show. The size,
  // anchor and position read below are not affected by hiding.
  hide(place);
  Widget* group = OperatorList->getWidget();
  OperatorList->setSize(place->getSize());
  group->setAnchorPoint(place->getAnchorPoint());
  group->setPosition(place->getPosition());

  engine::ui::Button* button = OperatorList->getShowButton();
  button->loadTextures(kOperatorButton, kOperatorButton, kOperatorButton);
  button->setScale9Enabled(true);
  // Otherwise the button would follow the size of its texture and not the placeholder's size set
  // next.
  button->ignoreContentAdaptWithSize(false);
  button->setSize(place->getSize());
  button->setPressedActionEnabled(false);
  button->setTitleFontSize(std::trunc(kOperatorTitleSize * StaticLoaders::ScaleFactor));
  button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType event) {
    OpenOperatorListCallback(sender, event);
  });

  engine::ui::ListView* list = OperatorList->getListView();
  list->setBackGroundImage(kBoxBackground);
  list->setBackGroundImageScale9Enabled(true);
  list->setSize({button->getSize().width, kOperatorListHeight * StaticLoaders::ScaleFactor});
  // Below the button: a list node's origin is its lower-left corner.
  list->setPosition(0, -list->getSize().height);
  OperatorList->setDefaultText("");
  for (const std::string& name : mobileOperators()) {
    OperatorList->addEntry(name, button->getSize().width);
  }
  // Lays out the entries just added before scrolling, so that the jump to the first one works with
  // their final positions.
  list->refreshView();
  list->scrollToItemIndex(0);
  OperatorList->setOpen(false);
  panel->addChild(group, kOperatorListZ);
}

// Takes a snapshot of the texts at the moment of the call. A control that was never created leaves
// its text as EntryTexts initialises it, and the picked operator is read from the title of the
// picker's button. The chat message is not included.
GameUILayer::EntryTexts GameUILayer::readEntryTexts() const {
  EntryTexts texts;
  if (NameEditBox) texts.name = NameEditBox->getText();
  if (ContactEditBox) texts.phone = ContactEditBox->getText();
  if (OperatorList) texts.operatorName = OperatorList->getShowButton()->getTitleText();
  if (PhoneNumberEditBox) texts.friendNumber = PhoneNumberEditBox->getText();
  if (EventCodeEditBox) texts.eventCode = EventCodeEditBox->getText();
  return texts;
}

// ---- the operator list ------------------------------------------------------------------

void GameUILayer::setRegisterBoxesTouchEnabled(bool enabled) {
  if (NameEditBox) NameEditBox->setTouchEnabled(enabled);
  if (ContactEditBox) ContactEditBox->setTouchEnabled(enabled);
}

// Closes the list and gives the boxes their touches back together; closing the list alone would
// leave the name and contact boxes dead.
void GameUILayer::resetRegisterForm() {
  if (OperatorList) OperatorList->setOpen(false);
  setRegisterBoxesTouchEnabled(true);
}

void GameUILayer::OpenOperatorListCallback(engine::Ref* sender, engine::ui::TouchEventType event) {
  (void)sender;
  // A press reports several touch events; only the release over the button counts, so one tap
  // toggles the list once.
  if (event != engine::ui::TouchEventType::Ended || !OperatorList) return;
  engine::AudioEngine::getInstance().playEffect(kButtonSound);
  OperatorList->toggle(OperatorList->getShowButton(), event);
  // Must follow the toggle, since it reads the new state: an open list blocks the name and contact
  // boxes, a closed one frees them.
  setRegisterBoxesTouchEnabled(!OperatorList->isOpen());
}

// Closes the open list on a touch outside it. The touch is claimed in every case, whether or not
// the list was open.
bool GameUILayer::ccTouchBegan(engine::Touch* touch) {
  if (!OperatorList || !OperatorList->isOpen()) return true;
  const engine::Vec2 point = touch->getLocation();
  // The overlap test takes rectangles, so the touch point becomes one of 1 x 1.
  const engine::Rect spot(point.x, point.y, 1, 1);
  for (Widget* part : {static_cast<Widget*>(OperatorList->getShowButton()),
                       static_cast<Widget*>(OperatorList->getListView())}) {
    // Touches on the button or the list are left to those widgets. Closing here on a button touch
    // would let the release toggle the list open again.
    if (part->getWorldRect().intersectsRect(spot)) return true;
  }
  OperatorList->setOpen(false);
  setRegisterBoxesTouchEnabled(true);
  return true;
}

// ---- editing events ---------------------------------------------------------------------

void GameUILayer::editBoxEditingDidBegin(EditBox* box) {
  // A tap shows an empty box, so the stored name or a picked contact goes on the first tap;
  // a half-typed chat message stays.
  if (box != ChatMessageEditBox) box->setText("");
}

// Nothing to do when editing ends, the text changes or return is pressed: readEntryTexts fetches
// the entry texts when they are needed.
void GameUILayer::editBoxEditingDidEnd(EditBox* box) { (void)box; }

void GameUILayer::editBoxTextChanged(EditBox* box, const std::string& text) {
  (void)box;
  (void)text;
}

void GameUILayer::editBoxReturn(EditBox* box) { (void)box; }

void GameUILayer::textFieldEventMessage(engine::Ref* sender, engine::ui::TextFieldEventType eventType) {
  (void)sender;
  (void)eventType;
}
