/*
 * Shows a two-state box through five picture slots: three backgrounds and two crosses. refresh
 * works out which are visible from selected_, the bright style and the highlight, so code that
 * changes selected_ has to call it afterwards. A touch that ends on the highlighted box flips the
 * state, redraws and then tells the listener.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox::CheckBox()
    : background_(*this, 0),
      backgroundSelected_(*this, 0),
      cross_(*this, 1),
      backgroundDisabled_(*this, 0),
      crossDisabled_(*this, 1) {}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

bool CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled) {
  bool ok = background_.load(background);
  // The load stands left of && so that it runs even after a failure, while ok stays false once it
  // is false.
  ok = backgroundSelected_.load(backgroundSelected) && ok;
  ok = cross_.load(cross) && ok;
  ok = backgroundDisabled_.load(backgroundDisabled) && ok;
  ok = crossDisabled_.load(crossDisabled) && ok;
  // The background alone sets the size, and it must do so before refresh, which centres the slots
  // by the content size.
  adaptSizeTo(background_.getNaturalSize());
  refresh();
  return ok;
}

// Does not call the listener; only a tap in onTouchEnded does.
void CheckBox::setSelectedState(bool selected) {
  selected_ = selected;
  refresh();
}

void CheckBox::onTouchEnded(const Vec2& world) {
  // The listener may drop the last other reference to this box, which is still needed for the base
  // class call at the end.
  RefPtr<CheckBox> keep(this);
  const bool tapped = isHighlighted();
  if (tapped) {
    setSelectedState(!selected_);
    if (checkListener_) {
      // Calling a copy lets the listener replace or clear checkListener_ without destroying the
      // function that is running.
      CheckBoxEventListener listener = checkListener_;
      // selected_ is already flipped, so the event names the new state.
      listener(this, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
    }
  }
  Widget::onTouchEnded(world);
}

std::vector<std::string> CheckBox::getShownImages() const {
  std::vector<std::string> shown;
  for (const ImageRenderer* slot :
       {&background_, &backgroundSelected_, &backgroundDisabled_, &cross_, &crossDisabled_}) {
    // The loaded check comes first, so getNode is used only on a slot that has a picture.
    if (slot->isLoaded() && slot->getNode()->isVisible()) shown.push_back(slot->getName());
  }
  return shown;
}

void CheckBox::refresh() {
  const Size s = getContentSize();
  const Vec2 centre(s.width / 2, s.height / 2);
  const bool dimmed = getBrightStyle() == BrightStyle::None;
  // Without a picture for the held state, the plain background stays visible during a press.
  const bool pressed = isHighlighted() && backgroundSelected_.isLoaded();
  for (ImageRenderer* slot :
       {&background_, &backgroundSelected_, &cross_, &backgroundDisabled_, &crossDisabled_}) {
    slot->fit(s, centre);
  }
  // The conditions exclude one another, so at most one background and one cross show. A bright,
  // selected box held down shows backgroundSelected_ and cross_.
  background_.setVisible(!dimmed && !pressed);
  backgroundSelected_.setVisible(!dimmed && pressed);
  cross_.setVisible(!dimmed && selected_);
  backgroundDisabled_.setVisible(dimmed);
  crossDisabled_.setVisible(dimmed && selected_);
}

void CheckBox::copySpecialProperties(const Widget* model) {
  const auto* box = dynamic_cast<const CheckBox*>(model);
  if (!box) return;
  loadTextures(box->getBackgroundImage(), box->getBackgroundSelectedImage(), box->getCrossImage(),
               box->getBackgroundDisabledImage(), box->getCrossDisabledImage());
  // The state and listener are copied without raising an event.
  selected_ = box->selected_;
  checkListener_ = box->checkListener_;
  refresh();
}

}  // namespace engine::ui
