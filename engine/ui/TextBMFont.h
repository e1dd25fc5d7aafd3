#pragma once
// A text in a bitmap font as a widget; the widget takes the label's size. Game code may
// keep its own state on it (user object, named schedules): the counting label is built
// that way.

#include <string>

#include "engine/text/LabelBMFont.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
 public:
  static TextBMFont* create();
  bool init() override;
  std::string getDescription() const override { return "LabelBMFont"; }

  // False when the font cannot be loaded (the widget keeps its previous font).
  bool setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return label_->getFntFile(); }
  void setText(const std::string& text);
  const std::string& getStringValue() const { return label_->getString(); }
  // Wraps the text to a width (0: no wrapping).
  void setTextWidth(float width);
  float getTextWidth() const { return label_->getWidth(); }
  void setTextAlignment(TextHAlignment alignment);
  TextHAlignment getTextAlignment() const { return label_->getAlignment(); }
  LabelBMFont* getLabelRenderer() const { return label_; }

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void fitToLabel();
  LabelBMFont* label_ = nullptr;
};

}  // namespace engine::ui
