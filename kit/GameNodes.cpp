/*
 * Builds labels and sprites that fall back to an empty node when their asset cannot be loaded,
 * resets kept nodes, and reads or writes label text for either of two widget classes.
 */
#include "kit/GameNodes.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

engine::LabelBMFont* makeLabel(const std::string& text, const std::string& fntFile) {
  if (engine::LabelBMFont* label = engine::LabelBMFont::create(text, fntFile)) return label;
  engine::LabelBMFont* bare = engine::LabelBMFont::create();
  // The text is set even without a font, so the label still holds it.
  bare->setString(text);
  return bare;
}

engine::Sprite* makePicture(const std::string& file) {
  if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
  return engine::Sprite::create();
}

engine::Sprite* makeFramePicture(const std::string& frameName) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName)) return sprite;
  return engine::Sprite::create();
}

void restoreNewNodeLook(engine::Node* node, engine::Vec2 anchor) {
  // Stops actions and schedules, which would otherwise go on changing the values reset below.
  node->cleanup();
  node->setPosition(0, 0);
  node->setAnchorPoint(anchor);
  node->setIgnoreAnchorPointForPosition(false);
  node->setScaleX(1);
  node->setScaleY(1);
  node->setRotation(0);
  node->setVisible(true);
  node->setOpacity(255);
  node->setColor({});
  node->setTag(engine::Node::kInvalidTag);
  node->setName({});
  node->setUserData(nullptr);
  node->setUserObject(nullptr);
  node->setZOrder(0);
}

void setWidgetText(engine::ui::Widget* widget, const std::string& text) {
  // The cast gives null both for a null widget and for one of another class, so neither needs its
  // own check. A subclass such as CountingLabel matches here as well.
  if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(widget)) {
    bitmap->setText(text);
  } else if (auto* plain = dynamic_cast<engine::ui::Text*>(widget)) {
    plain->setText(text);
  }
}

std::string getWidgetText(const engine::ui::Widget* widget) {
  if (auto* bitmap = dynamic_cast<const engine::ui::TextBMFont*>(widget)) return bitmap->getStringValue();
  if (auto* plain = dynamic_cast<const engine::ui::Text*>(widget)) return plain->getStringValue();
  return {};
}
