/*
 * Shows text through one bitmap-font label held as a renderer, and takes over the label's size
 * after a change of font, text, width or alignment. The setters and cloning rely on init having
 * created the label.
 */
#include "engine/ui/TextBMFont.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() { return createAutoreleased<TextBMFont>(); }

bool TextBMFont::init() {
  if (!Widget::init()) return false;
  label_ = LabelBMFont::create();
  addRenderer(label_, 0);
  return true;
}

bool TextBMFont::setFntFile(const std::string& fntFile) {
  const bool ok = label_->setFntFile(fntFile);
  fitToLabel();
  return ok;
}

void TextBMFont::setText(const std::string& text) {
  label_->setString(text);
  fitToLabel();
}

void TextBMFont::setTextWidth(float width) {
  label_->setWidth(width);
  fitToLabel();
}

void TextBMFont::setTextAlignment(TextHAlignment alignment) {
  label_->setAlignment(alignment);
  fitToLabel();
}

void TextBMFont::fitToLabel() {
  const Size s = label_->getContentSize();
  setContentSize(s);
  label_->setPosition({s.width / 2, s.height / 2});
}

void TextBMFont::copySpecialProperties(const Widget* model) {
  const auto* text = dynamic_cast<const TextBMFont*>(model);
  if (!text) return;
  if (!text->getFntFile().empty()) label_->setFntFile(text->getFntFile());
  label_->setWidth(text->getTextWidth());
  label_->setAlignment(text->getTextAlignment());
  // Comes last because its call to fitToLabel has to measure the label with the font, width and
  // alignment copied above.
  setText(text->getStringValue());
}

}  // namespace engine::ui
