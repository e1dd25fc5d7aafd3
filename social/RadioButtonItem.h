#pragma once
// One entry of a drop-down single-choice list: a check box (a star, orange while pressed,
// with a tick while chosen) with its text to the right of it in the small white font.
// The text is part of the entry: a touch on it, or anywhere on the entry's row, picks it.

#include <string>

#include "engine/text/LabelBMFont.h"
#include "engine/ui/CheckBox.h"

class RadioButtonItem : public engine::ui::CheckBox {
 public:
  static RadioButtonItem* create();
  bool init() override;
  std::string getDescription() const override { return "RadioButtonItem"; }

  void setDescriptionText(const std::string& text);
  const std::string& getDescriptionText() const { return descriptionText_; }
  engine::LabelBMFont* getDescText() const { return descText_; }
  void setDescText(engine::LabelBMFont* label);

  // The width of the entry's row: a touch anywhere on it picks the entry. The star keeps
  // its picture's size.
  void setRowWidth(float width) { rowWidth_ = width; }
  float getRowWidth() const { return rowWidth_; }
  bool hitTest(const engine::Vec2& world) const override;

 protected:
  engine::ui::Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const engine::ui::Widget* model) override;

 private:
  // The check box's own event; the list's selection decides the choice.
  void selectItemTextCallBack(engine::Ref* sender, engine::ui::CheckBoxEventType type);
  void placeLabel();

  std::string descriptionText_;
  engine::LabelBMFont* descText_ = nullptr;
  float rowWidth_ = 0;
};
