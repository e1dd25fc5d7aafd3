/*
 * Shows one picture through an ImageRenderer, passing its natural size to the widget on loading
 * and refitting it to the content size whenever that changes.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& image) {
  ImageView* view = create();
  return view->loadTexture(image) ? view : nullptr;
}

bool ImageView::loadTexture(const std::string& name) {
  const bool ok = image_.load(name);
  adaptSizeTo(image_.getNaturalSize());
  onSizeChanged();
  return ok;
}

void ImageView::setScale9Enabled(bool enabled) {
  image_.setScale9Enabled(enabled);
  if (enabled) ignoreContentAdaptWithSize(false);
  onSizeChanged();
}

void ImageView::onSizeChanged() {
  const Size s = getContentSize();
  image_.fit(s, {s.width / 2, s.height / 2});
}

void ImageView::copySpecialProperties(const Widget* model) {
  const auto* view = dynamic_cast<const ImageView*>(model);
  if (!view) return;
  // Insets and mode go in before the picture, so on a new clone the node is built once, already in
  // the right form.
  image_.setCapInsets(view->getCapInsets());
  image_.setScale9Enabled(view->isScale9Enabled());
  loadTexture(view->getImageName());
}

}  // namespace engine::ui
