/*
 * Keeps three picture slots and a title in step with the widget's state. Setters change a slot or
 * a flag and then call refresh, which derives the look, fits the slots, shows one of them and
 * places the title. The widget's size and look hooks lead there too, so refresh must cope with
 * being entered again from its own setContentSize. Title accessors need init to have run, since it
 * creates the label.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button* Button::create() { return createAutoreleased<Button>(); }

Button::Button() : normal_(*this, 0), pressed_(*this, 0), disabled_(*this, 0) {}

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  title_ = SystemLabel::create("", "Arial", 14);
  addRenderer(title_, 10);
  return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  // Separate variables make all three loads run; chaining the calls with && would stop at the
  // first failure.
  const bool a = loadTextureNormal(normal);
  const bool b = loadTexturePressed(pressed);
  const bool c = loadTextureDisabled(disabled);
  return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name) {
  const bool ok = normal_.load(name);
  // Of the three pictures, the normal one alone drives the button's size.
  adaptSizeTo(normal_.getNaturalSize());
  refresh();
  return ok;
}

bool Button::loadTexturePressed(const std::string& name) {
  const bool ok = pressed_.load(name);
  refresh();
  return ok;
}

bool Button::loadTextureDisabled(const std::string& name) {
  const bool ok = disabled_.load(name);
  refresh();
  return ok;
}

void Button::setScale9Enabled(bool enabled) {
  normal_.setScale9Enabled(enabled);
  pressed_.setScale9Enabled(enabled);
  disabled_.setScale9Enabled(enabled);
  // A stretched picture follows the button's size, so the button stops following the picture's.
  // Turning scale9 off does not undo this.
  if (enabled) ignoreContentAdaptWithSize(false);
  refresh();
}

void Button::setCapInsets(const Rect& insets) {
  normal_.setCapInsets(insets);
  pressed_.setCapInsets(insets);
  disabled_.setCapInsets(insets);
}

void Button::setTitleText(const std::string& text) {
  title_->setString(text);
  refresh();
}

void Button::setTitleFontSize(float size) {
  title_->setFontSize(size);
  refresh();
}

void Button::setPressedActionEnabled(bool enabled) {
  pressedZoom_ = enabled;
  refresh();
}

void Button::setActive(bool active) {
  active_ = active;
  // getRendererZoom looks at the highlight without checking active_, so a button deactivated while
  // held would otherwise stay zoomed.
  if (!active) setHighlighted(false);
  refresh();
}

Button::Look Button::getLook() const {
  // Tested first, so an inactive button looks disabled even when highlighted.
  if (!active_ || getBrightStyle() == BrightStyle::None) return Look::Disabled;
  return getBrightStyle() == BrightStyle::Highlight ? Look::Pressed : Look::Normal;
}

// Returns a reference to one of the three members, because refresh identifies the shown slot by
// its address.
const ImageRenderer& Button::shownSlot() const {
  switch (getLook()) {
    case Look::Pressed:
      return pressed_.isLoaded() ? pressed_ : normal_;
    case Look::Disabled:
      return disabled_.isLoaded() ? disabled_ : normal_;
    case Look::Normal:
      break;
  }
  return normal_;
}

const std::string& Button::getShownImage() const { return shownSlot().getName(); }

Node* Button::getShownRenderer() const { return shownSlot().getNode(); }

// Depends on the highlight, not on getLook, so a Pressed look without a highlight stays at scale
// 1.
float Button::getRendererZoom() const { return pressedZoom_ && isHighlighted() ? kPressedZoom : 1.0f; }

bool Button::acceptsTouch(const Vec2& world) const { return active_ && Widget::acceptsTouch(world); }

void Button::onSizeChanged() { refresh(); }

void Button::onLookChanged() { refresh(); }

void Button::refresh() {
  if (!title_) return;  // still being built
  // The size comparison ends the recursion: the nested call finds the sizes equal and does the
  // rest of the work, so this one can return.
  if (isIgnoreContentAdaptWithSize() && !isScale9Enabled() && normal_.isLoaded() &&
      getContentSize() != normal_.getNaturalSize()) {
    setContentSize(normal_.getNaturalSize());  // calls back here
    return;
  }
  const Size size = getContentSize();
  const Vec2 centre(size.width / 2, size.height / 2);
  const float zoom = getRendererZoom();
  const ImageRenderer& shown = shownSlot();
  for (ImageRenderer* slot : {&normal_, &pressed_, &disabled_}) {
    slot->fit(size, centre, zoom);
    // Exactly one slot matches. If the pressed picture is missing, shown is normal_ and pressed_
    // is hidden.
    slot->setVisible(slot == &shown);
  }
  if (Node* node = shown.getNode()) {
    // The colour is written in both cases, so the grey of an earlier disabled look is cleared once
    // the button is enabled again.
    const bool dimmed = getLook() == Look::Disabled && !disabled_.isLoaded();
    node->setColor(dimmed ? kDimmedTint : Color3B::white());
  }
  title_->setPosition(centre);
  title_->setScale(zoom);
}

void Button::copySpecialProperties(const Widget* model) {
  // A model of another widget type leaves this button as it is.
  const auto* button = dynamic_cast<const Button*>(model);
  if (!button) return;
  setScale9Enabled(button->isScale9Enabled());
  setCapInsets(button->getCapInsets());
  loadTextures(button->getNormalImage(), button->getPressedImage(), button->getDisabledImage());
  setTitleText(button->getTitleText());
  setTitleFontName(button->getTitleFontName());
  setTitleFontSize(button->getTitleFontSize());
  setTitleColor(button->getTitleColor());
  // These fields are set without their setters; the closing refresh applies them together.
  pressedZoom_ = button->pressedZoom_;
  active_ = button->active_;
  defaultScaleX_ = button->defaultScaleX_;
  defaultScaleY_ = button->defaultScaleY_;
  textTag_ = button->textTag_;
  refresh();
}

}  // namespace engine::ui
