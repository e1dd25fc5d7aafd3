#pragma once
// A picture widget, optionally nine-sliced to its size.

#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  // Null when the picture cannot be found.
  static ImageView* create(const std::string& image);
  ImageView() : image_(*this, 0) {}
  std::string getDescription() const override { return "ImageView"; }

  // False when the picture cannot be found (the picture is cleared then).
  bool loadTexture(const std::string& name);
  const std::string& getImageName() const { return image_.getName(); }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return image_.isScale9Enabled(); }
  void setCapInsets(const Rect& insets) { image_.setCapInsets(insets); }
  const Rect& getCapInsets() const { return image_.getCapInsets(); }
  Node* getImageRenderer() const { return image_.getNode(); }

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

 private:
  ImageRenderer image_;
};

}  // namespace engine::ui
