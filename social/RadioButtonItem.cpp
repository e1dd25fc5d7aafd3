/*
 * Extends a check box with a text label and a wider touch area. The text is stored apart from the
 * label, so it survives a label being swapped or removed, and the label is placed again after a
 * swap or a copy because its position depends on the entry's size.
 */
#include "social/RadioButtonItem.h"

#include <algorithm>

namespace {
const char* const kLabelFont = "UI/whitesmall/font.fnt";
}  // namespace

RadioButtonItem* RadioButtonItem::create() {
  auto* item = new RadioButtonItem();
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool RadioButtonItem::init() {
  if (!CheckBox::init()) return false;
  addEventListenerCheckBox([this](engine::Ref* sender, engine::ui::CheckBoxEventType type) {
    selectItemTextCallBack(sender, type);
  });
  loadTextures("star_blue_01.png", "star_orange_01.png", "icon_yes.png", "icon_sno.png", "Claim_Star.png");
  // The label goes in first, so the text set next reaches it.
  setDescText(engine::LabelBMFont::create("", kLabelFont));
  setDescriptionText("Bla Bla");
  return true;
}

void RadioButtonItem::selectItemTextCallBack(engine::Ref* sender, engine::ui::CheckBoxEventType type) {
  (void)sender;
  (void)type;
}

void RadioButtonItem::setDescriptionText(const std::string& text) {
  descriptionText_ = text;
  if (descText_) descText_->setString(text);
}

void RadioButtonItem::setDescText(engine::LabelBMFont* label) {
  // Without this check, setting the current label again would remove it from its parent first,
  // which could free it before it is added back.
  if (label == descText_) return;
  if (descText_) descText_->removeFromParent();
  descText_ = label;
  if (!descText_) return;
  descText_->setAnchorPoint({0, 0.5f});
  descText_->setString(descriptionText_);
  addChild(descText_);
  placeLabel();
}

// Just right of the star, on its middle line.
void RadioButtonItem::placeLabel() {
  if (!descText_) return;
  const engine::Size s = getContentSize();
  descText_->setPosition({s.width, s.height / 2});
}

bool RadioButtonItem::hitTest(const engine::Vec2& world) const {
  if (CheckBox::hitTest(world)) return true;
  if (!descText_) return false;
  const engine::Vec2 local = convertToNodeSpace(world);
  const engine::Size s = getContentSize();
  // The label's content size leaves out its scale, hence the factor. A star 40 wide with a label
  // of 100 at scale 0.5 reaches 90; a row width of 300 extends that to 300, and the default row
  // width of 0 leaves it at 90.
  const float label = s.width + descText_->getContentSize().width * descText_->getScaleX();
  const float right = std::max(label, rowWidth_);
  return local.x >= 0 && local.y >= 0 && local.x <= right && local.y <= s.height;
}

void RadioButtonItem::copySpecialProperties(const engine::ui::Widget* model) {
  CheckBox::copySpecialProperties(model);
  // The model's listener points at the model; the copy keeps its own.
  addEventListenerCheckBox([this](engine::Ref* sender, engine::ui::CheckBoxEventType type) {
    selectItemTextCallBack(sender, type);
  });
  if (const auto* item = dynamic_cast<const RadioButtonItem*>(model)) {
    // Only the text is carried over: the copy keeps the label made by its own init.
    setDescriptionText(item->descriptionText_);
    rowWidth_ = item->rowWidth_;
  }
  placeLabel();
}
