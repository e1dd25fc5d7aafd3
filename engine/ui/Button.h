#pragma once
// A button with normal, pressed and disabled pictures and a title.
//
// Look (getLook): Disabled while the button is inactive or not bright; Pressed while it
// is held down or focused; Normal otherwise. Only the picture of the current look is
// visible; a missing pressed or disabled picture falls back to the normal one, and a
// Disabled look without its own picture tints the normal one grey (kDimmedTint).
// With press zoom on, the pictures and title show at kPressedZoom while held down.
//
// An inactive button takes no touches. The default scale and the text tag are values
// the game keeps on the button (the layout reader sets the default scale to the scale
// given in the file).

#include <string>

#include "engine/text/SystemLabel.h"
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
 public:
  enum class Look { Normal, Pressed, Disabled };
  static constexpr float kPressedZoom = 1.1f;
  static constexpr Color3B kDimmedTint{128, 128, 128};

  static Button* create();
  Button();
  bool init() override;
  std::string getDescription() const override { return "Button"; }

  // Each returns false when its picture cannot be found.
  bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  bool loadTextureNormal(const std::string& name);
  bool loadTexturePressed(const std::string& name);
  bool loadTextureDisabled(const std::string& name);
  const std::string& getNormalImage() const { return normal_.getName(); }
  const std::string& getPressedImage() const { return pressed_.getName(); }
  const std::string& getDisabledImage() const { return disabled_.getName(); }

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return normal_.isScale9Enabled(); }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return normal_.getCapInsets(); }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return title_->getString(); }
  void setTitleFontName(const std::string& name) { title_->setFontName(name); }
  const std::string& getTitleFontName() const { return title_->getFontName(); }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return title_->getFontSize(); }
  void setTitleColor(const Color3B& color) { title_->setColor(color); }
  const Color3B& getTitleColor() const { return title_->getColor(); }
  SystemLabel* getTitleRenderer() const { return title_; }

  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return pressedZoom_; }

  void setActive(bool active);
  bool isActive() const { return active_; }

  void setDefaultScale(float scaleX, float scaleY) {
    defaultScaleX_ = scaleX;
    defaultScaleY_ = scaleY;
  }
  // Remembers the current scale as the default.
  void saveDefaultScale() { setDefaultScale(getScaleX(), getScaleY()); }
  float getDefaultScaleX() const { return defaultScaleX_; }
  float getDefaultScaleY() const { return defaultScaleY_; }

  void setTextTag(const std::string& tag) { textTag_ = tag; }
  const std::string& getTextTag() const { return textTag_; }

  Look getLook() const;
  // The picture drawn for the current look, and its node.
  const std::string& getShownImage() const;
  Node* getShownRenderer() const;
  float getRendererZoom() const;

  bool acceptsTouch(const Vec2& world) const override;

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;
  void onLookChanged() override;

 private:
  const ImageRenderer& shownSlot() const;
  void refresh();
  ImageRenderer normal_;
  ImageRenderer pressed_;
  ImageRenderer disabled_;
  SystemLabel* title_ = nullptr;
  bool pressedZoom_ = false;
  bool active_ = true;
  float defaultScaleX_ = 1;
  float defaultScaleY_ = 1;
  std::string textTag_;
};

}  // namespace engine::ui
