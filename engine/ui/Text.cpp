/*
 * Shows a system label as a widget. The label holds all the state, and the text, font and area
 * setters pass their value to it and then call fitToLabel(), which gives the widget the label's
 * new size and places the label at half of it.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() { return createAutoreleased<Text>(); }

bool Text::init() {
  if (!Widget::init()) return false;
  label_ = SystemLabel::create("", "Arial", 20);
  addRenderer(label_, 0);
  fitToLabel();
  return true;
}

void Text::setText(const std::string& text) {
  label_->setString(text);
  fitToLabel();
}

void Text::setFontName(const std::string& name) {
  label_->setFontName(name);
  fitToLabel();
}

void Text::setFontSize(float size) {
  label_->setFontSize(size);
  fitToLabel();
}

void Text::setTextAreaSize(const Size& size) {
  label_->setDimensions(size);
  fitToLabel();
}

void Text::fitToLabel() {
  const Size s = label_->getContentSize();
  setContentSize(s);
  label_->setPosition({s.width / 2, s.height / 2});
}

void Text::copySpecialProperties(const Widget* model) {
  const auto* text = dynamic_cast<const Text*>(model);
  if (!text) return;
  // Set on the label directly, so the widget is fitted just once, by setText() at the end.
  label_->setFontName(text->getFontName());
  label_->setFontSize(text->getFontSize());
  label_->setDimensions(text->getTextAreaSize());
  label_->setHorizontalAlignment(text->getTextHorizontalAlignment());
  label_->setVerticalAlignment(text->getTextVerticalAlignment());
  setText(text->getStringValue());
}

}  // namespace engine::ui
