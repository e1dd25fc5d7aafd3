#pragma once
// A line or block of text in a system font; the widget takes the text's size (or the
// text area's, when one is set).

#include <string>

#include "engine/text/SystemLabel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
 public:
  static Text* create();
  bool init() override;
  std::string getDescription() const override { return "Label"; }

  void setText(const std::string& text);
  const std::string& getStringValue() const { return label_->getString(); }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return label_->getFontName(); }
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  // Zero means "as large as the text".
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return label_->getDimensions(); }
  void setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }
  TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
  void setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }
  TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
  SystemLabel* getLabelRenderer() const { return label_; }

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void fitToLabel();
  SystemLabel* label_ = nullptr;
};

}  // namespace engine::ui
