#pragma once
// A panel: a widget that holds others, with an optional background (a solid colour and
// or a picture stretched over it) and optional clipping of its children to its content
// rectangle. Stencil and scissor clipping clip to the same rectangle here; the type is
// kept for the renderer.

#include <string>

#include "engine/sprites/LayerColor.h"
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class BackgroundColorType { None, Solid };
enum class ClippingType { Stencil, Scissor };

class Layout : public Widget {
 public:
  static Layout* create();
  Layout() : background_(*this, 1) {}
  bool init() override;
  std::string getDescription() const override { return "Panel"; }

  void setBackGroundColorType(BackgroundColorType type);
  BackgroundColorType getBackGroundColorType() const { return colorType_; }
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return backgroundColor_; }
  void setBackGroundColorOpacity(uint8_t opacity);
  uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
  // The colour fill; null while the colour type is None.
  LayerColor* getBackGroundColorRenderer() const { return colorRenderer_; }

  // False when the picture cannot be found (the background picture is cleared).
  bool setBackGroundImage(const std::string& name);
  void removeBackGroundImage() { background_.clear(); }
  const std::string& getBackGroundImageName() const { return background_.getName(); }
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return background_.isScale9Enabled(); }
  void setBackGroundImageCapInsets(const Rect& insets) { background_.setCapInsets(insets); }
  const Rect& getBackGroundImageCapInsets() const { return background_.getCapInsets(); }
  Node* getBackGroundImageRenderer() const { return background_.getNode(); }

  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  void setClippingType(ClippingType type) { clippingType_ = type; }
  ClippingType getClippingType() const { return clippingType_; }
  bool clipsChildren() const override { return clipping_; }
  Rect getClippingRect() const override;

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

 private:
  void fitBackground();
  BackgroundColorType colorType_ = BackgroundColorType::None;
  Color3B backgroundColor_;
  uint8_t backgroundOpacity_ = 255;
  LayerColor* colorRenderer_ = nullptr;
  ImageRenderer background_;
  bool clipping_ = false;
  ClippingType clippingType_ = ClippingType::Stencil;
};

}  // namespace engine::ui
